/*
 * Checks the levy pages as one window: their documents, their pickers and the filling of fields
 * from a client or from the service's data. Okolina registers the fields, then builds one engine
 * per page on the shared registry, so a change made through a control reaches the engine that
 * follows it. Document tests pass values from the controls to text lines and back into a second
 * window, or through real files, and compare both ends. The clock source is global, so the fixture
 * sets it with each window and resets it after each test.
 */
#include "forms/levies/tzkd.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::levies;

namespace {

// The literals hold Croatian letters as UTF-8, so they must not be read as Latin-1.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The window's controls as the frame makes them: every page's fields first,
// then each page's engine, on the clock of 14 February 2025, 9:05:07.
struct Okolina {
    // Declared before the engines, so it is destroyed after them; they are built on this registry.
    ControlRegistry k;
    // Filled in page order, so the index of an engine is its page number.
    std::vector<std::unique_ptr<MotorTzKd>> motori;

    Okolina() {
        // Must come before the engines are built: a new window takes its date and time fields from
        // the clock.
        Clock::setNowSource([] { return QDateTime(QDate(2025, 2, 14), QTime(9, 5, 7)); });
        for (int st = 0; st < BrojStranica; ++st)
            for (int p = 0; p < opisStranice(st).paneli.size(); ++p)
                k.addFields(tablicaPolja(st, p));
        for (int st = 0; st < BrojStranica; ++st)
            motori.push_back(std::make_unique<MotorTzKd>(k, st));
    }
};

struct Prozor : ::testing::Test {
    Okolina o;
    // A reference into o, so it has to stay declared after it.
    ControlRegistry& k = o.k;

    // Without the reset the fixed date would leak into tests that run later in the same process.
    void TearDown() override { Clock::reset(); }

