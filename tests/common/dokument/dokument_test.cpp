#include "common/dokument/dokument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"
#include "test_obrazac.h"

using namespace veltrano;
using namespace veltrano::dokument;
using test::TestObrazac;

namespace {

// A control's value as one text, for comparing forms.
QString shown(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Edit:
            return static_cast<const EditControl&>(c).text();
        case ControlKind::Amount:
            return static_cast<const AmountControl&>(c).text();
        case ControlKind::Date:
            return static_cast<const DateControl&>(c).text();
        case ControlKind::CheckBox:
            return static_cast<const CheckBoxControl&>(c).checked() ? "DA" : "NE";
        case ControlKind::RadioGroup:
            return QString::number(static_cast<const RadioGroupControl&>(c).itemIndex());
        case ControlKind::Memo:
            return static_cast<const MemoControl&>(c).lines().join(u'|');
        case ControlKind::Combo:
            return static_cast<const ComboControl&>(c).text();
        case ControlKind::Grid: {
            const Grid& g = static_cast<const GridControl&>(c).grid();
            QStringList rows;
            for (int r = 0; r < g.rowCount(); ++r) rows << g.rowCells(r).join(u'|');
            return rows.join(u'\n');
        }
        case ControlKind::PageControl:
        case ControlKind::Label:
        case ControlKind::Button:
        case ControlKind::SpinEdit:
        case ControlKind::CheckList:
        case ControlKind::Panel:
        case ControlKind::Tree:
            break;
    }
    return {};
}

// name=value for each control of the first page and the second page's field.
QStringList state(const TestObrazac& f) {
    QStringList out;
    for (const auto& c : f.reg.controls()) out << c->name() + u'=' + shown(*c);
    return out;
}

QByteArray fileBytes(const QString& path) {
    return text::readFile(path);
}

struct Dir {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString write(const char* name, const QByteArray& bytes) const {
        text::writeFileSafely(path(name), bytes);
        return path(name);
    }
};

}  // namespace

TEST(Dokument, EveryLineStyleRoundTripsAFilledForm) {
    const struct {
        LineStyle style;
        MemoJoin join;
    } cases[] = {
        {LineStyle::RedakKosa, MemoJoin::Zagrade},
        {LineStyle::RedakKosa, MemoJoin::ZarezniTekst},
        {LineStyle::RedakZarez, MemoJoin::TockaZarez},
        {LineStyle::RedakZarez, MemoJoin::Zagrade},
        {LineStyle::GridBrRd, MemoJoin::Zagrade},
        {LineStyle::RedakDolar, MemoJoin::Zagrade},
    };
    Dir d;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style) * 10 + static_cast<int>(c.join));
        TestObrazac a;
        a.fill();
        const DocumentLayout layout = TestObrazac::layout(c.style, c.join);
        const QString path = d.path("obrazac.txt");
        layout.save(a.reg, path);

        const QByteArray bytes = fileBytes(path);
        EXPECT_TRUE(
            bytes.contains("\x8Aime \xC8"
                           "a\xE8i\xE6"))
            << "CP1250";
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));

        TestObrazac b;
        b.stavke.setCell(0, 1, QStringLiteral("ostatak"));  // the grid is emptied first
        layout.open(b.reg, path);
        QStringList expected = state(a);
        QStringList got = state(b);
        // Only GridBrRd documents hold combos, only RedakDolar the grid's tag.
        if (c.style != LineStyle::GridBrRd) expected[10] = got[10] = QString();
        EXPECT_EQ(got, expected);
        EXPECT_EQ(b.stavke.tag(), c.style == LineStyle::RedakDolar ? 7 : 0);
        EXPECT_EQ(b.porez.text(), QStringLiteral("-308,64"));
        EXPECT_EQ(b.ukupno.text(), QStringLiteral("-1.543,20"));
    }
}

