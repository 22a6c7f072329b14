#include "forms/vat/ppo_2015/ppo_2015.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "common/paths.h"
#include "forms/vat/tests/unos_pdv.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

const QString kOib1 = QStringLiteral("61877856058");
const QString kOib2 = QStringLiteral("89482564059");
const QString kFixtures = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/");

QString polje(int n) {
    return QStringLiteral("ppo_1_%1").arg(n);
}

TKlijent klijent(const QString& vrsta, const QString& naziv, const QString& ime,
                 const QString& prezime, const QString& oib) {
    TKlijent k;
    for (int i = 0; i < TKlijent::BrojStupaca; ++i) k.stupci << QString();
    k.stupci[TKlijent::Vrsta] = vrsta;
    k.stupci[TKlijent::Naziv] = naziv;
    k.stupci[TKlijent::Ime] = ime;
    k.stupci[TKlijent::Prezime] = prezime;
    k.stupci[TKlijent::Mjesto] = QStringLiteral("Čakovec");
    k.stupci[TKlijent::Ulica] = QStringLiteral("Ulica 5/1");
    k.stupci[TKlijent::Broj] = QStringLiteral("7b");
    k.stupci[TKlijent::Oib] = oib;
    return k;
}

// The window's controls and engine as the frame makes them from the
// descriptor: the panels, the client picker under the tree and the grids.
struct Prozor {
    OpisStranice opis = OpisPpo2015();
    ControlRegistry reg;
    std::unique_ptr<MotorStranice> motor;
    std::vector<TKlijent> klijenti = {
        klijent(TKlijent::Drustvo(), QStringLiteral("Žitna polja d.o.o."), {}, {},
                QStringLiteral(" 63285790380 ")),
        klijent(TKlijent::Osoba(), QStringLiteral("Obrt Kovač"), QStringLiteral("Ana"),
                QStringLiteral("Kovač"), QStringLiteral("69435151530")),
    };

    Prozor() {
        QDir(paths::MapaVK()).removeRecursively();
        postaviIzvorKlijenata([this] { return klijenti; });
        for (const PanelStranice& p : opis.paneli)
            for (const BlokPolja& b : p.blokovi) reg.addFields(b.polja);
        reg.addFields(opis.uzStablo.polja);
        motor = opis.motor(reg);
    }
    ~Prozor() { postaviIzvorKlijenata({}); }

    EditControl& tekst(int n) { return reg.get<EditControl>(polje(n)); }
    CheckBoxControl& kvacica(int n) { return reg.get<CheckBoxControl>(polje(n)); }
    DateControl& datum(int n) { return reg.get<DateControl>(polje(n)); }
    GridControl& grid(int k) { return reg.get<GridControl>(GridPpo(k)); }
    QString zbroj(int k) { return reg.get<AmountControl>(ZbrojPpo(k)).text(); }
    QString mjesec(int k) { return reg.get<LabelControl>(MjesecPpo(k)).text(); }
    const Ppo& ppo() const {
        return static_cast<const Ppo&>(static_cast<MotorSaZaglavljem&>(*motor).motor());
    }
    void odaberi(const QString& godina, const QString& pocetni) {
        auto& g = reg.get<ComboControl>(QStringLiteral("ppo_1_godina"));
        g.userSelect(g.indexOfText(godina));
        auto& m = reg.get<ComboControl>(QStringLiteral("ppo_1_mjesec"));
        m.setItemIndex(0);
        m.userSelect(m.indexOfText(pocetni));
    }
    // A row typed at the end of grid k: the OIB, then the value.
    void redak(int k, const QString& oib, const QString& vrijednost) {
        GridControl& g = grid(k);
        int red = g.grid().rowCount() - 1;
        if (!g.cell(kStupacOib, red).isEmpty() || !g.cell(kStupacVrijednost, red).isEmpty()) {
            reg.get<ButtonControl>(QStringLiteral("ppo_sg_plus_%1").arg(k)).click();
            red = g.grid().rowCount() - 1;
        }
        if (!oib.isEmpty()) g.editCell(kStupacOib, red, oib);
        if (!vrijednost.isEmpty()) g.editCell(kStupacVrijednost, red, vrijednost);
    }
};