    // Works for edit controls only; amounts and dates are read through their own control types.
    QString tekst(const QString& ime) const { return k.get<EditControl>(ime).text(); }
    QString tekst(const char* ime) const { return tekst(s(ime)); }
};

// A client with the tax office in capitals and the branch in small letters, so that filling the
// pages has to match them without case.
TKlijent klijent() {
    TKlijent c;
    // Every column gets an empty string first, so the assignments below hit existing entries and
    // columns left out read as empty.
    for (int i = 0; i < TKlijent::BrojStupaca; ++i) c.stupci << QString();
    c.stupci[TKlijent::Naziv] = s("Obrt Čačić");
    c.stupci[TKlijent::Ulica] = s("Ulica žrtava");
    c.stupci[TKlijent::Broj] = s("5/1");
    c.stupci[TKlijent::Pbr] = s("40000");
    c.stupci[TKlijent::Mjesto] = s("Čakovec");
    c.stupci[TKlijent::PodrucniUred] = s("ČAKOVEC");
    c.stupci[TKlijent::Ispostava] = s("prelog");
    c.stupci[TKlijent::Djelatnost] = s("Računovodstvene djelatnosti");
    c.stupci[TKlijent::SifraDjelatnosti] = s("6920");
    c.stupci[TKlijent::Komora] = s("Obrtnička komora Međimurske županije");
    c.stupci[TKlijent::Udruzenje] = s("Udruženje obrtnika Čakovec");
    c.stupci[TKlijent::SifraOpcine] = s("047");
    c.stupci[TKlijent::Oib] = s("94577403194");
    c.stupci[TKlijent::Mbs] = s("97788567");
    c.stupci[TKlijent::Email] = s("ured@cacic.hr");
    return c;
}

// A value of each kind that tells the controls apart.
void popuni(ControlRegistry& k, int stranica) {
    int n = 0;
    for (const PoljeStranice& p : poljaStranice(stranica)) {
        // Counted before the skip, so leaving a field out does not shift the values of those after
        // it.
        ++n;
        // The tourist-board months are no line of the documents.
        if (p.ime.endsWith(s("_19a"))) continue;
        Control& c = k.get(p.ime);
        switch (c.kind()) {
            case ControlKind::Edit:
                static_cast<EditControl&>(c).setText(p.ime + s(" Čž ") + QString::number(n));
                break;
            case ControlKind::Amount: {
                auto& a = static_cast<AmountControl&>(c);
                // Whole-number fields get 1 to 12. The others get five decimals, for example
                // 2000.14212 for n = 2, which brings out the different precision of the fields.
                a.setValue(a.decimals() == 0 ? n % 12 + 1 : 1000.0L * n + 0.14212L);
                break;
            }
            case ControlKind::Date:
                // The month stays within 1 to 12 and the day within 1 to 28, so the date is valid
                // in every month.
                static_cast<DateControl&>(c).setDate(QDate(2023, 1 + n % 12, 1 + n % 28));
                break;
            case ControlKind::CheckBox:
                static_cast<CheckBoxControl&>(c).setChecked(n % 2 == 0);
                break;
            default:
                break;
        }
    }
    if (stranica == TZ1) {
        Grid& g = k.get<GridControl>(s("sg_razrada")).grid();
        g.setRowCount(3);
        // The activity holds a slash, which is also the separator of the document line. The
        // amounts agree: 100.000,00 at 0,14212 % is 142,12. Cell 9 stays empty to test how a gap
        // is written.
        const QStringList red1{s("1"),      s("Smještaj/hrana"), s("5510"),       s("1"),
                               s("A"),      s("Zagreb"),         s("100.000,00"), s("0,14212"),
                               s("142,12"), QString(),           s("142,12")};
        for (int c = 0; c < 11; ++c) g.setCell(c, 1, red1[c]);
        // This row has only a number and an activity, so its other nine cells have to survive as
        // empty.
        g.setCell(0, 2, s("2"));
        g.setCell(1, 2, s("Trgovina"));
    }
    if (stranica == PPMIPO) {
        Grid& g = k.get<GridControl>(s("sg_pp_mi_po")).grid();
        g.setRowCount(2);
        // 1.000,00 at 3 % is 30,00. The code starts with a zero, which would be lost if it were
        // kept as a number.
        const QStringList r0{s("1"),        s("01333"), s("ZAGREB"), s("2"),
                             s("1.000,00"), s("3"),     s("30,00")};
        for (int c = 0; c < 7; ++c) g.setCell(c, 0, r0[c]);
        g.setCell(0, 1, s("2"));
        g.setCell(2, 1, s("Čakovec"));
        Grid& suma = k.get<GridControl>(s("sg_pp_mi_po_suma")).grid();
        // Only the first row has figures, so the totals repeat them.
        suma.setCell(3, 0, s("2"));
        suma.setCell(4, 0, s("1.000,00"));
        suma.setCell(6, 0, s("30,00"));
    }
}

// What a document holds of a control, compared between two windows.
QString vrijednost(const ControlRegistry& k, const QString& ime) {
    const Control& c = k.get(ime);
    switch (c.kind()) {
        case ControlKind::Edit:
            return static_cast<const EditControl&>(c).text();
        case ControlKind::Amount:
            return static_cast<const AmountControl&>(c).text();
        case ControlKind::Date:
            return static_cast<const DateControl&>(c).text();
        case ControlKind::CheckBox:
            return static_cast<const CheckBoxControl&>(c).checked() ? s("DA") : s("NE");
        // Other kinds, grids among them, compare as equal here whatever they hold; the tests check
        // grids cell by cell.
        default:
            return {};
    }
}

}  // namespace

