#include "forms/settlements/kompenzacije/kompenzacije.h"

#include <QDir>

#include "common/kompenzacije_arhiva.h"
#include "common/paths.h"
#include "forms/settlements/kompenzacije/subjekti.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"

namespace veltrano::komp {
namespace {

struct OpisVrste {
    const char16_t* tabSheet;
    const char16_t* naslov;
    const char16_t* stablo;
    const char16_t* stranice;
    const char16_t* cvorA;
    const char16_t* cvorB;
    const char16_t* uputa;
};

// How each kind is made, step by step, shown over its pages.
const OpisVrste kVrste[kVrsta] = {
    {u"ts_kompenzacije", u"Izjava o kompenzaciji (prijeboju)", u"fc_kompenzacije", u"pc_komp",
     u"Kompenzacije", u"Kompenzacija",
     u"Kako napraviti kompenzaciju?\r\nDIO - SUBJEKTI\r\n1. unijeti subjekte za koje se radi "
     u"kompenzacija\r\nDIO - KOMPENZACIJE\r\n2. odabrati vjerovnika i godinu u kojoj se radi "
     u"kompenzacija\r\n3. dodati novu praznu kompenzaciju (+)\r\n4. odabrati glavnog dužnika\r\n"
     u"5. unijeti ostale podatke o kompenzaciji\r\n6. spremiti podatke iz točke 4. i 5. "
     u"(\"Ažurirati\")\r\n7. otvoriti analitički dio kompenzacije (\"Otvoriti\")\r\nDIO - "
     u"KOMPENZACIJA\r\n8. dodati ostale subjekte kompenzacije\r\n9. dodati podatke o "
     u"dugovanjima:\r\n- odabrati dužnika (redni broj)\r\n- otvoriti novi red za unos duga "
     u"(\"+\")\r\n- unijeti podatke o dugu\r\n- spremiti promjenu (\"Spremiti\")\r\n10. ispisati"},
    {u"ts_asignacije_0", u"Ugovor o asignaciji", u"fc_asignacije", u"pc_asignacije", u"Asignacije",
     u"Asignacija",
     u"Kako napraviti asignaciju?\r\nDIO - SUBJEKTI\r\n1. unijeti subjekte za koje se radi "
     u"asignacija\r\nDIO - ASIGNACIJE\r\n2. odabrati godinu u kojoj se radi asignacija\r\n3. "
     u"unijeti subjekte asignacije (\"Promijeniti\")\r\n- dodati novu asignaciju (\"+\")\r\n- "
     u"odabrati Asignatara ili Asignanta ili Asignata\r\n- odabrati naziv subjekta iz padajuće "
     u"liste \"Odabrati …\"\r\n- popuniti ostale podatke\r\n- klinuti na gumb \"Spremiti svaku "
     u"promjenu\"\r\n4. otvoriti analitički dio asignacije (\"Otvoriti\")\r\nDIO - "
     u"ASIGNACIJA\r\n5. dodati podatke o dugovanjima:\r\n- odabrati dužnika (redni broj)\r\n- "
     u"otvoriti novi red za unos duga (\"+\")\r\n- unijeti podatke o dugu\r\n- spremiti promjenu "
     u"(\"Spremiti\")\r\n6. ispisati"},
    {u"ts_cesija", u"Ugovor o cesiji", u"fc_cesije", u"pc_cesije", u"Cesije", u"Cesija",
     u"Kako napraviti cesiju?\r\nDIO - SUBJEKTI\r\n1. unijeti subjekte za koje se radi "
     u"cesija\r\nDIO - CESIJE\r\n2. odabrati godinu u kojoj se radi cesija\r\n3. unijeti "
     u"subjekte cesije (\"Promijeniti\")\r\n- dodati novu cesiju (\"+\")\r\n- odabrati Cedenta "
     u"ili Cesionara ili Cesusa\r\n- odabrati naziv subjekta iz padajuće liste \"Odabrati …\"\r\n"
     u"- popuniti ostale podatke\r\n- klinuti na gumb \"Spremiti svaku promjenu\"\r\n4. otvoriti "
     u"analitički dio cesije (\"Otvoriti\")\r\nDIO - CESIJA\r\n5. dodati podatke o "
     u"dugovanjima:\r\n- odabrati dužnika (redni broj)\r\n- otvoriti novi red za unos duga "
     u"(\"+\")\r\n- unijeti podatke o dugu\r\n- spremiti promjenu (\"Spremiti\")\r\n6. ispisati"},
    {u"ts_preuzimanje_duga", u"Ugovor o preuzimanju duga", u"fc_preuzimanja", u"pc_preuzimanja",
     u"Preuzimanja", u"Preuzimanje",
     u"Kako sastaviti ugovor o preuzimanju duga?\r\nDIO - SUBJEKTI\r\n1. unijeti subjekte za "
     u"koje se radi preuzimanje duga\r\nDIO - PREUZIMANJA\r\n2. odabrati godinu u kojoj se radi "
     u"preuzimanje duga\r\n3. unijeti subjekte preuzimanja duga (\"Promijeniti\")\r\n- dodati "
     u"novo preuzimanje duga (\"+\")\r\n- odabrati Dužnika ili Preuzimatelja ili Vjerovnika\r\n- "
     u"odabrati naziv subjekta iz padajuće liste \"Odabrati …\"\r\n- popuniti ostale podatke\r\n- "
     u"klinuti na gumb \"Spremiti svaku promjenu\"\r\n4. otvoriti analitički dio preuzimanja "
     u"duga (\"Otvoriti\")\r\nDIO - PREUZIMANJE\r\n5. dodati podatke o dugovanjima:\r\n- "
     u"odabrati dužnika (redni broj)\r\n- otvoriti novi red za unos duga (\"+\")\r\n- unijeti "
     u"podatke o dugu\r\n- spremiti promjenu (\"Spremiti\")\r\n6. ispisati"},
};

const QString kSubjekti = QStringLiteral("Subjekti");
const QString kArhiv = QStringLiteral("arhiv");

QString S(const char16_t* t) {
    return QString::fromUtf16(t);
}

}  // namespace

QString naslovVrste(int vrsta) {
    return vrsta >= 0 && vrsta < kVrsta ? S(kVrste[vrsta].naslov) : QString();
}

QString uputaVrste(int vrsta) {
    return vrsta >= 0 && vrsta < kVrsta ? S(kVrste[vrsta].uputa) : QString();
}

Kompenzacije::Kompenzacije(ControlRegistry& k, std::function<Subjekti*()> subjekti)
    : pc_obrasci(k.add<PageControl>(QStringLiteral("pc_obrasci"))),
      cb_obrasci(k.add<ComboControl>(QStringLiteral("cb_obrasci"))),
      lb_obrazac(k.add<LabelControl>(QStringLiteral("lb_obrazac"))),
      cb_sg_kompenzacije_1(k.add<ComboControl>(QStringLiteral("cb_sg_kompenzacije_1"))),
      cb_kompenzacije_podnositelji(
          k.add<ComboControl>(QStringLiteral("cb_kompenzacije_podnositelji"))),
      cb_subjekti_2(k.add<ComboControl>(QStringLiteral("cb_subjekti_2"))),
      subjekti_(std::move(subjekti)) {
    QStringList listovi;
    for (const OpisVrste& v : kVrste) listovi << S(v.tabSheet);
    pc_obrasci.setPages(listovi);
    pc_obrasci.setActivePage(Izjave);
    cb_obrasci.setHint(QStringLiteral("Odaberite vrstu ugovora"));
    cb_obrasci.setItems(
        std::vector<ComboItem>{{QStringLiteral("Asignacije"), QStringLiteral("1")},
                               {QStringLiteral("Cesije"), QStringLiteral("2")},
                               {QStringLiteral("Kompenzacije"), QStringLiteral("0")},
                               {QStringLiteral("Preuzimanje duga"), QStringLiteral("3")}});
    cb_obrasci.setOnChange([this] { cb_obrasciChange(); });
    for (int v = 0; v < kVrsta; ++v) {
        const OpisVrste& o = kVrste[v];
        TreeControl& t = k.add<TreeControl>(S(o.stablo));
        t.setNodes({{S(o.cvorA), QStringLiteral("A")},
                    {S(o.cvorB), QStringLiteral("B")},
                    {kSubjekti, kSubjekti},
                    {QStringLiteral("Arhiva"), kArhiv}});
        t.setOnChange([this, v] { stabloChange(v); });
        t.setOnClick([this, v](int) { stabloClick(v); });
        stabla[v] = &t;
        PageControl& p = k.add<PageControl>(S(o.stranice));
        const QString slovo = v == Izjave ? QStringLiteral("K") : QStringLiteral("S");
        p.setPages({slovo + u'1', slovo + u'2', slovo + u'3'});
        stranice[v] = &p;
    }
}

void Kompenzacije::FormCreate() {
    for (const QString& mapa : {paths::MapaKompenzacija(), paths::MapaArhivaKompenzacija()})
        if (!paths::napraviMapu(mapa))
            throw Error(QStringLiteral("Ne mogu napraviti mapu \"%1\".")
                            .arg(QDir::toNativeSeparators(mapa)));
    for (int v = 0; v < kVrsta; ++v) {
        stranice[v]->setActivePage(0);
        stranice[v]->setVisible(true);
        stranice[v]->setHint(S(kVrste[v].uputa));
    }
}

QStringList Kompenzacije::stavkeObrazaca() const {
    QStringList out;
    for (const ComboItem& i : cb_obrasci.items()) out << i.text + u'\t' + i.value;
    return out;
}

void Kompenzacije::pc_obrasciChange() {
    bool broj = false;
    const int stranica = cb_obrasci.value().toInt(&broj);
    if (!broj || stranica < 0 || stranica >= kVrsta) return;
    pc_obrasci.setActivePage(stranica);
}

void Kompenzacije::cb_obrasciChange() {
    pc_obrasciChange();
    NaslovPostavi();
    if (pc_obrasci.activePage() == Izjave) SubjektiPuni();
}

void Kompenzacije::NaslovPostavi() {
    lb_obrazac.setText(naslovVrste(pc_obrasci.activePage()));
}

void Kompenzacije::FormShow() {
    NaslovPostavi();
}

void Kompenzacije::FormActivate() {
    NaslovPostavi();
    if (pc_obrasci.activePage() == Izjave) SubjektiPuni();
}

void Kompenzacije::SubjektiPuni() {
    Subjekti* s = subjekti_ ? subjekti_() : nullptr;
    // The creditor names the list that stays open: it stays chosen while the
    // party is there, since every message box takes the activation away and
    // gives it back.
    const QString vjerovnik = cb_kompenzacije_podnositelji.text();
    for (ComboControl* c : {&cb_sg_kompenzacije_1, &cb_kompenzacije_podnositelji, &cb_subjekti_2}) {
        if (s)
            s->cb_subjekti_puni(*c);
        else
            c->setItems(QStringList());
    }
    if (!vjerovnik.isEmpty())
        cb_kompenzacije_podnositelji.setItemIndex(
            cb_kompenzacije_podnositelji.indexOfText(vjerovnik));
}

void Kompenzacije::stabloChange(int vrsta) {
    TreeControl& t = *stabla[vrsta];
    PageControl& p = *stranice[vrsta];
    const TreeNode* cvor = t.selectedNode();
    if (!cvor || cvor->data == kSubjekti) return;
    p.setVisible(false);
    int stranica = -1;
    if (t.parentOf(t.selected()) < 0) {
        if (cvor->data == u"A") stranica = 0;
        if (cvor->data == u"B") stranica = 1;
        if (cvor->data == u"D") stranica = 2;
    }
    if (stranica < 0) return;
    p.setVisible(true);
    p.setActivePage(stranica);
}

void Kompenzacije::stabloClick(int vrsta) {
    TreeControl& t = *stabla[vrsta];
    // The tree points again at the page shown, whatever the node opened.
    const auto natrag = [&] { t.setSelected(stranice[vrsta]->activePage()); };
    try {
        SubjektiIliArhivaOtvori(vrsta);
    } catch (...) {
        natrag();
        throw;
    }
    natrag();
}

void Kompenzacije::SubjektiIliArhivaOtvori(int vrsta) {
    const TreeNode* cvor = stabla[vrsta]->selectedNode();
    if (!cvor) return;
    if (cvor->data == kSubjekti && prikaziSubjekte) prikaziSubjekte();
    if (cvor->data == kArhiv && otvoriArhivu) otvoriArhivu();
}

QString Kompenzacije::Arhiv() {
    return ArhivirajKompenzacije(paths::MapaKompenzacija(), paths::MapaArhivaKompenzacija(),
                                 Clock::today());
}

}  // namespace veltrano::komp
