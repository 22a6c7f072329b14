#include "forms/profit/pd_ipo/pd_ipo_ispis.h"

#include <QStringList>

#include "common/datoteke.h"
#include "common/paths.h"
#include "common/pdf_pisac.h"
#include "forms/profit/pd_ipo/pd_ipo.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"

namespace veltrano::pd_ipo {
namespace {

QString tekst(const ControlRegistry& k, int n) {
    if (const auto* e = k.find<EditControl>(ob(n))) return e->text().trimmed();
    return {};
}

// A period date as the heading prints it: "dd.MM.yyyy.".
QString datum(const ControlRegistry& k, int n) {
    const auto* d = k.find<DateControl>(ob(n));
    return d && d->date().isValid() ? d->date().toString(QStringLiteral("dd.MM.yyyy.")) : QString();
}

bool osoba(const ControlRegistry& k) {
    const auto* c = k.find<CheckBoxControl>(ob(4));
    return c && c->checked();
}

QString godinaKraja(const ControlRegistry& k) {
    const auto* d = k.find<DateControl>(ob(12));
    return d ? d->text() : QString();
}

// "I_1" of the table "sg_I_1": the part every name of its print carries.
QString oznakaIspisa(const OpisTablice& t) {
    return QString::fromUtf16(t.ime).mid(3);
}

}  // namespace

std::unique_ptr<report::Report> rp_pd_ipo() {
    return report::readLayoutFile(paths::MapaIspisa() + QStringLiteral("pd_ipo.txt"));
}

QString ObveznikIspisa(const ControlRegistry& k) {
    if (osoba(k)) return QString(tekst(k, 2) + u' ' + tekst(k, 3)).trimmed();
    return tekst(k, 1);
}

QString pl_sgGetFieldValue(const Grid& g, const OpisTablice& t, int red, const QString& polje) {
    const QString prefiks = QStringLiteral("P_") + oznakaIspisa(t).toUpper() + u'_';
    const QString p = polje.toUpper();
    if (!p.startsWith(prefiks)) return {};
    bool ok = false;
    const int n = p.mid(prefiks.size()).toInt(&ok);
    // The last column, the kind of identification, is not printed.
    if (!ok || n < 1 || n >= t.stupaca || red < 0 || red >= g.rowCount()) return {};
    const QString celija = g.cell(n - 1, red);
    return celija == kPunilo ? QString() : celija;
}

void rp_pd_ipoBeforePrint(report::Report& r, PdIpo& izvjesce) {
    const ControlRegistry& k = izvjesce.kontrole();
    r.setText(QStringLiteral("ispis_1"), ObveznikIspisa(k));
    // Place, street and number; no lone comma where a part is missing.
    QStringList adresa{tekst(k, 5), QString(tekst(k, 6) + u' ' + tekst(k, 7)).trimmed()};
    adresa.removeAll(QString());
    r.setText(QStringLiteral("ispis_2"), adresa.join(QStringLiteral(", ")));
    r.setText(QStringLiteral("ispis_3"), tekst(k, 8));
    r.setText(QStringLiteral("ispis_4"),
              QStringLiteral("IZVJEŠĆE O POSLOVNIM DOGAĐAJIMA S POVEZANIM OSOBAMA ZA RAZDOBLJE "
                             "OD ") +
                  datum(k, 11) + QStringLiteral(" DO ") + datum(k, 12));
    r.setText(QStringLiteral("pp_datum_predaje"), tekst(k, 18));
    r.setText(QStringLiteral("ispis_13"), tekst(k, 13) + u' ' + tekst(k, 14));
    r.setText(QStringLiteral("ispis_15"), tekst(k, 15));
    r.setText(QStringLiteral("ispis_16"), tekst(k, 16));
    for (int i = 0; i < kBrojTablica; ++i) {
        const OpisTablice* t = &izvjesce.opis(i);
        const Grid* g = &izvjesce.tablica(i).grid();
        const QString oznaka = oznakaIspisa(*t);
        const int zadnji = g->rowCount() - 1;
        for (int c : t->zbrojeni)
            r.setText(QStringLiteral("pp_sg_%1_sve_%2").arg(oznaka).arg(c + 1), g->cell(c, zadnji));
        report::SubReport* s = r.subReport(QStringLiteral("sr_sg_") + oznaka);
        if (!s) continue;
        s->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
            kPrviRed, g->rowCount() - 6, [g, t](int red, const QString& polje) {
                return pl_sgGetFieldValue(*g, *t, red, polje);
            }));
        // The key column prints "Ukupno" bold at the right, anything else centred.
        report::Item* kljuc = r.item(QStringLiteral("pp_txt_%1_%2").arg(oznaka).arg(t->kljuc + 1));
        s->onRecord = [g, t, kljuc](int red) {
            if (!kljuc) return;
            const bool ukupno = g->cell(t->kljuc, red) == kUkupno;
            kljuc->font.bold = ukupno;
            kljuc->align = ukupno ? report::Align::Right : report::Align::Center;
        };
    }
}

QString PdfNazivNoviji(const ControlRegistry& k) {
    const QString obveznik = osoba(k) ? tekst(k, 3) + u'_' + tekst(k, 2) : tekst(k, 1);
    return PdfNaziv(QStringLiteral("PD_IPO_"), obveznik, godinaKraja(k));
}

QString PdfNazivDokumenta(const ControlRegistry& k) {
    return NazivDokumenta(QStringLiteral("Obrazac PD-IPO"), ObveznikIspisa(k),
                          godinaKraja(k).right(4)) +
           QStringLiteral(".pdf");
}

}  // namespace veltrano::pd_ipo
