#pragma once

#include <QDate>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/okvir_dokument.h"
#include "common/okvir_obveznik.h"
#include "common/tablice/stope_grada.h"
#include "forms/income/doh_2024/doh_2024_tablice.h"
#include "forms/income/doh_2024/doh_iznosi_godine.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano::doh {

// The catalogue's form number of the income-tax return of 2024.
constexpr int kFormaDoh = 34;
// The year of the return, read by the date buttons; its text is GodinaObrasca.
constexpr int kGodina = 2024;
// The year's defaults of DOH_6, the threshold of the higher rate, and of
// DOH_1, the lowest annual base of the contributions of line 4.3.8.
constexpr long double kPragStope = 50400;
constexpr long double kNajnizaOsnovica = 12168;
// The basic personal allowance of a month.
constexpr double kOsnovniOdbitak = static_cast<double>(iznosiGodine(kGodina).osnovniOdbitak);

// The pages of `pc_obrasci`: fifteen of the return, the law texts and two
// working pages that no side button reaches.
enum Stranica {
    Ts1_14 = 0,
    Ts15_183 = 1,
    TsIzracun = 2,
    Ts2_3 = 3,
    Ts41_412 = 4,
    Ts413_414 = 5,
    Ts415_417 = 6,
    Ts418_421 = 7,
    Ts422_423 = 8,
    Ts43_434 = 9,
    Ts435_437 = 10,
    Ts438 = 11,
    Ts5_8 = 12,
    Ts90_943 = 13,
    Ts95_97 = 14,
    TsZakon = 15,
    TsRadni = 16,
    TsRadni2 = 17,
    BrojStranica = 18,
};

// A page of the return: its hidden tab's caption, its side button and the
// grids it shows in order.
struct StranicaObrasca {
    QString tab;
    QString gumb;
    std::vector<int> gridovi;
};
// Pages 0 to 15 (the law page shows no grid).
const std::vector<StranicaObrasca>& straniceObrasca();

// The annual income-tax return of 2024 `Tfr_dohodak` without its widgets:
// the 35 grids `sg_0` to `sg_34` built from their tables, the working grids,
// the amount fields and pickers, the creation steps and the buttons of line
// 1.6. The computation, the shared values, the persons of the 'Izračun' tab,
// the documents and the print add to this class through the named routines
// below.
class Dohodak2024 : public QObject {
    Q_OBJECT
public:
    // Creates the controls and the grid objects; FormCreate builds them.
    explicit Dohodak2024(ControlRegistry& kontrole, QObject* parent = nullptr);
    ~Dohodak2024() override;

    ControlRegistry& kontrole() { return kontrole_; }
    // The grid `sg_<n>`, n from 0 to 34.
    SheetGrid& sg(int n) { return *gridovi_.at(static_cast<size_t>(n)); }
    const SheetGrid& sg(int n) const { return *gridovi_.at(static_cast<size_t>(n)); }
    // The working grids: the mapping table of older documents and the
    // persons of a 2016 document.
    SheetGrid& sg_DOHuDHD1() { return *mapiranje_; }
    SheetGrid& sg_doh() { return *osobe2016_; }

    // The creation steps in order. A step that fails adds its message to
    // porukeStvaranja() and the later steps still run.
    void FormCreate();
    const QStringList& porukeStvaranja() const { return poruke_; }
    // The mapping table "DOHuDHD1.txt": by default in the folder "VK" of the
    // program's folder.
    static QString zadaniPutMapiranja();
    void postaviPutMapiranja(const QString& put) { putMapiranja_ = put; }

    const QString& GodinaObrasca() const { return godinaObrasca_; }
    bool ObrazacSePuni() const { return obrazacSePuni_; }
    long double StopaNiza() const { return stopaNiza_; }
    long double StopaVisa() const { return stopaVisa_; }
    int stranica() const { return stranica_; }
    // Shows a page: the window follows through stranicaPromijenjena.
    void postaviStranicu(int stranica);

    // The build of all grids in the order sg_0 ... sg_34.
    void gridovi_kreiraj();

