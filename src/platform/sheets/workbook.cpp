/*
 * Reads Excel workbooks into sheets of text cells. Workbook::read() chooses the way by the first
 * bytes of the file: a ZIP package is parsed in this process by citajXlsx(), while an older .xls
 * goes to a separate program under resource limits, whose line-based answer decode() checks and
 * takes in. Both fill ReadSheet through set(), with rows and columns counted from 1 and numbers
 * turned into text by numberText(). Failures are thrown as Error with a message built by poruka().
 */
#include "platform/sheets/workbook.h"

#include <sys/resource.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cmath>
#include <cstring>
#include <memory>
#include <pugixml.hpp>

#include "platform/archive/archive.h"
#include "platform/base/error.h"
#include "platform/sheets/ooxml.h"
#include "platform/sheets/xls_proces.h"

namespace veltrano::sheets {
namespace {

using namespace ooxml;

// Excel's limits of a sheet; the older format has smaller ones.
constexpr int kMaxRows = 1'048'576;
constexpr int kMaxCols = 16'384;
constexpr int kMaxRowsXls = 65'536;
constexpr int kMaxColsXls = 256;

// citajXlsx() tells these messages from others by the opening words "Radna knjiga"; changing them
// here means changing that test as well.
QString poruka(const QString& path, const QString& razlog) {
    return QStringLiteral("Radna knjiga %1 nije pročitana: %2")
        .arg(QDir::toNativeSeparators(path), razlog);
}

// Row in the upper 32 bits, column in the lower: row 12, column 3 gives 12 * 2^32 + 3. The casts
// to quint32 keep a negative column from spilling into the row's bits.
quint64 kljuc(int row, int col) {
    return (quint64(quint32(row)) << 32) | quint32(col);
}

// "2024-12-31" (and a time after it) as "31.12.2024".
QString datumHr(const QString& iso) {
    // Text in another shape, such as a bare time, comes back unchanged; only the length and the
    // separators are checked, not the digits.
    if (iso.size() < 10 || iso[4] != u'-' || iso[7] != u'-') return iso;
    return iso.mid(8, 2) + u'.' + iso.mid(5, 2) + u'.' + iso.left(4) + iso.mid(10);
}

// --- .xlsx: the members of the package read with pugixml ------------------

pugi::xml_document xmlClana(const ArchiveReader& zip, const QString& clan, const QString& path) {
    const QByteArray bajtovi = zip.read(clan);
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(bajtovi.constData(), size_t(bajtovi.size()));
    if (!r)
        throw Error(poruka(path, QStringLiteral("dio \"%1\" nije ispravan XML (%2).")
                                     .arg(clan, QString::fromUtf8(r.description()))));
    return doc;
}

// The text of a shared or inline string: its t elements, runs included.
QString tekstStavke(const pugi::xml_node& si) {
    // Other children, such as phonetic hints, are left out. Two runs "Ab" and "c" give "Abc".
    QString t;
    for (pugi::xml_node c : si.children()) {
        if (jeElement(c, "t"))
            t += QString::fromUtf8(c.child_value());
        else if (jeElement(c, "r"))
            t += QString::fromUtf8(dijete(c, "t").child_value());
    }
    return t;
}

QHash<QString, QString> veze(const ArchiveReader& zip, const QString& clan, const QString& folder,
                             const QString& path, QString* zajednicki) {
    // Maps relationship ids to part paths. A package without this part gives an empty map, and
    // *zajednicki is written only when a shared strings relationship is found, so the caller's
    // default survives otherwise.
    QHash<QString, QString> out;
    if (!zip.contains(clan)) return out;
    const pugi::xml_document doc = xmlClana(zip, clan, path);
    for (pugi::xml_node v : doc.document_element().children()) {
        if (!jeElement(v, "Relationship")) continue;
        const QString cilj = putClana(folder, QString::fromUtf8(v.attribute("Target").value()));
        out.insert(QString::fromUtf8(v.attribute("Id").value()), cilj);
        if (zajednicki &&
            QString::fromUtf8(v.attribute("Type").value()).endsWith(u"/sharedStrings"))
            *zajednicki = cilj;
    }
    return out;
}

// "C12" into its row and column; a reference without a row gives row 0.
bool rastaviAdresu(QStringView a, int& row, int& col) {
    // Needs letters and then digits up to the end of the text, each group with an optional $
    // before it; anything else returns false and leaves row and col untouched.
    qsizetype i = 0;
    if (i < a.size() && a[i] == u'$') ++i;
    qint64 c = 0;
    const qsizetype pocetakSlova = i;
    while (i < a.size() && a[i].isLetter() && a[i].unicode() < 128) {
        // Letters are base 26 digits from A = 1 to Z = 26: AB is 1 * 26 + 2 = 28, and XFD is
        // 16384, the last column allowed. The test inside the loop stops long input before the
        // number can overflow.
        c = c * 26 + (a[i].toUpper().unicode() - u'A' + 1);
        if (c > kMaxCols) return false;
        ++i;
    }
    if (i == pocetakSlova) return false;
    if (i < a.size() && a[i] == u'$') ++i;
    qint64 r = 0;
    const qsizetype pocetakBroja = i;
    while (i < a.size() && a[i].isDigit() && a[i].unicode() < 128) {
        r = r * 10 + (a[i].unicode() - u'0');
        if (r > kMaxRows) return false;
        ++i;
    }
    if (i != a.size() || i == pocetakBroja || r == 0) return false;
    row = int(r);
    col = int(c);
    return true;
}

std::vector<ReadSheet> citajXlsx(const QString& path) {
    std::unique_ptr<ArchiveReader> zipPtr;
    try {
        zipPtr = std::make_unique<ArchiveReader>(path);
    } catch (const Error&) {
        throw Error(poruka(path, QStringLiteral("datoteka je oštećena ili nije Excelova radna "
                                                "knjiga (.xlsx).")));
    }
    const ArchiveReader& zip = *zipPtr;
    try {
        // The usual place, kept when the root relationships are absent or name no workbook.
        QString knjiga = QStringLiteral("xl/workbook.xml");
        for (const QString& cilj : veze(zip, QStringLiteral("_rels/.rels"), {}, path, nullptr))
            if (cilj.endsWith(u"workbook.xml", Qt::CaseInsensitive)) knjiga = cilj;
        if (!zip.contains(knjiga))
            throw Error(poruka(path, QStringLiteral("u njoj nema popisa listova.")));
        const QString folder = knjiga.contains(u'/') ? knjiga.section(u'/', 0, -2) : QString();
        const QString vezeKnjige = putClana(
            folder, QStringLiteral("_rels/") + knjiga.section(u'/', -1) + QStringLiteral(".rels"));
        QString clanZajednickih = putClana(folder, QStringLiteral("sharedStrings.xml"));
        const QHash<QString, QString> listovi =
            veze(zip, vezeKnjige, folder, path, &clanZajednickih);

        // Cells refer to these strings by position, so an si element must add an entry even when
        // its text is empty.
        QStringList zajednicki;
        if (zip.contains(clanZajednickih)) {
            const pugi::xml_document doc = xmlClana(zip, clanZajednickih, path);
            for (pugi::xml_node si : doc.document_element().children())
                if (jeElement(si, "si")) zajednicki << tekstStavke(si);
        }

        std::vector<ReadSheet> out;
        const pugi::xml_document doc = xmlClana(zip, knjiga, path);
        for (pugi::xml_node s : dijete(doc.document_element(), "sheets").children()) {
            if (!jeElement(s, "sheet")) continue;
            ReadSheet list(QString::fromUtf8(s.attribute("name").value()));
            QString id;
            // The relationship id is an attribute named id with a namespace prefix, usually r:id.
            // The prefix may differ, so it is ignored; sheetId has none and does not match.
            for (pugi::xml_attribute a : s.attributes()) {
                const char* ime = a.name();
                const char* dvotocka = std::strchr(ime, ':');
                if (dvotocka && std::strcmp(dvotocka + 1, "id") == 0)
                    id = QString::fromUtf8(a.value());
            }
            const QString clan = listovi.value(id);
            if (clan.isEmpty() || !zip.contains(clan))
                throw Error(
                    poruka(path, QStringLiteral("list \"%1\" nedostaje.").arg(list.name())));
            const pugi::xml_document ws = xmlClana(zip, clan, path);
            int red = 0;
            for (pugi::xml_node r : dijete(ws.document_element(), "sheetData").children()) {
                if (!jeElement(r, "row")) continue;
                const pugi::xml_attribute rAtr = r.attribute("r");
                // A row without a number follows the one before it: after r="5" it is row 6.
                red = rAtr ? rAtr.as_int() : red + 1;
                if (red < 1 || red > kMaxRows)
                    throw Error(
                        poruka(path, QStringLiteral("list \"%1\" ima red izvan granica Excela.")
                                         .arg(list.name())));
                int stupac = 0;
                for (pugi::xml_node c : r.children()) {
                    if (!jeElement(c, "c")) continue;
                    const pugi::xml_attribute ref = c.attribute("r");
                    if (ref) {
                        int rr = 0, cc = 0;
                        // The address decides the column, and its row must agree with the
                        // enclosing row.
                        if (!rastaviAdresu(QString::fromUtf8(ref.value()), rr, cc) || rr != red)
                            throw Error(poruka(
                                path, QStringLiteral("list \"%1\" ima ćeliju "
                                                     "neispravne adrese \"%2\".")
                                          .arg(list.name(), QString::fromUtf8(ref.value()))));
                        stupac = cc;
                    } else {
                        ++stupac;
                    }
                    if (stupac > kMaxCols)
                        throw Error(poruka(
                            path, QStringLiteral("list \"%1\" ima stupac izvan granica Excela.")
                                      .arg(list.name())));
                    const QString tip = QString::fromUtf8(c.attribute("t").value());
                    const QString v = QString::fromUtf8(dijete(c, "v").child_value());
                    QString t;
                    // The type decides how the cell is read: s is an index into the shared
                    // strings, inlineStr holds its text in the cell, str is a formula's text and e
                    // an error such as #N/A. No type, or one not listed here, is tried as a
                    // number.
                    if (tip == u"s") {
                        bool ok = false;
                        const int i = v.toInt(&ok);
                        if (!ok || i < 0 || i >= zajednicki.size())
                            throw Error(
                                poruka(path, QStringLiteral("list \"%1\" upućuje na tekst koji ne "
                                                            "postoji.")
                                                 .arg(list.name())));
                        t = zajednicki[i];
                    } else if (tip == u"inlineStr") {
                        t = tekstStavke(dijete(c, "is"));
                    } else if (tip == u"b") {
                        t = v.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                    } else if (tip == u"str" || tip == u"e") {
                        t = v;
                    } else if (!v.isEmpty()) {
                        bool ok = false;
                        const double d = v.toDouble(&ok);
                        t = ok ? numberText(d) : v;
                    }
                    // Empty cells are not stored, so they do not extend the sheet's last row or
                    // column.
                    if (!t.isEmpty()) list.set(red, stupac, t);
                }
            }
            out.push_back(std::move(list));
        }
        return out;
    } catch (const Error& e) {
        // Messages from poruka() go on as they are; others, such as those from reading the
        // archive, are wrapped so that the file is named.
        if (e.message().startsWith(QStringLiteral("Radna knjiga"))) throw;
        throw Error(poruka(path, QStringLiteral("datoteka je oštećena (%1).").arg(e.message())));
    }
}

}  // namespace

namespace xls {

// One shared object that callers can change: a change applies to later read() calls, since read()
// takes a copy at its start.
Limits& limits() {
    static Limits l;
    return l;
}

namespace {

void ogranici(const Limits& l) {
    // Runs in the child between fork and exec: only async-signal-safe calls.
    const rlimit memorija{rlim_t(l.memoryBytes), rlim_t(l.memoryBytes)};
    ::setrlimit(RLIMIT_AS, &memorija);
    // The soft limit sends SIGXCPU; the hard one, a second later, kills a process that goes on in
    // spite of it.
    const rlimit vrijeme{rlim_t(l.seconds), rlim_t(l.seconds) + 1};
    ::setrlimit(RLIMIT_CPU, &vrijeme);
    // No file contents and no core dump. The answer goes through a pipe, to which the file size
    // limit does not apply.
    const rlimit nista{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &nista);
    ::setrlimit(RLIMIT_CORE, &nista);
}

QString program(const Limits& l) {
    if (!l.program.isEmpty()) return l.program;
    // The executable's own folder, with or without a QCoreApplication.
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return QFileInfo(self).absolutePath() + QStringLiteral("/veltrano-xls");
}

QString neispravanOdgovor() {
    return QStringLiteral("čitač radne knjige nije dao ispravan odgovor.");
}

// The text of a record field: "\\t", "\\r", "\\n" and "\\\\" undone.
bool otpakiraj(QByteArrayView polje, QString& tekst) {
    QByteArray b;
    b.reserve(polje.size());
    for (qsizetype i = 0; i < polje.size(); ++i) {
        char c = polje[i];
        if (c == '\\') {
            // A backslash takes the next byte with it; one at the end of the field, or before an
            // unknown letter, makes the field invalid.
            if (++i == polje.size()) return false;
            switch (polje[i]) {
                case '\\':
                    c = '\\';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 'n':
                    c = '\n';
                    break;
                default:
                    return false;
            }
        }
        b += c;
    }
    tekst = QString::fromUtf8(b);
    return true;
}

bool broj(QByteArrayView polje, int najvise, int& n) {
    bool ok = false;
    n = polje.toByteArray().toInt(&ok);
    return ok && n >= 1 && n <= najvise;
}

}  // namespace

// The answer consists of lines with tab-separated fields: VXLS1 first, then an L record with the
// name of a sheet followed by its cells as type, row, column and value, and K at the end. A G
// record reports a failure instead. The fields I, 12, 3 and 7 put the text "7" into row 12, column
// 3 of the sheet named last.
std::vector<ReadSheet> decode(const QByteArray& answer, const QString& path) {
    const auto greska = [&path](const QString& razlog) { return Error(poruka(path, razlog)); };
    std::vector<ReadSheet> out;
    qsizetype od = 0;
    bool prvi = true;
    while (od < answer.size()) {
        const qsizetype kraj = answer.indexOf('\n', od);
        // A last line without its line end means a cut answer; it leads to the throw after the
        // loop.
        if (kraj < 0) break;
        const QByteArrayView redak(answer.constData() + od, kraj - od);
        od = kraj + 1;
        if (prvi) {
            if (redak != "VXLS1") throw greska(neispravanOdgovor());
            prvi = false;
            continue;
        }
        QList<QByteArrayView> polja;
        // Running to i == redak.size() closes the last field too, and empty fields are kept, so
        // polja has at least one element and polja[0] is valid.
        for (qsizetype i = 0, p = 0; i <= redak.size(); ++i)
            if (i == redak.size() || redak[i] == '\t') {
                polja << redak.sliced(p, i - p);
                p = i + 1;
            }
        const QByteArrayView vrsta = polja[0];
        if (vrsta == "K" && polja.size() == 1) {
            // Nothing may follow K. This is the one way to succeed, so an answer cut off at a line
            // end is refused as well.
            if (od != answer.size()) throw greska(neispravanOdgovor());
            return out;
        }
        if (vrsta == "G" && polja.size() >= 2) {
            const QByteArrayView sto = polja[1];
            if (sto == "lozinka")
                throw greska(QStringLiteral("radna knjiga je zaštićena lozinkom."));
            if (sto == "popis") throw greska(QStringLiteral("popis listova je oštećen."));
            int list = 0;
            if (sto == "list" && polja.size() == 3 && broj(polja[2], 0xFFFF, list))
                throw greska(QStringLiteral("list %1 je oštećen.").arg(list));
            throw greska(
                QStringLiteral("datoteka je oštećena ili nije Excelova radna knjiga (.xls)."));
        }
        if (vrsta == "L" && polja.size() == 2) {
            QString naziv;
            if (!otpakiraj(polja[1], naziv)) throw greska(neispravanOdgovor());
            out.emplace_back(naziv);
            continue;
        }
        int red = 0, stupac = 0;
        // A cell needs four fields and a sheet opened before it by an L record.
        if (polja.size() != 4 || out.empty() || vrsta.size() != 1 ||
            !broj(polja[1], kMaxRowsXls, red) || !broj(polja[2], kMaxColsXls, stupac))
            throw greska(neispravanOdgovor());
        QString t;
        bool ok = true;
        switch (vrsta[0]) {
            case 'I':
                t = QString::number(polja[3].toByteArray().toInt(&ok));
                break;
            case 'D':
                t = numberText(polja[3].toByteArray().toDouble(&ok));
                break;
            case 'T':
                ok = otpakiraj(polja[3], t);
                break;
            case 'A':
                ok = otpakiraj(polja[3], t);
                t = datumHr(t);
                break;
            default:
                ok = false;
        }
        if (!ok) throw greska(neispravanOdgovor());
        if (!t.isEmpty()) out.back().set(red, stupac, t);
    }
    throw greska(neispravanOdgovor());
}

std::vector<ReadSheet> read(const QString& path) {
    const Limits l = limits();
    QProcess p;
    p.setProgram(program(l));
    p.setArguments({path});
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.setChildProcessModifier([l] { ogranici(l); });
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted())
        throw Error(poruka(path, QStringLiteral("čitač radnih knjiga (.xls) ne može se "
                                                "pokrenuti: %1.")
                                     .arg(program(l))));
    QByteArray odgovor;
    // Wall-clock time, beside the CPU limit in ogranici(): a process that merely waits uses up no
    // CPU time.
    QElapsedTimer sat;
    sat.start();
    QString prekid;
    while (p.state() != QProcess::NotRunning) {
        // Waits at most 100 ms, so the size and time tests below run even when the child writes
        // nothing.
        p.waitForReadyRead(100);
        odgovor += p.readAllStandardOutput();
        if (odgovor.size() > l.answerBytes)
            prekid = QStringLiteral("radna knjiga je prevelika za čitanje.");
        else if (sat.elapsed() > qint64(l.seconds) * 1000)
            prekid = QStringLiteral("čitanje radne knjige traje predugo.");
        if (!prekid.isEmpty()) {
            p.kill();
            p.waitForFinished(-1);
            throw Error(poruka(path, prekid));
        }
    }
    // Picks up what arrived between the last read and the end of the process.
    odgovor += p.readAllStandardOutput();
    // A child killed by its limits lands here. A failure that it reports in a G record must come
    // with exit code 0, or decode() does not get to see it.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw Error(poruka(path, QStringLiteral("datoteka je oštećena ili preteška za čitanje "
                                                "(.xls).")));
    return decode(odgovor, path);
}

}  // namespace xls