struct Ppo2015 : ::testing::Test, Prozor {};

}  // namespace

TEST_F(Ppo2015, ANewWindowHoldsTheFirstQuarterOf2015WithThreeMonthLists) {
    EXPECT_EQ(datum(18).date(), QDate(2015, 1, 1));
    EXPECT_EQ(datum(19).date(), QDate(2015, 3, 31));
    EXPECT_EQ(tekst(20).text(), QStringLiteral("1"));
    EXPECT_EQ(mjesec(1), QStringLiteral("Prvi mjesec tromjesečja"));
    EXPECT_EQ(mjesec(3), QStringLiteral("Treći mjesec tromjesečja"));
    EXPECT_EQ(reg.find(GridPpo(4)), nullptr);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(grid(k).grid().rowCells(0), QStringList({QStringLiteral("1"), {}, {}}));
        EXPECT_TRUE(grid(k).columnTitles().last().contains(QStringLiteral("u eurima i centima")));
    }
    // The start months of the quarters; the years from 2013 to next year.
    const auto& m = reg.get<ComboControl>(QStringLiteral("ppo_1_mjesec"));
    EXPECT_EQ(m.indexOfText(QStringLiteral("10")), 4);
    EXPECT_EQ(m.indexOfText(QStringLiteral("2")), -1);
    const auto& g = reg.get<ComboControl>(QStringLiteral("ppo_1_godina"));
    EXPECT_EQ(g.items().front().text, QStringLiteral("Godina ..."));
    EXPECT_EQ(g.items()[1].text, QStringLiteral("2013"));
    EXPECT_EQ(g.items().back().text, QString::number(Clock::today().year() + 1));
    for (int n : {7, 14, 17, 20, 23, 24, 30}) EXPECT_TRUE(tekst(n).numbersOnly()) << n;
    for (int n : {7, 14, 23, 24, 30}) EXPECT_EQ(tekst(n).maxLength(), 11) << n;
    EXPECT_EQ(tekst(23).hint(),
              QStringLiteral("Zbog greške u ePoreznoj, ovo polje ne popunjavati."));
}

// The quarter from its first month and the year: the period, the mark and
// each month's first and last day.
TEST_F(Ppo2015, TheStartMonthGivesTheQuarterTheMarkAndTheMonthDates) {
    const struct {
        const char* godina;
        const char* pocetni;
        const char* oznaka;
        const char* datumi;  // the three months' first and last days
    } kSlucajevi[] = {
        {"2016", "7", "3", "2016-07-01 2016-07-31 2016-08-01 2016-08-31 2016-09-01 2016-09-30"},
        {"2016", "1", "1", "2016-01-01 2016-01-31 2016-02-01 2016-02-29 2016-03-01 2016-03-31"},
        {"2023", "1", "1", "2023-01-01 2023-01-31 2023-02-01 2023-02-28 2023-03-01 2023-03-31"},
        {"2024", "10", "4", "2024-10-01 2024-10-31 2024-11-01 2024-11-30 2024-12-01 2024-12-31"},
        {"2015", "4", "2", "2015-04-01 2015-04-30 2015-05-01 2015-05-31 2015-06-01 2015-06-30"},
    };
    for (const auto& s : kSlucajevi) {
        SCOPED_TRACE(s.godina + std::string(" ") + s.pocetni);
        odaberi(QLatin1String(s.godina), QLatin1String(s.pocetni));
        const QStringList d = QString::fromLatin1(s.datumi).split(u' ');
        EXPECT_EQ(datum(18).date(), QDate::fromString(d[0], Qt::ISODate));
        EXPECT_EQ(datum(19).date(), QDate::fromString(d[5], Qt::ISODate));
        EXPECT_EQ(tekst(20).text(), QLatin1String(s.oznaka));
        ASSERT_EQ(ppo().datumiMjeseci().size(), 6u);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(ppo().datumiMjeseci()[static_cast<size_t>(i)],
                      QDate::fromString(d[i], Qt::ISODate));
        EXPECT_EQ(reg.get<EditControl>(DatumiMjesecaPpo()).text(), d.join(u' '));
        EXPECT_EQ(mjesec(2), QStringLiteral("Drugi mjesec tromjesečja"));
    }
}

