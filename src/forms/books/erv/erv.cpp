#include "forms/books/erv/erv.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

#include "forms/books/erv/erv_stranice.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/calendar.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

namespace veltrano::erv {
namespace {

using S = QString;

const QString kDrustvoNaziv = S("drustvo_naziv");
const QString kRadnik = S("radnik");
const QString kSvi = S("radnici_svi");
const QString kOdabir = S("radnici_odabir");

constexpr int kSvi_ = 1 << 20;

// Hints over the titles of the workers' columns that the law numbers.
const std::array<std::pair<int, const char16_t*>, 10> kNasloviRadnika = {{
    {9,
     u"(1) podatak o posjedovanju i trajanju radne dozvole, \r\nali samo ako se radi o "
     u"strancu \r\ni samo ako je riječ o strancu kojem je potrebna radna dozvola"},
    {10, u"(2) adresa prebivališta ili uobičajenog boravišta"},
    {11, u"(3) završeno obrazovanje i razni oblici stručnog usavršavanja"},
    {17,
     u"(4) naznaku je li riječ o ugovoru na neodređeno ili na određeno vrijeme,\r\na ako "
     u"se radi o ugovoru na određeno vrijeme\r\ntada i ugovoreno odnosno očekivano trajanje "
     u"tog ugovora"},
    {18, u"(5) vrijeme trajanja probnog rada, ako je ugovoren probni rad"},
    {19,
     u"(6) trajanje pripravničkog staža \r\nako je ugovoren i rezultat polaganja stručnog "
     u"ispita, \r\nako je predviđeno polaganje stručnog ispita i \r\nako ga radnik polaže "
     u"u razdoblju trajanja radnog odnosa\rOsposobljavanje pripravnika (pripravnički staž) "
     u"traje najduže godinu dana, ako zakonom nije drukčije određeno."},
    {20, u"(7) tjedno radno vrijeme u satima (puno ili nepuno, odnosno skraćeno radno vrijeme)"},
    {22,
     u"(8) naznaku radi li se o poslovima \r\nna kojima se mirovinski staž računa s "
     u"povećanim trajanjem, \r\na ako se radi, tada način računanja mirovinskog staža "
     u"\r\nza 12 mjeseci efektivnog rada"},
    {23,
     u"(9) naznaku radi li se o poslovima \r\nna kojima radnik može raditi samo nakon "
     u"prethodne i \r\nredovite provjere radnih sposobnosti"},
    {24,
     u"(10) razdoblja korištenja prava na rodiljni i \r\nroditeljski dopust, odnosno drugih "
     u"prava prema posebnim propisima,\r\n te razdoblja mirovanja radnog odnosa"},
}};

const Rgb kPlava{0, 0, 255};

// The records' own icon table: every component name in its row, and for the
// ones the window and its cards use, the picture, shortcut, menu text, hint
// and card caption.
const std::array<const char16_t*, 88> kImenaIkona = {
    u"bt_otvori_0",
    u"miOtvori",
    u"bt_otvori",
    u"bt_spremi",
    u"bt_spremi_0",
    u"miSpremi",
    u"bt_novi",
    u"miNovi",
    u"miSpremiKao",
    u"bt_spremi_kao",
    u"bt_excel",
    u"bt_tek_prethodna",
    u"miTekPrethodna",
    u"bt_fina",
    u"miFina",
    u"bt_xml",
    u"miXML",
    u"miUnesiprihod",
    u"bt_prihod",
    u"bt_ispis",
    u"bt_ispis_2",
    u"miIspis",
    u"bt_pdf",
    u"miPdf",
    u"bt_klijenti",
    u"miKlijenti",
    u"bt_ubaci",
    u"miUbaci",
    u"miNumeriraj",
    u"bt_numeriraj",
    u"miObrisiIznose",
    u"bt_brisi_iznos",
    u"bt_tablica_red_brisi",
    u"bt_tablica_red_brisi_0",
    u"miTablica_red_brisi",
    u"sb_obrisi_red",
    u"bt_red_dodaj",
    u"bt_tablica_red_dodaj",
    u"miTablica_red_dodaj",
    u"miAzuriraj",
    u"bt_azuriraj",
    u"miProsiri",
    u"bt_prosiri",
    u"miServis",
    u"bt_servis",
    u"miUkupno",
    u"bt_ukupno",
    u"bt_trazi",
    u"miTrazi",
    u"bt_trazi_dalje",
    u"miTraziDalje",
    u"bt_filter",
    u"bt_gore",
    u"bt_gore_0",
    u"miGore",
    u"miGore_0",
    u"bt_dolje",
    u"bt_dolje_0",
    u"miDolje",
    u"miDolje_0",
    u"bt_naprijed",
    u"miNaprijed",
    u"miNazad",
    u"bt_pomoc",
    u"miPomoc",
    u"bt_izlaz",
    u"miIzlaz",
    u"bt_unos",
    u"miUnos",
    u"bt_nazad",
    u"bt_unos_2",
    u"mi_red_dodaj",
    u"miUnos_2",
    u"bt_klijenti_ac",
    u"bt_ubaci_ac",
    u"bt_unos_3",
    u"bt_unos_4",
    u"bt_sljedeci",
    u"bt_prethodni",
    u"bt_spremi_unos",
    u"bt_novi_plus",
    u"bt_spremi_1",
    u"bt_gore_1",
    u"bt_dolje_1",
    u"bt_gore_2",
    u"bt_dolje_2",
    u"bt_promijeni",
    u"bt_ispis_3",
};

struct RedIkone {
    std::array<const char16_t*, 3> imena;
    const char16_t *slika, *kratica, *izbornik, *savjet, *natpis;
};
const std::array<RedIkone, 14> kIkone = {{
    {{u"bt_spremi", u"bt_spremi_0", u"bt_spremi_1"},
     u"spremi.bmp",
     u"",
     u"Spremi",
     u"Spremi (Ctrl+S)",
     u""},
    {{u"bt_ispis", u"bt_ispis_2", u"bt_ispis_3"},
     u"ispis.bmp",
     u"",
     u"Ispiši",
     u"Ispiši (Ctrl+P)",
     u""},
    {{u"bt_ukupno"}, u"ukupno.bmp", u"", u"Zbroji kolone", u"Zbroji kolone (Ctrl+Alt+U)", u""},
    {{u"bt_gore_0", u"bt_gore_1", u"bt_gore_2"},
     u"strelica_gore.bmp",
     u"",
     u"Idi na početak",
     u"Idi na početak (Ctrl+Alt+P)",
     u""},
    {{u"bt_dolje_0", u"bt_dolje_1", u"bt_dolje_2"},
     u"strelica_dolje.bmp",
     u"",
     u"Idi na kraj",
     u"Idi na kraj (Ctrl+Alt+K)",
     u""},
    {{u"bt_unos_2"},
     u"unos.bmp",
     u"",
     u"Pomoćni prozor za unos",
     u"Pomoćni prozor za unos (Ctrl+1)",
     u""},
    {{u"bt_unos_3", u"bt_unos_4"},
     u"unos.bmp",
     u"Ctrl+1",
     u"Pomoćni prozor za unos",
     u"Pomoćni prozor za unos (Ctrl+1)",
     u""},
    {{u"bt_klijenti_ac"},
     u"klijenti.bmp",
     u"Alt+U",
     u"Ubaci osnovne podatke obveznika",
     u"Ubaci osnovne podatke obveznika (Alt+U)",
     u"&Uvezi"},
    {{u"bt_ubaci_ac"},
     u"tablica_ubaci.bmp",
     u"Alt+D",
     u"Prebaci podatke u tablicu",
     u"Prebaci podatke u tablicu (Alt+D)",
     u"&Promijeni"},
    {{u"bt_sljedeci"}, u"sljedeci.bmp", u"Alt+D", u"Sljedeći", u"Sljedeći (Alt+D)", u"Slje&deći"},
    {{u"bt_prethodni"},
     u"prethodni.bmp",
     u"Alt+P",
     u"Prethodni",
     u"Prethodni (Alt+P)",
     u"&Prethodni"},
    {{u"bt_spremi_unos"}, u"spremi.bmp", u"Alt+S", u"Spremi", u"Spremi (Alt+S)", u"&Spremi"},
    {{u"bt_novi_plus"}, u"novi_plus.bmp", u"Alt+N", u"Novi", u"Novi (Alt+N)", u"&Novi"},
    {{u"bt_promijeni"},
     u"spremi.bmp",
     u"",
     u"Promijeni i spremi",
     u"Promijeni i spremi (Alt+M)",
     u""},
}};

}  // namespace

void IkoneTablica(Grid& g) {
    g.setColCount(kStupciIkona);
    g.setRowCount(100);
    g.clear();
    for (size_t i = 0; i < kImenaIkona.size(); ++i)
        g.setCell(0, static_cast<int>(i) + 1, QString::fromUtf16(kImenaIkona[i]));
    for (const RedIkone& r : kIkone)
        for (const char16_t* ime : r.imena) {
            if (!ime) continue;
            const int red =
                static_cast<int>(std::find_if(kImenaIkona.begin(), kImenaIkona.end(),
                                              [&](const char16_t* n) {
                                                  return QStringView(n) == QStringView(ime);
                                              }) -
                                 kImenaIkona.begin() + 1);
            const std::array<const char16_t*, 5> stupci = {r.slika, r.kratica, r.izbornik, r.savjet,
                                                           r.natpis};
            for (size_t c = 0; c < stupci.size(); ++c)
                g.setCell(static_cast<int>(c) + 1, red, QString::fromUtf16(stupci[c]));
        }
}

std::vector<std::pair<int, QString>> NasloviRadnika() {
    std::vector<std::pair<int, QString>> n;
    for (const auto& [stupac, tekst] : kNasloviRadnika)
        n.emplace_back(stupac, QString::fromUtf16(tekst));
    return n;
}

QString IkonaNatpis(const Grid& g, const QString& ime, int stupac) {
    for (int r = 1; r < g.rowCount() && !g.cellView(0, r).isEmpty(); ++r)
        if (g.cellView(0, r) == ime) return g.cell(stupac, r);
    return {};
}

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
        auto& kontrola = kontrole_.add<GridControl>(QString::fromUtf16(ime));
        auto sheet = std::make_unique<SheetGrid>(kontrola.grid(), naslov, this);
        kontrola.setSheet(sheet.get());
        return sheet;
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
    pravilaPrikaza();
    kontroleUnosa();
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
    IkoneTablica(ikone_);
    ucitajPopise();
    stranice_ = std::make_unique<StraniceErv>(*this, kontrole_);
    connect(this, &ObrazacErv::stupciPromijenjeni, stranice_.get(), &StraniceErv::StupciPopuni);
}

