/*
 * Fills cells of an existing .xlsx package and writes the result out as a new one. Loading unpacks
 * each file member into memory and follows the package relationships from the workbook part to the
 * sheets. An edit finds or creates the cell's XML node in a tree that Data::doc parses on first
 * use and keeps, so later edits of that part build on earlier ones. Nothing reaches a file until
 * save, which serialises the parsed parts and copies the others as they were read.
 */
#include "platform/sheets/xlsx_template.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <vector>

#include "platform/archive/archive.h"
#include "platform/base/error.h"
#include "platform/sheets/ooxml.h"
#include "platform/sheets/workbook.h"

namespace veltrano::sheets {
namespace {

using namespace ooxml;

// Keeping the declaration node lets save write back the one the part came with. Whitespace-only
// text is kept so that a string of blanks survives the round trip; the whitespace between elements
// then becomes nodes too, so loops over children must expect nodes that are not elements.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;

// Only builds the message; the caller throws it. The two-argument arg() substitutes in one pass,
// so a "%2" inside a path is not mistaken for a placeholder.
QString nijePredlozak(const QString& name, const QString& razlog) {
    return QStringLiteral("Predložak %1 nije ispravna radna knjiga (.xlsx): %2")
        .arg(QDir::toNativeSeparators(name), razlog);
}

struct Member {
    QString name;
    QByteArray data;
};

// Uses zip_discard, not zip_close, because the archive is only read and nothing is to be written
// back. It also covers the throws in the middle of the member loop.
struct ZipHandle {
    zip_t* z = nullptr;
    ~ZipHandle() {
        if (z) zip_discard(z);
    }
};

std::vector<Member> procitajZip(const QByteArray& bytes, const QString& name) {
    zip_error_t err;
    zip_error_init(&err);
    // The 0 means libzip neither copies nor frees the buffer, so `bytes` must outlive the archive;
    // it does, as the handle closes before procitajZip returns.
    zip_source_t* src =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &err);
    if (!src) throw Error(nijePredlozak(name, QStringLiteral("nema dovoljno memorije.")));
    ZipHandle zip;
    zip.z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!zip.z) {
        // libzip takes over the source only when opening succeeds; after a failure it still
        // belongs to this function.
        zip_source_free(src);
        zip_error_fini(&err);
        throw Error(nijePredlozak(name, QStringLiteral("datoteka nije ZIP paket.")));
    }
    std::vector<Member> out;
    const zip_int64_t n = zip_get_num_entries(zip.z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The size is required, not optional, because the buffer below is allocated from it.
        if (zip_stat_index(zip.z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !st.name)
            throw Error(nijePredlozak(name, QStringLiteral("paket je oštećen.")));
        const QString clan = QString::fromUtf8(st.name);
        // Folder entries carry no data and are dropped, so save does not write them either.
        if (clan.endsWith(u'/')) continue;
        // Checked before the allocation, so an entry that states a huge size is refused without
        // reserving memory for it.
        if (st.size > zip_uint64_t(kArchiveMemberLimit))
            throw Error(nijePredlozak(name, QStringLiteral("dio \"%1\" je prevelik.").arg(clan)));
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t* f = zip_fopen_index(zip.z, zip_uint64_t(i), 0);
        // A read shorter than the stated size counts as damage. The buffer starts uninitialised,
        // so a partly filled one must not get into the result.
        const bool ok = f && zip_fread(f, data.data(), st.size) == zip_int64_t(st.size);
        if (f) zip_fclose(f);
        if (!ok)
            throw Error(nijePredlozak(name, QStringLiteral("dio \"%1\" je oštećen.").arg(clan)));
        out.push_back({clan, std::move(data)});
    }
    return out;
}

// A new element named with the prefix its parent uses.
std::string imeKaoRoditelj(const pugi::xml_node& roditelj, const char* ime) {
    // The copied prefix includes its colon: under "x:sheetData", "row" becomes "x:row". Without it
    // the new element would fall outside the parent's namespace in files that use prefixes.
    const char* puno = roditelj.name();
    const char* dvotocka = std::strchr(puno, ':');
    return dvotocka ? std::string(puno, size_t(dvotocka - puno + 1)) + ime : std::string(ime);
}

// Column letters are base 26 without a zero digit, hence the col - 1 in both steps. For 28: 27 %
// 26 = 1 gives "B", 27 / 26 = 1 remains, then 0 gives "A", so "AB". Zero or less gives an empty
// string.
QString slovaStupca(int col) {
    QString s;
    while (col > 0) {
        const int r = (col - 1) % 26;
        s.prepend(QChar(u'A' + r));
        col = (col - 1) / 26;
    }
    return s;
}

// XML 1.0 takes no control characters but Tab and the line ends.
QString bezKontrolnih(const QString& t) {
    QString out;
    out.reserve(t.size());
    for (QChar c : t)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') out += c;
    return out;
}

}  // namespace

