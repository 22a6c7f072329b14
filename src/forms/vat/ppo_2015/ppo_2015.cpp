#include "forms/vat/ppo_2015/ppo_2015.h"

namespace veltrano::vat {
namespace {

using S = QString;
using K = ControlKind;

QString polje(int n) {
    return QStringLiteral("ppo_1_%1").arg(n);
}

FieldRow edit(const char* oznaka, int n) {
    return FieldRow{QString::fromUtf8(oznaka), polje(n), K::Edit};
}

// An identifier: digits only, at most eleven.
FieldRow broj(const char* oznaka, int n, const QString& savjet = {}) {
    FieldRow r{QString::fromUtf8(oznaka), polje(n), K::Edit, savjet};
    r.digitsOnly = true;
    r.maxLength = 11;
    return r;
}

FieldRow samoCitanje(FieldRow r) {
    r.readOnly = true;
    return r;
}

FieldRow kvacica(const char* oznaka, int n) {
    return FieldRow{QString::fromUtf8(oznaka), polje(n), K::CheckBox};
}

QString savjetPdvId() {
    return QStringLiteral("Zbog greške u ePoreznoj, ovo polje ne popunjavati.");
}

std::vector<PanelStranice> paneli() {
    FieldRow oznaka = samoCitanje(edit("Oznaka", 20));
    oznaka.digitsOnly = true;
    FieldRow sifra = samoCitanje(edit("Šifra ispostave", 17));
    sifra.digitsOnly = true;
    // clang-format off
    PanelStranice zaglavlje{S("Zaglavlje"), S("pn_ppo_13_14_0"), {
        {S("Razdoblje"), {
            {S("Godina"), S("ppo_1_godina"), K::Combo},
            {S("Mjesec - početni"), S("ppo_1_mjesec"), K::Combo},
            {S("od"), polje(18), K::Date, {}, true},
            {S("do"), polje(19), K::Date, {}, true},
            oznaka}},
        {S("POREZNA UPRAVA"), {
            {S("Područni ured"), S("ppo_1_cb_podrucni_ured"), K::Combo},
            samoCitanje(edit("", 15)),
            {S("Ispostava"), S("ppo_1_cb_ispostava"), K::Combo},
            samoCitanje(edit("", 16)),
            sifra}},
        {S("Porezni obveznik"), {
            kvacica("Fizička osoba", 41),
            edit("Naziv", 1), edit("Ime", 2), edit("Prezime", 3),
            edit("Mjesto", 4), edit("Ulica", 5), edit("Broj", 6),
            kvacica("PDV identifikacijski broj umjesto OIB-a", 40),
            broj("OIB", 7), broj("PDV identifikacijski broj", 23, savjetPdvId())}},
        {S("Porezni zastupnik"), {
            kvacica("Prijavljuje se porezni zastupnik", 44),
            {S("Zapamćeni"), S("cb_ppo_1_oib_zastupnik"), K::Combo},
            kvacica("Fizička osoba", 42),
            edit("Naziv", 8), edit("Ime", 9), edit("Prezime", 10),
            edit("Mjesto", 11), edit("Ulica", 12), edit("Broj", 13),
            kvacica("PDV identifikacijski broj umjesto OIB-a", 39),
            broj("OIB", 14), broj("PDV identifikacijski broj", 24, savjetPdvId())}},
    }};
    PanelStranice lista{S("I. dio"), S("pn_ppo_13_14_1"), {}};
    // clang-format on
    for (int k = 1; k <= 3; ++k)
        lista.blokovi.push_back(
            BlokMjesecaPpo(k, k == 1 ? S("Mjesec u kojem je obavljena isporuka") : S()));
    lista.blokovi.push_back({{}, {{S("Ukupno:"), polje(21), K::Amount, {}, true}}});
    // clang-format off
    PanelStranice podnozje{S("Podnožje"), S("pn_ppo_13_14_2"), {
        {S("OBRAČUN SASTAVIO"), {
            edit("Ime", 25), edit("Prezime", 26), edit("Telefon", 27), edit("Fax", 28),
            edit("E-mail", 29)}},
        OstaliPodaciPpo(),
        {S("Zaposlenik drugog subjekta"), {
            kvacica("Zaposlenik drugog subjekta:", 45),
            kvacica("Fizička osoba", 43),
            broj("OIB", 30), edit("Naziv tvrtke", 32), edit("Ime", 31), edit("Prezime", 33)}},
    }};
    // clang-format on
    return {zaglavlje, lista, podnozje};
}

QString oznakaTromjesecja(int prvi) {
    return QString::number((prvi - 1) / 3 + 1);
}

}  // namespace

QString MjesecTromjesecja(int i) {
    static const char16_t* const kNatpisi[3] = {
        u"Prvi mjesec tromjesečja", u"Drugi mjesec tromjesečja", u"Treći mjesec tromjesečja"};
    return i >= 0 && i < 3 ? QString::fromUtf16(kNatpisi[i]) : QString();
}

const OblikPpo& OblikPpo2015() {
    static const OblikPpo o = [] {
        OblikPpo b;
        b.mjeseci = 3;
        b.brojPolja = 45;
        b.paneli = paneli();
        b.stupacVrijednosti =
            S("Vrijednost isporuke (Obrazac PDV - red.br. I.1.) (u eurima i centima)");
        b.natpisMjeseca = [](int, int i) { return MjesecTromjesecja(i); };
        b.oznakaIzbora = [](int, int prvi) { return oznakaTromjesecja(prvi); };
        // The quarters of 2015 carry their mark wherever the period is derived.
        b.oznakaRazdoblja = [](int godina, int prvi) {
            return godina == 2015 ? oznakaTromjesecja(prvi) : QString();
        };
        b.pocetniMjesec = 1;
        b.pocetnaGodina = 2015;
        b.oibKlijentaUPdvId = true;
        b.kvacice = {{41}, {40}, {44, false}, {42}, {39}, {45}, {43}};
        const auto uvjet = [](std::initializer_list<UvjetPpo> u) {
            return std::vector<UvjetPpo>(u);
        };
        const auto zastupnik = uvjet({{44, true}});
        b.omoguceno = {
            {polje(1), uvjet({{41, false}})},
            {polje(2), uvjet({{41, true}})},
            {polje(3), uvjet({{41, true}})},
            {polje(7), uvjet({{40, false}})},
            {polje(23), uvjet({{40, true}})},
            {polje(8), uvjet({{44, true}, {42, false}})},
            {polje(9), uvjet({{44, true}, {42, true}})},
            {polje(10), uvjet({{44, true}, {42, true}})},
            {polje(11), zastupnik},
            {polje(12), zastupnik},
            {polje(13), zastupnik},
            {polje(14), uvjet({{44, true}, {39, false}})},
            {polje(24), uvjet({{44, true}, {39, true}})},
            {S("cb_ppo_1_oib_zastupnik"), zastupnik},
            {S("SpeedButton27"), zastupnik},
            {polje(42), zastupnik},
            {polje(39), zastupnik},
            {polje(30), uvjet({{45, true}})},
            {polje(32), uvjet({{45, true}, {43, false}})},
            {polje(43), uvjet({{45, true}})},
            {polje(31), uvjet({{45, true}, {43, true}})},
            {polje(33), uvjet({{45, true}, {43, true}})},
        };
        return b;
    }();
    return o;
}

const ZaglavljeStranice& ZaglavljePpo2015() {
    static const ZaglavljeStranice t{.stranica = 0,
                                     .prefix = S("ppo_1_"),
                                     .klijenti = S("cb_baza_ppo_1"),
                                     .cilj = S("rg_baza_ppo_1"),
                                     .zastupnici = S("cb_ppo_1_oib_zastupnik"),
                                     .ukloni = S("SpeedButton27"),
                                     .imenaISifra = true,
                                     .zastupnikPoPdvId = S("ppo_1_39"),
                                     .pdvIdZastupnika = 24,
                                     .cbUred = S("ppo_1_cb_podrucni_ured"),
                                     .cbIspostava = S("ppo_1_cb_ispostava"),
                                     .pamtiZastupnike = false,
                                     .klijentiPodStablom = true,
                                     .osobaObveznika = S("ppo_1_41"),
                                     .osobaZastupnika = S("ppo_1_42"),
                                     .zastupnikPrijavljen = S("ppo_1_44")};
    return t;
}

}  // namespace veltrano::vat
