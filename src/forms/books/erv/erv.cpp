#include "forms/books/erv/erv.h"

#include <QFileInfo>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/calendar.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano::erv {
namespace {

using S = QString;

const QString kDrustvoNaziv = S("drustvo_naziv");
const QString kRadnik = S("radnik");
const QString kSvi = S("radnici_svi");
const QString kOdabir = S("radnici_odabir");

}  // namespace

QString porukaBezDrustva() {
    return S("Društvo nije odabrano.");
}
QString porukaBezOpcije() {
    return S("Nije odabrana opcija za koje radnike želite raditi evidenciju.");
}
QString porukaBezRadnika() {
    return S("Odabrana je opcija \"Odabir radnika\" ali nije odabran niti jedan radnik.");
}
QString pitanjeSpremiEvidenciju() {
    return S("Evidencija je izmijenjena. Želite li spremiti promjene?");
}

ObrazacErv::ObrazacErv(ControlRegistry& kontrole, QObject* parent)
    : QObject(parent), kontrole_(kontrole) {
    const auto mreza = [&](const char16_t* ime, const QString& naslov) {
        return std::make_unique<SheetGrid>(
            kontrole_.add<GridControl>(QString::fromUtf16(ime)).grid(), naslov, this);
    };
    drustva_ = mreza(u"sg_drustva", S("Društva"));
    radnici_ = mreza(u"sg_radnici", S("Radnici"));
    evidencija_ = mreza(u"sg_evidencija", S("Evidencija"));
    auto_ = mreza(u"sg_auto", S("Automatski unos"));
    ukupno_ = mreza(u"sg_ukupno", S("Ukupno"));
    kontrole_.add<TreeControl>(S("tv1")).setOnToggle([this](int c) { tv1ToggleCheckbox(c); });
    auto& kal = kontrole_.add<MonthCalendarControl>(S("kal_od"));
    kal.setOnClick([this] { kal_odClick(); });
    kal.setOnMonthView([this] { kal_odClick(); });
    kontrole_.add<LabelControl>(S("lb_radnik"));
    connect(&sg_evidencija(), &Grid::cellChanged, this, [this] {
        if (!tiho_ && otvorena()) izmjena_ = true;
    });

    // The window as it is created: the companies from their file (or the
    // first company, not saved), the tree, today in the calendar, the empty
    // grids of the chosen company and the pick lists.
    const QString putDrustava = erv::PutDatoteke(Drustva, {});
    DrustvaPocetno(*drustva_);
    if (QFileInfo::exists(putDrustava)) {
        try {
            UcitajCijelo(sg_drustva(), putDrustava, {1, kPrvaSmjena, kPrvaSmjena + 2});
        } catch (const Error& e) {
            javi(e.message());
        }
    }
    DrvoPocetno();
    kal.setDay(Clock::today());
    RadniciPocetno(*radnici_, {}, Clock::today());
    EvidencijaPocetno(*evidencija_);
    AutoPocetno(*auto_);
    UkupnoPocetno(*ukupno_);
    ucitajPopise();
}

ObrazacErv::~ObrazacErv() = default;

TreeControl& ObrazacErv::tv1() const {
    return kontrole_.get<TreeControl>(S("tv1"));
}

MonthCalendarControl& ObrazacErv::kal_od() const {
    return kontrole_.get<MonthCalendarControl>(S("kal_od"));
}

QString ObrazacErv::PutDatoteke(int vrsta) const {
    return erv::PutDatoteke(vrsta, drustvo_, godina_, mjesec_);
}

void ObrazacErv::javi(const QString& tekst) {
    poruke_ << tekst;
    if (poruka_) poruka_(tekst);
}

bool ObrazacErv::pitaj(const QString& tekst) const {
    return !pitaj_ || pitaj_(tekst);
}

void ObrazacErv::napredak(int n) const {
    if (napredak_) napredak_(n);
}

void ObrazacErv::ucitajPopise() {
    for (int v = Drzavljanstva; v <= MjestoRada; ++v) {
        Grid& g = popis(v);
        g.setColCount(1);
        g.setRowCount(0);
        const QString put = erv::PutDatoteke(v, {});
        if (!QFileInfo::exists(put)) continue;
        try {
            UcitajCijelo(g, put);
        } catch (const Error& e) {
            javi(e.message());
        }
    }
}

