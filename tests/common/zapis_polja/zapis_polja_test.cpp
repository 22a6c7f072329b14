#include "common/zapis_polja/zapis_polja.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/base/error.h"

using namespace veltrano;
namespace zp = veltrano::zapis_polja;

namespace {

// A record as the Windows program leaves it: every byte first set to a
// leftover pattern, then the fields written over it, so that the bytes
// behind each text and the filler are not zero.
QByteArray zapisWindows(const QByteArray& vrsta, const QByteArray& naziv, qint32 izgled,
                        const QByteArray& celija, const QByteArray& vrijednost, qint32 red,
                        qint32 stupac, qint32 brojRedova) {
    QByteArray b(zp::kVelicina, '\0');
    for (int i = 0; i < b.size(); ++i) b[i] = static_cast<char>(0x41 + i % 23);
    auto tekst = [&](int pomak, const QByteArray& t) {
        b[pomak] = static_cast<char>(t.size());
        for (int i = 0; i < t.size(); ++i) b[pomak + 1 + i] = t[i];
    };
    auto broj = [&](int pomak, qint32 v) { qToLittleEndian(v, b.data() + pomak); };
    tekst(zp::kPomakVrste, vrsta);
    tekst(zp::kPomakNaziva, naziv);
    broj(zp::kPomakIzgleda, izgled);
    tekst(zp::kPomakCelije, celija);
    tekst(zp::kPomakVrijednosti, vrijednost);
    broj(zp::kPomakReda, red);
    broj(zp::kPomakStupca, stupac);
    broj(zp::kPomakBrojaRedova, brojRedova);
    return b;
}

}  // namespace

TEST(ZapisPolja, FieldsStandAtTheirOffsetsInWindows1250) {
    TZapisPolja z;
    z.Vrsta = QStringLiteral("TEDIT");
    z.Naziv = QStringLiteral("ob_6");
    z.Izgled = 17;
    z.Vrijednost = QStringLiteral("Čačak d.o.o.");
    const QByteArray b = zp::zapisi(z);
    ASSERT_EQ(b.size(), 432);
    EXPECT_EQ(b[0], 5);
    EXPECT_EQ(b.mid(1, 5), QByteArray("TEDIT"));
    EXPECT_EQ(b[21], 4);
    EXPECT_EQ(b.mid(22, 4), QByteArray("ob_6"));
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 64), 17);
    EXPECT_EQ(b[68], 0) << "a control record has an empty cell text";
    EXPECT_EQ(b[219], 12);
    EXPECT_EQ(static_cast<unsigned char>(b[220]), 0xC8u) << "Č in Windows-1250";
    EXPECT_EQ(static_cast<unsigned char>(b[222]), 0xE8u) << "č in Windows-1250";

    TZapisPolja c;
    c.Vrsta.clear();
    c.Naziv = QStringLiteral("sg_obrazac");
    c.Celija = QStringLiteral("1234,56");
    c.Red = 4;
    c.Stupac = 2;
    c.BrojRedova = 77;
    const QByteArray s = zp::zapisi(c);
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[68], 7);
    EXPECT_EQ(s.mid(69, 7), QByteArray("1234,56"));
    EXPECT_EQ(qFromLittleEndian<qint32>(s.constData() + 420), 4);
    EXPECT_EQ(qFromLittleEndian<qint32>(s.constData() + 424), 2);
    EXPECT_EQ(qFromLittleEndian<qint32>(s.constData() + 428), 77);
    EXPECT_EQ(zp::procitaj(s.constData()), c);
}

TEST(ZapisPolja, LongTextsAreCutToTheirFields) {
    struct Slucaj {
        const char* polje;
        QString TZapisPolja::*clan;
        int najvise;
    };
    const Slucaj slucajevi[] = {
        {"Vrsta", &TZapisPolja::Vrsta, 20},
        {"Naziv", &TZapisPolja::Naziv, 40},
        {"Celija", &TZapisPolja::Celija, 150},
        {"Vrijednost", &TZapisPolja::Vrijednost, 200},
    };
    for (const Slucaj& s : slucajevi) {
        TZapisPolja z;
        const QString dug = QString(s.najvise, u'ž') + QStringLiteral("X");
        z.*s.clan = dug;
        const TZapisPolja natrag = zp::procitaj(zp::zapisi(z).constData());
        EXPECT_EQ(natrag.*s.clan, dug.left(s.najvise)) << s.polje;
        z.*s.clan = dug.left(s.najvise);
        EXPECT_EQ(zp::procitaj(zp::zapisi(z).constData()), z) << s.polje << " at its limit";
    }
}

