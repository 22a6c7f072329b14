#include "forms/payroll/joppd/joppd_formalna.h"

#include <limits>

#include "common/datumi.h"
#include "common/identifikatori.h"
#include "common/nalazi.h"
#include "common/sifre/odabir_sifre.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_kontrola.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

namespace veltrano::joppd {

namespace {

using S = QString;

// A field's text as typed; a blank text counts as empty.
QString tekst(const ControlRegistry& k, const QString& ime) {
    const Control& c = k.get(ime);
    if (c.kind() == ControlKind::Amount) return static_cast<const AmountControl&>(c).text();
    return k.get<EditControl>(ime).text().trimmed();
}

QString a(int broj) {
    return QStringLiteral("jpd_1_%1").arg(broj);
}

// A whole number from `od` to `do_`; anything else is outside.
bool uRasponu(const QString& t, int od, int do_) {
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= od && n <= do_;
}

// The code as a whole cell of the table's code column, every row counted,
// also those its filter hides from the picker.
bool uSifrarniku(const Grid& g, const QString& sifra) {
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        if (g.cell(OdabirSifre::kGrdSifra, r).trimmed() == sifra) return true;
    return false;
}

bool datumIzvjescaIspravan(const QString& t, const QDate& danas) {
    if (!OblikDatuma(t)) return false;
    try {
        const QDate d = TekstUDatum(t);
        return d.isValid() && d > QDate(2013, 1, 1) && d <= danas;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

bool OblikDatuma(const QString& t) {
    return t.size() == 10 && t[2] == u'.' && t[5] == u'.';
}

QStringList FormalnaKontrolaB(const ControlRegistry& k, const SifrarnikGradova& gradovi) {
    const auto b = [&k](int broj) { return tekst(k, Joppd2015::poljeB(broj)); };
    QStringList n;
    if (!gradovi.grid && !gradovi.greska.isEmpty()) n << gradovi.greska;
    const QString t2 = b(1);
    const bool nadjena = !gradovi.grid || uSifrarniku(*gradovi.grid, t2);
    if (t2.size() < 5 || t2 == S("00000") || !nadjena)
        n << S("opcina_grad_prebivalista_boravista_B_2 - 5 znamenki, ne može biti \"00000\"");
    // Point 3 holds "00000" for the payees who work in no municipality, so
    // it is not looked up itself; an unknown point 2 flags it too.
    if (b(2).size() < 5 || !nadjena) n << S("opcina_grad_rada_B_3 - 5 znamenki");
    if (b(3).size() < 11) n << S("OIB_stjecatelja_B_4 - 11 znamenki");
    if (b(4).isEmpty()) n << S("ime_prezime_stjecatelja_B_5 - prazno");
    if (b(5).size() < 4) n << S("oznaka_stjecatelja_B_6_1 - prazno ili manje od 4 znamenke");
    if (b(6).size() < 4) n << S("oznaka_primitka_obveze_B_6_2 - prazno ili manje od 4 znamenke");
    if (b(7).isEmpty()) n << S("obveza_doprinosa_beneficirani_B_7_1 - prazno");
    if (b(8).isEmpty()) n << S("obveza_doprinosa_zaposljavanje_invaliditet_B_7_2 - prazno");
    if (b(9).isEmpty()) n << S("oznaka_prvog_zadnjeg_mjeseca_osiguranja_B_8 - prazno");
    if (b(10).isEmpty()) n << S("oznaka_punog_nepunog_radvremena_B_9 - prazno");
    if (b(11).isEmpty()) n << S("radni_sati_B_10 - prazno");
    if (!OblikDatuma(b(13))) n << S("razdoblje_obracuna_od_B_10_1 - \"DD.MM.GGGG\"");
    if (!OblikDatuma(b(14))) n << S("razdoblje_obracuna_od_B_10_2 - \"DD.MM.GGGG\"");
    if (b(33).isEmpty()) n << S("oznaka_neoporezivi_primitak_B_15_1 - \"prazno\"");
    if (b(35).isEmpty()) n << S("oznaka_nacin_isplate_B_16_1 - \"prazno\"");
    return n;
}

QStringList FormalnaKontrolaA(const ControlRegistry& k, const QDate& danas) {
    const auto t = [&k](int broj) { return tekst(k, a(broj)); };
    QStringList n;
    if (!datumIzvjescaIspravan(t(1), danas))
        n << S("na_dan_A - \"DD.MM.GGGG\" // >01.01.2013. // <=tekući datum");
    const QString oznaka = t(2);
    bool ok = false;
    const int godina = oznaka.left(2).toInt(&ok);
    if (oznaka.isEmpty() || !ok || godina < 1 || godina > 99 || !uRasponu(oznaka.mid(2, 3), 1, 366))
        n << S("oznaka_izvjesca_A_I - \"GGNNN\"");
    // The schema of the report enumerates the kinds 1 to 13, all offered by
    // the window's combo.
    if (!uRasponu(t(3), 1, 13)) n << S("vrsta_izvjesca_A_II - vrijednosti mogu biti: 1 do 13");
    if (t(4).isEmpty()) n << S("naziv_podnositelja_A_III_1_1 - ne smije biti bez naziva");
    if (t(5).isEmpty() || t(15).isEmpty())
        n << S("adresa_podnositelja_A_III_1_2 - ne smije biti prazna");
    if (!EmailIspravan(t(6)))
        n << S("elektronicka_adresa_podnositelja_A_III_1_3 - \"user@example.com\"");
    if (!OibIspravan(t(7))) n << S("OIB_podnositelja_A_III_1_4 - \"OIB nije dobar\"");
    if (!uRasponu(t(8), 1, 10)) n << S("oznaka_podnositelja_A_III_1_5 - \"1..10\"");
    if (k.get(a(9)).enabled()) {
        if (t(9).isEmpty()) n << S("naziv_obveznika_placanja_A_III_2_1 - \"xxxxx\"");
        if (t(10).isEmpty()) n << S("adresa_ obveznika_placanja _A_III_2_2 - mjesto - \"xxxxx\"");
        if (t(17).isEmpty()) n << S("adresa_ obveznika_placanja _A_III_2_2 - ulica - \"xxxxx\"");
        if (!EmailIspravan(t(11)))
            n << S("elektronicka_adresa_obveznika_placanja_A_III_2_3 - \"user@example.com\"");
        if (!OibIspravan(t(12))) n << S("OIB_obveznika_placanja _A_III_2_4 - \"OIB nije dobar\"");
    }
    if (!uRasponu(t(13), 1, std::numeric_limits<int>::max())) n << S("broj_osoba_A_IV_1 - \">0\"");
    if (!uRasponu(t(14), 1, std::numeric_limits<int>::max())) n << S("broj_redaka_A_IV_2 - \">0\"");
    if (k.get<EditControl>(a(65)).text().size() != 19)
        n << S("Stranica A, Ostalo, Datum i vrijeme, nije upisano");
    if (t(66).isEmpty()) n << S("Stranica A, Ostalo, Sastavio (Ime i prezime), nije upisano.");
    return n;
}

FormalnaKontrola::FormalnaKontrola(Joppd2015& motor, Nalazi& popis) : motor_(motor), popis_(popis) {
    ControlRegistry& k = motor_.kontrole();
    k.get<ButtonControl>(S("bt_A_kont_fr")).setOnChange([this] { bt_A_kont_frClick(); });
    k.get<ButtonControl>(S("bt_kontrola_1_formalna_B")).setOnChange([this] {
        bt_kontrola_1_formalna_BClick();
    });
}

void FormalnaKontrola::prikazi(const QStringList& nalazi) {
    popis_.ocisti();
    for (const QString& nalaz : nalazi) popis_.dodajNalaz(nalaz, 24);
    if (popis_.prazno()) popis_.dodajTekst(KontrolaBezPogreske());
    if (prikaz_) prikaz_();
}

void FormalnaKontrola::bt_A_kont_frClick() {
    prikazi(FormalnaKontrolaA(motor_.kontrole(), Clock::today()));
}

void FormalnaKontrola::bt_kontrola_1_formalna_BClick() {
    SifrarnikGradova gradovi;
    try {
        if (sifrarnik_) gradovi.grid = &sifrarnik_();
    } catch (const Error& e) {
        gradovi.greska = e.message();
    }
    if (!sifrarnik_) gradovi.greska = S("Šifrarnik gradova i općina nije dostupan.");
    prikazi(FormalnaKontrolaB(motor_.kontrole(), gradovi));
}

}  // namespace veltrano::joppd