TEST_F(Ppo2015, AStartMonthWithoutAYearChangesNothing) {
    auto& m = reg.get<ComboControl>(QStringLiteral("ppo_1_mjesec"));
    try {
        m.userSelect(m.indexOfText(QStringLiteral("7")));
        FAIL() << "no message";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nije odabrana godina"));
    }
    EXPECT_EQ(datum(18).date(), QDate(2015, 1, 1));
    EXPECT_EQ(tekst(20).text(), QStringLiteral("1"));
    // A year alone changes nothing either.
    m.setItemIndex(0);
    auto& g = reg.get<ComboControl>(QStringLiteral("ppo_1_godina"));
    g.userSelect(g.indexOfText(QStringLiteral("2016")));
    EXPECT_EQ(datum(18).date(), QDate(2015, 1, 1));
}

// Each box both ways: the fields it switches off are emptied and shown light
// blue, those it switches on take typing again.
TEST_F(Ppo2015, TheBoxesSwitchTheirFieldsOnAndOff) {
    const struct {
        std::vector<int> prije;  // boxes ticked first
        int kvacica;
        std::vector<const char*> ukljuceno;   // on while the box is ticked
        std::vector<const char*> iskljuceno;  // off while it is ticked
    } kSlucajevi[] = {
        {{}, 41, {"ppo_1_2", "ppo_1_3"}, {"ppo_1_1"}},
        {{}, 40, {"ppo_1_23"}, {"ppo_1_7"}},
        {{},
         44,
         {"ppo_1_8", "ppo_1_11", "ppo_1_12", "ppo_1_13", "ppo_1_14", "cb_ppo_1_oib_zastupnik",
          "ppo_1_42", "ppo_1_39"},
         {}},
        {{44}, 42, {"ppo_1_9", "ppo_1_10"}, {"ppo_1_8"}},
        {{44}, 39, {"ppo_1_24"}, {"ppo_1_14"}},
        {{}, 45, {"ppo_1_30", "ppo_1_32", "ppo_1_43"}, {}},
        {{45}, 43, {"ppo_1_31", "ppo_1_33"}, {"ppo_1_32"}},
    };
    for (const auto& s : kSlucajevi) {
        SCOPED_TRACE(s.kvacica);
        for (int n : {41, 40, 44, 42, 39, 45, 43}) kvacica(n).setChecked(false);
        for (int n : s.prije) kvacica(n).setChecked(true);
        for (bool kvaceno : {true, false}) {
            SCOPED_TRACE(kvaceno);
            const auto& ukljuceno = kvaceno ? s.ukljuceno : s.iskljuceno;
            const auto& iskljuceno = kvaceno ? s.iskljuceno : s.ukljuceno;
            for (const char* ime : iskljuceno)
                if (auto* e = reg.find<EditControl>(QLatin1String(ime)))
                    e->setText(QStringLiteral("staro"));
            kvacica(s.kvacica).setChecked(kvaceno);
            for (const char* ime : ukljuceno)
                EXPECT_TRUE(reg.get(QLatin1String(ime)).enabled()) << ime;
            for (const char* ime : iskljuceno) {
                const Control& c = reg.get(QLatin1String(ime));
                EXPECT_FALSE(c.enabled()) << ime;
                EXPECT_EQ(c.disabledTint(), std::optional(ControlColor{207, 231, 250})) << ime;
                if (const auto* e = reg.find<EditControl>(QLatin1String(ime))) {
                    EXPECT_TRUE(e->text().isEmpty()) << ime;
                }
            }
        }
    }
}

