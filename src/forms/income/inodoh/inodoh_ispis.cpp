#include "forms/income/inodoh/inodoh_ispis.h"

#include "common/paths.h"
#include "common/pdf_pisac.h"
#include "forms/income/inodoh/inodoh.h"
#include "forms/income/inodoh/inodoh_tekstovi.h"
#include "platform/base/error.h"
#include "platform/controls/registry.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::inodoh {
namespace {

using S = QString;

QString tekst(const ControlRegistry& k, const QString& ime) {
    return k.get<EditControl>(ime).text();
}

const Grid& lista(const ControlRegistry& k, const QString& ime) {
    return k.get<GridControl>(ime).grid();
}

// The footnotes as paragraphs of their own, so that they run on over the
// next page where the last one is full.
report::RichText fusnote() {
    report::RichText r;
    for (int n = 1; !fusnota(n).isEmpty(); ++n) {
        report::RichParagraph p;
        p.justify = true;
        report::Font f;
        f.size = 7;
        p.runs.push_back({QStringLiteral("[%1] %2").arg(n).arg(fusnota(n)), f});
        r.push_back(std::move(p));
    }
    return r;
}

}  // namespace

std::unique_ptr<report::Report> rp_obrazac() {
    return report::readLayoutFile(paths::MapaIspisa() + S("inodoh.txt"));
}

QList<QStringList> RedciIspisa(const ControlRegistry& kontrole) {
    const auto& gc = kontrole.get<GridControl>(S("sg_obrazac"));
    const Grid& g = gc.grid();
    const SheetGrid* sheet = gc.sheet();
    QList<QStringList> redci;
    for (int r = kPrviRed; r + 1 < g.rowCount(); r += 2) {
        const int p = r + 1;
        QStringList red{g.cell(0, r),  g.cell(1, r),
                        g.cell(6, r),  g.cell(kStupacRezidentnosti, r) + S(" - ") + g.cell(1, p),
                        g.cell(10, r), g.cell(kStupacRacuna, r)};
        for (int s = 1; s < kStupaca; ++s) red << (sheet ? sheet->printText(s, p) : g.cell(s, p));
        redci << red;
    }
    return redci;
}

void rp_obrazacBeforePrint(report::Report& r, const ControlRegistry& k) {
    const QString godina = tekst(k, ob(4)).mid(6, 4);
    r.setText(S("rp_polje_1"), tekst(k, ob(1)));
    r.setText(S("rp_polje_2"), tekst(k, ob(2)));
    r.setText(S("rp_polje_3"), S("za ") + godina + S(" godinu"));
    r.setText(S("rp_polje_4"), NazivPodnositelja(k, podnositelj()));
    r.setText(S("rp_polje_5"), tekst(k, ob(7)));
    r.setText(S("rp_polje_21"), tekst(k, ob(21)));
    r.setText(S("rp_polje_16"), tekst(k, ob(16)));
    if (report::Item* f = r.item(S("rp_fusnote"))) f->rich = fusnote();

    report::SubReport* sr = r.subReport(S("sr_1"));
    if (!sr || !sr->pipeline)
        throw Error(S("Ispis izvješća INO-DOH nije moguć: nema popisa primitaka."));
    sr->pipeline->close();
    sr->pipeline->setFileName(r.writeTabFile(S("ispis_inodoh.txt"), RedciIspisa(k)));
    sr->pipeline->open();
    for (const auto& [podizvjestaj, ime, polje] :
         {std::tuple{"sr_isprave", "sg_popis_isprave", "jt_isprava_1"},
          std::tuple{"sr_napomena", "sg_napomena", "jt_napomena"}}) {
        report::SubReport* s = r.subReport(S::fromLatin1(podizvjestaj));
        if (!s) continue;
        const Grid* g = &lista(k, S::fromLatin1(ime));
        const QString naziv = S::fromLatin1(polje);
        s->pipeline = std::make_shared<report::Pipeline>(
            report::Pipeline::jit(0, g->rowCount(), [g, naziv](int zapis, const QString& f) {
                return f.compare(naziv, Qt::CaseInsensitive) == 0 ? g->cell(0, zapis) : QString();
            }));
    }
    IspisDuplex(r, postavkeIspisa().obostrano);
}

QString NazivPdf(const ControlRegistry& k) {
    // A person is named by the surname first.
    const bool osoba = k.get<CheckBoxControl>(ob(10)).checked();
    return PdfNaziv(S("INODOH_"),
                    PdfObveznik(osoba, tekst(k, ob(6)), tekst(k, ob(9)), tekst(k, ob(8))),
                    tekst(k, ob(4)));
}

}  // namespace veltrano::inodoh
