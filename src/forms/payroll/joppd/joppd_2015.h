#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/okvir_dokument.h"
#include "forms/payroll/joppd/joppd_formalna.h"
#include "forms/payroll/joppd/joppd_kontrola.h"
#include "forms/payroll/joppd/joppd_zapis.h"
#include "platform/controls/registry.h"

namespace veltrano {
class Grid;
struct TKlijent;
}  // namespace veltrano

namespace veltrano::joppd {

class AlatiJoppd;

// The engine of the payroll report window (Tfr_joppd_2015_do_28_02): page A
// in the fields `jpd_1_1` to `jpd_1_86`, page B's lines in the table `sg_j_1`
// edited through the entry fields `j_1_1` to `j_1_37`, and the payee quick
// list `sg_str_B` kept in "sg_str_B.txt" of the report folder. The report
// lives in these controls; the view only shows them.
class Joppd2015 : public MotorStranice {
    Q_OBJECT
public:
    // The catalogue's form number of the window.
    static constexpr int kForma = 27;
    // The page-B table: the running number, the 37 entry columns and an
    // empty last column.
    static constexpr int kStupciB = 39;
    static constexpr int kStupacIme = 4;
    static constexpr int kStupacOib = 3;
    // The quick list: column 0 empty, columns 1 to 10 points 2. to 9.
    static constexpr int kStupciListe = 11;
    // The tabs of page A (`pc_joppd_1_a`) and of page B (`pc_joppd_1_b`).
    static constexpr int kTabovaA = 7;
    static constexpr int kTabovaB = 6;

    // A node of the navigation tree `fc_joppd_1`: its text, the page letter,
    // the description shown as its hint, and its level.
    struct Cvor {
        QString tekst;
        QString slovo;
        QString opis;
        int razina = 0;
    };
    // The tree's nodes, parents before their children.
    static const std::vector<Cvor>& stablo();
    // What the tree shows: the page of `pc_joppd_1_0` (A 0 to F 5) and the
    // tab of page A's or B's tabs (-1 on the other pages).
    struct Prikaz {
        int stranica = 0;
        int tab = 0;
        bool operator==(const Prikaz&) const = default;
    };
    enum class Tipka { Enter, Gore, Dolje };

    // Whether a page-B entry field (1 to 37) holds an amount.
    static bool iznosB(int broj);
    static QString poljeB(int broj);
    // The header of a page-B column.
    static QStringList zaglavljaB();
    // The thirteen kinds of report of `jpd_1_3_cb`.
    static QStringList vrsteIzvjesca();
    // The codes of points 7.1, 7.2, 8. and 9. (`cb_j_1_7` to `cb_j_1_10`).
    static QStringList sifreB(int broj);
    // "Odaberite županiju:" and the 21 counties as "name/number".
    static QStringList zupanije();
    // The pages of `pc_joppd_1_0`: A, B, C (the page-B table) and the
    // reference pages.
    static QStringList stranice();

    // The window's layout as tables: the fields of each tab of page A and
    // of page B, the entry buttons and quick list under page B's tabs, the
    // page-B table page and the bottom panel. The engine creates every
    // control they name; the view lays them out.
    static FieldTable poljaA(int tab);
    static FieldTable poljaB(int tab);
    static FieldTable ispodB();
    static FieldTable poljaC();
    static FieldTable donjiPanel();
    // The captions of the bottom panel under its check boxes.
    static QStringList napomene();
    // The fields the window computes, shown light blue ("Polja označena
    // plavom bojom popunjavaju se automatski"): page A's counts and totals
    // and page B's automatic amounts 13.1, 13.3, 13.5 and 16.2.
    static QStringList racunataPolja();
    static ControlColor bojaRacunatih() { return {207, 231, 250}; }
    // The annex pickers' buttons, annex 1 to 5 (pages 0 to 4).
    static QString gumbPriloga(int stranica);

