#include <algorithm>

#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/xml/value_source.h"
#include "forms/income/po_sd/po_sd.h"
#include "forms/income/po_sd/po_sd_z.h"
#include "platform/base/datum_unos.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"

// The e-filing document of PO-SD, filled into its template in the order the
// tax administration's service expects: numbered fields, identifier,
// telephone, activity code, period, switches, periods, tax lines, attachments.
namespace veltrano::po_sd {
namespace {

using S = QString;

QString daNe(const xml::ValueSource& v, int n) {
    return v.control(polje(n)).checked ? S("DA") : S("NE");
}

QString celija(const QList<QStringList>& redovi, int stupac, int red) {
    return redovi.value(red).value(stupac).trimmed();
}

QDate datumRazdoblja(const QString& tekst) {
    const std::optional<QDate> d = CitajDatum(tekst);
    if (!d)
        throw Error(S("\"%1\" u tablici razdoblja nije ispravan datum. XML datoteka nije "
                      "napravljena.")
                        .arg(tekst));
    return *d;
}

// A period row is sent when its start is filled; rows after the first, and
// every joint period, only when they start after 1 January 2019. Rows 7 and
// 8 have no place in the document.
bool razdobljeIde(const QList<QStringList>& r, int stupac, int red) {
    const QString od = celija(r, stupac, red);
    if (od.isEmpty() || red > 6) return false;
    if (stupac == 0 && red == 2) return true;
    return datumRazdoblja(od) > QDate(2019, 1, 1);
}

QList<xml::Replacement> razdoblja(const QList<QStringList>& r, int stupac) {
    QList<xml::Replacement> l;
    for (int red = 2; red <= 6; ++red) {
        if (!razdobljeIde(r, stupac, red)) continue;
        l << xml::Replacement(S("<Razdoblje>"))
                 .element(S("DatumOd"),
                          datumRazdoblja(celija(r, stupac, red)).toString(S("yyyy-MM-dd")))
                 .element(S("DatumDo"),
                          datumRazdoblja(celija(r, stupac + 1, red)).toString(S("yyyy-MM-dd")))
                 .markup(S("</Razdoblje>"));
    }
    return l;
}

void blok(xml::XmlPredlozak& d, const QString& element, const QList<xml::Replacement>& stavke) {
    if (stavke.isEmpty()) return;
    xml::Replacement r(S("<%1>").arg(element));
    for (const xml::Replacement& s : stavke) r.append(s);
    d.ReplaceText(S("<%1 />").arg(element), r.markup(S("</%1>").arg(element)));
}

// The attachments with a number in rows 1 to 5; the others have no place.
void prilozi(xml::XmlPredlozak& d, const QList<QStringList>& redovi) {
    QList<xml::Replacement> stavke;
    for (int red = 1; red <= 5; ++red)
        if (!celija(redovi, 0, red).isEmpty())
            stavke << xml::Replacement(S("<Prilog>"))
                          .element(S("RedniBroj"), QString::number(red))
                          .element(S("Naziv"), celija(redovi, 1, red))
                          .markup(S("</Prilog>"));
    blok(d, S("Prilozi"), stavke);
}

// The numbered fields; the year and the months go as whole numbers.
void brojevi(xml::XmlPredlozak& d, const xml::ValueSource& v, const Oblik& o,
             std::initializer_list<int> cijeli) {
    d.fillFields(v, o.prefiks, 1, 64, [&](int n, const std::optional<QString>&) {
        if (std::find(cijeli.begin(), cijeli.end(), n) == cijeli.end()) return false;
        d.ReplaceText(S(">%1</").arg(o.polje(n)),
                      xml::Replacement(S(">")).value(v.control(o.polje(n)).text).markup(S("</")));
        return true;
    });
}

void razdoblje(xml::XmlPredlozak& d, const QString& od, const QString& do_) {
    if (!od.isEmpty() && !do_.isEmpty())
        d.ReplaceText(S("razdoblje01"), xml::Replacement()
                                            .element(S("DatumOd"), DatumRijeciUIso(od))
                                            .element(S("DatumDo"), DatumRijeciUIso(do_)));
}

}  // namespace

XmlDatoteka IzvozPoSdZ(const xml::ValueSource& v) {
    const auto t = [&v](int n) { return v.control(poljeZ(n)).text; };
    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(S("Obrazac POSDZ-2021.xml"));
    brojevi(d, v, OblikPoSdZ(), {1, 11});
    d.insertGuid();
    razdoblje(d, t(60), t(61));
    for (int n : {13, 64})
        d.ReplaceText(S("po_sd_z_%1a").arg(n),
                      xml::Replacement().value(v.control(poljeZ(n)).checked ? S("Da") : S("Ne")));
    const QList<QStringList> r = v.gridRows(kSupoduzetnici);
    xml::Replacement supoduzetnici;
    for (int red = 2; red <= 11; ++red) {
        if (celija(r, 0, red).isEmpty()) continue;
        supoduzetnici.append(
            xml::Replacement(S("<Supoduzetnik>"))
                .element(S("SupoduzetnikOIB"), celija(r, 1, red))
                .element(S("SupoduzetnikImePrezime"), celija(r, 0, red))
                .element(S("SupoduzetnikUdio"), IznosUTekstXml(celija(r, 2, red)))
                .element(S("SupoduzetnikPrimitak"), IznosUTekstXml(celija(r, 3, red)))
                .element(S("SupoduzetnikPausalniDohodak"), IznosUTekstXml(celija(r, 4, red)))
                .markup(S("</Supoduzetnik>")));
    }
    d.ReplaceText(S("podaciosupoduzetnicima_1_n"), supoduzetnici);
    prilozi(d, v.gridRows(kPriloziZ));
    return XmlDatoteka{std::move(d), NazivDokumenta(S("Obrazac POSDZ"), t(33) + u' ' + t(2), t(1))};
}

XmlDatoteka IzvozPoSd(const xml::ValueSource& v) {
    const auto t = [&v](int n) { return v.control(polje(n)).text; };
    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(S("ObrazacPOSD_2024.xml"));
    brojevi(d, v, OblikPoSd(), {1, 8, 52, 53});
    d.insertGuid();
    if (!t(36).isEmpty())
        d.ReplaceText(S("<Telefon />"),
                      xml::Replacement(S("<Telefon>")).value(t(36)).markup(S("</Telefon>")));
    d.ReplaceText(S("po_sd_46a"), xml::Replacement().value(t(46).left(4)));
    razdoblje(d, t(60), t(61));
    for (int n : {47, 48, 49, 64, 13})
        d.ReplaceText(S("po_sd_%1a").arg(n), xml::Replacement().value(daNe(v, n)));

    const QList<QStringList> r = v.gridRows(kRazdoblja);
    blok(d, S("RazdobljePojedinacneDjelatnosti"), razdoblja(r, 0));
    blok(d, S("RazdobljeZajednickeDjelatnosti"), razdoblja(r, 2));

    const QList<QStringList> porez = v.gridRows(kPorez);
    const std::pair<const char*, int> redovi[] = {{"0", 0},  {"1", 1},  {"2", 2}, {"3", 3},
                                                  {"7a", 4}, {"7b", 5}, {"6", 6}};
    for (const auto& [oznaka, red] : redovi)
        d.ReplaceText(S("po_sd_51_") + QLatin1String(oznaka),
                      xml::Replacement().value(IznosUTekstXml(celija(porez, 2, red))));
    d.ReplaceText(S("po_sd_62a"), xml::Replacement().value(daNe(v, 62)));

    prilozi(d, v.gridRows(kPrilozi));

    return XmlDatoteka{std::move(d), NazivDokumenta(S("Obrazac POSD"), t(33) + u' ' + t(2), t(1))};
}

QString UpozorenjeIzvozaPoSd(const xml::ValueSource& v) {
    QStringList izostavljeno;
    const QList<QStringList> r = v.gridRows(kRazdoblja);
    for (int stupac : {0, 2})
        for (int red = 2; red <= 8; ++red)
            if (!celija(r, stupac, red).isEmpty() && !razdobljeIde(r, stupac, red))
                izostavljeno << S("razdoblje %1. reda %2 djelatnosti")
                                    .arg(red - 1)
                                    .arg(stupac == 0 ? S("pojedinačne") : S("zajedničke"));
    const QList<QStringList> prilozi = v.gridRows(kPrilozi);
    for (int red = 6; red <= 9; ++red)
        if (!celija(prilozi, 1, red).isEmpty()) izostavljeno << S("prilog %1.").arg(red);
    if (izostavljeno.isEmpty()) return {};
    return S("U XML datoteku ne ulaze: %1 (ePorezna prima pet priloga i razdoblja "
             "od 2019.). Nastaviti?")
        .arg(izostavljeno.join(S(", ")));
}

}  // namespace veltrano::po_sd
