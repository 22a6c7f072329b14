#include "forms/vat/ura/ura.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/iznosi.h"
#include "common/zapis_polja/zapis_kontrole.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::ura;

namespace {

using S = QString;

QString fiksirano(const char* ime) {
    return QStringLiteral(VELTRANO_TEST_DIR "/") + QString::fromUtf8(ime);
}

class Ura : public ::testing::Test {
protected:
    void SetUp() override { danas(QDate(2019, 2, 14)); }
    void TearDown() override { Clock::reset(); }

    static void danas(const QDate& d) {
        Clock::setNowSource([d] { return QDateTime(d, QTime(9, 30, 15)); });
    }

    ObrazacUra& motor() {
        if (!motor_) motor_ = std::make_unique<ObrazacUra>(k);
        return *motor_;
    }
    QString tekst(int n) const { return k.get<EditControl>(ob(n)).text(); }
    QString celija(int stupac, int red) { return motor().grid().cell(stupac, red); }
    AmountControl& iznos(int n) { return motor().unos().kontrole().get<AmountControl>(ob(n)); }

    // One invoice through "Dodaj red" and the dialog closed with "DA".
    void dodaj(const QString& broj, long double osnovica5, long double osnovica25 = 0) {
        motor().postaviPrikazUnosa([&](UnosUra& u) {
            ControlRegistry& d = u.kontrole();
            d.get<EditControl>(ob(1)).setText(broj);
            d.get<DateControl>(S("dePgOd")).setText(S("05.01.2019"));
            d.get<EditControl>(ob(3)).setText(S("Dobavljač d.o.o."));
            d.get<ComboControl>(S("cb_oib_pdv_id")).userSelect(0);
            d.get<EditControl>(ob(6)).setText(S("11111111117"));
            d.get<AmountControl>(ob(8)).setValue(osnovica5);
            d.get<AmountControl>(ob(10)).setValue(osnovica25);
            return true;
        });
        motor().fcShapeBtn2Click();
    }

    ControlRegistry k;
    std::unique_ptr<ObrazacUra> motor_;
    QTemporaryDir mapa;
};

}  // namespace

// The period follows the year and month; a new window takes the previous
// month of this year, and in January no month, so its period texts are empty
// rather than a month that was never chosen.
TEST_F(Ura, CreationTakesThePreviousMonthAndTheYearsRunToNextYear) {
    struct Slucaj {
        QDate danas;
        QString mjesec, od, do_;
    };
    for (const Slucaj& s : {Slucaj{QDate(2026, 3, 10), S("2"), S("01.02.2026"), S("28.02.2026")},
                            Slucaj{QDate(2024, 3, 1), S("2"), S("01.02.2024"), S("29.02.2024")},
                            Slucaj{QDate(2026, 1, 20), QString(), QString(), QString()}}) {
        danas(s.danas);
        ControlRegistry r;
        ObrazacUra m(r);
        const auto& godina = r.get<ComboControl>(ob(0));
        EXPECT_EQ(godina.text(), QString::number(s.danas.year()));
        EXPECT_EQ(godina.items().front().text, S("2017"));
        EXPECT_EQ(godina.items().back().text, QString::number(s.danas.year() + 1));
        EXPECT_EQ(r.get<ComboControl>(ob(1)).text(), s.mjesec);
        EXPECT_EQ(r.get<EditControl>(ob(4)).text(), s.od);
        EXPECT_EQ(r.get<EditControl>(ob(5)).text(), s.do_);
        EXPECT_TRUE(r.get<CheckBoxControl>(ob(19)).checked());
        EXPECT_EQ(r.get<EditControl>(ob(15)).text(),
                  s.danas.toString(S("yyyy-MM-dd")) + S("T09:30:15"));
    }
    // Choosing a month sets both dates and their texts.
    motor();
    auto& mjesec = k.get<ComboControl>(ob(1));
    mjesec.userSelect(mjesec.indexOfText(S("1")));
    auto& godina = k.get<ComboControl>(ob(0));
    godina.userSelect(godina.indexOfText(S("2019")));
    EXPECT_EQ(tekst(4), S("01.01.2019"));
    EXPECT_EQ(tekst(5), S("31.01.2019"));
    EXPECT_EQ(k.get<DateControl>(ob(3)).date(), QDate(2019, 1, 31));
    k.get<DateControl>(ob(3)).setText(S("15.01.2019"));
    EXPECT_EQ(tekst(5), S("15.01.2019"));
}