// A second text for the same cell replaces the first; lastRow_ and lastCol_ only grow.
void ReadSheet::set(int row, int col, const QString& text) {
    cells_.insert(kljuc(row, col), text);
    lastRow_ = std::max(lastRow_, row);
    lastCol_ = std::max(lastCol_, col);
}

void ReadSheet::forEachCell(
    const std::function<void(int row, int col, const QString& text)>& f) const {
    // Splits the key as kljuc() built it. The cells come in the container's own order; nothing is
    // sorted here.
    for (auto i = cells_.cbegin(); i != cells_.cend(); ++i)
        f(int(i.key() >> 32), int(i.key() & 0xFFFFFFFFu), i.value());
}

QString ReadSheet::cell(int row, int col) const {
    // Rows and columns count from 1; a cell that was not stored also gives an empty text.
    if (row < 1 || col < 1) return {};
    return cells_.value(kljuc(row, col));
}

QString ReadSheet::cell(const QString& address) const {
    int r = 0, c = 0;
    return parseAddress(address, r, c) ? cell(r, c) : QString();
}

Workbook Workbook::read(const QString& path) {
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        throw Error(poruka(path, QStringLiteral("datoteka ne postoji ili se ne može otvoriti.")));
    // The content decides and not the file extension; a file shorter than a signature does not
    // match it.
    const QByteArray potpis = f.read(8);
    f.close();
    Workbook wb;
    if (potpis == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        wb.sheets_ = xls::read(path);
    else if (potpis.startsWith("PK\x03\x04"))
        wb.sheets_ = citajXlsx(path);
    else
        throw Error(poruka(path, QStringLiteral("nije Excelova radna knjiga (.xls ni .xlsx).")));
    return wb;
}

QStringList Workbook::sheetNames() const {
    QStringList out;
    for (const ReadSheet& s : sheets_) out << s.name();
    return out;
}

// The first match wins, regardless of case, and nullptr means that there is no such sheet. The
// pointer goes into sheets_ and must not be used after the workbook is gone.
const ReadSheet* Workbook::sheet(const QString& name) const {
    for (const ReadSheet& s : sheets_)
        if (s.name().compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

bool parseAddress(const QString& address, int& row, int& col) {
    return rastaviAdresu(QStringView(address).trimmed(), row, col);
}

QString numberText(double value) {
    if (!std::isfinite(value)) return {};
    // Below 1e15 a whole number fits qint64 and is written without an exponent: 1e6 gives
    // "1000000".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 gives "0,3" with the decimal
    // comma; 1e20 gives "1E+20".
    QString t = QString::number(value, 'g', 15);
    t.replace(u'.', u',');
    return t.replace(u'e', u'E');
}

}  // namespace veltrano::sheets