TEST(Dokument, TheFilledFormIsWrittenLineByLine) {
    TestObrazac f;
    f.fill();
    const QStringList kosa = TestObrazac::layout(LineStyle::RedakKosa).write(f.reg);
    EXPECT_EQ(kosa, QStringList({
                        "to_1/Šime Čačić-Đurđević d.o.o.",
                        "to_2/Ulica 5/1, Žminj",
                        "to_3/",
                        "to_4/-1.234,56",
                        "to_5/-308,64",
                        "to_6/-1.543,20",
                        "to_7/31.12.2024",
                        "to_8/DA",
                        "to_9/2",
                        "to_10/Prvi red: ćevapi/šljivovica<><>Treći red, s \"navodnicima\"<>",
                        "sg_stavke/0/1/01.02.2024",
                        "sg_stavke/1/1/1.234,56",
                        "sg_stavke/2/1/Šišmiš / ždral | 5 $ kuna",
                        "sg_stavke/1/2/-0,50",
                        "sg_stavke/2/2/Đak",
                    }));
    const QStringList dolar = TestObrazac::layout(LineStyle::RedakDolar).write(f.reg);
    EXPECT_EQ(dolar.mid(3, 1), QStringList({"to_4$X$X$-1234.56"}));
    EXPECT_EQ(dolar.mid(10, 3), QStringList({"sg_stavke$brojredova$3", "sg_stavke_tag$7$0$0",
                                             "sg_stavke$0$1$01.02.2024"}));
    const QStringList brrd = TestObrazac::layout(LineStyle::GridBrRd).write(f.reg);
    EXPECT_EQ(brrd.mid(10, 3), QStringList({"to_11,2024", "<br_rd>3", "<sg>|0|1|01.02.2024"}));
    const QStringList zarez =
        TestObrazac::layout(LineStyle::RedakZarez, MemoJoin::TockaZarez).write(f.reg);
    EXPECT_EQ(zarez.mid(9, 4),
              QStringList({"to_10,Prvi red: ćevapi/šljivovica; ; Treći red, s \"navodnicima\"",
                           "sg_stavke_broj_redova/3",
                           "sg_stavke_red_1/01.02.2024/1.234,56/Šišmiš / ždral | 5 $ kuna",
                           "sg_stavke_red_2/x/-0,50/Đak"}));
    const QStringList vat =
        TestObrazac::layout(LineStyle::RedakKosa, MemoJoin::ZarezniTekst).write(f.reg);
    EXPECT_EQ(vat[9], "to_10/Prvi red: ćevapi/šljivovica\",,\"Treći red, s \"\"navodnicima\"\"");
}

// A document as the Windows program writes it, byte by byte: CP1250, CR LF,
// "/" inside the street as the user typed it.
TEST(Dokument, AWindowsDocumentReadsAndIsWrittenBackByteForByte) {
    const QByteArray windows =
        "to_1/Obrt \x8Ailo \xC8"
        "a\xE8i\xE6\r\n"
        "to_2/Ulica 5/1\r\n"
        "to_3/\r\n"
        "to_4/1.234,56\r\n"
        "to_5/308,64\r\n"
        "to_6/1.543,20\r\n"
        "to_7/15.06.2024\r\n"
        "to_8/DA\r\n"
        "to_9/1\r\n"
        "to_10/Prvi red<>Drugi red \x9Eu\x9E"
        "a<>\r\n"
        "sg_stavke/0/1/01.02.2024\r\n"
        "sg_stavke/1/1/1.234,56\r\n"
        "sg_stavke/2/1/\x8Ai\x9Ami\x9A\r\n"
        "sg_stavke/1/2/-0,50\r\n"
        "sg_stavke/2/2/\xD0"
        "ak \xF0"
        "ak\r\n";
    Dir d;
    const QString path = d.write("windows.pdi", windows);
    TestObrazac f;
    const DocumentLayout layout = TestObrazac::layout(LineStyle::RedakKosa);
    layout.open(f.reg, path);
    EXPECT_EQ(f.naziv.text(), QStringLiteral("Obrt Šilo Čačić"));
    EXPECT_EQ(f.adresa.text(), QStringLiteral("Ulica 5/1"));
    EXPECT_EQ(f.oib.text(), QString());
    EXPECT_EQ(f.osnovica.value(), 1234.56L);
    EXPECT_EQ(f.ukupno.text(), QStringLiteral("1.543,20"));
    EXPECT_EQ(f.datum.date(), QDate(2024, 6, 15));
    EXPECT_TRUE(f.ispravak.checked());
    EXPECT_EQ(f.nacin.itemIndex(), 1);
    EXPECT_EQ(f.napomena.lines(), QStringList({"Prvi red", "Drugi red žuža"}));
    EXPECT_EQ(f.stavke.grid().rowCount(), 3);
    EXPECT_EQ(f.stavke.cell(2, 1), QStringLiteral("Šišmiš"));
    EXPECT_EQ(f.stavke.cell(0, 2), QString());
    EXPECT_EQ(f.stavke.cell(2, 2), QStringLiteral("Đak đak"));

    layout.save(f.reg, d.path("natrag.pdi"));
    EXPECT_EQ(fileBytes(d.path("natrag.pdi")), windows);
}

