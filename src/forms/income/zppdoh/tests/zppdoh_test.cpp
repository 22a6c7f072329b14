#include "forms/income/zppdoh/zppdoh.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/klijent.h"
#include "common/porezne_uprave.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::zppdoh;

namespace {

using S = QString;

class Zpp : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2025, 3, 15), QTime(9, 30, 0)); });
        motor = std::make_unique<ObrazacZpp>(k);
    }
    void TearDown() override { Clock::reset(); }

    EditControl& e(int n) { return k.get<EditControl>(polje(n)); }
    AmountControl& a(int n) { return k.get<AmountControl>(polje(n)); }
    Grid& g(int t) { return motor->grid(t); }
    void odaberi(int t, int red) { g(t).setCurrentCell(1, red); }
    // The user types into a cell; rows are added by the table's button.
    void upisi(int t, int stupac, int red, const QString& tekst) {
        while (g(t).rowCount() <= red) {
            odaberi(t, g(t).rowCount() - 1);
            motor->dodajRed(t);
        }
        motor->sheet(t).editCell(stupac, red, tekst);
    }
    QStringList stupac0(int t) {
        QStringList s;
        for (int r = Tablice()[t].prviRed; r < g(t).rowCount(); ++r) s << g(t).cell(0, r);
        return s;
    }

    ControlRegistry k;
    std::unique_ptr<ObrazacZpp> motor;
};

TEST_F(Zpp, RowButtonsAddRemoveAndNumberTheRows) {
    EXPECT_EQ(g(TIII3).rowCount(), 3);
    EXPECT_EQ(g(TIII3).cell(1, 0), S("IME I PREZIME/SRODSTVO"));
    EXPECT_EQ(g(TIII3).cell(6, 1), S("POSTOTAK OSOBNOG ODBITKA"));
    // A new table's row has no number until the buttons number the table.
    EXPECT_EQ(stupac0(TIII3), QStringList{QString()});
    odaberi(TIII3, 2);
    k.get<ButtonControl>(gumb(TIII3, 0)).click();
    k.get<ButtonControl>(gumb(TIII3, 0)).click();
    EXPECT_EQ(stupac0(TIII3), (QStringList{S("1."), S("2."), S("3.")}));
    EXPECT_EQ(g(TIII3).currentRow(), 4);
    upisi(TIII3, 1, 4, S("Treći"));
    // Row "2." deleted, the rest numbered anew.
    odaberi(TIII3, 3);
    k.get<ButtonControl>(gumb(TIII3, 1)).click();
    EXPECT_EQ(stupac0(TIII3), (QStringList{S("1."), S("2.")}));
    EXPECT_EQ(g(TIII3).cell(1, 3), S("Treći"));
    // Row "1." is emptied, never deleted.
    upisi(TIII3, 1, 2, S("Prvi"));
    odaberi(TIII3, 2);
    k.get<ButtonControl>(gumb(TIII3, 1)).click();
    EXPECT_EQ(stupac0(TIII3), (QStringList{S("1."), S("2.")}));
    EXPECT_EQ(g(TIII3).cell(1, 2), QString());
    // A header row selected: no row is added.
    odaberi(TIII3, 0);
    k.get<ButtonControl>(gumb(TIII3, 0)).click();
    EXPECT_EQ(g(TIII3).rowCount(), 4);
    // The attachments' table has no header: its first row is row 0.
    odaberi(TVI1, 0);
    motor->dodajRed(TVI1);
    EXPECT_EQ(stupac0(TVI1), (QStringList{S("1."), S("2.")}));
}

TEST_F(Zpp, AIII3PeriodIsWrittenAndShownAgainWhenItsRowIsReselected) {
    odaberi(TIII3, 2);
    k.get<DateControl>(kDatumOdIII3).setDate(QDate(2024, 3, 15));
    k.get<DateControl>(kDatumDoIII3).setDate(QDate(2024, 6, 30));
    EXPECT_EQ(g(TIII3).cell(4, 2), S("15.03.-30.06."));
    motor->dodajRed(TIII3);
    EXPECT_EQ(g(TIII3).currentRow(), 3);
    EXPECT_EQ(k.get<EditControl>(kOdIII3).text(), QString());
    odaberi(TIII3, 2);
    EXPECT_EQ(k.get<EditControl>(kOdIII3).text(), S("15.03."));
    EXPECT_EQ(k.get<EditControl>(kDoIII3).text(), S("30.06."));
}

