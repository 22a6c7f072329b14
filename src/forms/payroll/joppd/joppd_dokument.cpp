#include "forms/payroll/joppd/joppd_dokument.h"

#include "common/xml/control_value_source.h"
#include "forms/payroll/joppd/joppd_xml.h"
#include "platform/base/error.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

namespace veltrano::joppd {

namespace {

const QString kTablica = QStringLiteral("sg_j_1");

QString poljeA(int broj) {
    return QStringLiteral("jpd_1_") + QString::number(broj);
}

// A line that neither page writes: the Windows program stopped reading
// there and dropped the rest, which a report must not lose unseen.
void provjeriRetke(const QStringList& retci, const QString& izvor) {
    for (qsizetype i = 0; i < retci.size(); ++i) {
        const QString& r = retci[i];
        if (r.trimmed().isEmpty()) continue;
        const auto ci = Qt::CaseInsensitive;
        if (r.contains(QStringLiteral("jpd_1_"), ci)) continue;
        const bool tablica = r.section(u'/', 0, 0).compare(kTablica, ci) == 0;
        // Another table's line is passed over, as it always was.
        if (r.contains(kTablica, ci) && (!tablica || r.contains(u'/'))) continue;
        throw Error(QStringLiteral("Dokument \"%1\" je oštećen u %2. retku: \"%3\" nije redak "
                                   "izvješća JOPPD. Podaci obrasca nisu promijenjeni.")
                        .arg(izvor, QString::number(i + 1), r.left(60)));
    }
}

// The controls a report's lines can reach, as empty controls of the same
// names, kinds and formats.
void preslikaj(const ControlRegistry& k, ControlRegistry& proba) {
    for (const auto& c : k.controls()) {
        if (!c->name().contains(QStringLiteral("jpd_1_"), Qt::CaseInsensitive)) continue;
        Control& n = proba.add(c->kind(), c->name());
        if (const auto* a = qobject_cast<const AmountControl*>(c.get()))
            static_cast<AmountControl&>(n).setFormat(a->decimals(), a->suffix());
        else if (const auto* cb = qobject_cast<const ComboControl*>(c.get()))
            static_cast<ComboControl&>(n).setEditable(cb->editable());
    }
    if (const auto* g = k.find<GridControl>(kTablica)) {
        Grid& n = proba.add<GridControl>(kTablica).grid();
        n.setColCount(g->grid().colCount());
        n.setFixedRows(g->grid().fixedRows());
    }
}

}  // namespace

dokument::DocumentLayout rasporedJoppd() {
    dokument::DocumentLayout l(dokument::LineStyle::RedakKosa);
    l.family(QStringLiteral("jpd_1_"), 86);
    l.grid(dokument::GridPart{kTablica, 1, 0, 37, dokument::GridStyle::GridKosa});
    return l;
}

QString filterJoppd() {
    return QStringLiteral("JPE (*.jpe)|*.jpe");
}

namespace {

// The report's lines, one by one.
void pisiJoppd(const ControlRegistry& k, const dokument::LineSink& retci) {
    for (int n = 1; n <= 86; ++n) {
        const Control* c = k.find(poljeA(n));
        if (!c) continue;
        QString vrijednost;
        if (c->kind() == ControlKind::Edit)
            vrijednost = static_cast<const EditControl*>(c)->text();
        else if (c->kind() == ControlKind::Amount &&
                 static_cast<const AmountControl*>(c)->value() != 0)
            vrijednost = static_cast<const AmountControl*>(c)->text();
        // A line break would cut the document's line in two.
        vrijednost.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        vrijednost.replace(u'\r', u' ').replace(u'\n', u' ');
        if (!vrijednost.isEmpty()) retci(QString(c->name() + u'/' + vrijednost));
    }
    if (const auto* g = k.find<GridControl>(kTablica))
        dokument::SpremiGridDisk(retci, *g, 1, 37, 0);
}

}  // namespace

QStringList JoppdSpremi(const ControlRegistry& k) {
    QStringList retci;
    pisiJoppd(k, [&retci](QStringView r) { retci << r.toString(); });
    return retci;
}

void spremiJoppd(const ControlRegistry& k, const QString& put) {
    // Page A's amounts are checked against the limit and the written report is
    // read back before it replaces the last good one, as every document is.
    static const dokument::DocumentLayout raspored = rasporedJoppd();
    raspored.saveProduced(
        k, [&k](const dokument::LineSink& retci) { pisiJoppd(k, retci); }, put);
}

void JoppdUcitaj(ControlRegistry& k, const QStringList& retci, const QString& izvor,
                 const std::function<void()>& prijePrimjene) {
    provjeriRetke(retci, izvor);
    static const dokument::DocumentLayout raspored = rasporedJoppd();
    if (!prijePrimjene) {
        raspored.read(k, retci, izvor);
        return;
    }
    // The document is read first into controls of the same names and kinds:
    // a damaged one stops there, before the form empties itself.
    ControlRegistry procitano;
    preslikaj(k, procitano);
    raspored.read(procitano, retci, izvor);
    prijePrimjene();
    // Page A's lines through the fields' own handlers, in the file's order;
    // page B's rows as they were read.
    static const dokument::DocumentLayout stranicaA =
        dokument::DocumentLayout(dokument::LineStyle::RedakKosa)
            .family(QStringLiteral("jpd_1_"), 86);
    QStringList retciA;
    for (const QString& r : retci)
        if (r.contains(QStringLiteral("jpd_1_"), Qt::CaseInsensitive) &&
            !r.startsWith(kTablica + u'/', Qt::CaseInsensitive))
            retciA << r;
    stranicaA.read(k, retciA, izvor);
    auto* tablica = k.find<GridControl>(kTablica);
    if (!tablica) return;
    const Grid& iz = procitano.get<GridControl>(kTablica).grid();
    Grid& u = tablica->grid();
    u.beginUpdate();
    u.setRowCount(iz.rowCount());
    for (int r = u.fixedRows(); r < iz.rowCount(); ++r) u.setLoadedRow(r, iz.rowCells(r));
    u.endUpdate();
}

QString NazivJoppd(const ControlRegistry& k) {
    return NazivJoppd(xml::ControlValueSource(k));
}

}  // namespace veltrano::joppd