void ObrazacErv::omoguci(int s, bool da) {
    omogucene_[static_cast<size_t>(s)] = da;
}

void ObrazacErv::odaberiStranicu(int s) {
    if (s < 0 || s > StrUkupno || !omogucene_[static_cast<size_t>(s)]) return;
    stranica_ = s;
    Q_EMIT stranicaPromijenjena(s);
}

void ObrazacErv::DrvoPocetno() {
    std::vector<TreeNode> cvorovi;
    cvorovi.push_back({S("Naziv društva"), kDrustvoNaziv, {}, 0, TreeNodeKind::Heading});
    const Grid& g = sg_drustva();
    const bool prazan = g.rowCount() == 2 && g.cell(kNazivDrustva, 1).isEmpty();
    for (int r = 1; r < g.rowCount() && !prazan; ++r)
        cvorovi.push_back(
            {g.cell(kNazivDrustva, r), g.cell(kSifraDrustva, r), {}, 1, TreeNodeKind::Radio});
    cvorovi.push_back({S("Radnici"), kRadnik, {}, 0, TreeNodeKind::Heading});
    cvorovi.push_back({S("Svi"), kSvi, {}, 1, TreeNodeKind::Radio});
    cvorovi.push_back({S("Odaberi radnike"), kOdabir, {}, 1, TreeNodeKind::Radio});
    tv1().setNodes(std::move(cvorovi));
    opcija_ = Opcija::Nijedna;
    odabrani_.clear();
    drustvo_.clear();
    nazivDrustva_.clear();
    filtrirajOmogucen_ = false;
    Q_EMIT stanjePromijenjeno();
}

void ObrazacErv::DrvoRadnici() {
    std::vector<TreeNode> radnici;
    const Grid& g = sg_radnici();
    for (int r = 1; r < g.rowCount(); ++r) {
        const QString ime = g.cell(kIme, r);
        const QString prezime = g.cell(kPrezime, r);
        if (ime.isEmpty() && prezime.isEmpty()) continue;
        radnici.push_back(
            {prezime + S(", ") + ime, g.cell(kSifraRadnika, r), {}, 0, TreeNodeKind::Check});
    }
    const bool odabir = tv1().checked(cvorOdabir());
    tv1().replaceChildren(cvorOdabir(), std::move(radnici));
    odabrani_.clear();
    if (odabir) tv1().setChecked(cvorOdabir(), true);
}

int ObrazacErv::cvorSvi() const {
    return tv1().findData(kSvi);
}

int ObrazacErv::cvorOdabir() const {
    return tv1().findData(kOdabir);
}

int ObrazacErv::cvorDrustva(const QString& sifra) const {
    const TreeControl& t = tv1();
    for (int i = 1; i < t.count() && t.nodes()[static_cast<size_t>(i)].level == 1; ++i)
        if (t.nodes()[static_cast<size_t>(i)].data == sifra) return i;
    return -1;
}

int ObrazacErv::cvorRadnika(const QString& sifra) const {
    const TreeControl& t = tv1();
    for (int i = cvorOdabir() + 1; i > 0 && i < t.count(); ++i)
        if (t.nodes()[static_cast<size_t>(i)].data == sifra) return i;
    return -1;
}

void ObrazacErv::oznaci(int cvor, bool da) {
    tv1().userToggle(cvor, da);
}

void ObrazacErv::OdabraniRadnici() {
    odabrani_.clear();
    const TreeControl& t = tv1();
    for (int i = cvorOdabir() + 1; i > 0 && i < t.count(); ++i)
        if (t.checked(i)) odabrani_ << t.nodes()[static_cast<size_t>(i)].data;
}

bool ObrazacErv::IzborPotpun() const {
    const TreeControl& t = tv1();
    const int radniciKorijen = t.findData(kRadnik);
    if (radniciKorijen <= 1) return false;  // no company items
    bool drustvo = false;
    for (int i = 1; i < radniciKorijen; ++i) drustvo = drustvo || t.checked(i);
    if (!drustvo) return false;
    const int odabir = cvorOdabir();
    const bool imaRadnika = odabir + 1 < t.count();
    bool oznacenRadnik = false;
    for (int i = odabir + 1; i < t.count(); ++i) oznacenRadnik = oznacenRadnik || t.checked(i);
    return (t.checked(cvorSvi()) && imaRadnika) || (t.checked(odabir) && oznacenRadnik);
}

