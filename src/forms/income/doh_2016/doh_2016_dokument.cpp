#include <QDate>

#include "common/dokument/dokument.h"
#include "forms/income/doh_2016/doh_2016.h"
#include "forms/income/doh_2016/doh_2016_godine.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"

// The three documents of the window: ".doh", ".epm" and ".dpm", lines of a
// control's name, a comma and its value, in the order of their families.
namespace veltrano::doh2016 {
namespace {

using S = QString;

// What a date field writes when it is empty, as the masked date edit's text.
const QString kPrazanDatum = QStringLiteral("  .  .    ");

dokument::DocumentLayout raspored(Vrsta vrsta) {
    dokument::DocumentLayout l(dokument::LineStyle::RedakZarez);
    switch (vrsta) {
        case Vrsta::Doh:
            l.family(S("DOH1_"), 68)
                .family(S("DOH2_"), 186)
                .family(S("DOH3_"), 155)
                .family(S("DOH4_"), 193)
                .family(S("DOH5_"), 129)
                .family(S("DOH6_"), 192)
                .family(S("DOH7_"), 192)
                .family(S("DOH10_"), 27);
            // The calculator's persons; its monthly table is worked out anew.
            for (int c = 1; c <= 8; ++c) l.family(S("DOH9_%1_").arg(c), 17);
            l.family(S("DOH9_"), 8);
            break;
        case Vrsta::Epom:
            l.family(S("epom_F_"), 37);
            break;
        case Vrsta::Dpom:
            l.family(S("dpom_F_"), 58);
            break;
    }
    return l;
}

// The value a control writes: its text, the index of a radio group, "DA" or
// "NE" of a check box; none for a kind the document does not hold.
std::optional<QString> vrijednost(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Edit:
            return static_cast<const EditControl&>(c).text();
        case ControlKind::Amount:
            return static_cast<const AmountControl&>(c).text();
        case ControlKind::Label:
            return static_cast<const LabelControl&>(c).text();
        case ControlKind::Combo:
            return static_cast<const ComboControl&>(c).text();
        case ControlKind::Date: {
            const auto& d = static_cast<const DateControl&>(c);
            return d.date().isValid() ? d.text() : kPrazanDatum;
        }
        case ControlKind::CheckBox:
            return static_cast<const CheckBoxControl&>(c).checked() ? S("DA") : S("NE");
        case ControlKind::RadioGroup:
            return QString::number(static_cast<const RadioGroupControl&>(c).itemIndex());
        default:
            return std::nullopt;
    }
}

// The control a line names when it is a member of the kind's families
// (prefix and a number within the family's count), else nullptr.
Control* clanObitelji(const ControlRegistry& kontrole, const dokument::DocumentLayout& l,
                      const QString& ime) {
    for (const auto& dio : l.parts()) {
        const auto* f = std::get_if<dokument::DocumentLayout::Family>(&dio);
        if (!f || !ime.startsWith(f->prefix, Qt::CaseInsensitive)) continue;
        bool ok = false;
        const int n = ime.mid(f->prefix.size()).toInt(&ok);
        if (ok && n >= 1 && n <= f->count && !ime.mid(f->prefix.size()).startsWith(u'+'))
            return kontrole.find(ime);
    }
    return nullptr;
}

}  // namespace

QStringList linijeDokumenta(const ControlRegistry& kontrole, Vrsta vrsta) {
    QStringList linije;
    const dokument::DocumentLayout l = raspored(vrsta);
    for (const auto& dio : l.parts()) {
        const auto& f = std::get<dokument::DocumentLayout::Family>(dio);
        for (int n = 1; n <= f.count; ++n) {
            const Control* c = kontrole.find(f.prefix + QString::number(n));
            if (!c) continue;
            if (const auto v = vrijednost(*c)) linije << c->name() + u',' + *v;
        }
    }
    return linije;
}