TEST_F(Ppo2015, ANewWindowStartsWithTheRepresentativeAndTheOtherSubjectOff) {
    for (int n : {2, 3, 8, 9, 10, 11, 12, 13, 14, 23, 24, 30, 31, 32, 33, 39, 42, 43})
        EXPECT_FALSE(reg.get(polje(n)).enabled()) << n;
    for (const char* ime : {"cb_ppo_1_oib_zastupnik", "SpeedButton27"})
        EXPECT_FALSE(reg.get(QLatin1String(ime)).enabled()) << ime;
    for (int n : {1, 4, 5, 6, 7, 25, 26, 27, 28, 29}) EXPECT_TRUE(reg.get(polje(n)).enabled()) << n;
}

// A box moves the focus to the first field it switched on; the
// representative's box leaves it where it is.
TEST_F(Ppo2015, ABoxHandsTheFocusToTheFirstFieldItSwitchesOn) {
    std::vector<QString> fokus;
    for (const auto& c : reg.controls())
        QObject::connect(c.get(), &Control::focusRequested,
                         [&fokus, ime = c->name()] { fokus.push_back(ime); });
    kvacica(41).setChecked(true);
    kvacica(41).setChecked(false);
    kvacica(44).setChecked(true);
    kvacica(42).setChecked(true);
    EXPECT_EQ(fokus, (std::vector<QString>{polje(2), polje(1), polje(9)}));
}

// Typing a name or an identifier empties its partner.
TEST_F(Ppo2015, TypingIntoOneOfTwoExclusiveFieldsEmptiesTheOther) {
    kvacica(44).setChecked(true);
    kvacica(45).setChecked(true);
    for (int n : {41, 40, 42, 39, 43}) kvacica(n).setChecked(false);
    const struct {
        int upisano;
        std::vector<int> prazni;
    } kSlucajevi[] = {
        {1, {2, 3}}, {2, {1}},   {3, {1}},   {7, {23}},      {23, {7}},  {8, {9, 10}}, {9, {8}},
        {10, {8}},   {14, {24}}, {24, {14}}, {32, {31, 33}}, {31, {32}}, {33, {32}},
    };
    for (const auto& s : kSlucajevi) {
        SCOPED_TRACE(s.upisano);
        for (int n : s.prazni) tekst(n).setText(QStringLiteral("staro"));
        tekst(s.upisano).setText({});
        tekst(s.upisano).setText(QStringLiteral("novo"));
        for (int n : s.prazni) EXPECT_TRUE(tekst(n).text().isEmpty()) << n;
    }
}

// A dash counts 0 and shows "0"; removing rows keeps one numbered row and
// lowers the month's total.
TEST_F(Ppo2015, TheMonthListsCountAddAndRemoveRows) {
    redak(2, kOib1, QStringLiteral("-"));
    redak(2, kOib2, QStringLiteral("100"));
    redak(2, kOib1, QStringLiteral("50,50"));
    EXPECT_EQ(grid(2).displayText(kStupacVrijednost, 0), QStringLiteral("0"));
    EXPECT_EQ(grid(2).displayText(kStupacVrijednost, 1), QStringLiteral("100,00"));
    EXPECT_EQ(zbroj(2), QStringLiteral("150,50"));
    EXPECT_EQ(reg.get<AmountControl>(polje(21)).text(), QStringLiteral("150,50"));

    Grid& g = grid(2).grid();
    g.setCurrentCell(kStupacOib, 1);
    reg.get<ButtonControl>(QStringLiteral("ppo_sg_minus_2")).click();
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(kStupacRbr, 1), QStringLiteral("2"));
    EXPECT_EQ(zbroj(2), QStringLiteral("50,50"));
    EXPECT_EQ(reg.get<AmountControl>(polje(21)).text(), QStringLiteral("50,50"));
    reg.get<ButtonControl>(QStringLiteral("ppo_sg_minus_2")).click();
    reg.get<ButtonControl>(QStringLiteral("ppo_sg_minus_2")).click();
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.rowCells(0), QStringList({QStringLiteral("1"), {}, {}}));
    EXPECT_EQ(zbroj(2), QStringLiteral("0,00"));

    // Enter past the last cell of the last row starts a new row.
    grid(3).enterPastEnd();
    EXPECT_EQ(grid(3).grid().rowCount(), 2);
    EXPECT_EQ(grid(3).grid().cell(kStupacRbr, 1), QStringLiteral("2"));
    EXPECT_EQ(grid(3).grid().currentRow(), 1);
    EXPECT_EQ(grid(3).grid().currentCol(), kStupacOib);
}