// Each page goes through save, open in a second window and save again. The two documents must be
// equal, and then the fields are compared one by one, so a value lost in the same way by both
// saves is still found.
TEST_F(Prozor, EachPageSavedAndReopenedComparesFieldByField) {
    for (int st = 0; st < BrojStranica; ++st) {
        SCOPED_TRACE(opisStranice(st).tab.toStdString());
        popuni(k, st);
        // The derived lines as the page computes them from the lines typed.
        o.motori[static_cast<size_t>(st)]->dokumentProcitan();
        const QStringList dokument = zapisStranice(k, st);

        // A second window with controls of its own, so the values filled in above can reach it
        // only through the document.
        Okolina drugi;
        ucitajStranicu(drugi.k, st, dokument, s("test"));
        EXPECT_EQ(zapisStranice(drugi.k, st), dokument);
        for (int n = 1; n <= opisStranice(st).broj; ++n) {
            const QString ime = imeKontrole(st, n);
            // Some numbers within the page's range have no control.
            if (ime.isEmpty()) continue;
            EXPECT_EQ(vrijednost(drugi.k, ime), vrijednost(k, ime)) << ime.toStdString();
        }
        // The rate sume9a has no plain number in its name and closes the document, so it is
        // checked by name.
        if (st == OKFS) {
            EXPECT_EQ(dokument.last(), s("sume9a,") + k.get<AmountControl>(s("sume9a")).text());
            EXPECT_EQ(drugi.k.get<AmountControl>(s("sume9a")).text(),
                      k.get<AmountControl>(s("sume9a")).text());
        }
        // Empty cells are written as x to keep the eleven places of a line; row 2 therefore ends
        // in nine of them.
        if (st == TZ1) {
            const Grid& g = drugi.k.get<GridControl>(s("sg_razrada")).grid();
            ASSERT_EQ(g.rowCount(), 3);
            EXPECT_EQ(g.cell(1, 1), s("Smještaj/hrana"));
            EXPECT_EQ(g.cell(9, 1), QString()) << "\"x\" reads back as an empty cell";
            EXPECT_EQ(g.cell(10, 1), s("142,12"));
            EXPECT_EQ(g.cell(2, 2), QString());
            EXPECT_TRUE(dokument.contains(s("sg_razrada_red_2/2/Trgovina/x/x/x/x/x/x/x/x/x")));
        }
        if (st == PPMIPO) {
            const Grid& g = drugi.k.get<GridControl>(s("sg_pp_mi_po")).grid();
            ASSERT_EQ(g.rowCount(), 2);
            EXPECT_EQ(g.cell(1, 0), s("01333"));
            EXPECT_EQ(g.cell(2, 1), s("Čakovec"));
            // Opened twice in a row, the rows are there once.
            ucitajStranicu(drugi.k, st, dokument, s("test"));
            // g still refers to the grid of the second window, so it shows the state after the
            // repeated open.
            EXPECT_EQ(g.rowCount(), 2);
            EXPECT_EQ(drugi.k.get<GridControl>(s("sg_pp_mi_po_suma")).grid().cell(6, 0),
                      s("30,00"));
        }
    }
}

TEST_F(Prozor, KdWritesItsTwentyTwoLinesInAscendingNumber) {
    const QStringList d = zapisStranice(k, KD);
    QStringList imena;
    // Takes the part before the first comma. A value may hold commas itself, as KD_12 does with
    // 0,00.
    for (const QString& r : d) imena << r.section(u',', 0, 0);
    QStringList ocekivano;
    for (int n = 1; n <= 18; ++n) ocekivano << s("KD_") + QString::number(n);
    // Numbers 19 to 26 and 29 have no line, and the names keep the letter case of their controls:
    // 18 + 4 lines in all.
    ocekivano << s("kd_27") << s("kd_28") << s("kd_30") << s("KD_31");
    EXPECT_EQ(imena, ocekivano);
    // Lines count from zero, so d[9] is KD_10. An amount nobody entered is still written, as 0,00.
    EXPECT_EQ(d[9], s("KD_10,1. siječnja 2024."));
    EXPECT_EQ(d[10], s("KD_11,31. prosinca 2024."));
    EXPECT_EQ(d[11], s("KD_12,0,00"));
}

// Documents as the Windows program writes them open field by field and are
// written back byte for byte.
TEST_F(Prozor, WindowsDocumentsOpenAndWriteBackByteForByte) {
    // One known field shows that the file was really read into the controls; without it, the byte
    // comparison alone would not say which field holds what.
    struct Slucaj {
        int stranica;
        const char* datoteka;
        const char* polje;
        const char* vrijednost;
    };
    const Slucaj slucajevi[] = {
        {KD, "windows.kdp", "kd_27", "Čakovec"},
        {TZ, "windows.tz0", "tz18_12", "0,14212"},
        {TZ1, "windows.tzj", "tz_36", "DA"},
        {OKFS, "windows.okf", "sume9a", "0,01726000000%"},
        {SR, "windows.srn", "Spom16", "01.01.2024"},
        {HGK, "windows.hgk", "hgk_fr_11", "0,0075"},
        {PPMIPO, "windows.ppn", "pp_mi_po_30", "2024-03-01"},
        {TZ2, "windows.tz2", "tz2_38", "3"},
    };
    // The directory and the files written to it are removed when the test ends.
    QTemporaryDir mapa;
    for (const Slucaj& c : slucajevi) {
        SCOPED_TRACE(c.datoteka);
        const QString put = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/") + s(c.datoteka);
        // A new window for each file, so nothing from the page opened before can slip into the
        // next one.
        Okolina p;
        opisDokumenta(c.stranica).citaj(p.k, put);
        EXPECT_EQ(vrijednost(p.k, s(c.polje)), s(c.vrijednost));
        const QString novi = mapa.filePath(s(c.datoteka));
        opisDokumenta(c.stranica).pisi(p.k, novi);
        QFile a(put), b(novi);
        // Opened without text mode, so the comparison covers line ends and encoding as well as the
        // values.
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(b.readAll(), a.readAll());
    }
}