TEST_F(Ura, TheTaxpayerAndOtherEntitySwitchesEmptyAndLockTheirFields) {
    motor();
    k.get<EditControl>(ob(7)).setText(S("12345678903"));
    EXPECT_FALSE(k.get<EditControl>(ob(20)).enabled());
    k.get<CheckBoxControl>(ob(19)).setChecked(false);
    EXPECT_EQ(tekst(7), QString());
    EXPECT_FALSE(k.get<EditControl>(ob(7)).enabled());
    EXPECT_TRUE(k.get<EditControl>(ob(20)).enabled());
    EXPECT_TRUE(k.get<EditControl>(ob(7)).disabledTint().has_value());

    EXPECT_FALSE(k.get<EditControl>(ob(25)).enabled());
    k.get<CheckBoxControl>(ob(10)).setChecked(true);
    EXPECT_TRUE(k.get<CheckBoxControl>(ob(23)).checked());
    EXPECT_TRUE(k.get<EditControl>(ob(26)).enabled());
    EXPECT_FALSE(k.get<EditControl>(ob(27)).enabled());
    k.get<EditControl>(ob(26)).setText(S("Servis d.o.o."));
    k.get<CheckBoxControl>(ob(23)).setChecked(false);
    EXPECT_EQ(tekst(26), QString());
    EXPECT_TRUE(k.get<EditControl>(ob(27)).enabled());
    k.get<EditControl>(ob(27)).setText(S("Ana"));
    k.get<CheckBoxControl>(ob(10)).setChecked(false);
    EXPECT_EQ(tekst(27), QString());
    for (int n = 25; n <= 28; ++n) EXPECT_FALSE(k.get<EditControl>(ob(n)).enabled()) << n;
}

// A 5 % base of 1.000,00: the whole tax deductible at 100 %, 30,00 and 20,00
// at 60 %; the invoice total follows the bases and the input tax.
TEST_F(Ura, TheDialogComputesTheInputTaxFromTheBaseAndThePercentage) {
    UnosUra u;
    ControlRegistry& d = u.kontrole();
    d.get<CheckBoxControl>(S("cb_5_13_25")).setChecked(true);
    d.get<AmountControl>(ob(7)).setValue(200);
    d.get<AmountControl>(ob(8)).setValue(1000);
    EXPECT_EQ(d.get<AmountControl>(ob(13)).text(), S("50,00"));
    EXPECT_EQ(d.get<AmountControl>(ob(14)).text(), S("0,00"));
    EXPECT_EQ(d.get<AmountControl>(ob(12)).text(), S("50,00"));
    EXPECT_EQ(d.get<AmountControl>(ob(11)).text(), S("1.250,00"));
    d.get<SpinEditControl>(S("se_5")).setValue(60);
    EXPECT_EQ(d.get<AmountControl>(ob(13)).text(), S("30,00"));
    EXPECT_EQ(d.get<AmountControl>(ob(14)).text(), S("20,00"));
    EXPECT_EQ(d.get<AmountControl>(ob(12)).text(), S("50,00"));

    // Off: the taxes stay as typed; a spin's change turns it on again.
    d.get<CheckBoxControl>(S("cb_5_13_25")).setChecked(false);
    d.get<AmountControl>(ob(10)).setValue(100);
    EXPECT_EQ(d.get<AmountControl>(ob(17)).text(), S("0,00"));
    d.get<SpinEditControl>(S("se_25")).setValue(50);
    EXPECT_TRUE(d.get<CheckBoxControl>(S("cb_5_13_25")).checked());
    EXPECT_EQ(d.get<AmountControl>(ob(17)).text(), S("12,50"));
    EXPECT_EQ(d.get<AmountControl>(ob(18)).text(), S("12,50"));
    EXPECT_EQ(d.get<AmountControl>(ob(12)).text(), S("75,00"));

    // The kind and the date pickers write their fields.
    d.get<ComboControl>(S("cb_oib_pdv_id")).userSelect(1);
    EXPECT_EQ(d.get<EditControl>(ob(5)).text(), S("PDV ID broj"));
    d.get<DateControl>(S("dePgOd")).setText(S("07.01.2019"));
    EXPECT_EQ(d.get<EditControl>(ob(2)).text(), S("07.01.2019"));
}

