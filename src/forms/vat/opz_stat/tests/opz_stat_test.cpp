#include "forms/vat/opz_stat/opz_stat.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/datoteke.h"
#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::opz_stat;

namespace {

using S = QString;

class OpzStat : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2026, 3, 10), QTime(9, 30, 15)); });
        motor = std::make_unique<ObrazacOpzStat>(kontrole);
    }
    void TearDown() override { Clock::reset(); }

    EditControl& e(int n) { return kontrole.get<EditControl>(ob(n)); }
    Grid& kupci() { return motor->kupci(); }
    Grid& racuni() { return motor->racuni(); }
    void klik(const char* gumb) { kontrole.get<ButtonControl>(S::fromLatin1(gumb)).click(); }
    QString greska(const char* gumb) {
        try {
            klik(gumb);
        } catch (const Error& err) {
            return err.message();
        }
        return {};
    }
    void dodajKupca() { klik("ppo_1_sg_plus"); }
    // An invoice for the customer of that row of the customer table.
    void dodajRacun(int kupac) {
        kupci().setCurrentCell(KOznaka, kupac);
        klik("fcShapeBtn1");
    }
    // Two customers, the first with two invoices (rows 0 and 1, total 2),
    // the second with one (row 3, total 4).
    void dvaKupcaTriRacuna() {
        dodajKupca();
        kupci().setCell(KNaziv, 1, S("Prvi kupac"));
        kupci().setCell(KNaziv, 2, S("Drugi kupac"));
        dodajRacun(1);
        dodajRacun(1);
        dodajRacun(2);
    }
    bool upisi(int stupac, int red, const QString& tekst) {
        return motor->listRacuna().editCell(stupac, red, tekst);
    }
    QStringList stupac(const Grid& g, int c) {
        QStringList s;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r) s << g.cell(c, r);
        return s;
    }

    ControlRegistry kontrole;
    std::unique_ptr<ObrazacOpzStat> motor;
};

}  // namespace

// A new report: one customer numbered 1 with code 10000, two empty invoice
// rows, the date texts written from the date edits at once.
TEST_F(OpzStat, ANewReportStartsWithItsFirstCustomerAndItsDates) {
    EXPECT_EQ(kupci().rowCells(1), (QStringList{S("1"), {}, {}, {}, S("10000")}));
    EXPECT_EQ(racuni().rowCount(), 2);
    EXPECT_EQ(e(29).text(), S("01.01.2024"));
    EXPECT_EQ(e(30).text(), S("31.03.2024"));
    EXPECT_EQ(e(13).text(), S("10.03.2026"));
    EXPECT_EQ(e(28).text(), S("10.03.2026"));
    EXPECT_EQ(e(24).text(), S("10. ožujka 2026."));
    EXPECT_EQ(e(26).text(), S("2026-03-10T09:30:15"));
    EXPECT_EQ(motor->ukupno().cell(0, 0), S("Ukupno:"));
    EXPECT_EQ(motor->tablicaIII().cell(0, kRedIII), S("1."));

    kontrole.get<DateControl>(S("datumNisuPl")).setDate(QDate(2024, 3, 31));
    EXPECT_EQ(e(28).text(), S("31.03.2024"));
    e(14).setText(S("Ana"));
    e(15).setText(S("Kovač"));
    EXPECT_EQ(e(27).text(), S("Ana Kovač"));

    // New empties the texts but writes the dates again from the edits.
    ocistiStranicu(kontrole, OpisDokumentaOpz());
    motor->dokumentNov();
    EXPECT_EQ(e(28).text(), S("31.03.2024"));
    EXPECT_EQ(e(27).text(), QString());
    EXPECT_EQ(e(26).text(), S("2026-03-10T09:30:15"));
    EXPECT_EQ(kupci().rowCount(), 2);
    EXPECT_EQ(kupci().cell(KSifra, 1), S("10000"));
}