TEST_F(Prozor, ADocumentOfAnotherPageIsRefusedAndChangesNothing) {
    k.get<EditControl>(s("KD_4")).setText(s("Obrt Čačić"));
    const QStringList kd = zapisStranice(k, KD);
    // TZ gets values of its own before the KD document is offered to it; they must outlast the
    // refusal.
    k.get<EditControl>(s("tz18_3")).setText(s("Ostaje"));
    k.get<AmountControl>(s("tz18_11")).setValue(5);
    try {
        ucitajStranicu(k, TZ, kd, s("Obrt.kdp"));
        FAIL() << "refused";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(s("nije obrazac TZ"))) << e.message().toStdString();
    }
    EXPECT_EQ(tekst("tz18_3"), s("Ostaje"));
    EXPECT_EQ(k.get<AmountControl>(s("tz18_11")).text(), s("5,00"));
    // A damaged breakdown line changes nothing either.
    QStringList tzj = zapisStranice(k, TZ1);
    // Three cells where a breakdown line needs eleven.
    tzj << s("sg_razrada_red_1/1/2/3");
    k.get<EditControl>(s("tz_3")).setText(s("Prije"));
    tzj.replaceInStrings(s("tz_3,Prije"), s("tz_3,Poslije"));
    EXPECT_THROW(ucitajStranicu(k, TZ1, tzj, s("x.tzj")), Error);
    // The open ended in an exception, and still the registry must not stay marked as loading.
    EXPECT_FALSE(Ucitavanje(k));
}

// A rate or an amount in exponent form is no amount the program writes: the
// document is refused rather than opened into a figure no save could keep.
TEST_F(Prozor, AnAmountInExponentFormIsRefused) {
    const QString put = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/windows.tzj");
    // Starts from a real document and spoils one line, so the refusal can only come from that
    // line.
    QStringList retci = text::readCp1250Lines(put);
    // Taken as a floating-point number, 0,5e0015 would turn a rate of one half into 500 trillion.
    retci.replaceInStrings(QRegularExpression(s("^tz_12,.*$")), s("tz_12,0,5e0015"));
    // Makes sure the fixture has a tz_12 line and that it was replaced.
    ASSERT_TRUE(retci.contains(s("tz_12,0,5e0015")));
    try {
        ucitajStranicu(k, TZ1, retci, s("x.tzj"));
        FAIL() << "opened";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(s("nije ispravan iznos"))) << e.message().toStdString();
    }
}

TEST(Razrada, ALineIsReadFromBothEndsSoAnActivityKeepsItsSlash) {
    struct Slucaj {
        const char* ostatak;
        const char* stupac1;
        const char* stupac10;
    };
    // The first part is the number and the last nine are columns 2 to 10; what remains between
    // them is the activity, joined again with slashes. The first case splits into twelve parts, so
    // two are left for the name; the third splits into thirteen, so three are. An x becomes an
    // empty cell.
    const Slucaj slucajevi[] = {
        {"1/Smještaj/hrana/5510/1/A/Zagreb/100,00/0,1/0,10/x/0,10", "Smještaj/hrana", "0,10"},
        {"1/Trgovina/4711/1/A/Zagreb/100,00/0,1/0,10/x/0,10", "Trgovina", "0,10"},
        {"1/a/b/c/4711/1/A/Zagreb/100,00/0,1/0,10/x/x", "a/b/c", ""},
        {"x/x/x/x/x/x/x/x/x/x/x", "", ""},
    };
    for (const Slucaj& c : slucajevi) {
        const QStringList r = RazradaCelije(s(c.ostatak));
        ASSERT_EQ(r.size(), 11) << c.ostatak;
        EXPECT_EQ(r[1], s(c.stupac1)) << c.ostatak;
        EXPECT_EQ(r[10], s(c.stupac10)) << c.ostatak;
    }
    // Fewer than eleven parts cannot fill the columns, so the line is refused instead of padded.
    EXPECT_THROW(RazradaCelije(s("1/2/3")), Error);
}