void ObrazacErv::bezDrustva() {
    drustvo_.clear();
    nazivDrustva_.clear();
    RadniciPocetno(*radnici_, {}, Clock::today());
    AutoPocetno(*auto_);
    EvidencijaPocetno(*evidencija_);
    DrvoRadnici();
    omoguci(StrRadnici, false);
}

void ObrazacErv::odaberiDrustvo(int cvor) {
    const TreeNode& n = tv1().nodes()[static_cast<size_t>(cvor)];
    const QString prije = drustvo_;
    drustvo_ = n.data;
    try {
        smjene_ = erv::SmjeneDrustva(sg_drustva(), drustvo_);
        RadniciUcitaj();
        DrvoRadnici();
        viseRedova_ = true;
        AutoUcitaj();
        nazivDrustva_ = n.text;
        EvidencijaPocetno(*evidencija_);
        omoguci(StrRadnici, true);
    } catch (const Error& e) {
        tv1().setChecked(cvor, false);
        bezDrustva();
        javi(e.message());
    }
}

void ObrazacErv::tv1ToggleCheckbox(int cvor) {
    const TreeControl& t = tv1();
    if (cvor < 0 || cvor >= t.count()) return;
    if (otvorena()) {
        zatvori();
        odaberiStranicu(StrDrustva);
        omoguci(StrEvidencija, false);
        omoguci(StrAuto, false);
    }
    const TreeNode n = t.nodes()[static_cast<size_t>(cvor)];
    const bool da = t.checked(cvor);
    const int svi = cvorSvi();
    const int odabir = cvorOdabir();
    if (n.level == 1 && cvor < t.findData(kRadnik)) {
        if (da) odaberiDrustvo(cvor);
    } else if (cvor == svi && da) {
        if (drustvo_.isEmpty()) {
            javi(porukaBezDrustva());
            tv1().setChecked(cvor, false);
        } else {
            opcija_ = Opcija::Svi;
            for (int i = odabir + 1; i < t.count(); ++i) tv1().setChecked(i, false);
            odabrani_.clear();
        }
    } else if (cvor == odabir && da) {
        if (drustvo_.isEmpty()) {
            javi(porukaBezDrustva());
            tv1().setChecked(cvor, false);
        } else {
            opcija_ = Opcija::Odabrani;
        }
    } else if (cvor > odabir) {
        OdabraniRadnici();
        tv1().setChecked(odabir, true);
        if (!drustvo_.isEmpty()) opcija_ = Opcija::Odabrani;
    }
    filtrirajOmogucen_ = IzborPotpun();
    Q_EMIT stanjePromijenjeno();
}

bool ObrazacErv::otvorena() const {
    return sg_evidencija().filterActive();
}

void ObrazacErv::kal_odClick() {
    if (otvorena()) zatvori();
}

void ObrazacErv::bt_filtrirajClick() {
    if (otvorena())
        zatvori();
    else
        otvori();
}

void ObrazacErv::zatvori() {
    if (izmjena_ && pitaj(pitanjeSpremiEvidenciju())) bt_spremiClick();
    ++tiho_;
    sg_evidencija().setFilterActive(false);
    EvidencijaPocetno(*evidencija_);
    --tiho_;
    izmjena_ = false;
    omoguci(StrEvidencija, false);
    omoguci(StrAuto, false);
    odaberiStranicu(StrRadnici);
    Q_EMIT stanjePromijenjeno();
}