    // Number convention: a value goes into a cell in the grid's format
    // ("%.2f"; "%.5f" in sg_30), halves away from zero; a read takes the
    // shown two-decimal value, an empty cell (or "-", ".") reading 0; a
    // text that is not a number throws veltrano::Error naming the grid and cell.
    void upisi(int grid, int stupac, int red, double vrijednost);
    long double iznos(int grid, int stupac, int red) const;

    // Line 1.6: the date button on a row of sg_2 (2: the whole year; 3: from
    // the day after row 2's end to the year's end) and the clear button.
    // Button3Click throws veltrano::Error when row 3 finds no end date in
    // row 2, and writes nothing then.
    void Button3Click(int red);
    void Button4Click();

    // The items of cbGradPrirez from a year's city rates: "name [lower/higher]",
    // with the city's name as the item's value.
    static std::vector<ComboItem> stavkeGradova(const std::vector<StopeGrada>& gradovi);

    // --- Routines that the computation and the second share fill in. ---
    // The basic allowance into every month of 9.1, then 9.1 and the return.
    void OsobniOdbitakPocetni();
    // The monthly totals of 9.1 to 9.3.
    void OsobniOdbitak_9_1();
    // The whole return: 9.4 to 9.7 and the copy into 4.3.4.
    void PoreznaOsnovicaPorez();
    // The captions of 9.5.2 to 9.5.5 with the rates of DOH_7 and DOH_8.
    void StopeUNaslove();
    // The window-wide copies of seven figures for the calculation window.
    void varijable_puni();
    // The validation of a user's edit in grid `grid`; true when it stands.
    bool CellValidate(int grid, int stupac, int red, QString& vrijednost);
    // The kind chosen in the persons list of the 'Izračun' tab.
    void sg_33ComboChange(int stupac, int red, int indeks);
    // The 'Izračun' tab made ready at the end of the build.
    void pripremiIzracun();
    // The persons of the 'Izračun' tab into section 2.
    void UzdrzavaniPuni();
    // Handlers of the rate, months, city and contribution fields.
    void DOH_7Change();
    void DOH_8Change();
    void DOH_9Change();
    void cbGradPrirezChange();
    void cb_428_7Change();
    void cb_428_9Change();
    void cb_428_10Change();
    void cb_428_11Change();

Q_SIGNALS:
    void stranicaPromijenjena(int stranica);

private:
    void napraviKontrole();
    void izgradiGrid(int broj);
    void korak(const std::function<void()>& radnja);
    void ucitajMapiranje();
    void puniGradove();
    void izPickera(const QString& combo, const QString& polje, bool odSestog);

    ControlRegistry& kontrole_;
    std::array<std::unique_ptr<SheetGrid>, kBrojGridova> gridovi_;
    std::unique_ptr<SheetGrid> mapiranje_;
    std::unique_ptr<SheetGrid> osobe2016_;
    QStringList drzave_;
    QStringList poruke_;
    QString putMapiranja_;
    QString godinaObrasca_;
    bool obrazacSePuni_ = false;
    bool izgradeni_ = false;
    long double stopaNiza_ = 0, stopaVisa_ = 0;
    int stranica_ = 0;

    // --- The tax computation of sections 5 and 9 and the rates panel. ---
public:
    // Steps 1 to 3 of the computation: the totals 4.1.7, 4.2.3 and 5., then
    // 9.4.1 and the shares of 4.1.4 and 4.1.6.
    void Ukupno_4_1_7();
    void Ukupno_4_2_3();
    void Sveukupno_5();
    // The shares of all income of line 4.3.7 and of line 4.1.8.
    void Udio_4_3_7();
    void Hrvi_tablica();
    // The sum of a column from the first to the last row, each cell as shown;
    // 0 when the last row is before the first.
    long double ZbrojStupca(int grid, int stupac, int zadnji, int prvi) const;
    // The advance of a month of the next period: the base split at the
    // year's threshold, taxed at the year's two rates, its share in per cent,
    // a twelfth of it, at full precision.
    static long double PredujamPorez(long double osnovica, long double udio);

