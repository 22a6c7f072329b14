#include <algorithm>

#include "common/datumi.h"
#include "common/xml/xml_predlozak.h"
#include "forms/vat/pdv_polja.h"
#include "forms/vat/ppo/ppo.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"

namespace veltrano::vat {

using xml::Replacement;
using xml::ValueSource;
using xml::XmlPredlozak;

namespace {

const QString kPrefix = QStringLiteral("ppo_1_");

QString element(const QString& tag, const QString& sadrzaj) {
    return u'<' + tag + u'>' + sadrzaj + QStringLiteral("</") + tag + u'>';
}

// The months' first and last days: as the window keeps them, else from the
// period start.
QStringList datumiMjeseci(const ValueSource& polja, int mjeseci) {
    QStringList d = polja.control(DatumiMjesecaPpo()).text.split(u' ', Qt::SkipEmptyParts);
    if (d.size() == 2 * mjeseci) return d;
    d.clear();
    const QDate od = TekstUDatumTocke(polja.control(kPrefix + QStringLiteral("18")).text);
    for (int i = 0; i < mjeseci; ++i) {
        const QDate pocetak = QDate(od.year(), od.month(), 1).addMonths(i);
        d << pocetak.toString(QStringLiteral("yyyy-MM-dd"))
          << QDate(pocetak.year(), pocetak.month(), pocetak.daysInMonth())
                 .toString(QStringLiteral("yyyy-MM-dd"));
    }
    return d;
}

// A value cell that the list leaves out: empty, a dash or zero however it was
// typed ("0", "0,00"); a text that is no number is left to the export's message.
bool bezVrijednosti(const QString& celija) {
    if (celija.isEmpty() || celija == u"-") return true;
    try {
        return IznosUBroj(celija) == 0;
    } catch (const Error&) {
        return false;
    }
}

// A value that is no number stops the export, naming its cell.
QString iznosXml(const QString& celija, int k, const QString& red, bool kaoUpisan) {
    try {
        const long double iznos = IznosUBroj(celija);
        return kaoUpisan ? IznosUTekstXml(celija) : BrojUTekstXml(iznos);
    } catch (const Error&) {
        throw Error(QStringLiteral("Greška: I. dio/%1. mjesec/%2. red: vrijednost isporuke \"%3\" "
                                   "nije broj. XML datoteka nije napravljena.")
                        .arg(k)
                        .arg(red, celija));
    }
}

void mjesec(XmlPredlozak& d, const ValueSource& polja, int k, const QString& od,
            const QString& doDana, bool kaoUpisan) {
    const QString g = GridPpo(k);
    const QString podatak = QStringLiteral("<Podatak>") + element(QStringLiteral("RedniBroj"), g) +
                            element(QStringLiteral("OIB"), g) +
                            element(QStringLiteral("Iznos"), g) + QStringLiteral("</Podatak>");
    const QString zbroj = element(QStringLiteral("Iznos"), ZbrojPpo(k)) +
                          element(QStringLiteral("DatumOd"), g) +
                          element(QStringLiteral("DatumDo"), g);
    const QList<QStringList> redovi = polja.gridRows(g);
    // A month holds data when any of its rows has a value: an empty or zero
    // first row does not hide the rows below it.
    const bool ima = std::any_of(redovi.begin(), redovi.end(), [](const QStringList& red) {
        return !red.value(kStupacRbr).isEmpty() && !bezVrijednosti(red.value(kStupacVrijednost));
    });
    QString iznos = QStringLiteral("0.00");
    if (ima) {
        Replacement r;
        for (const QStringList& red : redovi) {
            if (bezVrijednosti(red.value(kStupacVrijednost))) continue;
            r.markup(QStringLiteral("<Podatak>"))
                .element(QStringLiteral("RedniBroj"), red.value(kStupacRbr))
                .element(QStringLiteral("OIB"), red.value(kStupacOib))
                .element(QStringLiteral("Iznos"), iznosXml(red.value(kStupacVrijednost), k,
                                                           red.value(kStupacRbr), kaoUpisan))
                .markup(QStringLiteral("</Podatak>"));
        }
        d.ReplaceText(podatak, r);
        iznos = xml::fieldValue(polja, ZbrojPpo(k)).value_or(QStringLiteral("0.00"));
    } else {
        d.ReplaceText(QStringLiteral("<Podaci>") + podatak + QStringLiteral("</Podaci>"),
                      Replacement(QStringLiteral("<Podaci />")));
    }
    d.ReplaceText(zbroj, Replacement()
                             .element(QStringLiteral("Iznos"), iznos)
                             .element(QStringLiteral("DatumOd"), od)
                             .element(QStringLiteral("DatumDo"), doDana));
}

// The employee of another business: only a whole block, an OIB with a name.
Replacement poslovniSubjekt(const PoljaPdv& p) {
    Replacement r;
    if (p.prazno(30)) return r;
    if (!p.prazno(31) && !p.prazno(33))
        r.markup(QStringLiteral("<PoslovniSubjekt>"))
            .element(QStringLiteral("Ime"), p.tekst(31))
            .element(QStringLiteral("Prezime"), p.tekst(33));
    else if (!p.prazno(32))
        r.markup(QStringLiteral("<PoslovniSubjekt>")).element(QStringLiteral("Naziv"), p.tekst(32));
    else
        return r;
    return r.element(QStringLiteral("OIB"), p.tekst(30))
        .markup(QStringLiteral("</PoslovniSubjekt>"));
}

}  // namespace

void MjeseciPpoXml(XmlPredlozak& d, const ValueSource& polja, int mjeseci, bool kaoUpisan) {
    const QStringList datumi = datumiMjeseci(polja, mjeseci);
    for (int k = 1; k <= mjeseci; ++k)
        mjesec(d, polja, k, datumi.value(2 * k - 2), datumi.value(2 * k - 1), kaoUpisan);
}

XmlIzvoz Xml_ppo(const ValueSource& polja) {
    const PoljaPdv p(polja, kPrefix);
    XmlPredlozak d = XmlPredlozak::ucitaj(QStringLiteral("ObrazacPPO20132014.xml"));
    const QString adresa = QStringLiteral(
        "<Adresa><Mjesto>ppo_1_11</Mjesto><Ulica>ppo_1_12</Ulica><Broj>ppo_1_13</Broj></Adresa>");
    const QString zastupnik =
        QStringLiteral("<Zastupnik><Naziv>ppo_1_8</Naziv><OIB>xppo_1_14</OIB>") + adresa +
        QStringLiteral("</Zastupnik>");

    d.fillFields(polja, kPrefix, 1, 40, [&](int n, const std::optional<QString>&) {
        if (n == 1 && p.prazno(1)) {
            d.ReplaceText(element(QStringLiteral("Naziv"), p.ime(1)),
                          Replacement()
                              .element(QStringLiteral("Ime"), p.tekst(2))
                              .element(QStringLiteral("Prezime"), p.tekst(3)));
            return true;
        }
        if (n < 8 || n > 10) return false;
        if (p.prazno(8) && p.prazno(9) && p.prazno(10)) {
            d.ReplaceText(zastupnik, Replacement());
            return true;
        }
        Replacement r(QStringLiteral("<Zastupnik>"));
        if (!p.prazno(9))
            r.element(QStringLiteral("Ime"), p.tekst(9))
                .element(QStringLiteral("Prezime"), p.tekst(10));
        else if (!p.prazno(8))
            r.element(QStringLiteral("Naziv"), p.tekst(8));
        else
            return false;
        r.markup(QStringLiteral("<OIB>xppo_1_14</OIB>"))
            .append(AdresaPdv(p, 11))
            .markup(QStringLiteral("</Zastupnik>"));
        d.ReplaceText(zastupnik, r);
        return true;
    });

    MjeseciPpoXml(d, polja, 6, false);
    d.insertGuid();

    // The taxpayer and the representative by their OIB, or by the VAT number.
    for (const auto& [oib, pdvId] : {std::pair{7, 23}, std::pair{14, 24}}) {
        if (!p.prazno(oib))
            d.ReplaceText(
                QStringLiteral(">x") + p.ime(oib) + QStringLiteral("</"),
                Replacement(QStringLiteral(">")).value(p.tekst(oib)).markup(QStringLiteral("</")));
        else
            d.ReplaceText(element(QStringLiteral("OIB"), QStringLiteral("x") + p.ime(oib)),
                          Replacement().element(QStringLiteral("PDVID"), p.tekst(pdvId)));
    }

    d.ReplaceText(QStringLiteral("<PoslovniSubjekt><Naziv>xppo_1_31</Naziv><OIB>xppo_1_30</OIB>"
                                 "</PoslovniSubjekt>"),
                  poslovniSubjekt(p));

    // A memo's value ends each line with CR LF; the note ends with its last line.
    QString napomena = p.tekst(22);
    while (napomena.endsWith(u'\n') || napomena.endsWith(u'\r')) napomena.chop(1);
    d.ReplaceText(element(QStringLiteral("Napomena"), QStringLiteral("xppo_1_22")),
                  p.oznaceno(38) ? Replacement().element(QStringLiteral("Napomena"), napomena)
                                 : Replacement());
    // The e-mail address is optional, and an empty one is not an address.
    d.removeEmptyElements({QStringLiteral("Email")});
    return IzvozPdv(QStringLiteral("Obrazac PPO"), kPrefix, polja, std::move(d));
}

}  // namespace veltrano::vat