TEST(ZapisPolja, AWindowsRecordReadsWhateverStandsBehindItsTexts) {
    const QByteArray b =
        zapisWindows("", "sg_obrazac_2", zp::kIzgledKnjigaUra, "12,50", "", 3, 4, 13);
    ASSERT_NE(b[62], 0);
    ASSERT_NE(b[1], 0) << "the fixture's bytes behind an empty text are not zero";
    const TZapisPolja z = zp::procitaj(b.constData());
    EXPECT_EQ(z.Vrsta, QString());
    EXPECT_EQ(z.Naziv, QStringLiteral("sg_obrazac_2"));
    EXPECT_EQ(z.Izgled, 23);
    EXPECT_EQ(z.Celija, QStringLiteral("12,50"));
    EXPECT_EQ(z.Vrijednost, QString());
    EXPECT_EQ(z.Red, 3);
    EXPECT_EQ(z.Stupac, 4);
    EXPECT_EQ(z.BrojRedova, 13);

    // A length byte beyond its field reads the whole field and no further.
    QByteArray los = b;
    los[zp::kPomakNaziva] = static_cast<char>(200);
    EXPECT_EQ(zp::procitaj(los.constData()).Naziv.size(), 40);
}

TEST(ZapisPolja, AFileThatIsNoWholeNumberOfRecordsReadsNothingAndNamesTheFile) {
    const QByteArray dva = zapisWindows("TEDIT", "ob_6", 17, "", "A", 0, 0, 0) +
                           zapisWindows("", "g", 17, "1", "", 1, 2, 3);
    EXPECT_EQ(zp::procitajSve(dva, QStringLiteral("a.pdo")).size(), 2u);
    EXPECT_TRUE(zp::procitajSve(QByteArray(), QStringLiteral("a.pdo")).empty());
    for (qsizetype duljina : {qsizetype(1), qsizetype(431), qsizetype(433), dva.size() - 1}) {
        try {
            zp::procitajSve(dva.left(duljina).leftJustified(duljina, 'x'),
                            QStringLiteral("povrat.pdo"));
            ADD_FAILURE() << "length " << duljina << " was read";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("povrat.pdo")))
                << e.message().toStdString();
        }
    }
}

TEST(ZapisPolja, SavedFileReadsBackAndReadersPickByNameRowAndColumn) {
    QTemporaryDir dir;
    const QString put = dir.filePath(QStringLiteral("povrat.pdo"));
    std::vector<TZapisPolja> zapisi;
    TZapisPolja k;
    k.Vrsta = zp::kSpinEdit;
    k.Naziv = QStringLiteral("ob_20");
    k.Vrijednost = QStringLiteral("7");
    zapisi.push_back(k);
    for (const char* grid : {"sg_obrazac_2", "sg_obrazac"}) {
        TZapisPolja c;
        c.Naziv = QString::fromLatin1(grid);
        c.Celija = c.Naziv + QStringLiteral(" 4/2");
        c.Red = 4;
        c.Stupac = 2;
        zapisi.push_back(c);
    }
    zp::spremi(put, zapisi);
    EXPECT_EQ(QFileInfo(put).size(), 3 * 432);
    const std::vector<TZapisPolja> procitani = zp::ucitaj(put);
    EXPECT_EQ(procitani, zapisi);
    EXPECT_EQ(zp::nadji(procitani, QStringLiteral("sg_obrazac"), 4, 2)->Celija,
              QStringLiteral("sg_obrazac 4/2"))
        << "grid names are compared whole";
    EXPECT_FALSE(zp::nadji(procitani, QStringLiteral("sg_obrazac"), 2, 4));
    EXPECT_FALSE(zp::nadji(procitani, QStringLiteral("sg_obraza"), 4, 2));
    EXPECT_EQ(zp::nadjiKontrolu(procitani, QStringLiteral("OB_20"))->Vrijednost,
              QStringLiteral("7"));

    // A write into a folder that is not there fails and leaves nothing behind.
    EXPECT_THROW(zp::spremi(dir.filePath(QStringLiteral("nema/x.pdo")), zapisi), Error);
    EXPECT_THROW(zp::ucitaj(dir.filePath(QStringLiteral("nema.pdo"))), Error);
}