// Amounts typed either way read as meant, whatever their decimals: in the
// dialog's fields and in the book's cells.
TEST_F(Ura, AmountsTypedWithAPointOrACommaReadAsMeant) {
    struct Slucaj {
        const char* utipkano;
        const char* polje;  // as the dialog shows it
        const char* celija;
    };
    for (const Slucaj& s :
         {Slucaj{"1000.5", "1.000,50", "1000,5"}, Slucaj{"1.000,50", "1.000,50", "1.000,50"},
          Slucaj{"12.5", "12,50", "12,5"}, Slucaj{"1,234.56", "1.234,56", "1.234,56"}}) {
        UnosUra u;
        auto& osnovica = u.kontrole().get<AmountControl>(ob(9));
        EXPECT_TRUE(osnovica.setTypedText(S(s.utipkano))) << s.utipkano;
        EXPECT_EQ(osnovica.text(), S(s.polje)) << s.utipkano;

        ControlRegistry r;
        ObrazacUra m(r);
        m.grid().setCurrentCell(StBroj, kPrviRacun);
        m.grid().setCell(StRedniBroj, kPrviRacun, S("1"));
        ASSERT_TRUE(m.sg_obrazac().editCell(9, kPrviRacun, S(s.utipkano))) << s.utipkano;
        EXPECT_EQ(m.grid().cell(9, kPrviRacun), S(s.celija)) << s.utipkano;
        EXPECT_EQ(m.sg_obrazac().displayText(9, kPrviRacun), S(s.polje)) << s.utipkano;
        EXPECT_EQ(m.sg_obrazac().displayText(9, m.redUkupno()), S(s.polje)) << s.utipkano;
    }
    UnosUra u;
    EXPECT_FALSE(u.kontrole().get<AmountControl>(ob(9)).setTypedText(S("12a")));
    ControlRegistry r;
    ObrazacUra m(r);
    EXPECT_THROW(m.sg_obrazac().editCell(9, kPrviRacun, S("12a")), Error);
    EXPECT_EQ(m.grid().cell(9, kPrviRacun), QString());
}

TEST_F(Ura, InvoicesGoIntoRowTwoThenBeforeTheTotalAndDeletingRenumbers) {
    dodaj(S("R-1"), 1000);
    Grid& g = motor().grid();
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(celija(StRedniBroj, 2), S("1"));
    EXPECT_EQ(celija(StBroj, 2), S("R-1"));
    EXPECT_EQ(celija(StDatum, 2), S("05.01.2019"));
    EXPECT_EQ(celija(StTipId, 2), S("OIB"));
    EXPECT_EQ(celija(13, 2), S("50,00"));
    EXPECT_EQ(celija(StUkupnoRacun, 2), S("1050,00"));
    dodaj(S("R-2"), 0, 200);
    ASSERT_EQ(g.rowCount(), 5);
    EXPECT_EQ(celija(StRedniBroj, 3), S("2"));
    EXPECT_EQ(celija(StRedniBroj, 4), S("UKUPNO"));
    EXPECT_EQ(celija(17, 4), S("50,00"));
    EXPECT_EQ(celija(StPretporez, 4), S("100,00"));
    EXPECT_EQ(celija(StUkupnoRacun, 4), S("1300,00"));

    // A tax typed into the book: the row's input tax and both totals follow.
    ASSERT_TRUE(motor().sg_obrazac().editCell(13, 3, S("100,00")));
    EXPECT_EQ(celija(StPretporez, 3), S("150,00"));
    EXPECT_EQ(celija(13, 4), S("150,00"));
    EXPECT_EQ(celija(StPretporez, 4), S("200,00"));
    // The header and total rows take no edit.
    EXPECT_FALSE(motor().sg_obrazac().format(13, 4).canEdit);
    EXPECT_FALSE(motor().sg_obrazac().format(1, 1).canSelect);
    EXPECT_FALSE(motor().sg_obrazac().format(StRedniBroj, 2).canEdit);
    EXPECT_TRUE(motor().sg_obrazac().format(13, 3).canEdit);

    // Delete empties a cell of an invoice and its totals follow; not the number.
    k.get<GridControl>(S("sg_obrazac")).keyDelete(13, 3);
    EXPECT_EQ(celija(13, 3), QString());
    EXPECT_EQ(celija(13, 4), S("50,00"));
    k.get<GridControl>(S("sg_obrazac")).keyDelete(StRedniBroj, 3);
    EXPECT_EQ(celija(StRedniBroj, 3), S("2"));

    g.setCurrentCell(StBroj, 2);
    motor().fcShapeBtn3Click();
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(celija(StRedniBroj, 2), S("1"));
    EXPECT_EQ(celija(StBroj, 2), S("R-2"));
    EXPECT_EQ(celija(13, 3), S("0,00"));
    EXPECT_EQ(celija(17, 3), S("50,00"));
    // The only invoice deleted: the book is as new, and the next one takes row 2.
    motor().fcShapeBtn3Click();
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(celija(StRedniBroj, 2), QString());
    EXPECT_EQ(celija(17, 3), QString());
    dodaj(S("R-3"), 10);
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(celija(StRedniBroj, 2), S("1"));
}