ObrazacErv::~ObrazacErv() = default;

void ObrazacErv::pravilaPrikaza() {
    const auto centar = [](CellRange r) {
        CellRule p{r};
        p.align = CellAlign::Center;
        return p;
    };
    // The title rows of the companies and the workers are bold, the
    // companies' centred.
    CellRule naslovDrustava = centar(CellRange::rows(0, 0));
    naslovDrustava.bold = true;
    drustva_->setRules({naslovDrustava});
    CellRule naslovRadnika = centar(CellRange::rows(0, 0));
    naslovRadnika.bold = true;
    std::vector<CellRule> radnici = {naslovRadnika, centar(CellRange::rows(1, kSvi_, 1, 2)),
                                     centar(CellRange::rows(1, kSvi_, 6, 6))};
    for (const auto& [stupac, tekst] : kNasloviRadnika) {
        CellRule p{CellRange::cell(stupac, 0)};
        p.hint = QString::fromUtf16(tekst);
        radnici.push_back(p);
    }
    radnici_->setRules(std::move(radnici));

    CellRule naslovi = centar(CellRange::rows(0, 1));
    naslovi.bold = true;
    CellRule lijevo{CellRange::rows(kRedUkupno, kSvi_, kImeUEvidenciji, kImeUEvidenciji)};
    lijevo.align = CellAlign::Left;
    evidencija_->setRules({naslovi, centar(CellRange::rows(kRedUkupno, kSvi_, 0, 0)),
                           centar(CellRange::rows(kRedUkupno, kSvi_, 2, 2)),
                           centar(CellRange::rows(kRedUkupno, kSvi_, 4, kSvi_)), lijevo});
    // Weekends light blue with bold blue text, holidays red on yellow over
    // them, the totals row bold blue on white.
    evidencija_->setOnFormat([this](int, int red, CellFormat& f) {
        const Grid& g = sg_evidencija();
        if (red == kRedUkupno) {
            f.bold = true;
            f.foreground = kPlava;
            f.background = Rgb{255, 255, 255};
            return;
        }
        if (red < kPrviDan) return;
        const QStringView dan = g.cellView(kOznakaDana, red);
        if (dan == u"sub" || dan == u"ned") {
            f.background = Rgb{160, 207, 245};
            f.foreground = kPlava;
            f.bold = true;
        }
        const int broj = g.cellView(kDan, red).toInt();
        if (broj > 0 && std::find(praznici_.begin(), praznici_.end(), broj) != praznici_.end()) {
            f.background = Rgb{255, 255, 0};
            f.foreground = Rgb{255, 0, 0};
        }
    });

    CellRule lijevoAuto{CellRange::rows(kPrviAuto, kSvi_, 1, 1)};
    lijevoAuto.align = CellAlign::Left;
    auto_->setRules(
        {centar(CellRange::rows(0, 1)), centar(CellRange::rows(kPrviAuto, kSvi_)), lijevoAuto});
    pravilaUkupno();
}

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

