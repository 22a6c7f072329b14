#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/klijent.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_obveznik.h"
#include "platform/controls/registry.h"

namespace veltrano {
class Grid;
class GfiUvoz;
class SheetGrid;
}  // namespace veltrano

namespace veltrano::levies {
struct TzTablice;
struct TzMjestaZupanije;
}  // namespace veltrano::levies

// The levy window "Ostali obrasci": eight returns as the pages of one window
// (the crafts-chamber contribution KD, the tourist-board fee TZ, TZ 1 and
// TZ 2, the forest fee OKFŠ, the monument annuity SR, the economic-chamber
// contribution HGK and the monthly consumption-tax report PP-MI-PO). Each
// page is a table of numbered controls; the documents, the pickers and the
// client and service fill are built from those tables.
namespace veltrano::levies {

inline constexpr int kForma = 5;

enum Stranica : int { KD, TZ, TZ1, OKFS, SR, HGK, PPMIPO, TZ2, BrojStranica };

// How a numbered or picker control of a page is made.
enum class Vrsta {
    Tekst,
    Citanje,   // text the user does not type: filled by a picker or a handler
    Iznos,     // two decimals
    Cijeli,    // an amount shown without decimals (months, counts)
    Iznos4,    // a rate of four decimals
    Iznos5,    // a rate of five decimals
    Postotak,  // the forest fee's rate: eleven decimals and "%"
    Datum,
    Vrijeme,  // a time picker
    Kvacica,
    Izbor,  // a combo
    Natpis,
    Tablica,
    Gumb,
};

// One control of a page: its name, kind, label and the panel it stands on.
struct PoljeStranice {
    QString ime;
    Vrsta vrsta;
    QString natpis;
    int panel = 0;
    int duljina = 0;
    bool znamenke = false;
};

// A page of the window: its tab, captions, document and the panels it shows.
struct OpisLevyStranice {
    int indeks;
    QString tab;            // "KD"
    QString tabSheet;       // "ts_KD"
    QString naslovProzora;  // "Obrazac KD"
    QString naslov;         // the title line on the page
    QString prefiks;        // the numbered controls' prefix as documents walk it
    int broj;               // the numbers walked
    QString ekstenzija;     // "kdp"
    QString filter;         // "KDP (*.kdp)|*.kdp"
    QString kodArhive;      // the archive row's code
    QString kodListe;       // the recent-documents list
    QString nazivObrasca;   // the suggested names' form name
    QString poljeNaziva, poljeImena, poljePrezimena;
    QString poljeDatuma;     // the date field whose year and month name the document
    QString kontrolaPanela;  // the inner sheets' page control; empty for one sheet
    QStringList paneli;      // the inner sheets' captions
    QString hint = {};       // the tab's hint, on its item in the form combo
};

const OpisLevyStranice& opisStranice(int indeks);

// The name of numbered control `broj` as the window spells it ("KD_1",
// "kd_27", "SUME1", "sume8", "tz18_3"); empty where the page has none.
QString imeKontrole(int stranica, int broj);
// Every control of the page, numbered ones and pickers, in the page's order.
const std::vector<PoljeStranice>& poljaStranice(int stranica);
// The page's fields table for one of its panels.
FieldTable tablicaPolja(int stranica, int panel);

// A municipality code with leading zeros: "7" with three digits is "007".
QString SifraOpcine(const QString& sifra, int znamenki);
// The parts of a picker's item split at "/", a run of "/" counting as one.
QStringList DijeloviStavke(const QString& stavka);
// The towns of a county from the municipality numbers table (column 0 the
// county, 1 the town, 2 its three-digit number, 3 the number with its control
// digit): "Odaberite ..." and "town/code", the code from column `stupac`
// padded to `znamenki` digits. The county is a picker's item "name/number".
QStringList GradoviZupanije(const Grid& opcine, const QString& zupanija, int stupac, int znamenki);
// The towns of a county by its number from the towns table (column 0 the
// town, 1 its code, 3 the county's number): "Odaberite..." and "town/code".
QStringList GradoviPoSifriZupanije(const Grid& gradovi, const QString& zupanija);
// The activities of the activity table (column 0 the name, 1 the code) whose
// name holds the text, case ignored; all when not filtered: "Odaberite..."
// and "name/code".
QStringList Djelatnosti(const Grid& nkd, const QString& tekst, bool filtriraj);

// "Klijenti": the client into every page part whose basic data are shown
// (KD and the three tourist-board pages on their basic sheets, the other
// pages when they are the window's page), several at once.
void KlijentUStranice(ControlRegistry& k, const TKlijent& klijent);
// "Servis" of one page: the settings into its place, dates and names.
void ServisUStranicu(ControlRegistry& k, int stranica, const PodaciServisa& servis);
// The page's pickers back on their first item, the filter texts emptied.
void OdabiriPonisti(ControlRegistry& k, int stranica);

// The document of a page: the numbered controls in ascending number, then
// the page's extra lines (the forest fee's rate, the TZ 1 breakdown, the
// PP-MI-PO grids).
QStringList zapisStranice(const ControlRegistry& k, int stranica);
// Reads a document into the page. A document that names none of the page's
// controls is refused, and a damaged one; the page then keeps what it had.
// The loading flag stays set while the lines are applied.
void ucitajStranicu(ControlRegistry& k, int stranica, const QStringList& retci,
                    const QString& izvor);
// A breakdown line's cells after the row's name: column 0 first, columns 2
// to 10 from the end, and whatever lies between, "/" included, column 1 (the
// activity), so that "Smještaj/hrana" reads back whole; "x" is an empty cell.
// Throws veltrano::Error when the line has fewer than eleven cells.
QStringList RazradaCelije(const QString& ostatak);

// The check record of a tourist-board page: the latest values of the fields
// that the page's TZ check reads. Each of TZ and TZ 1 keeps its own, filled
// by its own handlers; empty in a new window.
struct TzKontrolniZapis {
    QString DatumVrijeme, Sastavio, Naziv, Ime, Prezime, Oib, Mjesto, Ulica, SifraDjelatnosti,
        Ispostava;
    long double Osnovica = 0, Stopa = 0, Svota = 0;
};

// The TZ check of a tourist-board page's record: its findings in order,
// none when the return may be written.
QStringList TzKontrola(const TzKontrolniZapis& zapis);
// The e-filing document of TZ, TZ 1, TZ 2, SR or PP-MI-PO from its template,
// with the file name offered for it. Throws veltrano::Error for another page,
// a missing template or an amount that is no number.
XmlDatoteka IzradiXml(int stranica, const xml::ValueSource& v);
// The export and the check of a page as the frame runs them; none where the
// page has no document or no check.
std::optional<IzvozStranice> IzvozLevyStranice(int stranica);
std::optional<KontrolaStranice> KontrolaLevyStranice(int stranica);

// The activity groups of the tourist-board fee: five headings and their
// activities, each item ending in its index in brackets; the rate of an item
// (a heading's is its group's), 0 for no choice.
const QStringList& StavkeSkupina();
long double StopaSkupine(int indeks);
// The forest fee's rate list and the rate an item gives ("2024. - 0,01726%"
// gives "0,01726"; an item without " - " none).
const QStringList& StopeSuma();
QString StopaIzStavke(const QString& stavka);
// The forest fee's quarterly advance for the year of the return: in 2011 to
// 2014 the base at that year's rate, otherwise the fee; per month of business
// times three, 0 for no months.
long double PredujamSuma(const QString& godina, long double osnovica, long double obracunato,
                         long double mjeseci);
// The year of a period start in words: "1. siječnja 2024." gives "2024".
QString GodinaSuma(const QString& pocetak);

// The consumption-tax report's rows: the sum of a column over rows first to
// last, a cell holding "-" left out and an empty one counting 0. Every cell
// is read before anything is added: a cell that is no number throws
// veltrano::Error naming its row and column.
long double StupacZbroj(const SheetGrid& sheet, int stupac, int prvi, int zadnji);
// The report's field "C0" to "C6" (any case) of a row: that column's text;
// the empty text for any other name or a row outside the grid.
QString PpMiPoPolje(const Grid& redovi, int red, const QString& polje);

// The economic chamber's size classes and monthly membership of one year, as
// the table "HgkRazredi.txt" holds them.
struct RazrediHgk {
    int godina = 0;
    QString valuta;
    long double aktivaMali = 0, prihodMali = 0, zaposleniMali = 0;
    long double aktivaVeliki = 0, prihodVeliki = 0, zaposleniVeliki = 0;
    std::array<long double, 3> clanarina{};  // monthly, class by class
    QString napomena;                        // on the first class's membership
    // The contribution rate on total revenue, in percent; none where the
    // program knows no rate for the year.
    std::optional<long double> stopaDoprinosa;
};
// The row of the year; none when the table has none for it. A figure that is
// no number throws veltrano::Error naming the table's row and column.
std::optional<RazrediHgk> RazrediHgkIzGrida(const Grid& tablica, int godina);
std::optional<RazrediHgk> RazrediHgkGodine(int godina);
// The class of the figures: 0 ("Prva") unless two of the three smaller
// limits are exceeded, 2 ("Treća") when two of the larger ones are too, 1
// ("Druga") otherwise; a figure exceeds a limit only when it is greater.
int HgkRazred(long double aktiva, long double prihod, long double zaposleni, const RazrediHgk& r);
QString NazivRazredaHgk(int razred);
// The items of the contribution rate list "cbDoprinos" and their rates.
struct StopaDoprinosaHgk {
    QString stavka;
    long double stopa;
};
const std::vector<StopaDoprinosaHgk>& StopeDoprinosaHgk();
// "Ubaci": the page's figures and data from a financial-statements text
// file of "name,value" lines (the last of a name wins). The file is read
// whole first: one that cannot be read throws veltrano::Error and nothing
// changes.
void HgkIzGfiTeksta(ControlRegistry& k, const QString& put);

// The import of saved statements into a page (TZ 1, SR, HGK, KD or OKFŠ) by
// its copy table from the import engine's working grids, then the activity's
// name by its code; OKFŠ also takes the dividends when `saPd` (a profit-tax
// return was loaded). KD takes no revenue: it has no revenue line. Returns
// the messages of amounts that did not read, each naming its field.
QStringList GfiUStranicu(ControlRegistry& k, int stranica, GfiUvoz& uvoz, bool saPd);
// Lines of a saved profit-tax return ("db_51," total revenue, "db_90,"
// dividends; the last line of a number wins): total revenue into the
// revenue lines of OKFŠ, SR, TZ 1 and HGK; revenue and dividends into OKFŠ;
// revenue into SR. A file that cannot be read throws veltrano::Error before
// anything changes; an amount that does not read is named in the messages
// returned and the other fields are still filled.
QStringList PrihodIzPdb(ControlRegistry& k, const QString& put);
QStringList PdUOkfs(ControlRegistry& k, const QString& put);
QStringList PdUSr(ControlRegistry& k, const QString& put);

// "Unesi ukupan prihod iz prijave poreza na dobit.": the profit-tax return
// chosen in the open dialog gives total revenue to OKFŠ, SR, TZ 1 and HGK.
// A cancelled dialog changes nothing; the messages are those of PrihodIzPdb.
QStringList PrihodIzOdabranogPdb(ControlRegistry& k);

// What the import dialog named: the statements (a saved document, the
// agency's workbook or a text file), a saved profit-tax return, and the
// ticked items of 'Obrazac TZ', 'Obrazac SR', 'Obrazac HGK', 'Obrazac NKD'
// and 'Obrazac OKFS' (0 to 4).
struct IzvorUvoza {
    QString gfi;
    QString pdb;
    std::vector<int> obrasci;
};
struct IshodUvoza {
    bool ucitano = false;  // false: the import engine could not read the source
    QStringList greske;    // amounts that did not read, each naming its field
};
// The import: the statements (and the profit-tax return, when it exists)
// into the import engine's working grids, then each ticked page by its copy
// table in the list's order. A source that does not exist throws
// veltrano::Error "File GFI ne postoji" before anything changes; a
// profit-tax return that does not exist is told through `poruka` ("File PDB
// ne postoji") and the statements are still copied, OKFŠ's dividends left as
// they were. `napredak` follows the work in percent.
IshodUvoza UvozUStranice(ControlRegistry& k, const IzvorUvoza& izvor, GfiUvoz& citac,
                         const std::function<void(const QString&)>& poruka,
                         const std::function<void(int)>& napredak);

// Whether a document is being opened: the place-and-date handlers keep quiet.
bool Ucitavanje(const ControlRegistry& k);

// The page as the window's frame takes it.
OpisStranice OpisStraniceProzora(int stranica);
OpisDokumenta opisDokumenta(int stranica);

// The engine of one page: makes the page's controls (and the window's shared
// ones the first time), with the values a new window starts with, and runs
// the handlers of its pickers and date fields.
class MotorTzKd : public MotorStranice {
    Q_OBJECT
public:
    MotorTzKd(ControlRegistry& k, int stranica, QObject* parent = nullptr);
    ~MotorTzKd() override;
    void stranicaPrikazana() override;
    void dokumentNov() override;
    // The derived lines again from what the document gave; the place and
    // date line stays as saved.
    void dokumentProcitan() override;
    const TzKontrolniZapis& kontrolniZapis() const { return zapis_; }