// Codes run on from the row above; a removed customer leaves its gap, the
// only customer is emptied back to 1 and 10000, and a customer with
// invoices is not removed.
TEST_F(OpzStat, CustomersGetCodesInOrderAndKeepTheirGaps) {
    kupci().setCell(KRbr, 1, QString());
    EXPECT_EQ(greska("ppo_1_sg_plus"), S("Prvi red nije popunjen"));
    kupci().setCell(KRbr, 1, S("1"));
    dodajKupca();
    dodajKupca();
    EXPECT_EQ(stupac(kupci(), KSifra), (QStringList{S("10000"), S("10001"), S("10002")}));
    EXPECT_EQ(stupac(kupci(), KRbr), (QStringList{S("1"), S("2"), S("3")}));
    EXPECT_EQ(kupci().currentRow(), 3);
    EXPECT_EQ(kupci().currentCol(), KOznaka);

    kupci().setCurrentCell(KNaziv, 2);
    klik("ppo_1_sg_minus");
    EXPECT_EQ(stupac(kupci(), KSifra), (QStringList{S("10000"), S("10002")}));
    dodajKupca();
    EXPECT_EQ(stupac(kupci(), KSifra), (QStringList{S("10000"), S("10002"), S("10003")}));
    klik("numeriraj1");
    EXPECT_EQ(stupac(kupci(), KRbr), (QStringList{S("1"), S("2"), S("3")}));

    dodajRacun(1);
    kupci().setCurrentCell(KNaziv, 1);
    EXPECT_EQ(greska("ppo_1_sg_minus"),
              S("Prije brisanja reda treba obrisati sve redove iz donje tablice s istom šifrom."));
    EXPECT_EQ(kupci().rowCount(), 4);

    for (int r : {3, 2}) {
        kupci().setCurrentCell(KNaziv, r);
        klik("ppo_1_sg_minus");
    }
    racuni().setCurrentCell(RBroj, 0);
    klik("fcShapeBtn2");
    kupci().setCell(KNaziv, 1, S("Kupac d.o.o."));
    kupci().setCurrentCell(KNaziv, 1);
    klik("ppo_1_sg_minus");
    EXPECT_EQ(kupci().rowCells(1), (QStringList{S("1"), {}, {}, {}, S("10000")}));
}

// Invoices go into their customer's block before its total row; a customer
// cannot get invoices before the one above it; a total row is neither
// removed nor edited; renumbering counts each block from 1.
TEST_F(OpzStat, InvoicesFormBlocksClosedByTheirTotalRows) {
    dodajKupca();
    // The new customer is selected, and the one above has no invoice yet.
    EXPECT_EQ(greska("fcShapeBtn1"),
              S("Prije unosa ove šifre potrebno je unijeti prethodnu šifru!!!"));
    EXPECT_EQ(racuni().cell(RSifra, 0), QString());
    kupci().setCurrentCell(0, 0);
    EXPECT_EQ(greska("fcShapeBtn1"), S("Nije odabran subjekt iz gornje tablice."));

    dodajRacun(1);
    EXPECT_EQ(racuni().currentRow(), 0);
    EXPECT_EQ(racuni().currentCol(), RBroj);
    dodajRacun(1);
    dodajRacun(1);
    dodajRacun(2);
    EXPECT_EQ(stupac(racuni(), RRbr),
              (QStringList{S("1"), S("2"), S("3"), S("Ukupno"), S("1"), S("Ukupno")}));
    EXPECT_EQ(stupac(racuni(), RSifra), (QStringList{S("10000"), S("10000"), S("10000"), S("10000"),
                                                     S("10001"), S("10001")}));

    racuni().setCurrentCell(RBroj, 3);
    EXPECT_EQ(greska("fcShapeBtn2"), S("Red s \"Ukupno\" ne možete obrisati."));
    EXPECT_FALSE(upisi(RIznos, 3, S("5,00")));
    EXPECT_EQ(racuni().cell(RIznos, 3), QString());
    EXPECT_TRUE(motor->listRacuna().format(RIznos, 3).bold);

    // The first of several invoices stays; the middle one goes alone.
    racuni().setCurrentCell(RBroj, 0);
    klik("fcShapeBtn2");
    EXPECT_EQ(racuni().rowCount(), 6);
    racuni().setCurrentCell(RBroj, 1);
    klik("fcShapeBtn2");
    EXPECT_EQ(stupac(racuni(), RRbr),
              (QStringList{S("1"), S("3"), S("Ukupno"), S("1"), S("Ukupno")}));
    klik("numeriraj2");
    EXPECT_EQ(stupac(racuni(), RRbr),
              (QStringList{S("1"), S("2"), S("Ukupno"), S("1"), S("Ukupno")}));
    // The only invoice of a block goes with its total row.
    racuni().setCurrentCell(RBroj, 3);
    klik("fcShapeBtn2");
    EXPECT_EQ(stupac(racuni(), RRbr), (QStringList{S("1"), S("2"), S("Ukupno")}));

    // The first invoice of the selected customer is found.
    kupci().setCurrentCell(KNaziv, 1);
    racuni().setCurrentCell(RIznos, 2);
    klik("traziSfr");
    EXPECT_EQ(racuni().currentRow(), 0);
}

