#include "forms/vat/ino_ppo/ino_ppo.h"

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
FieldRow broj(const char* oznaka, int n) {
    FieldRow r{QString::fromUtf8(oznaka), polje(n), K::Edit};
    r.digitsOnly = true;
    r.maxLength = 11;
    return r;
}

FieldRow zbroj(const char* oznaka, int n) {
    return FieldRow{QString::fromUtf8(oznaka), ZbrojPpo(n), K::Amount, {}, true};
}

TablicaPpo tablica() {
    const auto iznos = [](const char* naslov) {
        return StupacPpo{S(naslov), 110, CellEditor::Float};
    };
    TablicaPpo t{S("ppo_sg_1_0"),
                 {{S("Red. br."), 40, CellEditor::None},
                  {S("Kôd države"), 64, CellEditor::List, CellAlign::Right, DrzaveInoPpo()},
                  {S("PDV identifikacijski broj/OIB primatelja"), 110, CellEditor::Plain},
                  iznos("Vrijednost isporuke dobara i usluga (u eurima i centima) po stopi 5%"),
                  iznos("Vrijednost isporuke dobara i usluga (u eurima i centima) po stopi 13%"),
                  iznos("Vrijednost isporuke dobara i usluga (u eurima i centima) po stopi 25%"),
                  iznos("Vrijednost isporuke dobara i usluga (u eurima i centima) ukupno")},
                 kInoDrzava,
                 kInoBroj,
                 S("VAT broj nije dobar!!"),
                 {{kIno5, 3}, {kIno13, 4}, {kIno25, 5}, {kInoUkupno, 6}}};
    t.pribrojnici = {kIno5, kIno13, kIno25};
    t.stupacZbroja = kInoUkupno;
    return t;
}

std::vector<PanelStranice> paneli(const TablicaPpo& t) {
    FieldRow zastupnik{S("Prijavljuje se porezni zastupnik"), polje(39), K::CheckBox};
    // clang-format off
    PanelStranice zaglavlje{S("Zaglavlje"), S("pn_ppo_13_14_0"), {
        RazdobljeMjesecaPpo(),
        PoreznaUpravaPpo(),
        {S("Porezni obveznik"), {
            edit("Naziv", 1), edit("Ime", 2), edit("Prezime", 3),
            edit("Mjesto", 4), edit("Ulica", 5), edit("Broj", 6),
            broj("PDV identifikacijski broj", 7)}},
        {S("Porezni zastupnik"), {
            zastupnik, broj("PDV identifikacijski broj", 24)}},
    }};
    PanelStranice lista{S("I. dio"), S("pn_ppo_13_14_1"), {
        BlokTablicePpo(t),
        {S("Ukupna vrijednost:"), {
            zbroj("po stopi 5%", 3), zbroj("po stopi 13%", 4), zbroj("po stopi 25%", 5),
            zbroj("ukupno", 6)}},
    }};
    PanelStranice podnozje{S("Podnožje"), S("pn_ppo_13_14_2"), {
        {S("OBRAČUN SASTAVIO"), {edit("Ime", 25), edit("Prezime", 26)}},
        OstaliPodaciPpo(),
    }};
    // clang-format on
    return {zaglavlje, lista, podnozje};
}

}  // namespace

const QStringList& DrzaveInoPpo() {
    static const QStringList d = S("AT BE BG CY CZ DE DK EE EL ES FI FR GB HR HU IE IT LT LU LV MT "
                                   "NL PL PT RO SE SI SK")
                                     .split(u' ');
    return d;
}

const OblikPpo& OblikInoPpo() {
    static const OblikPpo o = [] {
        OblikPpo b;
        MjesecnoRazdobljePpo(b);
        b.tablica = tablica();
        b.paneli = paneli(*b.tablica);
        b.kvacicaPdvId = 0;
        b.oibKlijenta = 7;
        return b;
    }();
    return o;
}

const ZaglavljeStranice& ZaglavljeInoPpo() {
    // The picker fills the taxpayer, or for "Zastupnik" the representative's
    // number alone.
    static const ZaglavljeStranice t = [] {
        ZaglavljeStranice z = ZaglavljeMjesecnogPpo();
        z.cilj = S("rg_baza_ppo_1");
        z.samoOibZastupnika = 24;
        return z;
    }();
    return t;
}

}  // namespace veltrano::vat
