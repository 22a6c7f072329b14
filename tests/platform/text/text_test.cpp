#include "platform/text/text.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/base/error.h"
#include "platform/text/cp1250.h"

using namespace veltrano;

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString decoded = text::fromCp1250(all);
    ASSERT_EQ(decoded.size(), 256);
    QByteArray back;
    EXPECT_TRUE(text::toCp1250(decoded, back));
    EXPECT_EQ(back, all);
}

TEST(Cp1250, CroatianLettersHaveTheirBytes) {
    const struct {
        const char* letter;
        unsigned char byte;
    } cases[] = {
        {"Č", 0xC8}, {"č", 0xE8}, {"Ć", 0xC6}, {"ć", 0xE6}, {"Đ", 0xD0}, {"đ", 0xF0}, {"Š", 0x8A},
        {"š", 0x9A}, {"Ž", 0x8E}, {"ž", 0x9E}, {"€", 0x80}, {"„", 0x84}, {"“", 0x93}, {"–", 0x96},
    };
    for (const auto& c : cases) {
        const QString s = QString::fromUtf8(c.letter);
        QByteArray out;
        ASSERT_TRUE(text::toCp1250(s, out)) << c.letter;
        ASSERT_EQ(out.size(), 1);
        EXPECT_EQ(static_cast<unsigned char>(out[0]), c.byte) << c.letter;
        EXPECT_EQ(text::fromCp1250(out), s) << c.letter;
    }
}

// The decoder that file readers use: the same characters as the table, and
// whether a control byte (below 0x20) was among the bytes.
TEST(Cp1250, DecoderGivesTheTableCharactersAndFindsControlBytes) {
    const struct {
        QByteArray bytes;
        QString text;
        bool control;
    } cases[] = {
        {"", QStringLiteral(""), false},
        {"Obrt", QStringLiteral("Obrt"), false},
        {"\xe8\xe6\x9e\x9a\xf0 \xc8\xc6\x8e\x8a\xd0 \x80", QStringLiteral("čćžšđ ČĆŽŠĐ €"), false},
        {"Obrt \xd0ur\xf0"
         "evi\xe6, \xc8"
         "akovec",
         QStringLiteral("Obrt Đurđević, Čakovec"), false},
        // The bytes the code page leaves undefined are the C1 controls of their number.
        {"\x81\x83\x88\x90\x98", QStringLiteral("\u0081\u0083\u0088\u0090\u0098"), false},
        {"abcdefgh", QStringLiteral("abcdefgh"), false},
        {"abcdefgh \x7f~", QStringLiteral("abcdefgh \x7f~"), false},
        {"red 1\t\bred 2", QStringLiteral("red 1\t\bred 2"), true},
        {"12345678\r", QStringLiteral("12345678\r"), true},
        {"\r2345678x", QStringLiteral("\r2345678x"), true},
        {"abcdefg\x1f", QStringLiteral("abcdefg\x1f"), true},
        {QByteArray("a\0b", 3), QString::fromUtf16(u"a\0b", 3), true},
    };
    for (const auto& c : cases) {
        std::u16string out(size_t(c.bytes.size()), u'?');
        EXPECT_EQ(text::decodeCp1250(c.bytes.constData(), c.bytes.size(), out.data()), c.control)
            << c.bytes.toStdString();
        EXPECT_EQ(QStringView(out), c.text) << c.bytes.toStdString();
    }
    // Every byte at every place of a run, inside and after whole words of eight.
    const auto& table = text::cp1250Table();
    for (int b = 0; b < 256; ++b) {
        for (int at = 0; at < 19; ++at) {
            QByteArray bytes(19, 'a');
            bytes[at] = char(b);
            char16_t out[19];
            ASSERT_EQ(text::decodeCp1250(bytes.constData(), bytes.size(), out), b < 0x20)
                << b << " at " << at;
            for (int i = 0; i < 19; ++i)
                ASSERT_EQ(out[i], i == at ? table[size_t(b)] : u'a') << b << " at " << at;
        }
    }
}