// Smaller documents of the other styles as the Windows program writes them.
TEST(Dokument, WindowsDocumentsOfEveryStyleRead) {
    const struct {
        LineStyle style;
        MemoJoin join;
        QByteArray bytes;
        std::vector<std::pair<const char*, const char*>> expected;  // name, shown value
    } cases[] = {
        {LineStyle::RedakZarez,
         MemoJoin::TockaZarez,
         "to_1,Obrt \x8Ailo, vl. Ana\r\n"
         "to_4,1.000,00\r\n"
         "to_8,da\r\n"
         "to_10,Prvi; Drugi\r\n"
         "sg_stavke_broj_redova/3\r\n"
         "sg_stavke_red_1/01.02.2024/1.234,56/\x8Ai\x9Ami\x9A\r\n"
         "sg_stavke_red_2/x/-0,50/x\r\n",
         {{"to_1", "Obrt Šilo, vl. Ana"},
          {"to_4", "1.000,00"},
          {"to_8", "NE"},
          {"to_10", "Prvi|Drugi"},
          {"sg_stavke", "Datum|Iznos|Opis\n01.02.2024|1.234,56|Šišmiš\n|-0,50|"}}},
        {LineStyle::GridBrRd,
         MemoJoin::Zagrade,
         "to_1,\x8Ailo\r\n"
         "to_4,1.234,56\r\n"
         "to_11,2024\r\n"
         "<br_rd>4\r\n"
         "<sg>|0|1|01.02.2024\r\n"
         "<sg>||2|3|\xD0"
         "ak\r\n",
         {{"to_1", "Šilo"},
          {"to_4", "1.234,56"},
          {"to_11", "2024"},
          {"sg_stavke", "Datum|Iznos|Opis\n01.02.2024||\n||\n||Đak"}}},
        {LineStyle::GridBrRd, MemoJoin::Zagrade, "to_11,2019\r\n", {{"to_11", "Godine..."}}},
        {LineStyle::RedakDolar,
         MemoJoin::Zagrade,
         "to_1$X$X$\x8Ailo $ d.o.o.\r\n"
         "to_4$X$X$-1234.56\r\n"
         "sg_stavke$brojredova$3\r\n"
         "sg_stavke_tag$7$0$0\r\n"
         "sg_stavke$2$1$\x8Ai\x9Ami\x9A\r\n"
         "sg_stavke$1$2$-0,50\r\n",
         {{"to_1", "Šilo $ d.o.o."},
          {"to_4", "-1.234,56"},
          {"sg_stavke", "Datum|Iznos|Opis\n||Šišmiš\n|-0,50|"}}},
        {LineStyle::RedakKosa,
         MemoJoin::ZarezniTekst,
         "to_10/Prvi red\",\"Drugi red\r\n"
         "to_4/0,00\r\n"
         "to_7/  .  .    \r\n",
         {{"to_10", "Prvi red|Drugi red"}, {"to_4", "0,00"}, {"to_7", ""}}},
        {LineStyle::RedakKosa,
         MemoJoin::ZarezniTekst,
         "to_10/Jedan red\r\n",
         {{"to_10", "Jedan red"}}},
        // One line or two give the same value: one line, as the Windows program reads it.
        {LineStyle::RedakKosa,
         MemoJoin::ZarezniTekst,
         "to_10/1.234,56\r\n",
         {{"to_10", "1.234,56"}}},
        {LineStyle::RedakKosa,
         MemoJoin::ZarezniTekst,
         "to_10/\"Prvi red\",drugi\r\n",
         {{"to_10", "Prvi red|drugi"}}},
        // Rows 2, 3 and 7 fill rows 2, 3 and 4: a cell goes to a new last row
        // unless its row is the last one.
        {LineStyle::RedakKosa,
         MemoJoin::Zagrade,
         "sg_stavke/2/2/a\r\nsg_stavke/2/3/b\r\nsg_stavke/0/3/c\r\nsg_stavke/2/7/d\r\n",
         {{"sg_stavke", "Datum|Iznos|Opis\n||\n||a\nc||b\n||d"}}},
        // A skipped row number: the cells of file row 3 stay together in row 2.
        {LineStyle::RedakKosa,
         MemoJoin::Zagrade,
         "sg_stavke/2/1/a\r\nsg_stavke/0/3/b\r\nsg_stavke/2/3/c\r\n",
         {{"sg_stavke", "Datum|Iznos|Opis\n||a\nb||c"}}},
    };
    Dir d;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.left(20).toStdString());
        TestObrazac f;
        f.osnovica.setValue(5);
        f.datum.setDate(QDate(2020, 1, 1));
        f.ispravak.setChecked(true);
        f.godina.setItemIndex(2);
        TestObrazac::layout(c.style, c.join).open(f.reg, d.write("w.txt", c.bytes));
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(shown(*f.reg.find(QString::fromLatin1(name))), QString::fromUtf8(value))
                << name;
    }
}