void ObrazacErv::DrvoDrustvaOsvjezi() {
    std::vector<TreeNode> drustva;
    const Grid& g = sg_drustva();
    for (int r = 1; r < g.rowCount(); ++r)
        drustva.push_back(
            {g.cell(kNazivDrustva, r), g.cell(kSifraDrustva, r), {}, 0, TreeNodeKind::Radio});
    const bool odabir = tv1().checked(cvorOdabir());
    const bool svi = tv1().checked(cvorSvi());
    tv1().replaceChildren(0, std::move(drustva));
    tv1().replaceChildren(cvorOdabir(), {});
    tv1().setChecked(cvorOdabir(), odabir);
    tv1().setChecked(cvorSvi(), svi);
    odabrani_.clear();
    filtrirajOmogucen_ = IzborPotpun();
    Q_EMIT stanjePromijenjeno();
}

void ObrazacErv::NovoDrustvo(const QString& sifra, const QString& naziv) {
    ZatvoriEvidenciju();
    drustvo_ = sifra;
    nazivDrustva_ = naziv;
    RadniciPocetno(*radnici_, drustvo_, Clock::today());
    RadniciSpremi();
    AutoPocetno(*auto_);
    AutoSpremi();
    EvidencijaPocetno(*evidencija_);
    try {
        smjene_ = erv::SmjeneDrustva(sg_drustva(), drustvo_);
    } catch (const Error& e) {
        javi(e.message());
    }
    omoguci(StrRadnici, true);
    Q_EMIT stanjePromijenjeno();
}

