#include <memory>

#include "common/okvir_dokument.h"
#include "forms/vat/ppo/ppo.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"

// What the monthly reports INO PPO and PZ 42 i 63 share on the component.
namespace veltrano::vat {
namespace {

using S = QString;
using K = ControlKind;

QString polje(int n) {
    return QStringLiteral("ppo_1_%1").arg(n);
}

FieldRow samoCitanje(FieldRow r) {
    r.readOnly = true;
    return r;
}

}  // namespace

void MjesecnoRazdobljePpo(OblikPpo& o) {
    o.mjeseci = 1;
    o.brojPolja = 40;
    o.natpisMjeseca = [](int, int) { return QString(); };
    o.oznakaIzbora = {};
    o.pocetniMjesec = 1;
    o.pocetnaGodina = 2015;
    o.pocetnoTrajanje = 3;
}

BlokPolja RazdobljeMjesecaPpo() {
    return {S("Razdoblje"),
            {{S("Godina"), S("ppo_1_godina"), K::Combo},
             {S("Mjesec"), S("ppo_1_mjesec"), K::Combo},
             {S("od"), polje(18), K::Date, {}, true},
             {S("do"), polje(19), K::Date, {}, true}}};
}

BlokPolja PoreznaUpravaPpo() {
    FieldRow sifra = samoCitanje({S("Šifra ispostave"), polje(17), K::Edit});
    sifra.digitsOnly = true;
    return {S("POREZNA UPRAVA"),
            {{S("Područni ured"), S("ppo_1_cb_podrucni_ured"), K::Combo},
             samoCitanje({{}, polje(15), K::Edit}),
             {S("Ispostava"), S("ppo_1_cb_ispostava"), K::Combo},
             samoCitanje({{}, polje(16), K::Edit}),
             sifra}};
}

BlokPolja BlokTablicePpo(const TablicaPpo& t) {
    return {{},
            {{{}, QStringLiteral("ppo_sg_plus_1"), K::Button},
             {{}, QStringLiteral("ppo_sg_minus_1"), K::Button},
             {{}, t.zaglavlje, K::Grid},
             {{}, GridPpo(1), K::Grid}}};
}

QString NazivDokumentaPpo(const ControlRegistry& k, const OpisDokumenta& d) {
    return predlozeniNaziv(k, d, postavkeDokumenta().redoslijedNaziva);
}

std::shared_ptr<report::Pipeline> ListaRedovaPpo(
    const Grid& g,
    std::function<QString(const QStringList& red, const QString& polje)> vrijednost) {
    QList<QStringList> redovi;
    for (int r = 0; r < g.rowCount(); ++r) redovi << g.rowCells(r);
    return std::make_shared<report::Pipeline>(report::Pipeline::jit(
        0, static_cast<int>(redovi.size()),
        [redovi, vrijednost = std::move(vrijednost)](int zapis, const QString& polje) {
            return vrijednost(redovi.value(zapis), polje.toUpper());
        }));
}

}  // namespace veltrano::vat