TEST(Dokument, OnlyTheLinesOfThePagesFamiliesAreRead) {
    TestObrazac f;
    f.drugaStranica.setText(QStringLiteral("ostaje"));
    const QStringList lines = {
        "tp_1/druga stranica",  // another page's family
        "TO_1/Veliko slovo",    // names compare without case
        "to_99/nema polja",     // a name the form lacks
        "neki redak bez kose crte",
        "sg_drugi/0/1/x",  // a grid the page does not name
        "",
    };
    TestObrazac::layout(LineStyle::RedakKosa).read(f.reg, lines, QStringLiteral("d.pdi"));
    EXPECT_EQ(f.drugaStranica.text(), QStringLiteral("ostaje"));
    EXPECT_EQ(f.naziv.text(), QStringLiteral("Veliko slovo"));
}

TEST(Dokument, ADamagedDocumentKeepsTheFormsValues) {
    const struct {
        LineStyle style;
        QStringList lines;
        int badLine;
        const char* why;
    } cases[] = {
        {LineStyle::RedakKosa, {"to_1/Novo", "to_4/12a"}, 2, "iznos"},
        {LineStyle::RedakKosa, {"to_1/Novo", "sg_stavke/0/1/x", "to_7/31.02.2024"}, 3, "datum"},
        {LineStyle::RedakKosa, {"to_9/prvi"}, 1, "odabira"},
        {LineStyle::RedakKosa, {"to_1/Novo", "to_1"}, 2, "vrijednosti"},
        {LineStyle::RedakKosa, {"sg_stavke/3/1/x"}, 1, "stupca"},
        {LineStyle::RedakKosa, {"sg_stavke/0/-1/x"}, 1, "reda"},
        {LineStyle::RedakKosa, {"sg_stavke/0/1"}, 1, "nepotpun"},
        {LineStyle::GridBrRd, {"to_1,Novo", "<br_rd>3", "<sg>|0|3|x"}, 3, "nema reda"},
        {LineStyle::GridBrRd, {"<br_rd>999999999"}, 1, "broj redova"},
        {LineStyle::RedakDolar, {"to_4$X$X$1.2.3"}, 1, "iznos"},
        // An amount no form holds, which could not be shown.
        {LineStyle::RedakKosa, {"to_1/Novo", "to_4/1.000.000.000.000.000,00"}, 2, "prevelik"},
        // Amounts in exponent form are no amounts the program writes.
        {LineStyle::RedakDolar, {"to_5$X$X$-1e40"}, 1, "nije ispravan iznos"},
        {LineStyle::RedakKosa, {"to_4/0,5e0015"}, 1, "nije ispravan iznos"},
        {LineStyle::RedakDolar, {"to_4$X$X$12E2"}, 1, "nije ispravan iznos"},
        {LineStyle::RedakDolar, {"sg_stavke$brojredova$tri"}, 1, "broj redova"},
        {LineStyle::RedakZarez, {"sg_stavke_broj_redova/3", "sg_stavke_red_1/a/b"}, 2, "nepotpun"},
        // The page's fields are read before its grid: theirs is the error named.
        {LineStyle::RedakKosa, {"sg_stavke/3/1/x", "to_4/12a", "to_7/31.02.2024"}, 2, "iznos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(" ; ").toStdString());
        TestObrazac f;
        f.fill();
        const QStringList before = state(f);
        try {
            TestObrazac::layout(c.style).read(f.reg, c.lines, QStringLiteral("/tmp/stari.pdi"));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            const QString m = e.message();
            EXPECT_TRUE(m.contains(QStringLiteral("\"/tmp/stari.pdi\""))) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("u %1. retku").arg(c.badLine)))
                << m.toStdString();
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.why))) << m.toStdString();
            // Checking alone, as a save does with what it wrote, says the same.
            try {
                TestObrazac::layout(c.style).check(f.reg, c.lines,
                                                   QStringLiteral("/tmp/stari.pdi"));
                ADD_FAILURE() << "no error on checking";
            } catch (const Error& p) {
                EXPECT_EQ(p.message(), m);
            }
        }
        EXPECT_EQ(state(f), before);
    }
}