    // The seven figures copied by varijable_puni for the calculation window.
    struct Varijable {
        long double dohodak_4_1_2 = 0, dohodak_4_1_4 = 0, dohodak_4_1_5 = 0, dohodak_4_1_6 = 0;
        long double sveukupno_5 = 0, porez_9_5_4 = 0, stopa_9_5_7 = 0;
    };
    const Varijable& varijable() const { return varijable_; }

    // The calculation window's fill and insert of line 9.6.4, run before the
    // validations that ask for it while `cb964` is ticked.
    void postaviAutomatski964(std::function<void()> radnja) { automatski964_ = std::move(radnja); }

    // The footnotes of lines 9.6.1, 9.6.2 and 9.6.4 shown under the rates panel.
    static QString napomene_9_6();

    // Line 4.3.8: the validation of `sg_23` (also run by the pickers and the
    // buttons for the grid's current cell, the last one validated), its
    // hints, the handler of the four fields DOH_1 to DOH_4 and the buttons
    // that fill ("01.01.-31.12.") or clear ("  .  .  ") the periods of the
    // self-employed (Button9, Button10) and the other activity (Button1,
    // Button2). "vidi..." shows the law page.
    void sg_23CellValidate(int stupac, int red);
    QString sg_23GridHint(int red, int stupac) const;
    void DOH_1Change();
    void Button9Click();
    void Button10Click();
    void Button1Click();
    void Button2Click();
    void fcShapeBtn1Click() { postaviStranicu(TsZakon); }
    // The hint texts of articles 13, 17 and 14 of the contributions act.
    static QString clanakZakonaODoprinosima(int clanak);
    // The footnotes 1 to 5 of line 4.3.8.
    static QString napomene_4_3_8();

    // Section 4: the totals of line 4.3, the loss carried from earlier years
    // and the year list of the loss table.
    void Ukupno_4_3();
    void GubitakPrijenos();
    void sg_21ComboChange(int stupac, int red, int indeks);

private:
    void automatski964();
    void sg_5CellValidate(int stupac, int red);
    void sg_7CellValidate(int red);
    void sg_8CellValidate(int stupac, int red);
    void sg_11CellValidate();
    void inozemni(int grid, int stupac, int prvi, int zadnji);
    void sg_15CellValidate(int stupac, int red);
    void sg_18CellValidate(int stupac, int red);
    void sg_20CellValidate();
    void sg_21CellValidate(int stupac, int red);
    void popisDrzava(int grid, int stupac, int red);
    void periodi23(int stupacOd, int stupacDo, int redMjeseci, bool popuni);

    int tekuciStupac23_ = 1, tekuciRed23_ = 2;

    Varijable varijable_;
    std::function<void()> automatski964_;

    // --- The document: the ".dhd" file, New, the taxpayer and service data. ---
public:
    // The layout stamps the document carries for sg_0, sg_1 and sg_3; the
    // one of sg_0 names the layout of the whole document.
    static constexpr int kOznakaSg0 = 1702;
    static constexpr int kOznakaSg1 = 171;
    static constexpr int kOznakaSg3 = 171;
    // The hidden fields the frame's Save as reads: the taxpayer's display
    // name and the year of the proposed file name.
    static QString poljeNaziva() { return QStringLiteral("NazivObveznika"); }
    static QString poljeGodine() { return QStringLiteral("GodinaObrasca"); }
    // ".dhd" files, the recent list "DOH_2017", archive code "DOH-2017",
    // form 34, page 0; the name proposed from "Obrazac DOH", the display name
    // and "2024". Without its reader and writer.
    static OpisDokumenta opisDokumentaDoh();
    // The same, read and written by this return.
    OpisDokumenta opisDokumenta();

