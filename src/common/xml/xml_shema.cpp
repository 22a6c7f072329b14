/*
 * Checks an XML document against a schema file with libxml2 and turns its messages into findings
 * for the user. A Sakupljac catches the library's errors for the length of one check,
 * procitanaShema supplies the parsed schema, and the document is first validated as a stream. If
 * that does not prove it valid, it is parsed into a tree and validated again, and each error goes
 * through nalazDokumenta and razvrstaj to get its element, path and kind. The error handlers and
 * the schema cache are shared state without a lock here, so checks must run one at a time.
 */
#include "xml_shema.h"

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>

namespace veltrano::xml {
namespace {

// One libxml2 error, copied out in the handler so that it does not depend on the library's error
// record or on the tree.
struct Greska {
    int domena = 0;
    QString element;
    QString put;
    // 0 or less when the line is not known; uRedu then leaves it out.
    int redak = 0;
    QString poruka;
};

// The element names from the root down to the node, without namespaces.
QString putCvora(const xmlNode* cvor) {
    // Climbs by parent until it meets the document node, which is no element, and puts each name
    // in front.
    QStringList imena;
    for (; cvor && cvor->type == XML_ELEMENT_NODE; cvor = cvor->parent)
        imena.prepend(QString::fromUtf8(reinterpret_cast<const char*>(cvor->name)));
    return imena.join(u'/');
}

// libxml2 reports through process-wide handlers that print to stderr by
// default; while one validation runs they collect its errors instead.
class Sakupljac {
public:
    // Keeps the handlers in force until now, for the destructor to put back. Two collectors alive
    // at once must therefore end in the reverse order of their making.
    Sakupljac() {
        xmlInitParser();
        staroStrukturirano_ = xmlStructuredError;
        staroStrukturiranoKontekst_ = xmlStructuredErrorContext;
        staroOpce_ = xmlGenericError;
        staroOpceKontekst_ = xmlGenericErrorContext;
        xmlSetStructuredErrorFunc(this, &Sakupljac::strukturirana);
        xmlSetGenericErrorFunc(this, &Sakupljac::opca);
    }
    ~Sakupljac() {
        xmlSetStructuredErrorFunc(staroStrukturiranoKontekst_, staroStrukturirano_);
        xmlSetGenericErrorFunc(staroOpceKontekst_, staroOpce_);
    }
    // libxml2 holds this object's address as the handler's context, so a copy would not be the one
    // that receives the errors.
    Sakupljac(const Sakupljac&) = delete;
    Sakupljac& operator=(const Sakupljac&) = delete;

    static void strukturirana(void* ja, xmlErrorPtr e) {
        // Warnings are dropped, so an entry in `greske` always stands for an error.
        if (!e || e->level < XML_ERR_ERROR) return;
        Greska g;
        g.domena = e->domain;
        g.redak = e->line;
        g.poruka = QString::fromUtf8(e->message ? e->message : "").trimmed();
        const auto* cvor = static_cast<const xmlNode*>(e->node);
        // The node is read only for schema validity errors. In the stream pass there is no tree,
        // so element and path stay empty there.
        if (e->domain == XML_FROM_SCHEMASV && cvor && cvor->name &&
            (cvor->type == XML_ELEMENT_NODE || cvor->type == XML_ATTRIBUTE_NODE)) {
            g.element = QString::fromUtf8(reinterpret_cast<const char*>(cvor->name));
            // For an attribute, `element` holds the attribute's name and the path is that of the
            // element carrying it.
            g.put = putCvora(cvor->type == XML_ELEMENT_NODE ? cvor : cvor->parent);
            if (cvor->type == XML_ELEMENT_NODE && g.redak <= 0) g.redak = xmlGetLineNo(cvor);
        }
        static_cast<Sakupljac*>(ja)->greske.push_back(std::move(g));
    }
    // Errors that come without a structure hold nothing the structured ones lack.
    static void opca(void*, const char*, ...) {}

