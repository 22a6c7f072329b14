#include <QMap>

#include "common/dokument/dokument.h"
#include "forms/vat/pdv_2010/pdv_2010.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"

// The documents of the five pages: one "name,value" line per numbered field.
// The ID page's document starts with its municipality table; an older one
// kept the table in the fields 50 to 126, seven cells a row.
namespace veltrano::vat {
namespace {

using S = QString;

const QString kNovi = S("id_101");
const QString kBrojRedova = S("sg_id_br_");
const QString kCelija = S("sg_id_cl/");
// A damaged row count must not make a table of millions of rows.
constexpr int kNajviseRedova = 10000;
constexpr int kPrvoStaro = 50;
constexpr int kZadnjeStaro = 126;

dokument::DocumentLayout raspored(const Stranica2010& s) {
    dokument::DocumentLayout d(dokument::LineStyle::RedakZarez, dokument::MemoJoin::ZarezniTekst);
    d.family(s.prefix, s.spremi);
    return d;
}

Error ostecen(const QString& put, qsizetype redak, const QString& poruka) {
    return Error(S("Dokument \"%1\" je oštećen u %2. retku: %3 Podaci obrasca nisu promijenjeni.")
                     .arg(put, QString::number(redak + 1), poruka));
}

struct Celija {
    int stupac, red;
    QString tekst;
};

struct TablicaDokumenta {
    int redova = 1;  // data rows
    std::vector<Celija> celije;
};

// The table in the "id_101" layout: the row count, then one line per cell.
TablicaDokumenta tablicaNova(const QStringList& linije, const QString& put) {
    TablicaDokumenta t;
    bool ok = false;
    const int broj = linije.size() > 1 && linije[1].startsWith(kBrojRedova)
                         ? linije[1].mid(kBrojRedova.size()).trimmed().toInt(&ok)
                         : 0;
    if (!ok || broj < 5 || broj > kNajviseRedova)
        throw ostecen(put, 1, S("broj redova tablice nije ispravan."));
    t.redova = broj - 4;
    for (qsizetype i = 2; i < linije.size(); ++i) {
        const QString& l = linije[i];
        if (!l.startsWith(kCelija)) continue;
        // Column, row and the cell's text: the rest of the line, "/" and all.
        const qsizetype a = kCelija.size() - 1;
        const qsizetype b = l.indexOf(u'/', a + 1);
        const qsizetype c = b < 0 ? -1 : l.indexOf(u'/', b + 1);
        if (c < 0 || b == a + 1 || c == b + 1 || c + 1 == l.size()) continue;
        bool okStupac = false, okRed = false;
        const int stupac = l.mid(a + 1, b - a - 1).toInt(&okStupac);
        const int red = l.mid(b + 1, c - b - 1).toInt(&okRed);
        if (!okStupac || !okRed || stupac < 1 || stupac > 7 || red < 3 || red >= 3 + t.redova)
            throw ostecen(put, i, S("ćelija tablice je izvan tablice."));
        t.celije.push_back({stupac, red, l.mid(c + 1)});
    }
    return t;
}

// The older layout: every line a field "id_" and its number. Rows count from
// the first while their municipality name holds a value; a row below them
// that still holds a value counts too, so that no value is dropped.
TablicaDokumenta tablicaStara(const QStringList& linije, const QString& put) {
    TablicaDokumenta t;
    QMap<int, QString> polja;
    for (qsizetype i = 0; i < linije.size(); ++i) {
        const QString& l = linije[i];
        if (l.isEmpty()) continue;
        const QString ime = dokument::tekst_Spremljenih_naz_komp(l);
        bool ok = false;
        const int n = ime.mid(3).toInt(&ok);
        if (!ok || !ime.startsWith(S("id_"), Qt::CaseInsensitive))
            throw ostecen(put, i, S("redak \"%1\" nije polje obrasca ID.").arg(l.left(40)));
        polja[n] = dokument::tekst_Spremljenih_podataka(l);
    }
    int redova = 0;
    while (redova < 11 && !polja.value(53 + 7 * redova).isEmpty()) ++redova;
    for (int n = kPrvoStaro; n <= kZadnjeStaro; ++n) {
        const QString v = polja.value(n);
        if (v.isEmpty()) continue;
        const int red = (n - kPrvoStaro) / 7;
        redova = std::max(redova, red + 1);
        t.celije.push_back({(n - kPrvoStaro) % 7 + 1, red + 3, v});
    }
    t.redova = std::max(redova, 1);
    return t;
}

}  // namespace

QString IznosDokumenta(long double iznos) {
    if (iznos == 0) return {};
    QString t = BrojUIznos(iznos).remove(u'.');
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u',')) t.chop(1);
    return t;
}

QStringList LinijeDokumenta2010(const ControlRegistry& kontrole, int stranica) {
    const Stranica2010& s = Stranica2010Za(stranica);
    QStringList linije;
    if (stranica == 4) {
        const Grid& g = kontrole.get<GridControl>(TablicaId()).grid();
        linije << kNovi << kBrojRedova + QString::number(g.rowCount());
        for (int r = 3; r < g.rowCount() - 1; ++r)
            for (int c = 1; c <= 7; ++c)
                if (const QString t = g.cell(c, r); !t.isEmpty())
                    linije << kCelija + QString::number(c) + u'/' + QString::number(r) + u'/' + t;
    }
    QStringList polja;
    dokument::spremi(polja, kontrole, s.prefix, s.spremi, dokument::LineStyle::RedakZarez,
                     dokument::MemoJoin::ZarezniTekst);
    for (const QString& l : polja) {
        const QString ime = dokument::tekst_Spremljenih_naz_komp(l);
        // A choice of a radio group is never part of the document.
        if (kontrole.find<RadioGroupControl>(ime)) continue;
        if (const auto* a = kontrole.find<AmountControl>(ime))
            linije << a->name() + u',' + IznosDokumenta(a->value());
        else
            linije << l;
    }
    return linije;
}

void CitajDokument2010(ControlRegistry& kontrole, int stranica, const QString& put,
                       const QStringList& linije) {
    const Stranica2010& s = Stranica2010Za(stranica);
    const dokument::DocumentLayout d = raspored(s);
    if (stranica != 4) {
        d.read(kontrole, linije, put);
        return;
    }
    const TablicaDokumenta t = !linije.isEmpty() && linije.front().trimmed() == kNovi
                                   ? tablicaNova(linije, put)
                                   : tablicaStara(linije, put);
    d.check(kontrole, linije, put);
    PripremiTablicuId(kontrole);
    Grid& g = kontrole.get<GridControl>(TablicaId()).grid();
    g.beginUpdate();
    if (t.redova > 1) g.insertRows(3, t.redova - 1);
    for (const Celija& c : t.celije) g.setCell(c.stupac, c.red, c.tekst);
    g.endUpdate();
    NumerirajRedove(kontrole);
    d.read(kontrole, linije, put);
    ZbrojiTablicuId(kontrole);
}

void SpremiDokument2010(const ControlRegistry& kontrole, int stranica, const QString& put) {
    raspored(Stranica2010Za(stranica))
        .saveLines(kontrole, LinijeDokumenta2010(kontrole, stranica), put);
}

dokument::DocumentLayout RasporedDokumenta2010(int stranica) {
    return raspored(Stranica2010Za(stranica));
}

}  // namespace veltrano::vat