    // `mapaPostavki` is the settings' JOPPD folder (`de_joppd`); the report
    // folder is it when it exists, else "LMR_JOPPD" under `mapaIznad`
    // (empty: the folder above the program).
    // The controls are made in the window's registry; the second form keeps
    // a registry of its own.
    Joppd2015(ControlRegistry& kontrole, QString mapaPostavki, QString mapaIznad = {});
    explicit Joppd2015(QString mapaPostavki = {}, QString mapaIznad = {});
    ~Joppd2015() override;

    // Where the window's messages go ("Prvi!", "OIB nije dobar!", a quick
    // list that could not be saved); the view shows them in a box.
    void postaviPoruke(std::function<void(const QString&)> poruke) { poruke_ = std::move(poruke); }
    // Hooks of the later parts of the report: the page-A totals beyond the
    // counts, and what follows a written or loaded line.
    void postaviZbrajanje(std::function<void()> f) { zbrajanje_ = std::move(f); }
    // The reference table of towns by county (`sg_PpsBrjOzn`: county name,
    // town name, ..., town number), loaded when the county pickers ask.
    void postaviGradove(std::function<const Grid*()> f) { gradovi_ = std::move(f); }
    // A page-B line written or loaded (its row): the mathematical control
    // takes the line's values.
    void postaviRedakPredan(std::function<void(int)> f) { redakPredan_ = std::move(f); }
    // Page B's lines changed: the line combo `cb_B_primatelji` is filled
    // again. The row of the one line updated, or 0 when lines were added,
    // deleted or loaded.
    void postaviOsvjeziRetke(std::function<void(int redak)> f) { osvjeziRetke_ = std::move(f); }

    // The steps of the window's creation that need no window: the empty
    // page-B table, the report folder, the quick list from its file, today
    // (of the program's clock when none is given) in the date pickers.
    void FormCreate(const QDate& danas = {});
    // The window became active again: the report folder is taken again, from
    // the settings' JOPPD folder as it stands now.
    void FormActivate();
    void postaviMapuPostavki(const QString& mapa) { mapaPostavki_ = mapa; }

    ControlRegistry& kontrole() { return kontrole_; }
    const ControlRegistry& kontrole() const { return kontrole_; }
    QString tekst(const QString& polje) const;
    void upisi(const QString& polje, const QString& tekst);

    QString MapaZaSpremanje() const;
    QString mapa() const { return mapa_; }
    // Panel 0 (last action) and panel 1 (the current payee) of the status bar.
    const QString& statusAkcija() const { return statusAkcija_; }
    const QString& statusPrimatelj() const { return statusPrimatelj_; }

    // Page B's lines.
    int RedakBNovi();
    void RedakBUpisi(int redak);
    void RedakBUcitaj(int redak);
    void RedakBOdaberi(int redak);
    void PoljaBObrisi();
    void PoljaBZadano();
    // The entry fields hold a payee or an amount typed since a line was last
    // shown, added or updated, or the fields cleared, and no line of the
    // table holds them: a line typed but not added (or changed but not
    // updated). A line only shown is never one.
    bool redakBNeupisan() const;
    void BrojRedakaB();
    int BrojOsoba() const;
    void StranicaAZbroji();
    void TablicaBPocetak();
    void OibStraniceB();
    int brojRedaka() const;
    int tekuciRedak() const;

    // The tree: a node chosen (fc_joppd_1Change) selects it in `fc_joppd_1`
    // and shows its page and tab in the page controls; "Obrasci" changes
    // nothing here, its click opens the recent-documents list.
    void fc_joppd_1Change(int cvor);
    // A page or tab shown by code or by its tab selects its node.
    void stranicaPrikazana() override;
    int odabraniCvor() const { return odabraniCvor_; }
    const Prikaz& prikaz() const { return prikaz_; }
    // The shared key handler of the entry fields: true when Up in the first
    // field or Down in the last field of a tab moved the tree to the
    // previous or next node (the view then focuses the tree); Enter and the
    // other arrows move between controls in the view.
    bool tipka(const QString& polje, Tipka tipka);