    // The lines of the ".dhd" document: the stamps, DOH_1 to DOH_9 with a
    // decimal point, then the cells of the document's ranges.
    QStringList DhdRetci() const;
    // The safe save of every document, in CP1250, CR LF: an amount beyond the
    // limit, or a file that would not open again, throws veltrano::Error and
    // an existing file stays as it was.
    void DhdSpremi(const QString& put) const;
    // Opens a document: the whole file is checked first, and a damaged one
    // throws veltrano::Error naming file and line while the window keeps what
    // it had; then the document is emptied and the lines applied. A ".doh"
    // (extension, case ignored) goes to the importer of 2016 documents.
    void Otvori(const QString& put);
    // Checks the lines of a ".dhd" document, then, when `isprazni`, empties
    // the document, then applies them; `izvor` names the file in messages.
    void DhdUcitaj(const QStringList& retci, const QString& izvor, bool isprazni = false);
    // The stamp and the previous-year mark of the last document read.
    int oznakaDokumenta() const { return oznakaDokumenta_; }
    bool prethodnaGodina() const { return prethodnaGodina_; }

    // The address of a document of another layout translated to this one;
    // false when it has none. The stamp 1702 passes unchanged.
    bool PreslikajAdresu(int oznaka, QString& grid, int& stupac, int& red) const;
    // A document of an earlier year rolled forward to 2024.
    void vrijednostPoljaGridaPrethodnaGodinaTekucaGodina();
    // Opens the lines of a ".doh" document of the 2016 return: they are
    // translated and checked first, then the return is emptied and filled,
    // and the persons, current-year dates, telephone, allowance, address,
    // year and branch code follow. A file with no line of the return or a
    // missing mapping or offices table throws veltrano::Error, and so does a
    // failure half-way, after which the window is as it was.
    void Doh2016Ucitaj(const QStringList& retci, const QString& izvor);

    // Empties the document's cells ("NE" back in sg_0 row 14 and sg_34 row 0;
    // sg_33 keeps its percentages and stay dates; the edits keep their values).
    void GridoviOcisti();
    // "Novi": the cells emptied and the monthly allowance reset.
    void bt_noviClick();
    // The basic allowance back into every month of 9.1, then the return.
    void OsobniOdbitakPoMjesecima();

    // The display name from sg_0: surname, a blank and first name.
    QString nazivObveznika() const;
    void NazivObveznikaPuni();
    // After every opening, also a cancelled one: the display name and the
    // office code of row 0's office.
    void nakonOtvaranja();
    // The client into the taxpayer's header, or into the proxy's section 1.8
    // when `cbOpunomocenik` is ticked.
    void KlijentUObrazac(const TKlijent& klijent);
    // The accounting service's year, offices, telephone and surtax rate.
    void ServisUObrazac(const PodaciServisa& servis);

    // --- Entry: the header grid, the Delete key and the entry handlers. ---
    // The hooks of the header, residence, invalidity, account and foreign
    // account grids; run once the grids stand.
    void pripremiUnos();
    // The header: an office chosen in row 0 gives row 16 its code and
    // prepares row 1's branch list; a branch chosen in row 1 gives row 2.
    void sg_0ComboChange(int stupac, int red, int indeks);
    // The Delete key on a cell of grid `grid`: an editable cell of its
    // table is emptied, then validated where the table says so. False when
    // the key does nothing there.
    bool tipkaDelete(int grid, int stupac, int red);
    // The marks "I" and "I*" exclude each other; then InvalidnostUHrvi.
    void sg_2ComboChange(int stupac, int red, int indeks);
    // The HRVI periods carry the income of 4.1.7 into 4.1.8.
    void InvalidnostUHrvi();
    // The two invalidity periods of line 1.6, split at a shared month so
    // that both stay inside the year; 1.1.2000 marks a period that has none.
    struct Razdoblja {
        QDate od1, do1, od2, do2;
    };
    const Razdoblja& RazdobljaInvalidnosti(double faktor);
    // The persons of the 'Izračun' tab into section 2 (UzdrzavaniPuni).
    void OsobeUClanove();
    // Months of residence abroad lose their allowance.
    void BoravakUInozemstvu();
    // A Croatian IBAN names its bank in row 1.
    void sg_3CellValidate(int stupac, int red, const QString& vrijednost);
    // The foreign account's country gives its code to row 6.
    void sg_34ComboChange(int stupac, int red, int indeks);
    // The young taxpayers' reductions into rows 15 and 16 of 9.6.
    void fcShapeBtn8Click();
    void fcShapeBtn7Click();

private:
    void napraviKontroleDokumenta();
    // The lines of a ".dhd" document checked whole, as opening and the read
    // back of a save check them; throws veltrano::Error naming file and line.
    struct ProcitaniDhd;
    ProcitaniDhd procitajDhd(const QStringList& retci, const QString& izvor) const;
    bool unosCelije(int grid, int stupac, int red, QString& vrijednost);
    int oznakaDokumenta_ = 0;
    bool prethodnaGodina_ = false;
    QStringList ispostave_;
    QStringList racunDrzave_;
    Razdoblja razdoblja_;

