#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/base/error.h"
#include "platform/text/text.h"

using namespace veltrano;

namespace {
const char* const kSample =
    "Zaboravljeni=prije odjeljka\r\n"
    "[Drustvo]\r\n"
    "; komentar=ostaje\r\n"
    "Naziv=Prvi\r\n"
    "  adresa  =  Ilica 1  \r\n"
    "NAZIV=Drugi\r\n"
    "Mjesto=\r\n"
    "Navodnici=\"  s razmacima  \"\r\n"
    "\r\n"
    "[ obrasci ]\r\n"
    "Godina=2023\r\n";
}  // namespace

TEST(IniFile, ReadsAsWindowsDoes) {
    const IniFile ini = IniFile::fromText(QString::fromLatin1(kSample));
    const struct {
        const char* section;
        const char* key;
        const char* value;  // nullptr: missing
    } cases[] = {
        {"Drustvo", "Naziv", "Prvi"},      // the first of two equal keys
        {"DRUSTVO", "naziv", "Prvi"},      // names without regard to case
        {"drustvo", "Adresa", "Ilica 1"},  // blanks around name and value
        {"Drustvo", "Mjesto", ""},         // stored empty
        {"Drustvo", "Navodnici", "  s razmacima  "},
        {"Obrasci", "GODINA", "2023"},         // blanks inside the brackets
        {"Drustvo", "Godina", nullptr},        // the key is in another section
        {"Drustvo", "Zaboravljeni", nullptr},  // before any section
        {"Drustvo", "; komentar", nullptr},
        {"Ispis", "Naziv", nullptr},
    };
    for (const auto& c : cases) {
        const QString v = ini.value(QString::fromLatin1(c.section), QString::fromLatin1(c.key));
        if (!c.value) {
            EXPECT_TRUE(v.isNull()) << c.section << " " << c.key;
            EXPECT_EQ(ini.readString(c.section, c.key, "zadano"), "zadano");
        } else {
            EXPECT_FALSE(v.isNull()) << c.section << " " << c.key;
            EXPECT_EQ(v, QString::fromLatin1(c.value)) << c.section << " " << c.key;
        }
    }
    // An empty value reads as missing.
    EXPECT_EQ(ini.readString("Drustvo", "Mjesto", "Upiši mjesto"), QStringLiteral("Upiši mjesto"));
    EXPECT_EQ(ini.sections(), (QStringList{"Drustvo", "obrasci"}));
    EXPECT_EQ(ini.keys("drustvo"),
              (QStringList{"Naziv", "adresa", "NAZIV", "Mjesto", "Navodnici"}));
}

TEST(IniFile, WritingKeepsEveryOtherLineInItsPlace) {
    IniFile ini = IniFile::fromText(QString::fromLatin1(kSample));
    ini.writeString("DRUSTVO", "naziv", "Novi");    // first match, spelling kept
    ini.writeString("Drustvo", "Email", "a@b.hr");  // new key before the blank line
    ini.writeString("Obrasci", "DokIme", "2");
    ini.writeString("Ispis", "PDF pisač", "PDF24");  // new section at the end
    EXPECT_EQ(ini.text(), QString::fromUtf8("Zaboravljeni=prije odjeljka\r\n"
                                            "[Drustvo]\r\n"
                                            "; komentar=ostaje\r\n"
                                            "Naziv=Novi\r\n"
                                            "  adresa  =  Ilica 1  \r\n"
                                            "NAZIV=Drugi\r\n"
                                            "Mjesto=\r\n"
                                            "Navodnici=\"  s razmacima  \"\r\n"
                                            "Email=a@b.hr\r\n"
                                            "\r\n"
                                            "[ obrasci ]\r\n"
                                            "Godina=2023\r\n"
                                            "DokIme=2\r\n"
                                            "[Ispis]\r\n"
                                            "PDF pisač=PDF24\r\n"));
}

TEST(IniFile, SavesCp1250WithCrLfAndReadsItBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Veltrano.ini");
    IniFile ini(path);  // missing file: empty
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.writeString("Drustvo", "Naziv", QString::fromUtf8("Računovodstvo Žužić d.o.o."));
    ini.writeString("Ispis", QString::fromUtf8("PDF pisač"), "");
    ini.save();
    const QByteArray expected = QByteArray(
        "[Drustvo]\r\nNaziv=Ra\xe8unovodstvo \x8eu\x9ei\xe6 d.o.o.\r\n"
        "[Ispis]\r\nPDF pisa\xe8=\r\n");
    EXPECT_EQ(text::readFile(path), expected);

    const IniFile back(path);
    EXPECT_EQ(back.value("drustvo", "naziv"), QString::fromUtf8("Računovodstvo Žužić d.o.o."));
    EXPECT_EQ(back.value("ISPIS", QString::fromUtf8("pdf PISAČ")), QStringLiteral(""));
}

TEST(IniFile, RefusesWhatCannotBeStoredAndChangesNothing) {
    IniFile ini = IniFile::fromText("[Drustvo]\r\nNaziv=Stari\r\n");
    const QString before = ini.text();
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Drustvo", "Naziv", "dva\nretka"},
        {"Drustvo", "Naziv", "znak \xd0\xb6"},  // Cyrillic zhe
        {"Drustvo", "a=b", "x"},
        {"Dru]stvo", "Naziv", "x"},
        {"", "Naziv", "x"},
        {"Drustvo", " ", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(ini.writeString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                     QString::fromUtf8(c.value)),
                     Error)
            << c.section << " " << c.key;
        EXPECT_EQ(ini.text(), before);
    }
}

TEST(IniFile, SaveIntoAMissingFolderIsAnErrorNotACrash) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath("nema/Veltrano.ini"));
    ini.writeString("Drustvo", "Naziv", "Novi");
    try {
        ini.save();
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("Veltrano.ini"));
    }
}

TEST(IniFile, ReadsLoneLineFeedsAndAFileWithoutFinalLineEnd) {
    const IniFile ini = IniFile::fromText("[A]\nk1=1\rk2=2\r\n[B]\nk=3");
    EXPECT_EQ(ini.value("a", "k2"), "2");
    EXPECT_EQ(ini.value("b", "K"), "3");
    EXPECT_EQ(ini.text(), QStringLiteral("[A]\r\nk1=1\r\nk2=2\r\n[B]\r\nk=3\r\n"));
}