TEST_F(Zpp, FieldsFollowTheirPickers) {
    a(43).setText(S("1.200,00"));
    a(44).setText(S("300"));
    EXPECT_EQ(a(45).text(), S("1.500,00"));
    for (const char* t : {"1000.5", "1.000,50"}) {
        a(43).setText(S(t));
        EXPECT_EQ(a(45).text(), S("1.300,50")) << t;
    }
    EXPECT_THROW(a(43).setText(S("tisuću")), Error);
    EXPECT_EQ(a(45).text(), S("1.300,50"));
    // Dates into their text fields with the closing dot; the year stays
    // empty until one is chosen.
    EXPECT_EQ(e(10).text(), QString());
    k.get<DateControl>(S("ob_10_dt")).setDate(QDate(2024, 2, 1));
    EXPECT_EQ(e(10).text(), S("01.02.2024."));
    EXPECT_EQ(e(50).text(), QString());
    auto& godina = k.get<ComboControl>(kGodina);
    godina.userSelect(godina.indexOfText(S("2024")));
    EXPECT_EQ(e(50).text(), S("2024"));
    k.get<DateControl>(kNadnevak).setDate(QDate(2025, 1, 2));
    EXPECT_EQ(e(14).text(), S("2. siječnja 2025."));
    // A number cell takes either style; a text that is no number is refused.
    upisi(TIII3, 6, 2, S("50.5"));
    EXPECT_EQ(motor->sheet(TIII3).displayText(6, 2), S("50,50"));
    EXPECT_THROW(motor->sheet(TIII3).editCell(6, 2, S("pola")), Error);
    EXPECT_EQ(motor->sheet(TIII3).displayText(6, 2), S("50,50"));
}

TEST_F(Zpp, ClientsFillThePersonOrTheCompanyAndTheBranchCode) {
    TKlijent c;
    c.stupci = QStringList(TKlijent::BrojStupaca, QString());
    c.stupci[TKlijent::Naziv] = S("Obrt Čačić");
    c.stupci[TKlijent::Ime] = S("Ana");
    c.stupci[TKlijent::Prezime] = S("Čačić");
    c.stupci[TKlijent::Oib] = S("69435151530 ");
    c.stupci[TKlijent::PodrucniUred] = S("Zagreb");
    c.stupci[TKlijent::Ispostava] = S("Zagreb - Trnje");
    c.stupci[TKlijent::Vrsta] = TKlijent::Osoba();
    Klijent(k, c);
    EXPECT_EQ(e(1).text(), S("Ana Čačić"));
    EXPECT_EQ(e(8).text(), S("69435151530"));
    EXPECT_EQ(e(4).text(), S("Zagreb - Trnje"));
    EXPECT_EQ(e(9).text(), IspostavaSifra(S("Zagreb - Trnje")));
    EXPECT_FALSE(e(9).text().isEmpty());
    c.stupci[TKlijent::Vrsta] = TKlijent::Drustvo();
    Klijent(k, c);
    EXPECT_EQ(e(1).text(), S("Obrt Čačić"));
}