TEST_F(Ppo2015, AValueTypedWithAPointOrACommaIsTheSameAmount) {
    for (const char* v : {"1234.5", "1.234,50", "1234,5", "1,234.50"}) {
        SCOPED_TRACE(v);
        grid(1).editCell(kStupacVrijednost, 0, QLatin1String(v));
        EXPECT_EQ(zbroj(1), QStringLiteral("1.234,50"));
        EXPECT_EQ(grid(1).displayText(kStupacVrijednost, 0), QStringLiteral("1.234,50"));
    }
}

// "Klijenti": a person's names with the person's box, the OIB into the VAT
// number's field while that box is ticked.
TEST_F(Ppo2015, TheClientDatabaseFillsTheTaxpayer) {
    KlijentUObrazac(reg, opis.zaglavlje->obveznik, klijenti[1]);
    motor->klijentPreuzet();
    EXPECT_TRUE(kvacica(41).checked());
    EXPECT_EQ(tekst(2).text(), QStringLiteral("Ana"));
    EXPECT_EQ(tekst(3).text(), QStringLiteral("Kovač"));
    EXPECT_TRUE(tekst(1).text().isEmpty());
    EXPECT_EQ(tekst(5).text(), QStringLiteral("Ulica 5/1"));
    EXPECT_EQ(tekst(7).text(), QStringLiteral("69435151530"));

    kvacica(40).setChecked(true);
    KlijentUObrazac(reg, opis.zaglavlje->obveznik, klijenti[0]);
    motor->klijentPreuzet();
    EXPECT_FALSE(kvacica(41).checked());
    EXPECT_EQ(tekst(1).text(), QStringLiteral("Žitna polja d.o.o."));
    EXPECT_TRUE(tekst(2).text().isEmpty());
    EXPECT_EQ(tekst(23).text(), QStringLiteral("63285790380"));
    EXPECT_TRUE(tekst(7).text().isEmpty());
}

// The picker under the tree: firms by name, persons "surname / first name",
// into the side chosen; its person box follows.
TEST_F(Ppo2015, TheClientPickerFillsTheChosenSide) {
    motor->stranicaPrikazana();
    auto& c = reg.get<ComboControl>(QStringLiteral("cb_baza_ppo_1"));
    ASSERT_EQ(c.items().size(), 2u);
    c.userSelect(c.indexOfText(QStringLiteral("Kovač / Ana")));
    EXPECT_TRUE(kvacica(41).checked());
    EXPECT_EQ(tekst(2).text(), QStringLiteral("Ana"));
    EXPECT_EQ(tekst(3).text(), QStringLiteral("Kovač"));
    EXPECT_EQ(tekst(7).text(), QStringLiteral("69435151530"));

    reg.get<RadioGroupControl>(QStringLiteral("rg_baza_ppo_1")).setItemIndex(1);
    c.userSelect(c.indexOfText(QStringLiteral("Žitna polja d.o.o.")));
    EXPECT_TRUE(kvacica(44).checked());
    EXPECT_FALSE(kvacica(42).checked());
    EXPECT_EQ(tekst(8).text(), QStringLiteral("Žitna polja d.o.o."));
    EXPECT_EQ(tekst(11).text(), QStringLiteral("Čakovec"));
    EXPECT_EQ(tekst(14).text(), QStringLiteral("63285790380"));
    EXPECT_EQ(tekst(2).text(), QStringLiteral("Ana")) << "the taxpayer stays";
}