TEST(Dokument, AFileThatCannotBeWrittenInCp1250IsNotWritten) {
    Dir d;
    TestObrazac f;
    f.fill();
    const QString path = d.path("obrazac.pdi");
    TestObrazac::layout(LineStyle::RedakKosa).save(f.reg, path);
    const QByteArray before = fileBytes(path);
    f.naziv.setText(QStringLiteral("Tvrtka \u4E2D"));
    EXPECT_THROW(TestObrazac::layout(LineStyle::RedakKosa).save(f.reg, path), Error);
    EXPECT_EQ(fileBytes(path), before);
}

// One limit holds for typing, computing and reading: an amount beyond it is
// refused when typed, a computed one stops the save with the field's name,
// and the last good document stays as it was.
TEST(Dokument, AnAmountBeyondTheLimitIsNeitherTypedNorSaved) {
    Dir d;
    TestObrazac f;
    f.fill();
    const QString path = d.path("obrazac.pdi");
    const auto layout = TestObrazac::layout(LineStyle::RedakKosa);
    layout.save(f.reg, path);
    const QByteArray before = fileBytes(path);
    const QString shown = f.osnovica.text();
    for (const char* typed :
         {"1.000.000.000.000.000,00", "1000000000000000.00", "-1e15", "999999999999999999999"}) {
        SCOPED_TRACE(typed);
        EXPECT_THROW(f.osnovica.setText(QString::fromLatin1(typed)), Error);
        EXPECT_FALSE(f.osnovica.setTypedText(QString::fromLatin1(typed)));
        EXPECT_EQ(f.osnovica.text(), shown);
    }
    // The largest amount is typed, saved and opened again, with either separator.
    f.nacin.setItemIndex(2);
    f.porez.setText(QStringLiteral("0"));
    for (const char* typed : {"999.999.999.999.999,99", "-999999999999999.99"}) {
        f.osnovica.setText(QString::fromLatin1(typed));
        layout.save(f.reg, path);
        TestObrazac again;
        layout.open(again.reg, path);
        EXPECT_EQ(again.osnovica.text(), f.osnovica.text());
    }
    const QByteArray good = fileBytes(path);
    // A total computed beyond the limit: nothing is saved.
    f.nacin.setItemIndex(0);
    f.osnovica.setText(QStringLiteral("900.000.000.000.000,00"));
    ASSERT_GE(f.ukupno.value(), 1e15L);
    try {
        layout.save(f.reg, path);
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("to_6"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("nije spremljen")));
    }
    EXPECT_EQ(fileBytes(path), good);
    EXPECT_NE(good, before);
    EXPECT_EQ(QDir(d.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("obrazac.pdi")});
}