    // The buttons of page B and C.
    void bt_j_1_dodajClick();
    void bt_j_1_azurirajClick();
    void bt_sg_minusClick();
    void bt_B_prviClick();
    void bt_B_ptrethodniClick();
    void bt_B_sljedeciClick();
    void bt_B_zadnjiClick();
    void bt_B_obrisi_poljaClick() { PoljaBObrisi(); }
    // The user selected a cell of the page-B table: a line is loaded.
    void sg_j_1SelectCell(int stupac, int redak);

    // The payee quick list.
    static int ListaPrimateljaTrazi(const Grid& grid, int stupac, const QString& tekst);
    // Returns false when the list could not be saved (the message said why).
    bool ListaPrimateljaDodaj();
    void cb_sg_str_BChange();
    void SpeedButton1Click();
    void SpeedButton2Click();
    QString datotekaListe() const;

    // What the annex pickers give: the code of the row chosen on an annex
    // page (0 to 4, annexes 1 to 5) into its field; annexes 1 and 2 trimmed.
    static QString poljePriloga(int stranica);
    void prilogOdabran(int stranica, const QString& oznaka);

    // The current page-B line as the automatic amounts and the mathematical
    // control read it, and the eleven maximum rates the control bounds by.
    ZapisPrimateljaB& zapisB() { return zapisB_; }
    const ZapisPrimateljaB& zapisB() const { return zapisB_; }
    StopeJoppd& stope() { return stope_; }
    const StopeJoppd& stope() const { return stope_; }

    // The automatic amounts of page B (joppd_auto.cpp). `j_1_1Change` is the
    // change handler of every page-B entry field: it copies the fields into
    // zapisB() and, with "Automatski izračun" ticked, runs `AutoIznosiB`,
    // which fills the line by its first code group (or by no group).
    // `ZapisPrimateljaIzRetka` copies a row of the page-B table into zapisB()
    // (all but point 10.0).
    void j_1_1Change();
    void AutoIznosiB();
    void ZapisPrimateljaIzRetka(int redak);
    // How many change events of the page-B entry fields and how many runs of
    // the automatic amounts there have been, for the cascade's tests.
    int brojPromjenaB() const { return promjeneB_; }
    int brojIzracunaB() const { return izracuniB_; }

    // The mathematical control of the current page-B line
    // (`bt_kontrola_2_matematicka`), its findings in the shared list.
    MatematickaKontrola& matematickaKontrola() { return *kontrolaB_; }
    // The formal checks of page A and of the current payee
    // (`bt_A_kont_fr`, `bt_kontrola_1_formalna_B`), joppd_formalna.h.
    FormalnaKontrola& formalnaKontrola() { return *formalna_; }

    // The ".jpe" document and the client import.
    // New report: page A emptied, the entry fields of page B at their
    // defaults and its table the empty report; the quick list, the rates,
    // the pickers and the dates of point 65 stay.
    void NoviJoppd();
    // Opens a report as "Otvori" does: New, the file's lines, the last
    // page-B line in the entry fields; the totals stay as the file has them.
    // False when it could not be read: the message names the file and line,
    // and the window keeps what it had.
    bool otvoriDokument(const QString& putanja);
    // A report saved under that path: the status bar shows it.
    void dokumentSpremljen(const QString& putanja);
    // The chosen client into the submitter's fields, or with `rg_uvoz` at
    // "III.2 - obv." into the payer's, which submitter codes 6 to 10 alone
    // have.
    void klijentUvezi(const TKlijent& klijent);
    // Runs after every client import: the client combos are filled again.
    void postaviOsvjeziKlijente(std::function<void()> f) { osvjeziKlijente_ = std::move(f); }

    // The rates of the tab "Postavke" and the hint display time, kept in the
    // rates file (datotekaStopa(), fixed by FormCreate); joppd_stope.cpp.
    // Reading gives the defaults for what the file lacks; saving returns
    // false when the file could not be written (the message names it).
    void Parametri_iz_ini();
    bool bt_stope_spremiClick();
    bool cb_hintClick();
    const QString& datotekaStopa() const { return datotekaStopa_; }
    int trajanjeOpisa() const { return trajanjeOpisa_; }
    // The view applies a new hint display time to the window's widgets.
    void postaviTrajanjeOpisa(std::function<void(int)> f) { trajanjeOpisaPromjena_ = std::move(f); }
    // Page A's "Ostalo": the submission stamp `jpd_1_65` from the date and
    // time pickers, through `jpd_1_65_datum`.
    void de_pdvs_jpd_1_65_datumAcceptDate();
    void jpd_1_65_vrijemeChange();

