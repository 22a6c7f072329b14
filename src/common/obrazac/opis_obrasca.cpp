#include "common/obrazac/opis_obrasca.h"

#include <algorithm>
#include <utility>

#include "common/dokument/dokument.h"
#include "common/obrazac/otvaranje.h"
#include "common/obrazac/punjenje_registra.h"
#include "common/paths.h"
#include "common/xml/provjera_zaglavlja.h"
#include "platform/base/error.h"

namespace veltrano {

QStringList IzvozStranice::nalaziSheme(const XmlDatoteka& datoteka,
                                       const OpisStranice* stranica) const {
    QStringList tekstovi;
    std::optional<QHash<QString, QString>> polja;
    const xml::NalazSheme* prethodni = nullptr;
    // Without its own schema, the header is still checked by the basic types.
    const std::vector<xml::NalazSheme> nalazi =
        shema.isEmpty() ? xml::provjeriZaglavlje(datoteka.dokument.bytes())
                        : xml::provjeriShemu(datoteka.dokument.bytes(), paths::MapaShema() + shema);
    for (const xml::NalazSheme& n : nalazi) {
        if (std::any_of(izuzeci.begin(), izuzeci.end(),
                        [&](const xml::IzuzetakSheme& i) { return i.pokriva(n); }))
            continue;
        // libxml2 follows a broken facet with the value's type for the same
        // element: one finding says it.
        const bool isti =
            prethodni && !n.put.isEmpty() && prethodni->put == n.put && prethodni->redak == n.redak;
        prethodni = &n;
        if (isti) continue;
        if (!polja) polja = datoteka.dokument.poljaPredloska();
        QString kontrola = polja->value(n.put);
        // A person's first name and surname stand where the template has the
        // name: the name's field is the one to fill.
        if (kontrola.isEmpty() && (n.element == u"Ime" || n.element == u"Prezime"))
            kontrola = polja->value(n.put.left(n.put.lastIndexOf(u'/') + 1) + u"Naziv");
        const QString tekst = opisNalaza(n, kontrola, stranica);
        if (!tekstovi.contains(tekst)) tekstovi << tekst;
    }
    return tekstovi;
}

QString HintObrasci() {
    return QStringLiteral(
        "Otvori listu spremljenih obrazaca\n-----------------------\n"
        "Lista se počinje puniti u verziji 13.26 pa nadalje.");
}

QString nazivPolja(const OpisStranice& stranica, const QString& kontrola) {
    if (kontrola.isEmpty()) return {};
    std::vector<const FieldTable*> tablice;
    for (const PanelStranice& p : stranica.paneli)
        for (const BlokPolja& b : p.blokovi) tablice.push_back(&b.polja);
    tablice.push_back(&stranica.uzStablo.polja);
    for (const FieldTable& t : stranica.tablicePolja) tablice.push_back(&t);
    for (const FieldTable* t : tablice) {
        QString redak;
        for (const FieldRow& r : *t) {
            if (!r.label.trimmed().isEmpty()) redak = r.label.trimmed();
            if (r.name.compare(kontrola, Qt::CaseInsensitive) != 0) continue;
            while (redak.endsWith(u':')) redak.chop(1);
            return redak.trimmed();
        }
    }
    return {};
}

QString opisNalaza(const xml::NalazSheme& nalaz, const QString& kontrola,
                   const OpisStranice* stranica) {
    QString sto = xml::opisVrste(nalaz.vrsta);
    if (sto.isEmpty()) {
        sto = nalaz.poruka;
        while (sto.endsWith(u'.')) sto.chop(1);
    }
    const QString polje = stranica ? nazivPolja(*stranica, kontrola) : QString();
    if (!polje.isEmpty()) return QStringLiteral("Polje \"%1\": %2.").arg(polje, sto);
    if (nalaz.element.isEmpty() || sto.isEmpty()) return nalaz.tekst;
    const QString redak =
        nalaz.redak > 0 ? QStringLiteral(" (redak %1)").arg(nalaz.redak) : QString();
    return QStringLiteral("Podatak \"%1\"%2: %3.")
        .arg(nalaz.put.isEmpty() ? nalaz.element : nalaz.put, redak, sto);
}

QString OpisObrasca::imeInstance() const {
    if (!instanca.isEmpty()) return instanca;
    const OpisProzora* p = opisForme(forma);
    return p ? QString::fromUtf16(p->instanca) : QString();
}

const OpisStranice* OpisObrasca::stranica(int indeks) const {
    for (const OpisStranice& s : stranice)
        if (s.indeks == indeks) return &s;
    return nullptr;
}

namespace {

// The pages of a window in the order of their indexes, each index once; the
// document of a page knows its window and page.
void urediStranice(OpisObrasca& o) {
    std::stable_sort(o.stranice.begin(), o.stranice.end(),
                     [](const auto& a, const auto& b) { return a.indeks < b.indeks; });
    for (size_t i = 0; i < o.stranice.size(); ++i) {
        OpisStranice& s = o.stranice[i];
        if (i > 0 && o.stranice[i - 1].indeks == s.indeks)
            throw Error(QStringLiteral("Stranica %1 obrasca %2 upisana je dvaput.")
                            .arg(s.indeks)
                            .arg(o.forma));
        s.dokument.forma = o.forma;
        s.dokument.tab = s.indeks;
    }
}

}  // namespace

void RegistarObrazaca::dodajProzor(OpisObrasca opis) {
    for (OpisObrasca& p : prozori_)
        if (p.forma == opis.forma) {
            if (!p.naslov.isEmpty() || !p.instanca.isEmpty())
                throw Error(QStringLiteral("Obrazac %1 upisan je dvaput.").arg(opis.forma));
            // Pages registered before their window join it.
            for (OpisStranice& s : p.stranice) opis.stranice.push_back(std::move(s));
            urediStranice(opis);
            p = std::move(opis);
            return;
        }
    urediStranice(opis);
    prozori_.push_back(std::move(opis));
}

void RegistarObrazaca::dodajStranicu(int forma, OpisStranice stranica) {
    auto it = std::find_if(prozori_.begin(), prozori_.end(),
                           [forma](const OpisObrasca& p) { return p.forma == forma; });
    if (it == prozori_.end()) {
        OpisObrasca o;
        o.forma = forma;
        prozori_.push_back(std::move(o));
        it = prozori_.end() - 1;
    }
    if (it->stranica(stranica.indeks))
        throw Error(QStringLiteral("Stranica %1 obrasca %2 upisana je dvaput.")
                        .arg(stranica.indeks)
                        .arg(forma));
    it->stranice.push_back(std::move(stranica));
    urediStranice(*it);
}

const OpisObrasca* RegistarObrazaca::obrazac(int forma) const {
    for (const OpisObrasca& p : prozori_)
        if (p.forma == forma) return &p;
    return nullptr;
}

std::vector<int> RegistarObrazaca::forme() const {
    std::vector<int> f;
    for (const OpisObrasca& p : prozori_) f.push_back(p.forma);
    return f;
}

namespace {
std::function<void(RegistarObrazaca&)>& punjenjeRegistra() {
    static std::function<void(RegistarObrazaca&)> p;
    return p;
}
}  // namespace

void postaviPunjenjeRegistra(std::function<void(RegistarObrazaca&)> punjenje) {
    punjenjeRegistra() = std::move(punjenje);
}

RegistarObrazaca& registarObrazaca() {
    static RegistarObrazaca r;
    // Taken before it runs: a registration that reads the registry gets what
    // is registered so far.
    if (auto punjenje = std::exchange(punjenjeRegistra(), nullptr)) punjenje(r);
    return r;
}

QStringList ekstenzijeDokumenata(const RegistarObrazaca& registar) {
    QStringList ekstenzije;
    for (int forma : registar.forme()) {
        for (const OpisStranice& st : registar.obrazac(forma)->stranice) {
            // "DIN (*.din)|*.din|TXT (*.txt)|*.txt": the masks are every second part.
            const QStringList dijelovi = st.dokument.filter.split(u'|');
            for (qsizetype i = 1; i < dijelovi.size(); i += 2) {
                for (const QString& maska : dijelovi[i].split(u';')) {
                    const QString m = maska.trimmed();
                    if (!m.startsWith(QLatin1String("*."))) continue;
                    const QString e = m.mid(2).toLower();
                    if (e.isEmpty() || e.contains(u'*') || e.contains(u'?') ||
                        ekstenzije.contains(e))
                        continue;
                    ekstenzije << e;
                }
            }
        }
    }
    return ekstenzije;
}

namespace {

// The place of a character in the Windows combo's order: hyphens count for
// nothing, marks come before digits and digits before letters.
int razred(QChar c) {
    if (c.isLetter()) return 2;
    if (c.isDigit()) return 1;
    return 0;
}

bool prijeUKombinaciji(QString a, QString b) {
    a.remove(u'-');
    b.remove(u'-');
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        const QChar x = a[i].toUpper(), y = b[i].toUpper();
        if (x == y) continue;
        if (razred(x) != razred(y)) return razred(x) < razred(y);
        return x < y;
    }
    return a.size() < b.size();
}

}  // namespace

QStringList stavkeObrazaca(const OpisObrasca& opis) {
    std::vector<const OpisStranice*> stranice;
    for (const OpisStranice& s : opis.stranice)
        if (!s.stavkaObrasca.isEmpty()) stranice.push_back(&s);
    std::stable_sort(stranice.begin(), stranice.end(), [](const auto* a, const auto* b) {
        return prijeUKombinaciji(a->stavkaObrasca, b->stavkaObrasca);
    });
    QStringList out;
    for (const OpisStranice* s : stranice)
        out << s->stavkaObrasca + u'\t' + QString::number(s->indeks);
    return out;
}

std::function<void(ControlRegistry&)> brisiIznosePolja(const QString& prefix, int broj) {
    return [prefix, broj](ControlRegistry& k) { dokument::IznosiBrisi(k, prefix, broj); };
}

}  // namespace veltrano