// A request with every table filled comes back field by field and cell by
// cell; a street and a telephone with "/" survive.
TEST_F(Zpp, ARequestComesBackWholeFromItsDocument) {
    e(1).setText(S("Ivana Šimić"));
    e(6).setText(S("Ulica 5/1"));
    e(2).setText(S("01/2345-678"));
    k.get<RadioGroupControl>(polje(42)).setItemIndex(1);
    k.get<CheckBoxControl>(polje(33)).setChecked(true);
    a(34).setText(S("60"));
    a(43).setText(S("1200"));
    k.get<MemoControl>(polje(49)).setLines({S("Prvi redak"), S("Drugi redak")});
    for (int r = 0; r < 3; ++r) {
        upisi(TIII3, 1, 2 + r, S("Dijete %1/sin").arg(r + 1));
        upisi(TIII3, 2, 2 + r, S("94577403194"));
    }
    upisi(TIII3, 6, 2, S("50"));
    for (int r = 0; r < 2; ++r) upisi(TIV2, 1, 1 + r, S("Nasljednik %1").arg(r + 1));
    upisi(TIV2, 3, 1, S("HR1210010051863000160"));
    upisi(TV1, 1, 2, S("Plaća u Austriji"));
    upisi(TV1, 4, 2, S("12000.5"));
    for (int r = 0; r < 4; ++r) upisi(TVI1, 1, r, S("Prilog %1").arg(r + 1));

    QTemporaryDir mapa;
    const QString put = mapa.filePath(S("z.zpp"));
    const OpisDokumenta d = OpisDokumentaZpp();
    d.raspored.save(k, put);
    const QStringList linije = text::readCp1250Lines(put);
    EXPECT_TRUE(linije.contains(S("ob_49/Prvi redak<>Drugi redak<>")));
    EXPECT_TRUE(linije.contains(S("ob_42/1")));
    EXPECT_TRUE(linije.contains(S("ob_43/1.200,00")));
    EXPECT_TRUE(linije.contains(S("sg_IV_2/3/1/HR1210010051863000160")));
    // Empty cells are not written.
    EXPECT_FALSE(linije.contains(S("sg_IV_2/2/1/")));

    ControlRegistry druge;
    ObrazacZpp drugi(druge);
    d.citaj(druge, put);
    for (int n = 1; n <= kBrojPolja; ++n) {
        const Control* c = k.find(polje(n));
        if (!c) continue;
        const Control& o = druge.get(polje(n));
        switch (c->kind()) {
            case ControlKind::Edit:
                EXPECT_EQ(static_cast<const EditControl&>(o).text(),
                          static_cast<const EditControl*>(c)->text())
                    << n;
                break;
            case ControlKind::Amount:
                EXPECT_EQ(static_cast<const AmountControl&>(o).text(),
                          static_cast<const AmountControl*>(c)->text())
                    << n;
                break;
            case ControlKind::CheckBox:
                EXPECT_EQ(static_cast<const CheckBoxControl&>(o).checked(),
                          static_cast<const CheckBoxControl*>(c)->checked())
                    << n;
                break;
            case ControlKind::RadioGroup:
                EXPECT_EQ(static_cast<const RadioGroupControl&>(o).itemIndex(), 1) << n;
                break;
            case ControlKind::Memo:
                EXPECT_EQ(static_cast<const MemoControl&>(o).lines(),
                          (QStringList{S("Prvi redak"), S("Drugi redak")}));
                break;
            default:
                break;
        }
    }
    for (int t = 0; t < kTablica; ++t) {
        const Grid& izvor = g(t);
        const Grid& procitan = drugi.grid(t);
        ASSERT_EQ(procitan.rowCount(), izvor.rowCount()) << t;
        for (int r = 0; r < izvor.rowCount(); ++r)
            for (int c = 0; c < izvor.colCount(); ++c)
                EXPECT_EQ(procitan.cell(c, r), izvor.cell(c, r)) << t << " " << c << " " << r;
    }
    EXPECT_EQ(drugi.grid(TVI1).rowCount(), 4);
}

TEST_F(Zpp, ADamagedDocumentChangesNothingAndPickersAreNoFields) {
    e(1).setText(S("Ana"));
    QTemporaryDir mapa;
    const QString los = mapa.filePath(S("los.zpp"));
    QFile f(los);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ob_1/Marko\r\nob_43/nije iznos\r\n");
    f.close();
    try {
        OpisDokumentaZpp().citaj(k, los);
        FAIL() << "a damaged document was read";
    } catch (const Error& greska) {
        EXPECT_TRUE(greska.message().contains(los)) << greska.message().toStdString();
    }
    EXPECT_EQ(e(1).text(), S("Ana"));

    // A picker's line is no line of the request.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ob_1/Marko\r\nob_10_dt/01.01.2020\r\nxob_2/x\r\nob_100/x\r\n");
    f.close();
    OpisDokumentaZpp().citaj(k, los);
    EXPECT_EQ(e(1).text(), S("Marko"));
    EXPECT_EQ(k.get<DateControl>(S("ob_10_dt")).date(), QDate(2024, 1, 1));
    EXPECT_EQ(e(2).text(), QString());
}