    // The window's smaller tools: quick calculations, code pickers, client
    // and line combos, reference pages (joppd_alati.h).
    AlatiJoppd& alati() { return *alati_; }

Q_SIGNALS:
    // A status-bar panel changed (the last action or the current payee).
    void statusPromijenjen();

private:
    void izgradi();
    // Makes the report's parts (control, rates, tools) and links them.
    void poveziDijelove();
    void izgradiRaspored();
    void postaviPrimatelja(int redak);
    void predajRedak(int redak);
    void retciPromijenjeni(int redak = 0);
    // Page A's totals follow page B: kept while the lines change only through
    // "Ažuriraj primatelja" (the old line taken out, the new one added), made
    // again from all lines after any other change of the table.
    void pratiTablicuB();
    void oznakeSamoBrojevi();
    void poveziPravila();
    void mark();
    // Selects a line, or says `granica` when it is the current one or none.
    void pomakni(int redak, const QString& granica);
    // A county chosen in `zupa` fills the towns of `grad`.
    void zupanijaOdabrana(const QString& zupa, const QString& grad);
    void pravilaPodnositelja();
    // The submitter code's description of annex 1 into `jpd_1_8_opis`.
    void opisPodnositelja();
    void poruka(const QString& tekst);
    bool spremiListu();
    void osvjeziListu();
    Grid& tablicaB();
    const Grid& tablicaB() const;
    Grid& lista();

    QString mapaPostavki_;
    QString mapaIznad_;
    QString mapa_;
    std::unique_ptr<ControlRegistry> vlastite_;
    ControlRegistry& kontrole_;
    std::function<void(const QString&)> poruke_;
    std::function<void()> zbrajanje_;
    std::function<const Grid*()> gradovi_;
    std::function<void(int)> redakPredan_;
    std::function<void(int)> osvjeziRetke_;
    std::optional<std::vector<long long>> zbrojA_;
    std::optional<int> osobeA_;
    bool svojaPromjenaB_ = false;
    int odabraniCvor_ = 1;
    Prikaz prikaz_;
    bool biranjeCvora_ = false;
    QString statusAkcija_;
    QString statusPrimatelj_;
    ZapisPrimateljaB zapisB_;
    StopeJoppd stope_;

    // The automatic amounts.
    void poveziAutomatiku();
    void ZapisPrimateljaIzPolja();
    bool autoTece_ = false;
    // A line is being shown in the entry fields: what it holds stays as the
    // table has it, the automatic amounts wait.
    bool prikazRetka_ = false;
    // Something was typed into the entry fields since the line was last
    // shown, added or updated, or the fields cleared.
    bool upisanoB_ = false;
    // The 13.2 quick button as the line's code group has it.
    void gumb13_2PremaGrupi();
    int promjeneB_ = 0;
    int izracuniB_ = 0;

    std::unique_ptr<MatematickaKontrola> kontrolaB_;
    std::unique_ptr<FormalnaKontrola> formalna_;

    // The document, the totals and the client import.
    void izgradiUvoz();
    void upisiZbrojeA();
    std::function<void()> osvjeziKlijente_;

    void poveziStope();
    void stopePocetak();
    void postaviTrajanje(bool dugo);
    QString datotekaStopa_;
    int trajanjeOpisa_ = 8000;
    bool citamStope_ = false;
    std::function<void(int)> trajanjeOpisaPromjena_;

    friend class AlatiJoppd;
    std::unique_ptr<AlatiJoppd> alati_;
    // Annex 1, read on its first use.
    std::unique_ptr<Grid> prilog1_;
};

}  // namespace veltrano::joppd