TEST(Dokument, RedakZarezHelpersSplitAtTheFirstComma) {
    EXPECT_EQ(tekst_Spremljenih_naz_komp(QStringLiteral("ob_1,Ulica 5, Split")),
              QStringLiteral("ob_1"));
    EXPECT_EQ(tekst_Spremljenih_podataka(QStringLiteral("ob_1,Ulica 5, Split")),
              QStringLiteral("Ulica 5, Split"));
    EXPECT_EQ(tekst_Spremljenih_naz_komp(QStringLiteral("bez zareza")), QString());
    EXPECT_EQ(tekst_Spremljenih_podataka(QStringLiteral("bez zareza")),
              QStringLiteral("bez zareza"));
}

// Every byte a file can hold, the control characters above all, opens or is
// refused with the damaged-line message: no reader waits on a character it
// does not step past (a NUL after a quote in a VAT note once made the memo's
// comma text grow without end).
TEST(Dokument, ControlCharactersOpenOrAreRefusedInEveryLineStyle) {
    const struct {
        LineStyle style;
        MemoJoin join;
        const char* sep;
    } styles[] = {
        {LineStyle::RedakKosa, MemoJoin::ZarezniTekst, "/"},
        {LineStyle::RedakKosa, MemoJoin::Zagrade, "/"},
        {LineStyle::RedakZarez, MemoJoin::TockaZarez, ","},
        {LineStyle::GridBrRd, MemoJoin::Zagrade, ","},
        {LineStyle::RedakDolar, MemoJoin::ZarezniTekst, "$X$X$"},
    };
    // Where the character stands: a value of every kind, the head of a line,
    // the pieces of grid lines.
    const char* const lines[] = {
        "to_10%1\"@",
        "to_10%1\"@\"",
        "to_10%1@\",\"",
        "to_10%1\"a\"@,\"b",
        "to_10%1a<>@",
        "to_1%1@",
        "to_4%11@,00",
        "to_7%1@",
        "to_9%1@",
        "to_11%1@",
        "@to_1%1x",
        "to_@1%1x",
        "sg_stavke/0/@/x",
        "sg_stavke/@/1/x",
        "<sg>|0|1|@",
        "<br_rd>@",
        "sg_stavke$brojredova$@",
        "sg_stavke$0$1$@",
        "sg_stavke_tag$@$0$0",
        "sg_stavke_red_1/@/x/x",
    };
    QList<char16_t> bytes;
    for (char16_t c = 0; c < 32; ++c) bytes << c;
    for (char16_t c : {u'\x7F', u'\x81', u'\x98', u'\xA0'}) bytes << c;
    for (const auto& s : styles) {
        for (char16_t c : bytes) {
            for (const char* pattern : lines) {
                QString line = QString::fromLatin1(pattern).arg(QString::fromLatin1(s.sep));
                line.replace(u'@', QChar(c));
                SCOPED_TRACE(QStringLiteral("%1 with U+%2 in \"%3\"")
                                 .arg(QString::fromLatin1(s.sep))
                                 .arg(int(c), 4, 16, QChar(u'0'))
                                 .arg(QString(line).replace(QChar(c), u'@'))
                                 .toStdString());
                TestObrazac f;
                try {
                    TestObrazac::layout(s.style, s.join)
                        .read(f.reg, {line, line}, QStringLiteral("k.din"));
                } catch (const Error& e) {
                    EXPECT_TRUE(e.message().contains(QStringLiteral("je oštećen u")))
                        << e.message().toStdString();
                }
            }
        }
    }
}