// The package in memory. `members` keeps the bytes as read and is not updated by edits; a tree in
// `docs`, where there is one, takes precedence over them on save.
struct XlsxTemplate::Data {
    QString name;
    std::vector<Member> members;
    QString workbookMember;
    QString workbookRels;
    // Sheet names in workbook order and their members.
    std::vector<std::pair<QString, QString>> sheets;
    // The parts changed so far, parsed; written back on save.
    mutable std::map<QString, std::unique_ptr<pugi::xml_document>> docs;

    // Ignores letter case, as part names in an Office package do; the first match wins. Null when
    // there is none.
    const Member* member(const QString& clan) const {
        for (const Member& m : members)
            if (m.name.compare(clan, Qt::CaseInsensitive) == 0) return &m;
        return nullptr;
    }

    // Returns the live tree of a part, parsing it on the first call. Even a call that only reads
    // puts the part into `docs`, so save will serialise it anew. Throws when the part is absent or
    // is not well-formed XML.
    pugi::xml_document& doc(const QString& clan) const {
        const Member* m = member(clan);
        if (!m) throw Error(nijePredlozak(name, QStringLiteral("nema dijela \"%1\".").arg(clan)));
        // Keyed by the member's own spelling, not the caller's, so that two spellings share one
        // tree and save finds it by the member's name.
        auto it = docs.find(m->name);
        if (it != docs.end()) return *it->second;
        auto d = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result r =
            d->load_buffer(m->data.constData(), size_t(m->data.size()), kParse);
        if (!r)
            throw Error(nijePredlozak(name, QStringLiteral("dio \"%1\" nije ispravan XML (%2).")
                                                .arg(clan, QString::fromUtf8(r.description()))));
        return *docs.emplace(m->name, std::move(d)).first->second;
    }