void ObrazacErv::ZatvoriEvidenciju() {
    if (otvorena()) zatvori();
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
            RadniciOdznaci();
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
    const QDate dan = kal_od().date();
    godina_ = dan.year();
    mjesec_ = dan.month();
    if (!PrazniciUcitaj()) {
        napredak(0);
        return;
    }
    const QString put = PutDatoteke(Evidencija);
    ++tiho_;
    try {
        napredak(2);
        if (QFileInfo::exists(put)) {
            EvidencijaPocetno(*evidencija_);
            UcitajCijelo(sg_evidencija(), put, {kPrviDan, kPocetak, kZavrsetak});
            sg_evidencija().setFixedRows(kPrviDan);
            sg_evidencija().setFixedCols(1);
            RadniciUMjesec();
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
    ZbrojiEvidencijuRadnika();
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

void ObrazacErv::RadniciUMjesec() {
    Grid& e = sg_evidencija();
    const Grid& r = sg_radnici();
    // Each code's rows of the month, gathered in one pass.
    QHash<QString, std::vector<int>> redoviRadnika;
    for (int d = kPrviDan; d < e.rowCount(); ++d)
        redoviRadnika[e.cellView(kSifraUEvidenciji, d).trimmed().toString()].push_back(d);
    for (int red = 1; red < r.rowCount(); ++red) {
        const QString sifra = r.cell(kSifraRadnika, red).trimmed();
        if (sifra.isEmpty()) continue;
        const QString ime = r.cell(kIme, red) + u' ' + r.cell(kPrezime, red);
        std::vector<int>& dani = redoviRadnika[sifra];
        if (dani.empty()) {
            // The days added for the worker belong to the code from now on.
            const int prije = e.rowCount();
            RadnikMjesec(*evidencija_, r, godina_, mjesec_, sifra, ime);
            // (a record of one empty row has its days written from that row on).
            for (int d = std::max(kPrviDan, prije - 1); d < e.rowCount(); ++d)
                if (e.cellView(kSifraUEvidenciji, d) == sifra) dani.push_back(d);
            continue;
        }
        for (int d : dani)
            if (e.cellView(kImeUEvidenciji, d) != ime) e.setCell(kImeUEvidenciji, d, ime);
    }
}

std::optional<std::array<double, kStupciEvidencije>> ObrazacErv::ZbrojRedova(
    const std::vector<int>& redovi) {
    const Grid& g = sg_evidencija();
    std::array<double, kStupciEvidencije> zbroj{};
    for (const int red : redovi) {
        for (int c = 6; c < kStupciEvidencije; ++c) {
            const QStringView tekst = g.cellView(c, red);
            const auto sati = SatiIzCelije(tekst);
            if (!sati) {
                javi(S("Dan %1, %2, stupac \"%3\": \"%4\" nije broj sati.")
                         .arg(g.cell(kDan, red), g.cell(kImeUEvidenciji, red),
                              g.cell(c, 1).isEmpty() ? g.cell(c, 0) : g.cell(c, 1),
                              tekst.toString().section(u'\r', 0, 0)));
                return std::nullopt;
            }
            zbroj[static_cast<size_t>(c)] += *sati;
        }
    }
    return zbroj;
}

bool ObrazacErv::ZbrojiEvidenciju() {
    const Grid& g = sg_evidencija();
    std::vector<int> redovi;
    for (int d = 0; d < g.displayRowCount(); ++d)
        if (const int red = g.realRow(d); red >= kPrviDan) redovi.push_back(red);
    const auto zbroj = ZbrojRedova(redovi);
    if (!zbroj) return false;
    ++tiho_;
    for (int c = 6; c < kStupciEvidencije; ++c)
        sg_evidencija().setCell(c, kRedUkupno, ZbrojTekst((*zbroj)[static_cast<size_t>(c)]));
    --tiho_;
    return true;
}

void ObrazacErv::ZbrojiEvidencijuRadnika() {
    if (odabrani_.size() == 1) ZbrojiEvidenciju();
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