// An invoice in the dialog: percentages from its taxes, the automatic
// computation off while it has bases, so its stored taxes stay; "NE" changes
// nothing and "DA" never writes the total row.
TEST_F(Ura, TheDialogTakesTheRowsPercentagesAndKeepsAnExistingInvoicesTaxes) {
    Grid& g = motor().grid();
    g.setCell(StRedniBroj, 2, S("1"));
    g.setCell(9, 2, S("200,00"));
    g.setCell(15, 2, S("26,00"));
    g.setCell(16, 2, S("104,00"));
    g.setCurrentCell(StBroj, 2);
    bool prikazano = false;
    motor().postaviPrikazUnosa([&](UnosUra& u) {
        prikazano = true;
        EXPECT_EQ(u.kontrole().get<SpinEditControl>(S("se_13")).value(), 20);
        EXPECT_FALSE(u.kontrole().get<CheckBoxControl>(S("cb_5_13_25")).checked());
        EXPECT_EQ(u.kontrole().get<AmountControl>(ob(15)).text(), S("26,00"));
        EXPECT_EQ(u.kontrole().get<AmountControl>(ob(12)).text(), S("130,00"));
        u.kontrole().get<AmountControl>(ob(9)).setValue(300);
        EXPECT_EQ(u.kontrole().get<AmountControl>(ob(15)).text(), S("26,00"));
        return false;
    });
    motor().sbUnosClick();
    EXPECT_TRUE(prikazano);
    EXPECT_EQ(celija(9, 2), S("200,00"));
    EXPECT_EQ(celija(9, 3), QString());

    motor().postaviPrikazUnosa([](UnosUra& u) {
        u.kontrole().get<AmountControl>(ob(9)).setValue(300);
        return true;
    });
    motor().sbUnosClick();
    EXPECT_EQ(celija(9, 2), S("300,00"));
    EXPECT_EQ(celija(15, 2), S("26,00"));
    EXPECT_EQ(celija(9, 3), S("300,00"));
    g.setCurrentCell(StBroj, 3);
    prikazano = false;
    motor().postaviPrikazUnosa([&](UnosUra&) { return prikazano = true; });
    motor().sbUnosClick();
    EXPECT_FALSE(prikazano);
    EXPECT_EQ(celija(StRedniBroj, 3), S("UKUPNO"));

    // A cell that is no number stops the dialog with a message naming it.
    g.setCell(10, 2, S("abc"));
    g.setCurrentCell(StBroj, 2);
    try {
        motor().sbUnosClick();
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("redak 2, stupac 10"))) << e.message().toStdString();
    }
}

TEST_F(Ura, ABookSavedAndReopenedComparesFieldByField) {
    motor();
    k.get<EditControl>(ob(6)).setText(S("Obrt Čačić"));
    k.get<EditControl>(ob(7)).setText(S("12345678903"));
    k.get<EditControl>(ob(21)).setText(S("4711"));
    k.get<EditControl>(ob(9)).setText(S("G"));
    k.get<EditControl>(ob(22)).setText(S("Trgovina"));
    k.get<CheckBoxControl>(ob(10)).setChecked(true);
    k.get<CheckBoxControl>(ob(23)).setChecked(false);
    k.get<EditControl>(ob(27)).setText(S("Ana"));
    k.get<DateControl>(ob(29)).setTime(QTime(14, 5, 9));
    dodaj(S("R-1"), 1000);
    dodaj(S("R-2"), 40, 200);

    const QString put = mapa.filePath(S("knjiga.ura"));
    SpremiKnjigu(k, put);
    const auto zapisi = zapis_polja::ucitaj(put);
    EXPECT_EQ(zapisi.size(), 27u + 19u * 3u);
    EXPECT_EQ(zapis_polja::nadjiKontrolu(zapisi, ob(29))->Vrsta, S("TDATETIMEPICKER"));
    EXPECT_EQ(zapis_polja::nadjiKontrolu(zapisi, ob(29))->Vrijednost, S("14:05:09"));
    EXPECT_EQ(zapis_polja::nadjiKontrolu(zapisi, ob(2))->Vrsta, S("TDATEEDIT"));
    EXPECT_EQ(zapis_polja::nadjiKontrolu(zapisi, ob(10))->Vrijednost, S("DA"));
    EXPECT_FALSE(zapis_polja::nadjiKontrolu(zapisi, ob(1)).has_value());
    EXPECT_EQ(zapis_polja::nadji(zapisi, S("sg_obrazac"), 4, 0)->BrojRedova, 5);

    ControlRegistry r;
    ObrazacUra m(r);
    OtvoriKnjigu(r, put);
    for (int n = 1; n <= kBrojPolja; ++n) {
        const Control* c = k.find(ob(n));
        if (!c) continue;
        EXPECT_EQ(zapis_polja::vrijednostKontrole(*r.find(ob(n))),
                  zapis_polja::vrijednostKontrole(*c))
            << n;
    }
    ASSERT_EQ(m.grid().rowCount(), 5);
    for (int red = 0; red < 5; ++red)
        EXPECT_EQ(m.grid().rowCells(red), motor().grid().rowCells(red)) << red;
    EXPECT_EQ(ZapisiKnjige(r), ZapisiKnjige(k));
}