    // The position counts from 0 in workbook order; setActiveSheet writes the same number as
    // activeTab. -1 when there is no such sheet.
    int indexOf(const QString& sheet) const {
        for (size_t i = 0; i < sheets.size(); ++i)
            if (sheets[i].first.compare(sheet, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }

    // Finds the cell's node or creates it in its place, since Excel expects rows and cells in
    // ascending order. An existing cell comes back with its attributes, style included; a new one
    // has only its address. The search relies on the file being in that order already.
    pugi::xml_node cell(const QString& sheet, int row, int col) {
        const int i = indexOf(sheet);
        if (i < 0)
            throw Error(QStringLiteral("Radna knjiga %1 nema list \"%2\".")
                            .arg(QDir::toNativeSeparators(name), sheet));
        if (row < 1 || col < 1 || row > 1'048'576 || col > 16'384)
            throw Error(QStringLiteral("Ćelija (%1, %2) je izvan lista \"%3\".")
                            .arg(row)
                            .arg(col)
                            .arg(sheet));
        pugi::xml_node ws = doc(sheets[size_t(i)].second).document_element();
        pugi::xml_node data = dijete(ws, "sheetData");
        if (!data)
            throw Error(
                nijePredlozak(name, QStringLiteral("list \"%1\" nema podataka.").arg(sheet)));
        pugi::xml_node red;
        int implicitni = 0;
        for (pugi::xml_node r : data.children()) {
            if (!jeElement(r, "row")) continue;
            // The row number is optional in the format; a row without one follows the row before
            // it. After row 4, an unnumbered row is 5.
            const int broj = r.attribute("r") ? r.attribute("r").as_int() : implicitni + 1;
            implicitni = broj;
            if (broj == row) {
                red = r;
                break;
            }
            if (broj > row) {
                // The first row beyond the wanted one marks the place: with rows 1 and 5 in the
                // file, a new row 3 goes before 5.
                red = data.insert_child_before(imeKaoRoditelj(data, "row").c_str(), r);
                break;
            }
        }
        if (!red) red = data.append_child(imeKaoRoditelj(data, "row").c_str());
        // Covers both a row just created and an existing one that was numbered only by its
        // position.
        if (!red.attribute("r")) red.append_attribute("r") = row;

        const QByteArray adresa = (slovaStupca(col) + QString::number(row)).toLatin1();
        int stupac = 0;
        for (pugi::xml_node c : red.children()) {
            if (!jeElement(c, "c")) continue;
            // An unnumbered cell likewise takes the column after the previous one; parseAddress
            // overwrites this default when an address is present.
            int rr = 0, cc = stupac + 1;
            if (c.attribute("r") &&
                !parseAddress(QString::fromUtf8(c.attribute("r").value()), rr, cc))
                throw Error(nijePredlozak(
                    name, QStringLiteral("list \"%1\" ima ćeliju neispravne adrese.").arg(sheet)));
            stupac = cc;
            if (cc == col) return c;
            if (cc > col) {
                // "spans" is an optional hint about the columns a row covers, and the new cell may
                // lie outside it, so it is dropped rather than recomputed.
                red.remove_attribute("spans");
                pugi::xml_node n = red.insert_child_before(imeKaoRoditelj(red, "c").c_str(), c);
                n.append_attribute("r") = adresa.constData();
                return n;
            }
        }
        red.remove_attribute("spans");
        pugi::xml_node n = red.append_child(imeKaoRoditelj(red, "c").c_str());
        n.append_attribute("r") = adresa.constData();
        return n;
    }
};

// Data is complete only from here on, so the special members that may have to destroy it are
// defined here.
XlsxTemplate::XlsxTemplate(std::unique_ptr<Data> d) : d_(std::move(d)) {}
XlsxTemplate::XlsxTemplate(XlsxTemplate&&) noexcept = default;
XlsxTemplate& XlsxTemplate::operator=(XlsxTemplate&&) noexcept = default;
XlsxTemplate::~XlsxTemplate() = default;

// `name` serves only the error messages; the package comes wholly from `data`.
XlsxTemplate XlsxTemplate::fromData(const QByteArray& data, const QString& name) {
    auto d = std::make_unique<Data>();
    d->name = name;
    d->members = procitajZip(data, name);
    // The usual location, used unless the package's root relationships point to another
    // workbook.xml.
    d->workbookMember = QStringLiteral("xl/workbook.xml");
    if (d->member(QStringLiteral("_rels/.rels"))) {
        for (pugi::xml_node v :
             d->doc(QStringLiteral("_rels/.rels")).document_element().children()) {
            const QString cilj = putClana({}, QString::fromUtf8(v.attribute("Target").value()));
            if (cilj.endsWith(u"workbook.xml", Qt::CaseInsensitive)) d->workbookMember = cilj;
        }
    }
    if (!d->member(d->workbookMember))
        throw Error(nijePredlozak(name, QStringLiteral("u njoj nema popisa listova.")));
    // For "xl/workbook.xml" the folder is "xl" and the relationship file is named
    // "_rels/workbook.xml.rels". Targets in that file are relative to the same folder.
    const QString folder = d->workbookMember.section(u'/', 0, -2);
    d->workbookRels =
        putClana(folder, QStringLiteral("_rels/") + d->workbookMember.section(u'/', -1) +
                             QStringLiteral(".rels"));
    std::map<QString, QString> veze;
    if (d->member(d->workbookRels))
        for (pugi::xml_node v : d->doc(d->workbookRels).document_element().children())
            veze[QString::fromUtf8(v.attribute("Id").value())] =
                putClana(folder, QString::fromUtf8(v.attribute("Target").value()));
    const pugi::xml_node listovi = dijete(d->doc(d->workbookMember).document_element(), "sheets");
    for (pugi::xml_node s : listovi.children()) {
        if (!jeElement(s, "sheet")) continue;
        QString id;
        for (pugi::xml_attribute a : s.attributes()) {
            const char* ime = a.name();
            const char* dvotocka = std::strchr(ime, ':');
            // The prefix of the relationship id is the file's own choice, so only the part after
            // the colon is compared. The plain "sheetId" attribute has no colon and cannot match.
            if (dvotocka && std::strcmp(dvotocka + 1, "id") == 0) id = QString::fromUtf8(a.value());
        }
        const QString ime = QString::fromUtf8(s.attribute("name").value());
        // An unknown id yields an empty name here, which the next check turns into an error, so
        // each listed sheet has a member behind it.
        const QString clan = veze[id];
        if (clan.isEmpty() || !d->member(clan))
            throw Error(nijePredlozak(name, QStringLiteral("list \"%1\" nedostaje.").arg(ime)));
        d->sheets.emplace_back(ime, clan);
    }
    return XlsxTemplate(std::move(d));
}

XlsxTemplate XlsxTemplate::open(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Predložak %1 ne postoji ili se ne može otvoriti.")
                        .arg(QDir::toNativeSeparators(path)));
    return fromData(f.readAll(), path);
}

QStringList XlsxTemplate::sheetNames() const {
    QStringList out;
    for (const auto& s : d_->sheets) out << s.first;
    return out;
}

bool XlsxTemplate::hasSheet(const QString& sheet) const {
    return d_->indexOf(sheet) >= 0;
}

void XlsxTemplate::setText(const QString& sheet, const QString& address, const QString& text) {
    int r = 0, c = 0;
    if (!parseAddress(address, r, c))
        throw Error(QStringLiteral("\"%1\" nije adresa ćelije.").arg(address));
    setText(sheet, r, c, text);
}

// Stores the text inside the cell itself, which leaves the workbook's shared string table
// untouched. Removing the children also removes any formula and its cached value; the style
// attribute stays.
void XlsxTemplate::setText(const QString& sheet, int row, int col, const QString& text) {
    pugi::xml_node c = d_->cell(sheet, row, col);
    while (c.first_child()) c.remove_child(c.first_child());
    c.remove_attribute("t");
    c.append_attribute("t") = "inlineStr";
    pugi::xml_node t = c.append_child(imeKaoRoditelj(c, "is").c_str())
                           .append_child(imeKaoRoditelj(c, "t").c_str());
    const QString cist = bezKontrolnih(text);
    // Without this attribute Excel may drop blanks at either end of the text.
    if (cist != cist.trimmed()) t.append_attribute("xml:space") = "preserve";
    t.text().set(cist.toUtf8().constData());
}

void XlsxTemplate::setNumber(const QString& sheet, const QString& address, double value) {
    int r = 0, c = 0;
    if (!parseAddress(address, r, c))
        throw Error(QStringLiteral("\"%1\" nije adresa ćelije.").arg(address));
    setNumber(sheet, r, c, value);
}

void XlsxTemplate::setNumber(const QString& sheet, int row, int col, double value) {
    // Tested before the cell is looked up, so a refused number leaves no empty cell behind.
    if (!std::isfinite(value))
        throw Error(QStringLiteral("Broj u ćeliji (%1, %2) lista \"%3\" nije konačan.")
                        .arg(row)
                        .arg(col)
                        .arg(sheet));
    pugi::xml_node c = d_->cell(sheet, row, col);
    while (c.first_child()) c.remove_child(c.first_child());
    // A cell without a type is numeric. A leftover "s" would make Excel take the figure for an
    // index into the shared strings.
    c.remove_attribute("t");
    // QString::number writes a decimal point whatever the locale, as the format demands, and the
    // shortest form that reads back as the same double: 0.1 stays "0.1".
    c.append_child(imeKaoRoditelj(c, "v").c_str())
        .text()
        .set(QString::number(value, 'g', QLocale::FloatingPointShortest).toUtf8().constData());
}

void XlsxTemplate::setActiveSheet(const QString& sheet) {
    const int i = d_->indexOf(sheet);
    if (i < 0)
        throw Error(QStringLiteral("Radna knjiga %1 nema list \"%2\".")
                        .arg(QDir::toNativeSeparators(d_->name), sheet));
    pugi::xml_node wb = d_->doc(d_->workbookMember).document_element();
    if (pugi::xml_node pogledi = dijete(wb, "bookViews")) {
        for (pugi::xml_node v : pogledi.children()) {
            if (!jeElement(v, "workbookView")) continue;
            if (!v.attribute("activeTab")) v.append_attribute("activeTab");
            v.attribute("activeTab") = i;
            // firstSheet is the leftmost tab shown; when it lies beyond the chosen sheet it is
            // moved back so that the tab is in view. A missing attribute reads as 0 and is left
            // alone.
            if (v.attribute("firstSheet").as_int() > i) v.attribute("firstSheet") = i;
        }
    }
    // The mark is cleared on the other sheets as well, because Excel treats several selected tabs
    // as a group and applies the user's typing to all of them. This parses every sheet part.
    for (size_t k = 0; k < d_->sheets.size(); ++k) {
        pugi::xml_node ws = d_->doc(d_->sheets[k].second).document_element();
        for (pugi::xml_node v : dijete(ws, "sheetViews").children()) {
            if (!jeElement(v, "sheetView")) continue;
            v.remove_attribute("tabSelected");
            if (int(k) == i) v.prepend_attribute("tabSelected") = 1;
        }
    }
}

// Though const, it changes the parsed trees: the calculation chain's references go and
// recalculation is switched on before anything is written.
void XlsxTemplate::save(const QString& path) const {
    // The calculation chain lists the formula cells; Excel rebuilds it, and a
    // stale one (a formula cell that now holds a figure) makes it complain.
    QString lanac;
    if (d_->member(d_->workbookRels)) {
        pugi::xml_node rels = d_->doc(d_->workbookRels).document_element();
        for (pugi::xml_node v = rels.first_child(); v;) {
            // Fetched first, because removing the node invalidates its link to the next one.
            pugi::xml_node dalje = v.next_sibling();
            if (QString::fromUtf8(v.attribute("Type").value()).endsWith(u"/calcChain")) {
                lanac = putClana(d_->workbookMember.section(u'/', 0, -2),
                                 QString::fromUtf8(v.attribute("Target").value()));
                rels.remove_child(v);
            }
            v = dalje;
        }
    }
    if (!lanac.isEmpty() && d_->member(QStringLiteral("[Content_Types].xml"))) {
        pugi::xml_node tipovi = d_->doc(QStringLiteral("[Content_Types].xml")).document_element();
        // Content types name parts from the package root, so "xl/calcChain.xml" is looked up as
        // "/xl/calcChain.xml". An entry left for a part that is no longer written would make the
        // package inconsistent.
        const QByteArray dio = (u'/' + lanac).toUtf8();
        for (pugi::xml_node v = tipovi.first_child(); v;) {
            pugi::xml_node dalje = v.next_sibling();
            if (QByteArray(v.attribute("PartName").value()).compare(dio, Qt::CaseInsensitive) == 0)
                tipovi.remove_child(v);
            v = dalje;
        }
    }
    pugi::xml_node wb = d_->doc(d_->workbookMember).document_element();
    pugi::xml_node calc = dijete(wb, "calcPr");
    if (!calc) {
        // The schema fixes the order of the workbook's children, with calcPr after both sheets and
        // definedNames, so it cannot simply be appended at the end.
        pugi::xml_node iza = dijete(wb, "definedNames");
        if (!iza) iza = dijete(wb, "sheets");
        calc = wb.insert_child_after(imeKaoRoditelj(wb, "calcPr").c_str(), iza);
    }
    if (!calc.attribute("fullCalcOnLoad")) calc.append_attribute("fullCalcOnLoad");
    // Formulas keep the results cached in the template, which no longer fit the new figures; this
    // makes Excel recalculate them when it opens the file.
    calc.attribute("fullCalcOnLoad") = "1";

    ArchiveWriter zip(path);
    for (const Member& m : d_->members) {
        if (!lanac.isEmpty() && m.name.compare(lanac, Qt::CaseInsensitive) == 0) continue;
        const auto it = d_->docs.find(m.name);
        if (it == d_->docs.end()) {
            // A part that was not parsed keeps its exact content, including features this code
            // knows nothing about.
            zip.addData(m.name, m.data);
            continue;
        }
        // pugixml hands the text over in pieces, so they are gathered into one array before the
        // member is added.
        struct Pisac : pugi::xml_writer {
            QByteArray out;
            void write(const void* data, size_t size) override {
                out.append(static_cast<const char*>(data), qsizetype(size));
            }
        } pisac;
        // Raw output adds no indentation, which could otherwise become part of the texts. The flag
        // against a declaration only stops pugixml from adding one; a declaration that was parsed
        // is still written.
        it->second->save(pisac, "", pugi::format_raw | pugi::format_no_declaration,
                         pugi::encoding_utf8);
        zip.addData(m.name, pisac.out);
    }
    // Reached only after every member has been added; an exception on the way skips it.
    zip.commit();
}

}  // namespace veltrano::sheets