void ObrazacErv::otvori() {
    if (drustvo_.isEmpty()) {
        javi(porukaBezDrustva());
        return;
    }
    kontrole_.get<LabelControl>(S("lb_radnik")).setText({});
    napredak(1);
    // Holidays of the month come from the yearly list (a later step).
    praznici_ = {};
    const QDate dan = kal_od().date();
    godina_ = dan.year();
    mjesec_ = dan.month();
    const QString put = PutDatoteke(Evidencija);
    ++tiho_;
    try {
        napredak(2);
        if (QFileInfo::exists(put)) {
            EvidencijaPocetno(*evidencija_);
            UcitajCijelo(sg_evidencija(), put, {kPrviDan, kPocetak, kZavrsetak});
            sg_evidencija().setFixedRows(kPrviDan);
            sg_evidencija().setFixedCols(1);
        } else {
            GodinaMapa(godina_);
            NoviMjesec(*evidencija_, sg_radnici(), godina_, mjesec_);
            GridDatoteka::save(sg_evidencija(), put);
        }
        napredak(4);
    } catch (const Error& e) {
        EvidencijaPocetno(*evidencija_);
        --tiho_;
        napredak(0);
        javi(e.message());
        return;
    }
    FiltarRadnika();
    napredak(6);
    if (!otvorena()) {
        --tiho_;
        napredak(0);
        return;
    }
    for (int c = 6; c < kStupciEvidencije; ++c) sg_evidencija().setCell(c, kRedUkupno, {});
    --tiho_;
    izmjena_ = false;
    omoguci(StrEvidencija, true);
    omoguci(StrAuto, true);
    odaberiStranicu(StrEvidencija);
    napredak(10);
    napredak(0);
    Q_EMIT stanjePromijenjeno();
}

void ObrazacErv::FiltarRadnika() {
    if (drustvo_.isEmpty()) {
        javi(porukaBezDrustva());
        return;
    }
    if (opcija_ == Opcija::Nijedna) {
        javi(porukaBezOpcije());
        return;
    }
    OdabraniRadnici();
    if (opcija_ == Opcija::Odabrani && odabrani_.isEmpty()) {
        javi(porukaBezRadnika());
        return;
    }
    Grid& g = sg_evidencija();
    const QString dan = QString::number(kal_od().date().day());
    g.beginUpdate();
    g.filter().clear();
    if (opcija_ == Opcija::Svi) {
        g.filter().push_back({kDan, dan});
    } else {
        g.filter().push_back({kSifraUEvidenciji, odabrani_.join(S(" ^ "))});
        if (odabrani_.size() > 1) g.filter().push_back({kDan, dan});
    }
    g.setFilterActive(true);
    g.endUpdate();
    Q_EMIT visineRedova();
}

bool ObrazacErv::bt_spremiClick() {
    if (!otvorena()) return false;
    try {
        GridDatoteka::save(sg_evidencija(), PutDatoteke(Evidencija));
    } catch (const Error& e) {
        javi(e.message());
        return false;
    }
    izmjena_ = false;
    return true;
}

void ObrazacErv::RadniciUcitaj() {
    const QString put = PutDatoteke(Radnici);
    if (!QFileInfo::exists(put)) {
        RadniciPocetno(*radnici_, drustvo_, Clock::today());
        RadniciSpremi();
        return;
    }
    RadniciPocetno(*radnici_, drustvo_, Clock::today());
    UcitajCijelo(sg_radnici(), put, {1, kNocOd, kUgovoreniSati});
}

void ObrazacErv::AutoUcitaj() {
    const QString put = PutDatoteke(Auto);
    AutoPocetno(*auto_);
    if (!QFileInfo::exists(put)) {
        AutoSpremi();
        return;
    }
    UcitajCijelo(sg_auto(), put, {kPrviAuto, 2, 3});
    Q_EMIT visineRedova();
}

void ObrazacErv::bt_spremi_0Click() {
    SpremiUzRezervu(sg_drustva(), erv::PutDatoteke(Drustva, {}));
}

void ObrazacErv::RadniciSpremi() {
    SpremiUzRezervu(sg_radnici(), PutDatoteke(Radnici));
}

void ObrazacErv::AutoSpremi() {
    SpremiUzRezervu(sg_auto(), PutDatoteke(Auto));
}

SatiDana ObrazacErv::SatiRaspona(const QString& sifra, const QTime& od, const QTime& kraj) const {
    const QTime nocOd = RadnikVrijeme(sg_radnici(), kNocOd, sifra);
    const QTime nocDo = RadnikVrijeme(sg_radnici(), kNocDo, sifra);
    return erv::SatiRaspona(od, kraj, nocOd, nocDo, smjene_);
}

void ObrazacErv::postaviViseRedova(bool da) {
    if (viseRedova_ == da) return;
    viseRedova_ = da;
    Q_EMIT visineRedova();
}

}  // namespace veltrano::erv