TEST(Cp1250, UnmappableCharacterIsReportedNotDropped) {
    QByteArray out;
    QString bad;
    EXPECT_FALSE(text::toCp1250(QStringLiteral("Porez 5 ¥ i ж"), out, &bad));
    EXPECT_EQ(bad, QStringLiteral("¥"));
    EXPECT_EQ(out.size(), QStringLiteral("Porez 5 ¥ i ж").size());
    EXPECT_FALSE(text::isCp1250(QStringLiteral("ж")));
    EXPECT_TRUE(text::isCp1250(QStringLiteral("Žabljak, Đakovo")));
    try {
        text::toCp1250OrThrow(QStringLiteral("a ж"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ж")));
    }
}

TEST(Lines, SplitAndJoin) {
    EXPECT_EQ(text::splitLines(QStringLiteral("a\r\nb\r\n")), (QStringList{"a", "b"}));
    EXPECT_EQ(text::splitLines(QStringLiteral("a\nb")), (QStringList{"a", "b"}));
    EXPECT_EQ(text::splitLines(QStringLiteral("a\r\n\r\nb")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(text::splitLines(QString()), QStringList());
    EXPECT_EQ(text::joinCrLf({"a", "", "b"}), QStringLiteral("a\r\n\r\nb\r\n"));
}

// A file read in pieces gives the lines that reading it whole gives, line
// ends split between two pieces included: a CR LF, a lone CR and a long line
// across the piece boundary, and lines written in pieces come back as written.
TEST(Lines, InPiecesAsWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.txt"));
    constexpr qsizetype kPiece = qsizetype(1) << 18;
    for (const qsizetype at : {kPiece - 1, kPiece, kPiece + 1})
        for (const QByteArray& end :
             {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n"), QByteArray("\r\r\n\n\xC8")}) {
            QByteArray bytes(at, 'a');
            for (qsizetype i = 100; i < at; i += 1000) bytes[i] = i % 3000 == 100 ? '\r' : '\n';
            bytes += end + QByteArray(3 * kPiece, 'b') + "\r\nzadnji\r";
            text::writeFileSafely(path, bytes);
            std::vector<QString> procitano;
            text::forEachCp1250Line(path,
                                    [&](QStringView l) { procitano.push_back(l.toString()); });
            const QStringList cijelo = text::readCp1250Lines(path);
            EXPECT_EQ(QStringList(procitano.begin(), procitano.end()), cijelo) << at << end.size();
        }
    QStringList retci;
    for (int i = 0; i < 40000; ++i) retci << QStringLiteral("Čakovec %1 ").arg(i).repeated(i % 7);
    text::writeFileSafelyInPieces(path, [&](const text::ByteSink& sink) {
        text::Cp1250LineWriter w(sink);
        for (const QString& r : retci) w.line(r);
        w.flush();
    });
    EXPECT_EQ(text::readFile(path), text::linesToCp1250OrThrow(retci));
    EXPECT_EQ(text::readCp1250Lines(path), retci);
    EXPECT_THROW(
        text::forEachCp1250Line(dir.filePath(QStringLiteral("nema.txt")), [](QStringView) {}),
        Error);
}

TEST(SafeWrite, WritesCp1250WithCrLfAndReadsItBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.txt"));
    text::writeCp1250Lines(path, {QStringLiteral("Čakovec"), QStringLiteral("žir")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xC8"
                                      "akovec\r\n\x9Eir\r\n"));
    EXPECT_EQ(text::readCp1250Lines(path), (QStringList{"Čakovec", "žir"}));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.txt"});
}

TEST(SafeWrite, FailureKeepsTheOldFileAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.txt"));
    text::writeCp1250Lines(path, {QStringLiteral("staro")});
    // A character without a byte stops the write before the file is touched.
    EXPECT_THROW(text::writeCp1250Lines(path, {QStringLiteral("ж")}), Error);
    EXPECT_EQ(text::readCp1250Lines(path), QStringList{"staro"});
    EXPECT_THROW(text::writeFileSafely(dir.filePath(QStringLiteral("nema/x.txt")), "a"), Error);
    EXPECT_THROW(text::readFile(dir.filePath(QStringLiteral("nema.txt"))), Error);
}

// A file made in pieces is their bytes in order; a maker that fails halfway,
// after some pieces reached the temporary file, leaves the old file whole
// and nothing of the new one.
TEST(SafeWrite, AFileWrittenInPiecesIsWholeOrNotWrittenAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.txt"));
    const QByteArray big(3 << 20, 'b');
    text::writeFileSafelyInPieces(path, [&](const text::ByteSink& sink) {
        sink("prvi ", 5);
        sink(big.constData(), big.size());
        sink("", 0);
        sink(" kraj", 5);
    });
    EXPECT_EQ(text::readFile(path), "prvi " + big + " kraj");

    text::writeFileSafely(path, "staro");
    EXPECT_THROW(text::writeFileSafelyInPieces(path,
                                               [&](const text::ByteSink& sink) {
                                                   sink(big.constData(), big.size());
                                                   throw Error(QStringLiteral("prekid"));
                                               }),
                 Error);
    EXPECT_EQ(text::readFile(path), "staro");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.txt"});
}

// A write killed between creating its temporary file and renaming it leaves
// the file behind; the next write into the folder removes it once it is
// clearly stale, and nothing else: not a fresh one of a write that may still
// be running, not another program's file of a similar name.
TEST(SafeWrite, StaleTemporaryFilesOfKilledWritesGoAtTheNextWrite) {
    QTemporaryDir dir;
    const auto make = [&](const QString& name, qint64 ageSeconds) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write("pola datoteke");
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                  QFileDevice::FileModificationTime));
    };
    const qint64 old = text::kStaleTemporarySeconds + 60;
    make(QStringLiteral(".PDV.pde.veltrano-a1B2c3"), old);
    make(QStringLiteral(".Baza.csv.veltrano-ZZZZZZ"), old);
    make(QStringLiteral(".Baza.csv.veltrano-Q9q9Q9"), 5);    // a write in progress
    make(QStringLiteral("PDV.pde.veltrano-a1B2c3"), old);    // not hidden
    make(QStringLiteral(".PDV.pde.veltrano-a1B2c"), old);    // five characters
    make(QStringLiteral(".PDV.pde.veltrano-a1B2c3d"), old);  // seven
    make(QStringLiteral(".PDV.pde.veltrano-a1B2_3"), old);   // not a letter or digit
    make(QStringLiteral("Baza.csv.backup"), old);            // the user's copy
    make(QStringLiteral("PDV.pde.Ab12Cd"), old);             // another writer's name
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".Arhiva.veltrano-abcdef")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Baza.csv.backup")),
                            dir.filePath(QStringLiteral(".L.veltrano-abcdef"))));

    text::writeFileSafely(dir.filePath(QStringLiteral("Novi.txt")), "novo");
    QStringList left =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, (QStringList{".Arhiva.veltrano-abcdef", ".Baza.csv.veltrano-Q9q9Q9",
                                 ".L.veltrano-abcdef", ".PDV.pde.veltrano-a1B2_3",
                                 ".PDV.pde.veltrano-a1B2c", ".PDV.pde.veltrano-a1B2c3d",
                                 "Baza.csv.backup", "Novi.txt", "PDV.pde.Ab12Cd",
                                 "PDV.pde.veltrano-a1B2c3"}));
}