    // --- The 'Izračun' tab: the persons kept and the monthly coefficients. ---
public:
    // The coefficient of a kind of person (column 1 of sg_33); 0 for a kind
    // the table lacks, "Odabrati..." among them. The import of older
    // documents reads the same table.
    static long double FaktorOsobe(const QString& vrsta);
    // After an edit of the persons grid: the row's total factor, the rule on
    // invalid factors, the months of 9.1 and the persons into section 2.
    void sg_33CellValidate(int stupac, int red);
    // The total coefficient of each month of 9.1 from the persons' total
    // factors and the months of their stay (days and years do not count);
    // 560,00 into column 1 of every month; then 9.1 and the return. A stay
    // date that is not a date throws veltrano::Error and nothing is written.
    void FaktoriPoMjesecima();
    // When row 2's invalid factor is exactly 1,4, every other invalid factor
    // but 1,4 becomes 0.
    void FaktorInvalidaProvjera();
    // Line 1.6 fit for the disability fill: answers given where HRVI is
    // empty, each period ending after it starts, the second starting after
    // the first ends. A date that is not a date throws veltrano::Error.
    bool Tocka_1_6_Ispravna() const;
    // The four lines said when line 1.6 is not fit.
    static QString porukaTocke_1_6();
    // "Obriši sve", "Obriši odabranog" and "Datumi odabranog" (on the grid's
    // current row): rows back to their first state, then the months of 9.1.
    void fcButtonGroup1fcShapeBtn1Click();
    void fcButtonGroup1fcShapeBtn2Click(int red);
    void fcButtonGroup1fcShapeBtn3Click(int red);
    // "Popuni invalidnost (iz točke 1.6)": a disability row per period of
    // line 1.6, each in the next free row. Throws veltrano::Error, and writes
    // nothing, when line 1.6 is not fit or the free rows do not suffice.
    void fcButtonGroup1fcShapeBtn4Click();

private:
    void osobaPocetno(int red, bool samoDatumi);
    void ukupniFaktor(int red);

    // --- Older documents: the 2016 return's ".doh" and earlier ".dhd" layouts. ---
public:
    // The current address "sg_n$c$r" of an item by its key in the layout
    // with that stamp ("DOH" for the 2016 control names), through the mapping
    // table; empty when the table holds none.
    QString PreslikajAdresu(const QString& oznaka, const QString& kljuc) const;
    // A telephone of the 2016 return in the e-filing form: "+385" for the
    // leading 0, "+3851" before a number without 0 or +, no separators.
    static QString TelefonNormiraj(const QString& telefon);
    // The one-field address of the 2016 return split into the header's place,
    // street and house number; a part left unset stays as it is.
    struct DijeloviAdrese {
        std::optional<QString> mjesto, ulica, broj;
    };
    static DijeloviAdrese AdresaRazdvoji(const QString& adresa);
    // The months of stay of the 'Izračun' tab's persons into the factors of
    // 9.1, the basic allowance into every month, then the return.
    void FaktoriIzOsoba();

private:
    // Every item of the mapping table names a cell of the return or of sg_doh.
    void provjeriMapiranje();
    Grid* gridPoImenu(const QString& ime);
    void osobe2016();
    void datumiTekuceGodine();
};

}  // namespace veltrano::doh