// The days of delay from the due date to "Nisu naplaćeni do"; an empty due
// date or days are refused.
TEST_F(OpzStat, DaysOfDelayRunToTheNotPaidByDate) {
    kontrole.get<DateControl>(S("datumNisuPl")).setDate(QDate(2024, 3, 31));
    dodajRacun(1);
    const struct {
        const char* valuta;
        const char* dana;
    } slucajevi[] = {{"15.01.2024", "76"}, {"31.03.2024", "0"}, {"01.04.2024", ""}};
    for (const auto& s : slucajevi) {
        upisi(RValuta, 0, S(s.valuta));
        EXPECT_EQ(racuni().cell(RDana, 0), S(s.dana)) << s.valuta;
    }
    upisi(RValuta, 0, S("15.01.2024"));
    EXPECT_FALSE(upisi(RValuta, 0, QString()));
    EXPECT_EQ(racuni().cell(RValuta, 0), S("15.01.2024"));
    EXPECT_FALSE(upisi(RDana, 0, QString()));
    EXPECT_EQ(racuni().cell(RDana, 0), S("76"));
}

// Columns 12 and 14 follow the amounts as they are typed, in either style,
// and the totals sum the block and the report.
TEST_F(OpzStat, AmountsSumIntoTheInvoiceAndTheTotals) {
    dodajRacun(1);
    dodajRacun(1);
    upisi(RIznos, 0, S("1.000,00"));
    upisi(RPdv, 0, S("250,00"));
    EXPECT_EQ(racuni().cell(RSPdv, 0), S("1.250,00"));
    upisi(RPlaceno, 0, S("250,00"));
    EXPECT_EQ(racuni().cell(RNeplaceno, 0), S("1.000,00"));
    upisi(RIznos, 0, S("2000"));
    EXPECT_EQ(racuni().cell(RSPdv, 0), S("2.250,00"));
    EXPECT_EQ(racuni().cell(RNeplaceno, 0), S("2.000,00"));

    for (const char* t : {"1000.5", "1.000,50"}) {
        for (int c : {RIznos, RPdv, RPlaceno}) upisi(c, 1, S(t));
        EXPECT_EQ(racuni().cell(RSPdv, 1), S("2.001,00")) << t;
        EXPECT_EQ(racuni().cell(RNeplaceno, 1), S("1.000,50")) << t;
    }
    EXPECT_EQ(motor->listRacuna().displayText(RIznos, 1), S("1.000,50"));

    racuni().setCurrentCell(RBroj, 1);
    klik("fcShapeBtn3");
    EXPECT_EQ(
        racuni().rowCells(2).mid(RIznos, 5),
        (QStringList{S("3.000,50"), S("1.250,50"), S("4.251,00"), S("1.250,50"), S("3.000,50")}));
    dodajKupca();
    dodajRacun(2);
    upisi(RIznos, 3, S("99,99"));
    klik("fcShapeBtn6");
    EXPECT_EQ(motor->ukupno().cell(RIznos, 0), S("3.000,50")) << "block 2 is not yet summed";
    racuni().setCurrentCell(RBroj, 3);
    klik("fcShapeBtn3");
    klik("fcShapeBtn6");
    EXPECT_EQ(
        motor->ukupno().rowCells(0).mid(RIznos),
        (QStringList{S("3.100,49"), S("1.250,50"), S("4.350,99"), S("1.250,50"), S("3.100,49")}));

    racuni().setCell(RPdv, 0, S("abc"));
    racuni().setCurrentCell(RBroj, 0);
    const QString poruka = greska("fcShapeBtn3");
    EXPECT_TRUE(poruka.contains(S("red 1, stupac 11 (\"Iznos PDV-a\"): \"abc\" nije iznos")))
        << poruka.toStdString();
    racuni().setCell(RSifra, 0, QString());
    EXPECT_EQ(greska("fcShapeBtn3"), S("Nije upisana šifra."));
}

