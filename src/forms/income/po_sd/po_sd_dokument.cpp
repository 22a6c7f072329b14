#include <QFileInfo>

#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/dokument/dokument.h"
#include "forms/income/po_sd/po_sd.h"
#include "forms/income/po_sd/po_sd_z.h"
#include "platform/base/datum_unos.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/base/zaokruzivanje.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"

// The PO-SD document ".pse": the numbered fields as "name/value" lines, then
// the filled cells of the three grids as "grid$column$row$text" lines, in
// the Windows code page with CR LF, as the Windows program writes it.
namespace veltrano::po_sd {
namespace {

using S = QString;

constexpr int kBrojPolja = 64;

struct Pravokutnik {
    QString grid;
    int prviStupac, zadnjiStupac, prviRed, zadnjiRed;
};

// The cells each report keeps of its grids.
std::vector<Pravokutnik> Pravokutnici(const Oblik& o) {
    if (&o == &OblikPoSdZ()) return {{kSupoduzetnici, 0, 4, 2, 11}, {kPriloziZ, 0, 1, 1, 9}};
    return {{kRazdoblja, 0, 3, 2, 8}, {kPorez, 2, 2, 0, 6}, {kPrilozi, 0, 1, 1, 9}};
}

std::optional<Pravokutnik> pravokutnik(const Oblik& o, const QString& grid) {
    for (const Pravokutnik& p : Pravokutnici(o))
        if (p.grid.compare(grid, Qt::CaseInsensitive) == 0) return p;
    return std::nullopt;
}

// An amount as its field's edit text: no thousands dots, no trailing zeros,
// empty for 0 ("1234,5", "2024", "12").
QString tekstUredjivanja(long double vrijednost, int decimala) {
    if (vrijednost == 0) return {};
    const DecimalniZapis z = zaokruziDecimalno(vrijednost, decimala);
    QString t = QString::fromLatin1(z.znamenke, z.cijelih);
    QString d = QString::fromLatin1(z.znamenke + z.cijelih, z.decimala);
    while (d.endsWith(u'0')) d.chop(1);
    if (!d.isEmpty()) t += u',' + d;
    return z.negativan ? u'-' + t : t;
}

// A period cell's date in a document: "01.01.2024" as the window writes it,
// "1.1.2024" as older documents may hold it; invalid for anything else.
QDate datum(const QString& tekst) {
    return CitajDatum(tekst).value_or(QDate());
}

// One line of a document, understood: a field's value or a grid's cell.
struct Redak {
    Control* polje = nullptr;
    QString vrijednost;
    std::optional<Pravokutnik> grid;
    int stupac = -1, red = -1;
};

Redak procitajRedak(const ControlRegistry& k, const QString& linija, const Oblik& o) {
    Redak r;
    const qsizetype dolar = linija.indexOf(u'$');
    if (dolar > 0)
        if (const auto p = pravokutnik(o, linija.left(dolar))) {
            const QStringList d = linija.split(u'$');
            if (d.size() < 4) throw Error(S("Redak tablice %1 je nepotpun.").arg(p->grid));
            bool ok1 = false, ok2 = false;
            const int c = d[1].toInt(&ok1), red = d[2].toInt(&ok2);
            // "X" marks a cell the Windows program did not place.
            if (d[1] == u'X' || d[2] == u'X') return r;
            if (!ok1 || !ok2 || c < p->prviStupac || c > p->zadnjiStupac || red < p->prviRed ||
                red > p->zadnjiRed)
                throw Error(S("Tablica %1 nema ćelije \"%2$%3\".").arg(p->grid, d[1], d[2]));
            r.grid = p;
            r.stupac = c;
            r.red = red;
            // A text keeps what follows its third "$".
            r.vrijednost = d.mid(3).join(u'$');
            if (p->grid == kRazdoblja && !r.vrijednost.isEmpty() && !datum(r.vrijednost).isValid())
                throw Error(S("\"%1\" nije ispravan datum.").arg(r.vrijednost));
            return r;
        }
    const qsizetype kosa = linija.indexOf(u'/');
    if (kosa <= 0) return r;
    const QString ime = linija.left(kosa);
    bool broj = false;
    const int n = ime.mid(o.prefiks.size()).toInt(&broj);
    if (!ime.startsWith(o.prefiks, Qt::CaseInsensitive) || !broj || n < 1 || n > kBrojPolja)
        return r;
    Control* c = k.find(ime);
    if (!c) return r;
    // A value is the whole rest of its line: "5/2" is a house number.
    r.vrijednost = linija.mid(kosa + 1);
    switch (c->kind()) {
        case ControlKind::Amount:
            if (!static_cast<AmountControl*>(c)->read(r.vrijednost))
                throw Error(S("\"%1\" nije ispravan iznos.").arg(r.vrijednost));
            break;
        case ControlKind::SpinEdit:
            r.vrijednost.trimmed().toInt(&broj);
            if (!broj && !r.vrijednost.trimmed().isEmpty())
                throw Error(S("\"%1\" nije ispravna godina.").arg(r.vrijednost));
            break;
        case ControlKind::Date:
            if (!r.vrijednost.trimmed().isEmpty() && !DatumIspravan(r.vrijednost.trimmed()))
                throw Error(S("\"%1\" nije ispravan datum.").arg(r.vrijednost));
            break;
        case ControlKind::Edit:
        case ControlKind::CheckBox:
            break;
        default:
            return r;
    }
    r.polje = c;
    return r;
}

// A period's date in words as a document holds it; invalid for none, and
// for words that are no date, which stay as text.
QDate datumRijecima(const Redak* r) {
    try {
        return r ? DatumIzRijeci(r->vrijednost) : QDate();
    } catch (const Error&) {
        return {};
    }
}

void primijeni(const Redak& r, ControlRegistry& k, bool porezUDokumentu) {
    if (r.grid) {
        if (r.grid->grid == kPorez && !porezUDokumentu) return;
        QString t = r.vrijednost;
        if (r.grid->grid == kRazdoblja && !t.isEmpty()) t = UpisaniDatum(t);
        k.get<GridControl>(r.grid->grid).grid().setCell(r.stupac, r.red, t);
        return;
    }
    if (!r.polje) return;
    switch (r.polje->kind()) {
        case ControlKind::Amount:
            static_cast<AmountControl*>(r.polje)->setText(r.vrijednost);
            break;
        case ControlKind::SpinEdit:
            if (!r.vrijednost.trimmed().isEmpty())
                static_cast<SpinEditControl*>(r.polje)->setValue(r.vrijednost.trimmed().toInt());
            break;
        case ControlKind::Date:
            static_cast<DateControl*>(r.polje)->setDate(
                r.vrijednost.trimmed().isEmpty() ? QDate() : TekstUDatum(r.vrijednost.trimmed()));
            break;
        case ControlKind::CheckBox:
            static_cast<CheckBoxControl*>(r.polje)->setChecked(r.vrijednost == S("DA"));
            break;
        default:
            static_cast<EditControl*>(r.polje)->setText(r.vrijednost);
    }
}

}  // namespace

QStringList Zapis(const ControlRegistry& k, const Oblik& o) {
    QStringList l;
    for (int n = 1; n <= kBrojPolja; ++n) {
        const Control* c = k.find(o.polje(n));
        if (!c) continue;
        const QString ime = o.polje(n) + u'/';
        switch (c->kind()) {
            case ControlKind::Edit:
                if (const QString& t = static_cast<const EditControl*>(c)->text(); !t.isEmpty())
                    l << ime + t;
                break;
            case ControlKind::Amount: {
                const auto* a = static_cast<const AmountControl*>(c);
                dokument::checkAmountForSave(*a);
                l << ime + tekstUredjivanja(a->value(), a->decimals());
                break;
            }
            case ControlKind::SpinEdit:
                l << ime + QString::number(static_cast<const SpinEditControl*>(c)->value());
                break;
            case ControlKind::Date:
                l << ime + static_cast<const DateControl*>(c)->date().toString(S("dd.MM.yyyy"));
                break;
            case ControlKind::CheckBox:
                l << ime + (static_cast<const CheckBoxControl*>(c)->checked() ? S("DA") : S("NE"));
                break;
            default:
                break;
        }
    }
    for (const Pravokutnik& p : Pravokutnici(o)) {
        const Grid& g = k.get<GridControl>(p.grid).grid();
        for (int c = p.prviStupac; c <= p.zadnjiStupac; ++c)
            for (int red = p.prviRed; red <= p.zadnjiRed; ++red) {
                QString t = g.cell(c, red);
                if (t.isEmpty() || t == S("0,00")) continue;
                if (p.grid == kRazdoblja)
                    t = DatumRazdoblja(g, c, red, S("Dokument nije spremljen."));
                l << S("%1$%2$%3$%4").arg(p.grid).arg(c).arg(red).arg(t);
            }
    }
    return l;
}

void Citaj(ControlRegistry& k, const QStringList& linije, const QString& izvor, const Oblik& o) {
    std::vector<Redak> redovi;
    int godina = 0;
    // The whole document is understood before anything changes.
    for (qsizetype i = 0; i < linije.size(); ++i) {
        try {
            if (i == 0) {
                bool ok = false;
                godina = linije[0].mid(linije[0].indexOf(u'/') + 1, 4).toInt(&ok);
                if (linije[0].indexOf(u'/') < 0 || !ok)
                    throw Error(S("Prvi redak nema godinu izvješća."));
            }
            redovi.push_back(procitajRedak(k, linije[i], o));
        } catch (const Error& e) {
            throw Error(S("Dokument \"%1\" je oštećen u %2. retku: %3 Podaci obrasca nisu "
                          "promijenjeni.")
                            .arg(izvor, QString::number(i + 1), e.message()));
        }
    }
    if (linije.isEmpty())
        throw Error(S("Dokument \"%1\" je prazan. Podaci obrasca nisu promijenjeni.").arg(izvor));
    // A document opens as a New one of its own year, whatever the window
    // showed before, so that one document always opens into one state.
    const auto polje = [&redovi, &o](int n) {
        for (const Redak& r : redovi)
            if (r.polje && r.polje->name().compare(o.polje(n), Qt::CaseInsensitive) == 0) return &r;
        return static_cast<const Redak*>(nullptr);
    };
    if (const Redak* r = polje(1)) primijeni(*r, k, true);
    Novi(k, o);
    // The pickers show the document's period; its words stay as the document
    // holds them, none where it holds none. What the pickers work out is
    // then overwritten by the document's own figures.
    for (int n : {60, 61}) {
        if (const QDate d = datumRijecima(polje(n)); d.isValid())
            k.get<DateControl>(o.birac(n)).setDate(d);
    }
    for (int n : {60, 61}) k.get<EditControl>(o.polje(n)).setText(QString());
    for (const Redak& r : redovi)
        if (!r.grid) primijeni(r, k, true);
    // The tax lines were laid out anew in 2024: an older document's stay empty.
    if (auto* porez = k.find<GridControl>(kPorez); porez && &o == &OblikPoSd())
        for (int red = 0; red <= 6; ++red) porez->grid().setCell(2, red, QString());
    for (const Redak& r : redovi)
        if (r.grid) primijeni(r, k, godina >= 2024);
}

void Novi(ControlRegistry& k, const Oblik& o) {
    for (int n = 2; n <= kBrojPolja; ++n) {
        // The dates of the report and of making stay, with their words.
        if (n == 32 || n == 42 || n == 43 || n == 44) continue;
        const QString ime = o.polje(n);
        if (auto* e = k.find<EditControl>(ime))
            e->setText(QString());
        else if (auto* a = k.find<AmountControl>(ime))
            a->setValue(0);
        else if (auto* b = k.find<CheckBoxControl>(ime))
            b->setChecked(false);
    }
    for (const Pravokutnik& p : Pravokutnici(o)) {
        Grid& g = k.get<GridControl>(p.grid).grid();
        for (int c = p.prviStupac; c <= p.zadnjiStupac; ++c)
            for (int red = p.prviRed; red <= p.zadnjiRed; ++red) g.setCell(c, red, QString());
    }
    RazdobljePostavi(k, o, k.get<SpinEditControl>(o.polje(1)).value());
    // The period's words and months were emptied above: they follow the
    // default period also where the pickers showed it already.
    for (int n : {60, 61}) RazdobljeSlijedi(k, o, n);
}

OpisDokumenta OpisDokumentaObrasca(const Oblik& o, const QString& naslov, const QString& filter,
                                   const QString& ekstenzija) {
    OpisDokumenta d;
    d.naslov = naslov;
    d.raspored = dokument::DocumentLayout(dokument::LineStyle::RedakKosa);
    d.filter = filter;
    d.zadanaEkstenzija = ekstenzija;
    d.kodListe = S("PO_SD_13");
    d.forma = kForma;
    d.tab = &o == &OblikPoSd() ? 0 : 1;
    d.poljeImena = o.polje(2);
    d.poljePrezimena = o.polje(33);
    const Oblik* po = &o;
    d.nazivDatoteke = [po, naslov](const ControlRegistry& k) {
        const Oblik& o = *po;
        return NazivDokumenta(
            naslov,
            k.get<EditControl>(o.polje(33)).text() + u' ' + k.get<EditControl>(o.polje(2)).text(),
            QString::number(k.get<SpinEditControl>(o.polje(1)).value()));
    };
    d.pisi = [po](const ControlRegistry& k, const QString& put) {
        const QStringList l = Zapis(k, *po);
        // The written file must read back line for line before it replaces the old one.
        text::writeCp1250Lines(put, l, [&l](const QString& privremena) {
            if (text::readCp1250Lines(privremena) != l)
                throw Error(S("Dokument nije ispravno zapisan, pa nije spremljen."));
        });
    };
    // A document opens with the automatic calculation off, so that its
    // figures stand as saved.
    const auto bezAutomatike = [](ControlRegistry& k) {
        if (auto* a = k.find<CheckBoxControl>(kAutomatika)) a->setChecked(false);
    };
    d.nakonNovog = [po](ControlRegistry& k) { Novi(k, *po); };
    d.citaj = [po, bezAutomatike](ControlRegistry& k, const QString& put) {
        bezAutomatike(k);
        Citaj(k, text::readCp1250Lines(put), QFileInfo(put).fileName(), *po);
    };
    d.prijeOtvaranja = bezAutomatike;
    return d;
}

OpisDokumenta OpisDokumentaPoSd() {
    return OpisDokumentaObrasca(OblikPoSd(), S("PO-SD"), S("POSD (*.pse)|*.pse"), S("pse"));
}

OpisDokumenta OpisDokumentaPoSdZ() {
    return OpisDokumentaObrasca(OblikPoSdZ(), S("PO-SD-Z"), S("POSDZ (*.psz)|*.psz"), S("psz"));
}

QStringList ZapisPoSd(const ControlRegistry& k) {
    return Zapis(k, OblikPoSd());
}

void CitajPoSd(ControlRegistry& k, const QStringList& linije, const QString& izvor) {
    Citaj(k, linije, izvor, OblikPoSd());
}

void NoviPoSd(ControlRegistry& k) {
    Novi(k, OblikPoSd());
}

}  // namespace veltrano::po_sd