// The VAT return's list of representatives: read, picked, trimmed and written
// back byte for byte without the removed line; this window adds none.
TEST_F(Ppo2015, TheRepresentativesListIsReadPickedAndTrimmed) {
    QDir().mkpath(paths::MapaVK());
    const QString put = paths::MapaVK() + DatotekaZastupnika();
    ASSERT_TRUE(QFile::copy(kFixtures + DatotekaZastupnika(), put));
    motor->stranicaPrikazana();
    kvacica(44).setChecked(true);
    auto& c = reg.get<ComboControl>(QStringLiteral("cb_ppo_1_oib_zastupnik"));
    ASSERT_EQ(c.items().size(), 3u);
    EXPECT_EQ(c.items()[1].text, QStringLiteral("Đurđević/Žarko<1>"));

    c.userSelect(1);
    EXPECT_TRUE(kvacica(42).checked());
    EXPECT_EQ(tekst(9).text(), QStringLiteral("Žarko"));
    EXPECT_EQ(tekst(10).text(), QStringLiteral("Đurđević"));
    EXPECT_EQ(tekst(14).text(), QStringLiteral("69435151530"));
    kvacica(39).setChecked(true);
    c.userSelect(0);
    EXPECT_FALSE(kvacica(42).checked());
    EXPECT_EQ(tekst(8).text(), QStringLiteral("Zastupnik d.o.o."));
    EXPECT_EQ(tekst(24).text(), kOib2);
    EXPECT_TRUE(tekst(14).text().isEmpty());
    // Leaving the OIB remembers nothing here.
    tekst(14).setText(kOib1);
    tekst(14).leave();

    c.setItemIndex(1);
    reg.get<ButtonControl>(QStringLiteral("SpeedButton27")).click();
    EXPECT_EQ(c.items().size(), 2u);
    EXPECT_EQ(c.itemIndex(), 0);
    QFile izvor(kFixtures + DatotekaZastupnika()), novi(put);
    ASSERT_TRUE(izvor.open(QIODevice::ReadOnly) && novi.open(QIODevice::ReadOnly));
    QList<QByteArray> redci = izvor.readAll().split('\n');
    redci.removeAt(1);
    EXPECT_EQ(novi.readAll(), redci.join('\n'));
}