// The tax number is checked whatever its kind: an empty one is refused, the
// three findings only warn and the number is kept.
TEST_F(OpzStat, TaxNumbersWarnAndAreKept) {
    SheetGrid& l = motor->listKupaca();
    const struct {
        const char* broj;
        const char* poruka;
    } slucajevi[] = {{"94577403194", ""},
                     {"ATU12345678", "OIB nije dobar"},
                     {"DE1234567890", "OIB ima preko 11 znakova."},
                     {"1234", "OIB ima manje od 11 znakova."}};
    for (const auto& s : slucajevi) {
        QString poruka;
        try {
            l.editCell(KPorezniBroj, 1, S(s.broj));
        } catch (const Error& err) {
            poruka = err.message();
        }
        EXPECT_EQ(poruka, S(s.poruka)) << s.broj;
        EXPECT_EQ(kupci().cell(KPorezniBroj, 1), S(s.broj));
    }
    EXPECT_FALSE(l.editCell(KPorezniBroj, 1, QString()));
    EXPECT_EQ(kupci().cell(KPorezniBroj, 1), S("1234"));
}

// A firm after a person keeps the firm's name alone, and the reverse.
TEST_F(OpzStat, ClientsFillTheTaxpayer) {
    TKlijent t;
    t.stupci = QStringList(TKlijent::BrojStupaca, QString());
    t.stupci[TKlijent::Vrsta] = TKlijent::Osoba();
    t.stupci[TKlijent::Ime] = S("Ana");
    t.stupci[TKlijent::Prezime] = S("Kovač");
    t.stupci[TKlijent::Oib] = S(" 94577403194 ");
    t.stupci[TKlijent::Mjesto] = S("Split");
    Klijent(kontrole, t);
    EXPECT_TRUE(kontrole.get<CheckBoxControl>(ob(4)).checked());
    EXPECT_EQ(e(2).text() + e(3).text() + e(1).text(), S("AnaKovač"));
    EXPECT_EQ(e(8).text(), S("94577403194"));
    EXPECT_EQ(Obveznik(kontrole), S("Ana Kovač"));
    t.stupci[TKlijent::Vrsta] = TKlijent::Drustvo();
    t.stupci[TKlijent::Naziv] = S("Firma d.o.o.");
    Klijent(kontrole, t);
    EXPECT_FALSE(kontrole.get<CheckBoxControl>(ob(4)).checked());
    EXPECT_EQ(e(1).text(), S("Firma d.o.o."));
    EXPECT_EQ(e(2).text() + e(3).text(), QString());
    Klijent(kontrole, [&] {
        TKlijent o = t;
        o.stupci[TKlijent::Vrsta] = TKlijent::Osoba();
        return o;
    }());
    EXPECT_EQ(e(1).text(), QString());

    PodaciServisa p;
    p.voditelj = S(" Ivan  Horvat Kos ");
    p.pozivni = S("01");
    p.telefon = S("2345678");
    p.email = S("ured@servis.hr");
    Servis(kontrole, p);
    EXPECT_EQ(e(14).text(), S("Ivan"));
    EXPECT_EQ(e(15).text(), S("Horvat Kos"));
    EXPECT_EQ(e(16).text(), S("+38512345678"));
    EXPECT_EQ(e(27).text(), S("Ivan Horvat Kos"));
}