TEST(Odabiri, MunicipalityCodesTownsAndActivitiesAsThePickersListThem) {
    // Numbers are padded with zeros on the left to the width asked for: 7 becomes 007, and 0248 at
    // width five becomes 00248. Empty text and text that is no number come back unchanged.
    const struct {
        const char* sifra;
        int znamenki;
        const char* ocekivano;
    } sifre[] = {{"7", 3, "007"},      {"47", 3, "047"}, {"133", 3, "133"},
                 {"0248", 5, "00248"}, {"", 3, ""},      {"x1", 3, "x1"}};
    for (const auto& c : sifre)
        EXPECT_EQ(SifraOpcine(s(c.sifra), c.znamenki), s(c.ocekivano)) << c.sifra;

    // The municipality numbers: county, town, number, number with its control digit.
    Grid opcine(4, 4);
    // Row 0 is the heading, so the data below goes to r + 1.
    opcine.setFixedRows(1);
    // The same county stands once in capitals, so both of its towns are found only if case is
    // ignored.
    const char* redovi[][4] = {{"Bjelovarsko-bilogorska županija", "Berek", "7", "0183"},
                               {"Grad Zagreb", "Zagreb", "133", "1333"},
                               {"BJELOVARSKO-BILOGORSKA ŽUPANIJA", "Bjelovar", "024", "0248"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) opcine.setCell(c, r + 1, s(redovi[r][c]));
    // The county is the part of the entry before the slash. The last two arguments are the column
    // to take the code from and its width: column 2 with three digits here, column 3 with five
    // below, where 1333 becomes 01333.
    EXPECT_EQ(GradoviZupanije(opcine, s("Bjelovarsko-bilogorska županija/7"), 2, 3),
              (QStringList{s("Odaberite ..."), s("Berek/007"), s("Bjelovar/024")}));
    EXPECT_EQ(GradoviZupanije(opcine, s("GRAD ZAGREB/21"), 3, 5),
              (QStringList{s("Odaberite ..."), s("Zagreb/01333")}));
    // The prompt is no county, so the list holds nothing but its own prompt.
    EXPECT_EQ(GradoviZupanije(opcine, s("Odaberite ..."), 2, 3), QStringList{s("Odaberite ...")});

    Grid nkd(2, 4);
    nkd.setFixedRows(1);
    nkd.setCell(0, 1, s("Računovodstvene djelatnosti"));
    nkd.setCell(1, 1, s("6920"));
    nkd.setCell(0, 2, s("Smještaj/hrana"));
    nkd.setCell(1, 2, s("5510"));
    // With true the list is narrowed to activities matching the text without regard to case.
    EXPECT_EQ(Djelatnosti(nkd, s("RAČUN"), true),
              (QStringList{s("Odaberite..."), s("Računovodstvene djelatnosti/6920")}));
    // With false the text is ignored: the prompt and both activities, while the empty last row is
    // not offered.
    EXPECT_EQ(Djelatnosti(nkd, s("RAČUN"), false).size(), 3);
    // Empty parts are dropped, so a double slash does not shift the parts after it.
    EXPECT_EQ(DijeloviStavke(s("Smještaj//hrana/5510")),
              (QStringList{s("Smještaj"), s("hrana"), s("5510")}));
}

TEST_F(Prozor, OneClientClickFillsKdAndSrAndMatchesTheOfficesWithoutCase) {
    // Which pages a client fills depends on the tabs open at the time, so they are set first: SR
    // in front, TZ away from its basic data and TZ 2 on them. KD is filled although it is not the
    // page in front.
    k.get<PageControl>(s("pc_obrasci")).setActivePage(SR);
    k.get<PageControl>(s("pc_tz18")).setActivePage(1);  // TZ on its calculation
    k.get<PageControl>(s("tz_pc")).setActivePage(1);
    k.get<PageControl>(s("pc_tz2")).setActivePage(0);  // TZ 2 on its basic data
    KlijentUStranice(k, klijent());
    EXPECT_EQ(tekst("KD_4"), s("Obrt Čačić"));
    EXPECT_EQ(tekst("KD_1"), s("Obrtnička komora Međimurske županije"));
    // Street and number are joined by a space, then the postcode and the town follow after commas.
    EXPECT_EQ(tekst("KD_31"), s("Ulica žrtava 5/1, 40000, Čakovec"));
    EXPECT_EQ(tekst("KD_6"), s("97788567"));
    EXPECT_EQ(tekst("Spom3"), s("Obrt Čačić"));
    EXPECT_EQ(tekst("Spom6"), s("047"));
    EXPECT_EQ(tekst("tz18_3"), QString()) << "TZ is not on its basic data";
    EXPECT_EQ(tekst("SUME1"), QString()) << "OKFŠ is not the window's page";
    // TZ 2: the office and branch matched without case, the branch's code.
    EXPECT_EQ(tekst("tz2_3"), s("Obrt Čačić"));
    EXPECT_EQ(k.get<ComboControl>(s("cb_tz2_pu")).text(), s("Čakovec"));
    EXPECT_EQ(tekst("tz2_1"), s("Čakovec"));
    EXPECT_EQ(k.get<ComboControl>(s("cb_tz2_is")).text(), s("Prelog"));
    EXPECT_EQ(tekst("tz2_22"), s("3423"));

    // An office not listed: the prompt, whose text replaces the office field;
    // a branch not listed leaves the prompt and no code.
    TKlijent c = klijent();
    c.stupci[TKlijent::PodrucniUred] = s("Atlantida");
    // The window still holds the office and the code 3423 from the first click, so the checks show
    // that both are replaced and not just left unset.
    KlijentUStranice(k, c);
    EXPECT_EQ(k.get<ComboControl>(s("cb_tz2_pu")).itemIndex(), 0);
    EXPECT_EQ(tekst("tz2_1"), s("Odaberite ..."));
    EXPECT_EQ(tekst("tz2_22"), QString());
    // The office is valid again, so only the unknown branch can be the reason for the missing
    // code.
    c = klijent();
    c.stupci[TKlijent::Ispostava] = s("Nigdje");
    KlijentUStranice(k, c);
    EXPECT_EQ(tekst("tz2_1"), s("Čakovec"));
    EXPECT_EQ(k.get<ComboControl>(s("cb_tz2_is")).itemIndex(), 0);
    EXPECT_EQ(tekst("tz2_22"), QString());
}

// The county of TZ 1 follows the client's town; a town the tables lack
// leaves the prompt rather than the first county.
TEST_F(Prozor, TheCountyFollowsTheClientsTownOrAsks) {
    k.get<PageControl>(s("pc_obrasci")).setActivePage(TZ1);
    k.get<PageControl>(s("tz_pc")).setActivePage(0);
    auto& zupanija = k.get<ComboControl>(s("cb_tz_zupa"));
    auto& grad = k.get<ComboControl>(s("cb_tz_grad"));
    EXPECT_EQ(zupanija.text(), s("Odaberite ..."));
    const struct {
        const char* mjesto;
        const char* sifra;
        const char* zupanija;
        const char* grad;
    } slucajevi[] = {
        {"Đurđevac", "", "Koprivničko-križevačka županija", "Đurđevac"},
        {"Čakovec", "", "Međimurska županija", "Čakovec"},
        {"Atlantida", "", "Odaberite ...", "Odaberite ..."},
    };
    for (const auto& c : slucajevi) {
        TKlijent kl = klijent();
        kl.stupci[TKlijent::Mjesto] = s(c.mjesto);
        kl.stupci[TKlijent::SifraOpcine] = s(c.sifra);
        KlijentUStranice(k, kl);
        // An entry carries a code after the slash; only the name before it is compared.
        EXPECT_EQ(DijeloviStavke(zupanija.text()).value(0), s(c.zupanija)) << c.mjesto;
        EXPECT_EQ(DijeloviStavke(grad.text()).value(0), s(c.grad)) << c.mjesto;
        // The town is written to its field even when the tables don't know it.
        EXPECT_EQ(tekst("tz_5"), s(c.mjesto));
    }
}

TEST_F(Prozor, ANewWindowStartsWith2024AndTheClocksDateAndTime) {
    EXPECT_EQ(tekst("tz18_9"), s("1. siječnja 2024."));
    EXPECT_EQ(tekst("SUME7"), s("31. prosinca 2024."));
    EXPECT_EQ(k.get<DateControl>(s("Spom17")).date(), QDate(2024, 12, 31));
    EXPECT_EQ(tekst("tz_27"), s("2025-02-14T09:05:07"));
    EXPECT_EQ(tekst("Spom27"), s("2025-02-14T09:05:07"));
    EXPECT_EQ(k.get<DateControl>(s("deDanaTZ")).date(), QDate(2025, 2, 14));
    // The number of decimals belongs to the field: eleven and a percent sign here, four for
    // Spom10, none for tz_19a.
    EXPECT_EQ(k.get<AmountControl>(s("sume9a")).text(), s("0,01726000000%"));
    EXPECT_EQ(k.get<AmountControl>(s("Spom10")).text(), s("0,0500"));
    EXPECT_EQ(k.get<AmountControl>(s("tz_19a")).text(), s("12"));
    // A date picked writes its words.
    k.get<DateControl>(s("KD_10a")).setDate(QDate(2023, 3, 1));
    EXPECT_EQ(tekst("KD_10"), s("1. ožujka 2023."));

    // The service's dates come as day.month.year text, and the pages show them in words:
    // 14.02.2025 becomes "14. veljače 2025."
    PodaciServisa servis;
    servis.mjesto = s("Varaždin");
    servis.voditelj = s("Ana Kovač");
    servis.datumIzrade = s("14.02.2025");
    servis.odPodBil = s("01.01.2024");
    servis.doPodBil = s("31.12.2024");
    servis.obrtnickaKomora = s("OK Varaždin");
    ServisUStranicu(k, KD, servis);
    EXPECT_EQ(tekst("kd_27"), s("Varaždin"));
    EXPECT_EQ(tekst("kd_28"), s("14. veljače 2025."));
    EXPECT_EQ(tekst("KD_1"), s("OK Varaždin"));
    ServisUStranicu(k, OKFS, servis);
    // OKFŠ joins place and date into one phrase, where KD has a field for each.
    EXPECT_EQ(tekst("sume23"), s("Varaždin, dana 14. veljače 2025. godine"));
    ServisUStranicu(k, TZ1, servis);
    EXPECT_EQ(tekst("tz_18"), s("Varaždin"));
    EXPECT_EQ(tekst("tz_20"), s("Ana Kovač"));
    // The OIB fields take digits only and say so for another key.
    for (const char* oib : {"KD_5", "Spom4", "hgk_fr_6"}) {
        const auto& e = k.get<EditControl>(QString::fromLatin1(oib));
        EXPECT_TRUE(e.numbersOnly()) << oib;
        EXPECT_EQ(e.refusalMessage(), s("Otipkati samo broj!")) << oib;
    }
}

TEST_F(Prozor, ThePickersResetBeforeAnOpen) {
    auto& ured = k.get<ComboControl>(s("cb_id_pu"));
    // A pick in the office or branch combo is copied to its text field, and the branch also brings
    // its code.
    ured.userSelect(ured.indexOfText(s("Čakovec")));
    EXPECT_EQ(tekst("Spom1"), s("Čakovec"));
    auto& is = k.get<ComboControl>(s("cb_id_is"));
    is.userSelect(is.indexOfText(s("Prelog")));
    EXPECT_EQ(tekst("Spom2"), s("Prelog"));
    EXPECT_EQ(tekst("Spom25"), s("3423"));
    k.get<EditControl>(s("ed_filter")).setText(s("račun"));
    // Sets the combo back to its prompt and clears the filter without writing the prompt into the
    // fields, unlike a client whose office is not listed.
    OdabiriPonisti(k, SR);
    EXPECT_EQ(ured.itemIndex(), 0);
    EXPECT_EQ(tekst("ed_filter"), QString());
    EXPECT_EQ(tekst("Spom2"), s("Prelog")) << "the fields keep their text";
}