// Three rows in the second month saved and opened again: the same fields,
// rows and totals; months one and three a single empty row each.
TEST_F(Ppo2015, ASavedReportReopensFieldByField) {
    odaberi(QStringLiteral("2016"), QStringLiteral("7"));
    kvacica(44).setChecked(true);
    kvacica(42).setChecked(true);
    tekst(1).setText(QStringLiteral("Obrt Đurđević & sin"));
    tekst(5).setText(QStringLiteral("Ulica 5/1"));
    tekst(7).setText(QStringLiteral("63285790380"));
    tekst(9).setText(QStringLiteral("Marko"));
    tekst(10).setText(QStringLiteral("Marić"));
    tekst(14).setText(kOib1);
    tekst(25).setText(QStringLiteral("Ana"));
    tekst(26).setText(QStringLiteral("Kovač"));
    reg.get<DateControl>(QStringLiteral("ppo_1_36_dt")).setDate(QDate(2016, 10, 10));
    datum(37).setTime(QTime(10, 15, 0));
    redak(2, kOib1, QStringLiteral("1.000,00"));
    redak(2, kOib2, QStringLiteral("250.5"));
    redak(2, kOib1, QStringLiteral("-"));

    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("ppo.ppb"));
    opis.dokument.raspored.save(reg, put);
    const QString naziv = predlozeniNaziv(reg, opis.dokument, 0);
    EXPECT_TRUE(naziv.startsWith(QStringLiteral("Obrazac PPO_Obrt ")) &&
                naziv.endsWith(QStringLiteral("_2016_7")))
        << naziv.toStdString();

    Prozor drugi;
    drugi.redak(1, kOib2, QStringLiteral("5"));
    drugi.tekst(4).setText(QStringLiteral("ostaje od prije"));
    otvoriDokument(drugi.reg, opis.dokument, put, drugi.motor.get());
    for (int n = 1; n <= 45; ++n) {
        const Control* a = reg.find(polje(n));
        const Control* b = drugi.reg.find(polje(n));
        ASSERT_EQ(a == nullptr, b == nullptr) << n;
        if (const auto* e = reg.find<EditControl>(polje(n))) {
            EXPECT_EQ(drugi.tekst(n).text(), e->text()) << n;
        } else if (const auto* k = reg.find<CheckBoxControl>(polje(n))) {
            EXPECT_EQ(drugi.kvacica(n).checked(), k->checked()) << n;
        } else if (const auto* d = reg.find<DateControl>(polje(n))) {
            EXPECT_EQ(drugi.datum(n).date(), d->date()) << n;
        } else if (const auto* a2 = reg.find<AmountControl>(polje(n))) {
            EXPECT_EQ(drugi.reg.get<AmountControl>(polje(n)).text(), a2->text()) << n;
        }
    }
    EXPECT_EQ(drugi.tekst(5).text(), QStringLiteral("Ulica 5/1"));
    EXPECT_EQ(drugi.tekst(9).text(), QStringLiteral("Marko")) << "the boxes empty nothing read";
    EXPECT_TRUE(drugi.reg.get(polje(9)).enabled());
    EXPECT_FALSE(drugi.reg.get(polje(8)).enabled());
    EXPECT_EQ(drugi.tekst(34).text(), QStringLiteral("2016-10-10T10:15:00"));
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(drugi.grid(k).grid().rowCount(), k == 2 ? 3 : 1);
        for (int r = 0; r < grid(k).grid().rowCount(); ++r)
            EXPECT_EQ(drugi.grid(k).grid().rowCells(r), grid(k).grid().rowCells(r));
        EXPECT_EQ(drugi.zbroj(k), zbroj(k));
    }
    EXPECT_EQ(drugi.zbroj(2), QStringLiteral("1.250,50"));
    EXPECT_EQ(drugi.mjesec(1), QStringLiteral("Prvi mjesec tromjesečja"));
    EXPECT_EQ(drugi.ppo().datumiMjeseci(), ppo().datumiMjeseci());
    EXPECT_EQ(drugi.tekst(20).text(), QStringLiteral("3"));
}

TEST_F(Ppo2015, ADocumentOfTheWindowsProgramOpensAndSavesBackLineForLine) {
    const QString izvor = kFixtures + QStringLiteral("ppo_2015_windows.ppb");
    otvoriDokument(reg, opis.dokument, izvor, motor.get());
    EXPECT_EQ(tekst(1).text(), QStringLiteral("Obrt Đurđević & sin"));
    EXPECT_EQ(tekst(5).text(), QStringLiteral("Ulica 5/1"));
    EXPECT_EQ(tekst(8).text(), QStringLiteral("Zastupnik d.o.o."));
    EXPECT_TRUE(kvacica(44).checked());
    EXPECT_TRUE(reg.get(polje(8)).enabled());
    EXPECT_EQ(datum(18).date(), QDate(2016, 7, 1));
    EXPECT_EQ(ppo().datumiMjeseci()[3], QDate(2016, 8, 31));
    EXPECT_EQ(grid(1).grid().rowCells(1),
              QStringList({QStringLiteral("2"), kOib2, QStringLiteral("250,50")}));
    EXPECT_EQ(zbroj(3), QStringLiteral("99,99"));
    EXPECT_EQ(reg.get<AmountControl>(polje(21)).text(), QStringLiteral("1.350,49"));
    EXPECT_EQ(tekst(34).text(), QStringLiteral("2016-10-10T10:15:00"));

    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("natrag.ppb"));
    opis.dokument.raspored.save(reg, put);
    IstiRedci(izvor, put);
}