// At the program's start every leftover older than the start goes, however
// young, except one a live write holds: another instance's write keeps its
// temporary file locked until its rename.
TEST(SafeWrite, LeftoversOlderThanAStartGoUnlessALiveWriteHoldsThem) {
    QTemporaryDir dir;
    const QDateTime start = QDateTime::currentDateTime();
    const auto make = [&](const QString& name, qint64 ageSeconds) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write("pola datoteke");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(start.addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    };
    make(QStringLiteral(".PDV.pde.veltrano-a1B2c3"), 5);
    make(QStringLiteral(".Baza.csv.veltrano-ZZZZZZ"), 5);
    make(QStringLiteral(".Baza.csv.veltrano-Q9q9Q9"), -5);  // changed after the start
    make(QStringLiteral("PDV.pde.Ab12Cd"), 5);              // another writer's name
    QFile held(dir.filePath(QStringLiteral(".Baza.csv.veltrano-ZZZZZZ")));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(text::isLockedByAnother(held.fileName()));

    text::removeStaleTemporaryFiles(dir.path(), start);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{".Baza.csv.veltrano-Q9q9Q9", ".Baza.csv.veltrano-ZZZZZZ",
                                 "PDV.pde.Ab12Cd"}));
    // Once the holder is gone (a killed write), so is its file.
    held.close();
    text::removeStaleTemporaryFiles(dir.path(), start);
    EXPECT_FALSE(QFileInfo::exists(held.fileName()));
}

// Only this program's temporary names count: a hidden name, the mark and six
// letters or digits at its end, nothing after them.
TEST(SafeWrite, TemporaryNamesAreTheProgramsOwnOnly) {
    const struct {
        const char* ime;
        bool privremena;
    } slucajevi[] = {
        {".PDV.pde.veltrano-a1B2c3", true},    {".x.veltrano-ZZZZZZ", true},
        {"..veltrano-a1B2c3", false},           // nothing before the mark
        {"PDV.pde.veltrano-a1B2c3", false},     // not hidden
        {".PDV.pde.veltrano-a1B2c", false},     // five characters
        {".PDV.pde.veltrano-a1B2c3d", false},   // seven
        {".PDV.pde.veltrano-a1B_c3", false},    // not a letter or digit
        {".PDV.pde.VELTRANO-a1B2c3", false},    // another mark
        {".PDV.pde.veltrano-a1B2c3\n", false},  // a line break after the name
        {".PD\nV.pde.veltrano-a1B2c3", false},  // a line break in it
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(text::isTemporaryFileName(QString::fromUtf8(s.ime)), s.privremena) << s.ime;
}

// The rewritten file keeps its permissions, and a file that may not be
// written is not replaced.
TEST(SafeWrite, TheFileKeepsItsPermissionsAndAReadOnlyFileStays) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.txt"));
    text::writeFileSafely(path, "staro");
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, perms));
    text::writeFileSafely(path, "novo");
    EXPECT_EQ(QFile::permissions(path), perms | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(text::readFile(path), QByteArray("novo"));

    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
        EXPECT_THROW(text::writeFileSafely(path, "trece"), Error);
        EXPECT_EQ(text::readFile(path), QByteArray("novo"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.txt"});
}