void citajLinije(ControlRegistry& kontrole, Vrsta vrsta, const QStringList& linije,
                 const QString& izvor) {
    const dokument::DocumentLayout l = raspored(vrsta);
    // Only the lines that name a field of the kind count: the monthly table
    // and lines of the other kinds are passed over.
    QStringList polja;
    std::vector<std::pair<Control*, QString>> natpisi;
    for (const QString& linija : linije) {
        Control* c = clanObitelji(kontrole, l, dokument::tekst_Spremljenih_naz_komp(linija));
        if (!c) continue;
        if (c->kind() == ControlKind::Label || c->kind() == ControlKind::Combo)
            natpisi.emplace_back(c, dokument::tekst_Spremljenih_podataka(linija));
        else
            polja << linija;
    }
    // Nothing is set before the whole document has been found whole.
    l.check(kontrole, polja, izvor);
    l.read(kontrole, polja, izvor);
    for (const auto& [c, tekst] : natpisi) {
        if (c->kind() == ControlKind::Label) {
            static_cast<LabelControl*>(c)->setText(tekst);
        } else {
            auto* combo = static_cast<ComboControl*>(c);
            const int i = combo->indexOfText(tekst);
            if (i >= 0)
                combo->setItemIndex(i);
            else
                combo->setText(tekst);
        }
    }
}

void novaVrsta(ControlRegistry& k, Vrsta vrsta) {
    if (vrsta != Vrsta::Doh) return;
    obrisiSveOsobe(k);
    k.get<RadioGroupControl>(S("DOH9_5")).setItemIndex(0);
    for (int n : {1, 2, 8}) k.get<AmountControl>(S("DOH9_%1").arg(n)).setValue(0);
    k.get<RadioGroupControl>(S("DOH1_68")).setItemIndex(1);
    k.get<RadioGroupControl>(S("DOH1_67")).setItemIndex(2);
    for (int n = 63; n <= 66; ++n) k.get<CheckBoxControl>(S("DOH1_%1").arg(n)).setChecked(false);
}

OpisDokumenta opisDokumenta(Vrsta vrsta) {
    OpisDokumenta d;
    d.raspored = raspored(vrsta);
    d.forma = kForma;
    d.datotekaUNaslovu = true;
    switch (vrsta) {
        case Vrsta::Doh:
            d.naslov = S("Obrazac DOH");
            d.filter = S("DOH (*.doh)|*.doh");
            d.kodListe = S("DOH_13");
            d.kodArhive = S("DOH");
            d.tab = 0;
            d.poljeImena = S("DOH1_4");
            d.poljePrezimena = S("DOH1_45");
            d.poljeGodine = S("DOH1_3");
            // Years, the rates and limits shown, the basic allowance and the
            // surtax rate stay as they are.
            d.noviZadrzava = {S("DOH1_3"),   S("DOH7_1"),   S("DOH7_141"), S("DOH7_142"),
                              S("DOH7_143"), S("DOH7_186"), S("DOH7_187"), S("DOH7_146"),
                              S("DOH7_147"), S("DOH7_188"), S("DOH7_189"), S("DOH7_149"),
                              S("DOH7_145")};
            for (int m = 0; m < 12; ++m) d.noviZadrzava << S("DOH7_%1").arg(3 + 4 * m);
            // New clears the return's numbered fields; the calculator's
            // persons table only as its own "Obriši sve" does.
            for (int c = 1; c <= 8; ++c)
                for (int r = 1; r <= 17; ++r) d.noviZadrzava << S("DOH9_%1_%2").arg(c).arg(r);
            break;
        case Vrsta::Epom:
            d.naslov = S("Obrazac EPOM");
            d.filter = S("EPOM (*.epm)|*.epm");
            d.kodListe = S("EPOM_13");
            d.kodArhive = S("EPOM");
            d.tab = kStranicaEpom;
            d.poljeNaziva = S("epom_F_2");
            d.poljeGodine = S("epom_F_1");
            break;
        case Vrsta::Dpom:
            d.naslov = S("Obrazac DPOM");
            d.filter = S("DPOM (*.dpm)|*.dpm");
            d.kodListe = S("DPOM_13");
            d.kodArhive = S("DPOM");
            d.tab = kStranicaDpom;
            d.poljeNaziva = S("dpom_F_5");
            d.poljeGodine = S("dpom_F_1");
            // The place and the date of making stay.
            d.noviZadrzava = {S("dpom_F_46"), S("dpom_F_47")};
            break;
    }
    d.filterOtvaranja = S("Tekst (*.txt)|*.txt|") + d.filter;
    d.pisi = [vrsta](const ControlRegistry& k, const QString& put) {
        raspored(vrsta).saveLines(k, linijeDokumenta(k, vrsta), put);
    };
    d.citaj = [vrsta](ControlRegistry& k, const QString& put) {
        citajLinije(k, vrsta, text::readCp1250Lines(put), put);
    };
    d.nakonNovog = [vrsta](ControlRegistry& k) { novaVrsta(k, vrsta); };
    return d;
}

}  // namespace veltrano::doh2016