    std::vector<Greska> greske;

private:
    xmlStructuredErrorFunc staroStrukturirano_;
    void* staroStrukturiranoKontekst_;
    xmlGenericErrorFunc staroOpce_;
    void* staroOpceKontekst_;
};

// "Element '{http://...}Naziv'" reads as "Element 'Naziv'". A namespace has
// a colon, which a pattern's "{19}" has not.
QString bezImenskogProstora(QString poruka) {
    static const QRegularExpression prostor(QStringLiteral("\\{[^{}\\s]*:[^{}\\s]*\\}"));
    return poruka.remove(prostor);
}

// "[facet 'maxLength'] The value..." gives "maxLength"; a message without a facet gives an empty
// text.
QString facetIz(const QString& poruka) {
    static const QRegularExpression facet(QStringLiteral("\\[facet '([^']+)'\\]"));
    const auto m = facet.match(poruka);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString uRedu(int redak) {
    return redak > 0 ? QStringLiteral(" (redak %1)").arg(redak) : QString();
}

// What is wrong, from libxml2's message: a missing element names the one
// expected, an empty value counts as missing.
void razvrstaj(NalazSheme& n) {
    // Expects a message already stripped of namespaces. "Expected is one of ( Ulica, Mjesto )."
    // gives "Ulica", the first of them.
    static const QRegularExpression nedostaje(
        QStringLiteral("Missing child element\\(s\\)\\. Expected is (?:one of )?\\( ([^ ,)]+)"));
    static const QRegularExpression prazno(
        QStringLiteral("(length of '0'|The value '' |'' is not a valid value)"));
    if (const auto m = nedostaje.match(n.poruka); m.hasMatch()) {
        n.vrsta = VrstaNalaza::Obavezan;
        // libxml2 reports a missing child at its parent, so the finding is moved to the child:
        // "Obrazac/Adresa" becomes "Obrazac/Adresa/Ulica".
        n.element = m.captured(1);
        n.put += u'/' + n.element;
        return;
    }
    // The order of these tests decides. An empty value that breaks minLength has "length of '0'"
    // in its message and must be caught here, before "min" makes it a Vrijednost; maxLength
    // likewise comes before the general "max". A facet left over, such as pattern, is an Oblik,
    // and a message that fits nothing keeps the kind that the finding started with.
    if (prazno.match(n.poruka).hasMatch())
        n.vrsta = VrstaNalaza::Obavezan;
    else if (n.facet == QLatin1String("maxLength"))
        n.vrsta = VrstaNalaza::Predugacak;
    else if (n.facet == QLatin1String("enumeration") || n.facet.startsWith(u"min") ||
             n.facet.startsWith(u"max"))
        n.vrsta = VrstaNalaza::Vrijednost;
    else if (!n.facet.isEmpty() || n.poruka.contains(QLatin1String("is not a valid value")))
        n.vrsta = VrstaNalaza::Oblik;
}

NalazSheme nalazDokumenta(const Greska& g) {
    NalazSheme n;
    n.redak = g.redak;
    const QString poruka = bezImenskogProstora(g.poruka);
    // An error from outside schema validation, such as a tag that is not closed, gets only a line
    // and a text: no element, path or facet.
    if (g.domena != XML_FROM_SCHEMASV) {
        n.tekst =
            QStringLiteral("XML dokument nije ispravno napisan%1: %2").arg(uRedu(g.redak), poruka);
        return n;
    }
    n.element = g.element;
    n.put = g.put;
    n.poruka = poruka;
    n.facet = facetIz(poruka);
    razvrstaj(n);
    // The text names the element where libxml2 reported the error, so for a missing child it is
    // the parent, while n.element is the child. Passing the arguments together fills the places in
    // one pass, so a "%1" inside the message stays as it is.
    n.tekst = g.element.isEmpty()
                  ? QStringLiteral("Dokument ne odgovara shemi%1: %2").arg(uRedu(g.redak), poruka)
                  : QStringLiteral("Neispravan podatak u elementu '%1'%2: %3")
                        .arg(g.element, uRedu(g.redak), poruka);
    return n;
}

// A fault of the schema file, not of the document, hence without element, path or line.
NalazSheme nalazSheme(const QString& shema, const QString& zasto) {
    NalazSheme n;
    n.tekst = QStringLiteral("Shema Porezne uprave \"%1\" ne može se pročitati: %2")
                  .arg(QDir::toNativeSeparators(shema), zasto);
    return n;
}

// One deleter for the four libxml2 types; the pointer's type picks the function that frees it.
struct BrisiShemu {
    void operator()(xmlSchemaParserCtxt* p) const { xmlSchemaFreeParserCtxt(p); }
    void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
    void operator()(xmlSchemaValidCtxt* v) const { xmlSchemaFreeValidCtxt(v); }
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
template <typename T>
using Drzac = std::unique_ptr<T, BrisiShemu>;

// A schema is parsed once for the process's life, and again only when its
// file changes: parsing the larger schemas costs as much as a validation.
struct ProcitanaShema {
    QDateTime izmijenjena;
    qint64 velicina = 0;
    Drzac<xmlSchema> shema;
};

// The cache owns the schema. The pointer holds until a later call finds the same file changed, so
// callers must not keep it or free it.
xmlSchema* procitanaShema(const QFileInfo& info) {
    static std::map<QString, ProcitanaShema> sheme;
    const QString put = info.absoluteFilePath();
    const QDateTime izmijenjena = info.lastModified();
    ProcitanaShema& p = sheme[put];
    // A schema that failed to parse is null and is tried again at each call, so its errors reach
    // the current Sakupljac every time.
    if (p.shema && p.izmijenjena == izmijenjena && p.velicina == info.size()) return p.shema.get();
    const QByteArray ime = QFile::encodeName(put);
    Drzac<xmlSchemaParserCtxt> parser(xmlSchemaNewParserCtxt(ime.constData()));
    p.shema.reset(parser ? xmlSchemaParse(parser.get()) : nullptr);
    p.izmijenjena = izmijenjena;
    p.velicina = info.size();
    return p.shema.get();
}

// The document handed to libxml2 piece by piece, read in place: libxml2 2.9
// misreads a long document streamed from a static buffer of it.
struct Citac {
    const char* sljedeci;
    qsizetype ostalo;

    static int citaj(void* ja, char* u, int koliko) {
        auto* c = static_cast<Citac*>(ja);
        // Gives at most what is left, and 0 at the end tells libxml2 that the input is over. 10000
        // bytes asked for by 4096 go out as 4096, 4096, 1808 and 0.
        const int n = static_cast<int>(std::min<qsizetype>(koliko, c->ostalo));
        std::memcpy(u, c->sljedeci, std::size_t(n));
        c->sljedeci += n;
        c->ostalo -= n;
        return n;
    }
    // Nothing to free: the bytes belong to the caller's QByteArray.
    static int zatvori(void*) { return 0; }
};

// True means proven valid. False only means not proven, also for an empty document or a failed
// allocation, and the tree pass then decides.
bool valjanBezStabla(xmlSchema* shema, const QByteArray& dokument, Sakupljac& sakupljac) {
    if (dokument.isEmpty()) return false;
    Drzac<xmlSchemaValidCtxt> v(xmlSchemaNewValidCtxt(shema));
    if (!v) return false;
    // The stream takes the buffer over and frees it with itself.
    Citac citac{dokument.constData(), dokument.size()};
    xmlParserInputBuffer* ulaz = xmlParserInputBufferCreateIO(&Citac::citaj, &Citac::zatvori,
                                                              &citac, XML_CHAR_ENCODING_NONE);
    if (!ulaz) return false;
    const int rc = xmlSchemaValidateStream(v.get(), ulaz, XML_CHAR_ENCODING_NONE, nullptr, nullptr);
    const bool valjan = rc == 0 && sakupljac.greske.empty();
    // The same errors come again from the tree pass, with their nodes; kept here, they would be
    // reported twice.
    sakupljac.greske.clear();
    return valjan;
}

}  // namespace

QString opisVrste(VrstaNalaza vrsta) {
    switch (vrsta) {
        case VrstaNalaza::Obavezan:
            return QStringLiteral("obavezan podatak");
        case VrstaNalaza::Predugacak:
            return QStringLiteral("predugačak tekst");
        case VrstaNalaza::Oblik:
            return QStringLiteral("neispravan oblik");
        case VrstaNalaza::Vrijednost:
            return QStringLiteral("nedopuštena vrijednost");
        case VrstaNalaza::Ostalo:
            break;
    }
    return {};
}

// Both fields must be filled. Otherwise an empty exemption would cover findings that have neither
// element nor facet, such as a badly written document. A missing element has no facet, so it
// cannot be exempted.
bool IzuzetakSheme::pokriva(const NalazSheme& nalaz) const {
    return !element.isEmpty() && !facet.isEmpty() && nalaz.element == element &&
           nalaz.facet == facet;
}

std::vector<NalazSheme> provjeriShemu(const QByteArray& dokument, const QString& shema) {
    const QFileInfo info(shema);
    if (!info.isFile() || !info.isReadable())
        return {nalazSheme(shema, QStringLiteral("datoteka ne postoji."))};
    // xmlReadMemory takes the size as an int, so the cast further down needs this limit.
    if (dokument.size() > INT_MAX) {
        NalazSheme n;
        n.tekst = QStringLiteral("XML dokument je prevelik za provjeru.");
        return {n};
    }

    // Made before the schema is read, so that errors in the schema itself are collected and can be
    // given as the reason.
    Sakupljac sakupljac;
    xmlSchema* const s = procitanaShema(info);
    if (!s) {
        QStringList zasto;
        for (const Greska& g : sakupljac.greske) zasto << bezImenskogProstora(g.poruka);
        if (zasto.isEmpty()) zasto << QStringLiteral("nije ispravna XML shema.");
        return {nalazSheme(shema, zasto.join(u' '))};
    }
    // Errors left from parsing a schema that was still usable must not pass for errors of the
    // document.
    sakupljac.greske.clear();

    // A valid document, the usual case, is checked as it is read, with no
    // tree built: a fraction of the memory and time. Only a document with
    // faults is read again into a tree, so that each finding can name the
    // path of its element.
    if (valjanBezStabla(s, dokument, sakupljac)) return {};

    Drzac<xmlDoc> doc(xmlReadMemory(dokument.constData(), static_cast<int>(dokument.size()),
                                    "dokument.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    std::vector<NalazSheme> nalazi;
    if (doc) {
        Drzac<xmlSchemaValidCtxt> v(xmlSchemaNewValidCtxt(s));
        const int rc = v ? xmlSchemaValidateDoc(v.get(), doc.get()) : -1;
        for (const Greska& g : sakupljac.greske) nalazi.push_back(nalazDokumenta(g));
        // A failure without any message still has to give a finding, since an empty result means a
        // valid document. A negative rc says that the check itself did not run through.
        if (rc != 0 && nalazi.empty()) {
            NalazSheme n;
            n.tekst = rc < 0 ? QStringLiteral("Provjera prema shemi nije uspjela.")
                             : QStringLiteral("Dokument ne odgovara shemi.");
            nalazi.push_back(n);
        }
        return nalazi;
    }
    // No tree means that the document is not well-formed; if nothing was collected, a general
    // finding stands in.
    for (const Greska& g : sakupljac.greske) nalazi.push_back(nalazDokumenta(g));
    if (nalazi.empty()) {
        NalazSheme n;
        n.tekst = QStringLiteral("XML dokument nije ispravno napisan.");
        nalazi.push_back(n);
    }
    return nalazi;
}

QStringList NalaziSheme(const QByteArray& dokument, const QString& shema,
                        const std::vector<IzuzetakSheme>& izuzeci) {
    QStringList tekstovi;
    for (const NalazSheme& n : provjeriShemu(dokument, shema)) {
        bool izuzet = false;
        // One matching exemption is enough to leave a finding out; the others keep their order.
        for (const IzuzetakSheme& i : izuzeci) izuzet = izuzet || i.pokriva(n);
        if (!izuzet) tekstovi << n.tekst;
    }
    return tekstovi;
}

}  // namespace veltrano::xml