// A report saved and opened in a new window holds every cell as it was, an
// invoice number with "/" whole; the file is the Windows program's.
TEST_F(OpzStat, AReportSavedAndReopenedComparesCellByCell) {
    e(1).setText(S("Firma d.o.o."));
    e(6).setText(S("Ulica 5/1"));
    kontrole.get<CheckBoxControl>(ob(4)).setChecked(false);
    dvaKupcaTriRacuna();
    upisi(RBroj, 0, S("12/2024/1"));
    upisi(RValuta, 0, S("15.01.2024"));
    upisi(RIznos, 0, S("1000"));
    upisi(RIznos, 3, S("250.5"));
    klik("fcShapeBtn6");
    motor->listIII().editCell(1, kRedIII, S("100"));

    QTemporaryDir mapa;
    const QString put = mapa.filePath(S("izvjesce.opz"));
    const OpisDokumenta opis = OpisDokumentaOpz();
    opis.raspored.save(kontrole, put);
    const QStringList linije = text::readCp1250Lines(put);
    EXPECT_EQ(linije.first(), S("ob_1/Firma d.o.o."));
    EXPECT_TRUE(linije.contains(S("ob_4/NE")));
    EXPECT_TRUE(linije.contains(S("ob_2/")));
    EXPECT_TRUE(linije.contains(S("sg_ob/1/0/12/2024/1")));
    EXPECT_TRUE(linije.contains(S("sg_III/1/2/100"))) << linije.join(u'\n').toStdString();

    ControlRegistry druge;
    ObrazacOpzStat drugi(druge);
    otvoriDokument(druge, opis, put, &drugi);
    for (const QString& g : {kKupci, kRacuni, kUkupno, kTablicaIII}) {
        const Grid& a = kontrole.get<GridControl>(g).grid();
        const Grid& b = druge.get<GridControl>(g).grid();
        ASSERT_EQ(a.rowCount(), b.rowCount()) << g.toStdString();
        for (int r = 0; r < a.rowCount(); ++r)
            EXPECT_EQ(a.rowCells(r), b.rowCells(r)) << g.toStdString() << " " << r;
    }
    for (int n : {1, 6, 13, 28, 29, 30})
        EXPECT_EQ(druge.get<EditControl>(ob(n)).text(), e(n).text()) << n;
}

// A document of the Windows program: CP1250, CR LF, days with a thousands
// dot, a person taxpayer.
TEST_F(OpzStat, AWindowsDocumentOpens) {
    otvoriDokument(kontrole, OpisDokumentaOpz(), S(VELTRANO_TEST_DIR "/windows.opz"), motor.get());
    EXPECT_TRUE(kontrole.get<CheckBoxControl>(ob(4)).checked());
    EXPECT_EQ(e(2).text(), S("Đurđa"));
    EXPECT_EQ(e(3).text(), S("Šimić"));
    EXPECT_EQ(e(28).text(), S("31.03.2024"));
    EXPECT_EQ(stupac(kupci(), KNaziv), (QStringList{S("Čačić d.o.o."), S("Žito d.d.")}));
    EXPECT_EQ(stupac(racuni(), RRbr),
              (QStringList{S("1"), S("2"), S("Ukupno"), S("1"), S("Ukupno")}));
    EXPECT_EQ(racuni().cell(RDana, 3), S("1200"));
    EXPECT_EQ(racuni().cell(RBroj, 1), S("R-2/2024"));
    EXPECT_EQ(motor->ukupno().cell(0, 0), S("Ukupno:"));
    EXPECT_EQ(motor->ukupno().cell(RIznos, 0), S("3.500,00"));
    EXPECT_EQ(motor->tablicaIII().cell(1, kRedIII), S("500,00"));
}