    // The pickers' handlers, as the user's choice runs them.
    void uredPromijenjen();
    void ispostavaPromijenjena();
    void zupanijaPromijenjena();
    void gradPromijenjen();
    void filtrirajDjelatnosti();
    void djelatnostPromijenjena();

    // PP-MI-PO: the three grids through the grid-form layer (none on the
    // other pages), adding and removing a row, and the totals.
    SheetGrid* sg_pp_mi_po_0() const { return ppMiPoZaglavlje_.get(); }
    SheetGrid* sg_pp_mi_po() const { return ppMiPo_.get(); }
    SheetGrid* sg_pp_mi_po_suma() const { return ppMiPoSuma_.get(); }
    void SpeedButton1Click();
    void SpeedButton2Click();
    // HGK: the monthly membership of the figures' class in the period's year,
    // and "Ubaci", which asks for a text file, reads it and recomputes.
    void HgkClanarina();
    // The contribution rate of the period's year into line 2, and what the
    // page says of it; a year without a known rate says so and takes 0.
    void HgkStopa();
    void Button6Click();
    // Reads every total first: a cell that is no number throws and the
    // totals stay as they were.
    void PpMiPoUkupno();

    // TZ 1's rate finder: the reference tables (read from the program's
    // folder when the page is made; tests put their own in), the pickers'
    // handlers as the user's choice runs them, and the breakdown through
    // the grid-form layer.
    TzTablice& tzTablice() { return *tzTablice_; }
    SheetGrid* sg_razrada() const { return razrada_.get(); }
    void cb_tz_stopa_zupaChange();
    void cb_tz_stopa_gradChange();
    void cb_tz_stopa_opcinaChange();
    void cb_tz_stopa_naseljeChange();
    void cb_tz_stopa_djelatnostClick();
    void cb_tz_stopa_djelatnosti_filterChange();
    void cb_tz_vanjskaClick();
    // The rate of the chosen activity's group in the class shown, for the
    // return's year; the rate stays as it was when none is found.
    void TzStopaNadji();
    void sb_dodajClick();
    void sb_ukupnoClick();
    void sb_obrisi_redClick();
    // The single calculation, or the breakdown's totals and average rate,
    // into lines 1 to 3 and 10 to 13, each line's handlers running. A
    // breakdown without its totals row gets it first; a revenue total of 0
    // is refused before any line changes.
    void sb_u_obrazacClick();

private:
    QString imeNa(const char* sufiks) const;
    void pripremi();
    void poveziDatume();
    void poveziOdabire();
    void poveziIzracun();
    void poveziTz();
    void poveziHgk();
    void poveziPdGumbe();
    void poveziPpMiPo();
    void poveziPpMiPoRukovatelje();
    bool sg_pp_mi_poCellValidate(int stupac, int red, QString& vrijednost);
    void poveziStopu();
    void naseljaMjesta(int mjesto, bool grad);

    ControlRegistry& k_;
    int stranica_;
    TzKontrolniZapis zapis_;
    // The page's calculations in their order, which an opened document runs again.
    std::vector<Control::Handler> preracun_;
    std::unique_ptr<SheetGrid> ppMiPoZaglavlje_, ppMiPo_, ppMiPoSuma_;
    std::unique_ptr<TzTablice> tzTablice_;
    std::unique_ptr<SheetGrid> razrada_;
    // The chosen county's towns and municipalities and the classes of the
    // settlements the settlement picker lists.
    std::unique_ptr<TzMjestaZupanije> mjestaTz_;
    std::vector<QString> razrediNaselja_;
};

}  // namespace veltrano::levies