// A damaged grid line stops the whole document before anything is read: the
// window keeps what it had.
TEST_F(Ppo2015, ADamagedDocumentLeavesTheWindowAsItWas) {
    redak(1, kOib1, QStringLiteral("10"));
    tekst(1).setText(QStringLiteral("Moja tvrtka"));
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("los.ppb"));
    text::writeCp1250Lines(
        put, {QStringLiteral("ppo_1_1/Tuđa tvrtka"), QStringLiteral("ppo_sg_2/1/x/61877856058")});
    EXPECT_THROW(otvoriDokument(reg, opis.dokument, put, motor.get()), Error);
    EXPECT_EQ(tekst(1).text(), QStringLiteral("Moja tvrtka"));
    EXPECT_EQ(zbroj(1), QStringLiteral("10,00"));
    EXPECT_EQ(grid(1).grid().rowCells(0),
              QStringList({QStringLiteral("1"), kOib1, QStringLiteral("10")}));
}

// The printed form: the period, the month captions, every row and the totals.
TEST_F(Ppo2015, ThePrintShowsThePeriodTheMonthsTheRowsAndTheTotals) {
    odaberi(QStringLiteral("2016"), QStringLiteral("7"));
    kvacica(41).setChecked(true);
    tekst(2).setText(QStringLiteral("Ivo"));
    tekst(3).setText(QStringLiteral("Ivić"));
    tekst(4).setText(QStringLiteral("Zagreb"));
    tekst(5).setText(QStringLiteral("Ilica"));
    tekst(6).setText(QStringLiteral("1"));
    tekst(7).setText(QStringLiteral("63285790380"));
    tekst(15).setText(QStringLiteral("Područni ured Zagreb"));
    tekst(25).setText(QStringLiteral("Ana"));
    tekst(26).setText(QStringLiteral("Kovač"));
    redak(1, kOib1, QStringLiteral("1.000,00"));
    redak(1, kOib2, QStringLiteral("250,50"));
    redak(3, kOib2, QStringLiteral("7"));

    std::unique_ptr<report::Report> r = opis.ispis->izvjestaj();
    opis.ispis->pripremi(*r, reg);
    EXPECT_EQ(r->text(QStringLiteral("ppo_1_18_prt")),
              QStringLiteral("ZA TROMJESEČJE 01.07.2016. GODINA 2016."));
    EXPECT_EQ(r->text(QStringLiteral("ppo_1_1_prt")), QStringLiteral("Ivo Ivić"));
    EXPECT_EQ(r->text(QStringLiteral("ppo_1_4_prt")), QStringLiteral("Zagreb, Ilica 1"));
    EXPECT_EQ(r->text(QStringLiteral("ppo_1_35_prt")), QStringLiteral("Ana Kovač"));
    EXPECT_EQ(r->subReport(QStringLiteral("sr_ppo_sg_4")), nullptr);
    const report::Document d = report::layout(*r, report::ApproximateMetrics());
    QStringList tekstovi;
    for (int s = 0; s < d.pageCount(); ++s) tekstovi << d.texts(s);
    const QString sve = tekstovi.join(u'\n');
    for (const char* t :
         {"PREGLED TUZEMNIH ISPORUKA S PRIJENOSOM POREZNE OBVEZE", "Obrazac PPO",
          "POREZNA UPRAVA PODRUČNI URED (1)", "Područni ured Zagreb", "Prvi mjesec tromjesečja",
          "Treći mjesec tromjesečja", "61877856058", "89482564059", "1.000,00", "250,50",
          "1.250,50", "7,00", "Ukupno (12)", "UKUPNO (15)", "1.257,50", "Obračun sastavio (16)"})
        EXPECT_TRUE(sve.contains(QString::fromUtf8(t))) << t;
}