// Written by the Windows program: filler bytes behind the texts, check boxes
// as "DA", the time of making; the check boxes' rules run before the fields
// they would empty are read.
TEST_F(Ura, AWindowsBookOpensWithItsValues) {
    motor();
    OtvoriKnjigu(k, fiksirano("windows.ura"));
    EXPECT_EQ(tekst(4), S("01.03.2019"));
    EXPECT_EQ(k.get<DateControl>(ob(3)).date(), QDate(2019, 3, 31));
    EXPECT_EQ(tekst(6), S("Obrt Čačić"));
    EXPECT_EQ(tekst(11), S("Žminj"));
    EXPECT_TRUE(k.get<CheckBoxControl>(ob(10)).checked());
    EXPECT_FALSE(k.get<CheckBoxControl>(ob(23)).checked());
    EXPECT_EQ(tekst(27), S("Ana"));
    EXPECT_EQ(tekst(28), S("Horvat"));
    EXPECT_EQ(tekst(25), S("98765432106"));
    EXPECT_EQ(tekst(9), S("G"));
    EXPECT_EQ(tekst(22), S("Trgovina na malo"));
    EXPECT_EQ(k.get<DateControl>(ob(29)).time(), QTime(14, 5, 9));
    EXPECT_EQ(tekst(15), S("2019-04-02T14:05:09"));
    Grid& g = motor().grid();
    ASSERT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.cell(StDobavljac, 3), S("Müller GmbH"));
    EXPECT_EQ(g.cell(StTipId, 3), S("PDV ID broj"));
    EXPECT_EQ(g.cell(StRedniBroj, 4), S("UKUPNO"));
    EXPECT_EQ(motor().sg_obrazac().displayText(StUkupnoRacun, 4), S("1.376,00"));
    EXPECT_EQ(g.cell(StBroj, 1), S("2"));
}

TEST_F(Ura, TwoHundredInvoicesWriteEveryCellAndReopenWithTheSameRows) {
    Grid& g = motor().grid();
    g.setRowCount(202);
    for (int r = kPrviRacun; r < 201; ++r) {
        g.setCell(StBroj, r, QString::number(r));
        g.setCell(8, r, S("10,00"));
    }
    g.setCell(StRedniBroj, 201, S("UKUPNO"));
    motor().renumeracija();
    motor().zbrojevi();
    EXPECT_EQ(g.cell(8, 201), S("1990,00"));
    const QString put = mapa.filePath(S("200.ura"));
    SpremiKnjigu(k, put);
    const auto zapisi = zapis_polja::ucitaj(put);
    std::size_t celije = 0;
    for (const TZapisPolja& z : zapisi) celije += z.Naziv == S("sg_obrazac") ? 1 : 0;
    EXPECT_EQ(celije, 19u * 200u);
    EXPECT_EQ(zapisi.size() - celije, 27u);

    ControlRegistry r;
    ObrazacUra m(r);
    OtvoriKnjigu(r, put);
    ASSERT_EQ(m.grid().rowCount(), 202);
    EXPECT_EQ(m.grid().cell(StRedniBroj, 200), S("199"));
    EXPECT_EQ(m.grid().cell(StRedniBroj, 201), S("UKUPNO"));
    EXPECT_EQ(m.grid().cell(8, 201), S("1990,00"));
}

