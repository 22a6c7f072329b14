#include "forms/vat/pz_42_63/pz_42_63.h"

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

TablicaPpo tablica() {
    const auto tekst = [](const QString& naslov) {
        return StupacPpo{naslov, 110, CellEditor::Plain, CellAlign::Left};
    };
    return TablicaPpo{
        S("ppo_sg_1a"),
        {{S("Red. br."), 40, CellEditor::None},
         tekst(S("PDV identifikacijski broj/porezni broj stranog poreznog obveznika koji "
                 "obavlja isporuku dobra u postupcima 42 i 63")),
         tekst(S("Porezni broj stranog poreznog obveznika koji obavlja isporuku dobra u "
                 "postupcima 42 i 63")),
         tekst(S("EORI broj stranog poreznog obveznika koji obavlja isporuku dobra u postupcima "
                 "42 i 63")),
         {S("Kôd države primatelja"), 88, CellEditor::List, CellAlign::Left, DrzavePz4263()},
         tekst(S("PDV identifikacijski broj primatelja")),
         {S("Vrijednost isporuke dobara u postupcima 42 i 63 (u eurima i centima)"), 110,
          CellEditor::Float}},
        kPzDrzava,
        kPzPrimatelj,
        S("VAT broj nije dobar!"),
        {{kPzVrijednost, 5}}};
}

std::vector<PanelStranice> paneli(const TablicaPpo& t) {
    FieldRow pdvId{S("PDV identifikacijski broj"), polje(23), K::Edit};
    pdvId.digitsOnly = true;
    pdvId.maxLength = 11;
    // clang-format off
    PanelStranice zaglavlje{S("Zaglavlje"), S("pn_ppo_13_14_0"), {
        RazdobljeMjesecaPpo(),
        PoreznaUpravaPpo(),
        {S("POREZNI OBVEZNIK/ZASTUPNIK"), {
            {S("Fizička osoba"), polje(40), K::CheckBox},
            edit("Naziv", 1), edit("Ime", 2), edit("Prezime", 3),
            edit("Mjesto", 4), edit("Ulica", 5), edit("Broj", 6), pdvId}},
    }};
    PanelStranice lista{S("I. dio"), S("pn_ppo_13_14_1"), {
        BlokTablicePpo(t),
        {{}, {{S("Ukupna vrijednost:"), ZbrojPpo(5), K::Amount, {}, true}}},
    }};
    PanelStranice podnozje{S("Podnožje"), S("pn_ppo_13_14_2"), {
        {S("OBRAČUN SASTAVIO"), {
            edit("Ime", 25), edit("Prezime", 26), edit("Telefon", 27), edit("Fax", 28),
            edit("E-mail", 29)}},
        OstaliPodaciPpo(),
    }};
    // clang-format on
    return {zaglavlje, lista, podnozje};
}

}  // namespace

const QStringList& DrzavePz4263() {
    static const QStringList d = S("AT BE BG CY CZ DE DK EE EL ES FI FR GB HU IE IT LT LU LV MT NL "
                                   "PL PT RO SE SI SK")
                                     .split(u' ');
    return d;
}

const OblikPpo& OblikPz4263() {
    static const OblikPpo o = [] {
        OblikPpo b;
        MjesecnoRazdobljePpo(b);
        b.tablica = tablica();
        b.paneli = paneli(*b.tablica);
        b.kvacicaPdvId = 0;
        b.oibKlijenta = 23;
        // The person's box switches the name for the first name and surname.
        b.kvacice = {{40}};
        b.omoguceno = {
            {polje(1), {{40, false}}}, {polje(2), {{40, true}}}, {polje(3), {{40, true}}}};
        return b;
    }();
    return o;
}

const ZaglavljeStranice& ZaglavljePz4263() {
    // The picker fills one block only, so it has no choice of side; the
    // client's OIB stays out of the VAT number.
    static const ZaglavljeStranice t = [] {
        ZaglavljeStranice z = ZaglavljeMjesecnogPpo();
        z.osobaObveznika = S("ppo_1_40");
        z.oibKlijenta = 0;
        return z;
    }();
    return t;
}

}  // namespace veltrano::vat
