#include "forms/income/po_sd/po_sd_z.h"

#include "common/identifikatori.h"
#include "common/iznosi.h"
#include "forms/income/po_sd/po_sd_ispis.h"
#include "forms/income/po_sd/po_sd_obrtnici.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"

namespace veltrano::po_sd {
namespace {

using S = QString;
using K = ControlKind;

constexpr int kPrviRed = 2, kZadnjiRed = 11;  // the co-entrepreneurs' rows
enum StupacSupoduzetnika : int { StIme, StOib, StUdio, StPrimitak, StDohodak };

QString cetiri(long double b) {
    return FormatirajBroj(S("%.4f"), b);
}

}  // namespace

QString poljeZ(int n) {
    return OblikPoSdZ().polje(n);
}

FieldTable PoljaPrimitakaZ() {
    return {
        {S("Privremena obustava cijelu godinu:"), poljeZ(64), K::CheckBox},
        {S("PRIMICI NAPLAĆENI U GOTOVINI"), poljeZ(7), K::Amount},
        {S("PRIMICI NAPLAĆENI BEZGOTOVINSKIM PUTEM"), poljeZ(8), K::Amount},
        {S("UKUPNO"), poljeZ(9), K::Amount},
        {S("IV. GODIŠNJI PAUŠALNI DOHODAK / BROJ MJESECI OBAVLJANJA DJELATNOSTI"), poljeZ(10),
         K::Amount},
        {QString(), poljeZ(11), K::Amount},
        {S("V. PODACI O SUPODUZETNICIMA, UDJELIMA U ZAJEDNIČKOJ DJELATNOSTI, PRIMICIMA I IZNOSU "
           "PAUŠALNOG DOHOTKA"),
         kSupoduzetnici, K::Grid},
    };
}

FieldTable PoljaPrilogaZ() {
    return {
        {S("Dostava priloga:"), poljeZ(13), K::CheckBox},
        {QString(), kPriloziZ, K::Grid},
    };
}

FieldTable PoljaUzStabloZ() {
    return {{QString(), kPorukaRazredaZ, K::Label}};
}

long double pausalni_dohodak_z(const RazrediGodine& r, long double primici, long double mjeseci) {
    return mjeseci == 0 ? 0 : pausalni_dohodak(r, primici * 12 / mjeseci);
}

PoSdZ::PoSdZ(ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole) {
    const Oblik& o = OblikPoSdZ();
    for (const FieldTable& t :
         {PoljaOsobe(o), PoljaDjelatnosti(o), PoljaUreda(o), PoljaIzrade(o), PoljaPrimitakaZ(),
          PoljaPrilogaZ(), PoljaUzStabloZ(), PoljaSkrivena(o), PoljaObrtnika(o)})
        kontrole_.addFields(t);
    if (!kontrole_.find(kStraniceZ)) kontrole_.add<PageControl>(kStraniceZ);
    kontrole_.get<PageControl>(kStraniceZ).setPages({S("I.-II."), S("III.-VI."), S("Prilozi")});
    kontrole_.get<PageControl>(kStraniceZ).setActivePage(0);
    kontrole_.get<AmountControl>(poljeZ(11)).setFormat(0);

    supoduzetnici_ = SlozGrid(kontrole_, kSupoduzetnici, 0, 2, 12, {150, 90, 100, 100, 150},
                              {S("IME I PREZIME"), S("OIB"), S("UDIO U DJELATNOSTI"), S("PRIMITAK"),
                               S("IZNOS PAUŠALNOG DOHOTKA")});
    const QStringList brojevi{S("1"), S("2"), S("3"), S("4"), S("5 (IV * V.3)")};
    for (int c = 0; c < brojevi.size(); ++c) supoduzetnici_->grid().setCell(c, 1, brojevi[c]);
    supoduzetnici_->setRules({
        {.range = CellRange::rows(0, 1), .bold = true, .align = CellAlign::Center},
        {.range = CellRange::rows(kPrviRed, kZadnjiRed, 0, 4), .canEdit = true},
        {.range = CellRange::rows(kPrviRed, kZadnjiRed, StOib, StOib),
         .editor = CellEditor::Digits,
         .maxLength = 11,
         .align = CellAlign::Center},
        {.range = CellRange::rows(kPrviRed, kZadnjiRed, StUdio, StDohodak),
         .editor = CellEditor::Float,
         .align = CellAlign::Right,
         .displayFormat = S("%.2n")},
        {.range = CellRange::rows(kPrviRed, kZadnjiRed, StUdio, StUdio),
         .displayFormat = S("%.4n")},
    });
    supoduzetnici_->setOnValidate(
        [this](int c, int r, QString& v) { return supoduzetnikIzmijenjen(c, r, v); });
    prilozi_ = SlozPriloge(kontrole_, kPriloziZ);
    for (SheetGrid* s : {supoduzetnici_.get(), prilozi_.get()})
        kontrole_.get<GridControl>(s->name()).setOnKeyDelete(
            [s](int c, int r) { ObrisiCeliju(*s, c, r); });

    PripremiZaglavlje(kontrole_, o);
    PoveziZaglavlje(kontrole_, o);
    const auto na = [this](const QString& ime, std::function<void()> f) {
        kontrole_.get(ime).setOnChange(std::move(f));
    };
    const auto zbroj = [this] {
        kontrole_.get<AmountControl>(poljeZ(9)).setValue(iznos(7) + iznos(8));
    };
    na(poljeZ(7), zbroj);
    na(poljeZ(8), zbroj);
    na(poljeZ(9), [this] { dohodak(); });
    na(poljeZ(11), [this] { dohodak(); });
    na(poljeZ(10), [this] { udjeli(); });
    na(poljeZ(1), [this] { godinaPromijenjena(); });

    // The joint report is made for the last year that has ended.
    const int godina = ZadanaGodina();
    kontrole_.get<SpinEditControl>(poljeZ(1)).setValue(godina);
    godinaPromijenjena();
    RazdobljePostavi(kontrole_, o, godina);
    if (!kontrole_.find(kImeSpremljenog)) kontrole_.add<EditControl>(kImeSpremljenog);
    porukaObrtnika_ = UcitajObrtnike(kontrole_);
    obrtnici_ = std::make_unique<ListaObrtnika>(kontrole_, o);
}

PoSdZ::~PoSdZ() = default;

void PoSdZ::stranicaPrikazana() {
    if (!porukaObrtnika_.isEmpty()) throw Error(std::exchange(porukaObrtnika_, QString()));
}

long double PoSdZ::iznos(int n) const {
    return kontrole_.get<AmountControl>(poljeZ(n)).value();
}

long double PoSdZ::broj(int stupac, int red) const {
    if (supoduzetnici_->grid().cell(stupac, red).trimmed().isEmpty()) return 0;
    return supoduzetnici_->floatAt(stupac, red);
}

void PoSdZ::godinaPromijenjena() {
    const int godina = kontrole_.get<SpinEditControl>(poljeZ(1)).value();
    razredi_ = razrediGodine(godina);
    kontrole_.get<LabelControl>(kPorukaRazredaZ)
        .setText(razredi_ ? QString() : porukaBezRazreda(godina));
    dohodak();
}

void PoSdZ::dohodak() {
    if (!razredi_) return;
    kontrole_.get<AmountControl>(poljeZ(10))
        .setValue(pausalni_dohodak_z(*razredi_, iznos(9), iznos(11)));
}

void PoSdZ::udjeli() {
    Grid& g = supoduzetnici_->grid();
    for (int red = kPrviRed; red <= kZadnjiRed; ++red)
        g.setCell(StDohodak, red, cetiri(iznos(10) * broj(StUdio, red) / 100));
}

bool PoSdZ::supoduzetnikIzmijenjen(int stupac, int red, QString& vrijednost) {
    if (red < kPrviRed || red > kZadnjiRed) return true;
    Grid& g = supoduzetnici_->grid();
    g.setCell(stupac, red, vrijednost);
    if (stupac == StOib) {
        // The text stays; the message only warns.
        if (!vrijednost.isEmpty() && !OibIspravan(vrijednost)) throw Error(S("Neispravan OIB!"));
    } else if (stupac == StUdio) {
        const long double udio = broj(StUdio, red);
        g.setCell(StPrimitak, red, cetiri(iznos(9) * udio / 100));
        g.setCell(StDohodak, red, cetiri(iznos(10) * udio / 100));
    }
    return true;
}

}  // namespace veltrano::po_sd