// A seat of 151 characters fits the book's cell but not the record: the
// save stops naming the invoice and column, and nothing is written.
TEST_F(Ura, ACellLongerThanARecordStopsTheSave) {
    dodaj(S("R-1"), 10);
    motor().grid().setCell(StSjediste, 2, QString(151, u'x'));
    const QString put = mapa.filePath(S("dugo.ura"));
    try {
        SpremiKnjigu(k, put);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("Račun 1")));
        EXPECT_TRUE(e.message().contains(S("Sjedište")));
    }
    EXPECT_FALSE(QFileInfo::exists(put));
    motor().grid().setCell(StSjediste, 2, QString(150, u'x'));
    SpremiKnjigu(k, put);
    EXPECT_TRUE(QFileInfo::exists(put));
}

// A damaged file opens nothing: a torn length, or cells outside the book.
TEST_F(Ura, ADamagedFileOpensNothing) {
    QFile f(fiksirano("windows.ura"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dobro = f.readAll();
    const auto promijeni = [&](int indeks, auto izmjena) {
        auto zapisi = zapis_polja::procitajSve(dobro, S("x"));
        izmjena(zapisi[static_cast<size_t>(indeks)]);
        return zapis_polja::zapisiSve(zapisi);
    };
    const int celija = 27 + 5;  // a cell record of row 2
    const std::vector<QByteArray> losi = {
        dobro.left(dobro.size() - 100),
        promijeni(celija, [](TZapisPolja& z) { z.Stupac = 19; }),
        promijeni(celija, [](TZapisPolja& z) { z.Red = 1; }),
        promijeni(celija, [](TZapisPolja& z) { z.Red = 5; }),
        promijeni(celija, [](TZapisPolja& z) { z.BrojRedova = 3; }),
        promijeni(celija, [](TZapisPolja& z) { z.BrojRedova = 100001; }),
    };
    motor();
    k.get<EditControl>(ob(6)).setText(S("Prije"));
    for (size_t i = 0; i < losi.size(); ++i) {
        const QString put = mapa.filePath(QStringLiteral("los%1.ura").arg(i));
        QFile w(put);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(losi[i]);
        w.close();
        EXPECT_THROW(OtvoriKnjigu(k, put), Error) << i;
        EXPECT_EQ(tekst(6), S("Prije")) << i;
        EXPECT_EQ(motor().grid().rowCount(), 4) << i;
    }
}

// New: every numbered field empty, the taxpayer by VAT number, the period
// texts empty until a month is chosen, a book of one empty invoice.
TEST_F(Ura, NewEmptiesTheFieldsAndTheBook) {
    dodaj(S("R-1"), 10);
    dodaj(S("R-2"), 10);
    k.get<EditControl>(ob(6)).setText(S("Obrt"));
    motor().dokumentNov();
    EXPECT_FALSE(k.get<CheckBoxControl>(ob(19)).checked());
    EXPECT_EQ(tekst(6), QString());
    EXPECT_EQ(tekst(4), QString());
    EXPECT_EQ(tekst(5), QString());
    EXPECT_EQ(motor().grid().rowCount(), 4);
    EXPECT_EQ(celija(StRedniBroj, 3), S("UKUPNO"));
    EXPECT_EQ(celija(StBroj, 0), S("Broj računa"));
    EXPECT_EQ(celija(18, 1), S("19"));
    auto& mjesec = k.get<ComboControl>(ob(1));
    mjesec.userSelect(mjesec.indexOfText(S("3")));
    EXPECT_EQ(tekst(4), S("01.03.2019"));
}

TEST_F(Ura, NaprijedAndNazadGoToTheLastAndFirstInvoice) {
    dodaj(S("R-1"), 10);
    dodaj(S("R-2"), 10);
    dodaj(S("R-3"), 10);
    std::pair<int, int> prikazano{-1, -1};
    motor().postaviNaPrikazKnjige([&](int s, int r) { prikazano = {s, r}; });
    k.get<ButtonControl>(S("bt_idi_na_kraj")).click();
    EXPECT_EQ(prikazano, std::make_pair(StBroj, 4));
    k.get<ButtonControl>(S("bt_idi_na_pocetak")).click();
    EXPECT_EQ(prikazano, std::make_pair(StBroj, 2));
    EXPECT_EQ(motor().grid().currentRow(), 2);
}