// The same document saved again without a change is the same file, but for
// the days' thousands dot, which reading drops: the time picker of
// preparation writes no line of its own.
TEST_F(OpzStat, AWindowsDocumentSavedBackUnchangedIsTheSameFile) {
    const QString izvor = S(VELTRANO_TEST_DIR "/windows.opz");
    otvoriDokument(kontrole, OpisDokumentaOpz(), izvor, motor.get());
    QTemporaryDir mapa;
    const QString put = mapa.filePath(S("kopija.opz"));
    OpisDokumentaOpz().pisi(kontrole, put);
    QByteArray ocekivano = text::readFile(izvor);
    ocekivano.replace("sg_ob/4/3/1.200", "sg_ob/4/3/1200");
    EXPECT_EQ(text::readFile(put), ocekivano);
}

// The print: a line per invoice-table row with its totals summed anew,
// the customer's data on the first row of its block only, the line under
// total rows; the print file goes once the print ends.
TEST_F(OpzStat, ThePrintShowsEachCustomerOnItsFirstRow) {
    e(1).setText(S("Firma d.o.o."));
    e(5).setText(S("Zagreb"));
    e(6).setText(S("Ilica"));
    e(7).setText(S("1"));
    kontrole.get<DateControl>(S("nadan")).setDate(QDate(2024, 3, 31));
    kontrole.get<DateControl>(S("datumNisuPl")).setDate(QDate(2024, 4, 30));
    dvaKupcaTriRacuna();
    upisi(RIznos, 0, S("100"));
    upisi(RIznos, 1, S("50"));
    upisi(RIznos, 3, S("7"));
    const QList<QStringList> redci = RedciIspisa(kontrole);
    ASSERT_EQ(redci.size(), 5);
    EXPECT_EQ(redci[2][RIznos], S("150,00")) << "summed though no button was pressed";
    EXPECT_EQ(redci[2][RRbr], S("Ukupno"));

    IspisStranice ispis = IspisOpz();
    auto r = ispis.izvjestaj();
    ispis.pripremi(*r, kontrole);
    const QString datoteka = r->subReport(S("sr_ob"))->pipeline->fileName();
    const report::Document d = report::prepare(*r, report::ApproximateMetrics());
    r->finishPrint();
    EXPECT_FALSE(QFileInfo::exists(datoteka));
    EXPECT_EQ(QFileInfo(datoteka).fileName(), S("OB_ispis.txt"));
    EXPECT_EQ(d.text(S("r_ob_13a")),
              S("O DOSPJELIM, A NENAPLAĆENIM RAČUNIMA NA DAN 31.03. god. 2024. KOJI NISU "
                "NAPLAĆENI DO 30.04. god. 2024."));
    EXPECT_EQ(d.text(S("r_ob_5a")), S("Ilica 1, Zagreb"));
    EXPECT_EQ(d.text(S("r_sg_ukupno_10")), S("157,00"));
    QStringList imena, crte;
    for (const report::Page& p : d.pages)
        for (const report::Element& el : p.elements) {
            if (el.name == u"r_grid_1_4") imena << el.text();
            if (el.name == u"r_line_1") crte << el.name;
        }
    EXPECT_EQ(imena,
              (QStringList{S("Prvi kupac"), QString(), QString(), S("Drugi kupac"), QString()}));
    EXPECT_EQ(crte.size(), 2);
    EXPECT_EQ(ispis.nazivPdf(kontrole),
              NazivDokumenta(S("Obrazac OPZ-STAT"), S("Firma d.o.o."), S("2026")));
}