TEST_F(Zpp, ADocumentOfTheWindowsProgramOpens) {
    OpisDokumentaZpp().citaj(k, S(VELTRANO_TEST_DIR) + S("/fixtures/zahtjev_windows.zpp"));
    EXPECT_EQ(e(1).text(), S("Ivana Šimić"));
    EXPECT_EQ(e(2).text(), S("01/2345-678"));
    EXPECT_EQ(e(7).text(), S("23/1"));
    EXPECT_EQ(a(45).text(), S("1.500,00"));
    EXPECT_TRUE(k.get<CheckBoxControl>(polje(33)).checked());
    EXPECT_EQ(k.get<RadioGroupControl>(polje(42)).itemIndex(), 1);
    EXPECT_EQ(k.get<MemoControl>(polje(49)).lines(),
              (QStringList{S("Prvi redak napomene"), S("Drugi redak")}));
    EXPECT_EQ(g(TIII3).rowCount(), 4);
    EXPECT_EQ(g(TIII3).cell(1, 3), S("Ana Šimić/kći"));
    EXPECT_EQ(g(TIII3).cell(4, 2), S("01.01.-31.12."));
    EXPECT_EQ(g(TVI1).cell(1, 1), S("Rješenje o invalidnosti"));
}

TEST_F(Zpp, PrintFilesHoldTheShownRowsAndGoAfterPrinting) {
    // A new request prints one empty row in each table: its columns less one Tabs.
    for (int t = 0; t < kTablica; ++t) {
        const QList<QStringList> redovi = RedoviIspisa(k, t);
        ASSERT_EQ(redovi.size(), 1) << t;
        EXPECT_EQ(redovi[0].join(u'\t'), QString(Tablice()[t].stupaca - 1, u'\t')) << t;
    }
    upisi(TIII3, 1, 2, S("Marko Šimić/sin"));
    upisi(TIII3, 2, 2, S("94577403194"));
    upisi(TIII3, 3, 2, S("I"));
    odaberi(TIII3, 2);
    k.get<DateControl>(kDatumOdIII3).setDate(QDate(2024, 1, 1));
    k.get<DateControl>(kDatumDoIII3).setDate(QDate(2024, 12, 31));
    upisi(TIII3, 5, 2, S("69435151530"));
    upisi(TIII3, 6, 2, S("50"));
    k.get<ButtonControl>(gumb(TIII3, 2)).click();
    EXPECT_EQ(RedoviIspisa(k, TIII3)[0].join(u'\t'),
              S("1.\tMarko Šimić/sin\t94577403194\tI\t01.01.-31.12.\t69435151530\t50,00"));

    auto r = IzvjestajZpp();
    IspisZpp(*r, k);
    const report::SubReport* sr = r->subReport(S("sr_str1"));
    ASSERT_TRUE(sr && sr->pipeline);
    const QString datoteka = sr->pipeline->fileName();
    EXPECT_TRUE(datoteka.endsWith(S("ispis1.txt")));
    EXPECT_TRUE(QFileInfo::exists(datoteka));
    EXPECT_EQ(sr->pipeline->value(0, S("_sg_III_3ppField7")), S("50,00"));
    EXPECT_EQ(r->text(S("r_ob_naziv_godina")),
              S("OBRAZAC ZA PRIZNAVANJEM PRAVA U POSEBNOM POSTUPKU ZA . GODINU"));
    EXPECT_FALSE(r->item(S("r_ozn_1"))->visible);
    EXPECT_FALSE(r->item(S("r_ozn_2"))->visible);
    r->finishPrint();
    EXPECT_FALSE(QFileInfo::exists(datoteka));
    EXPECT_TRUE(r->subReport(S("sr_str1"))->pipeline->fileName().isEmpty());
}

}  // namespace
