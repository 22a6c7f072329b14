#include "forms/vat/ura/ura_xml.h"

#include "common/datoteke.h"
#include "forms/vat/ura/ura.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_match.h"

namespace veltrano::ura {
namespace {

using S = QString;
using xml::Replacement;

QString tekst(const xml::ValueSource& v, int n) {
    return v.control(ob(n)).text;
}

QString celija(const QList<QStringList>& redovi, int stupac, int red) {
    return redovi.value(red).value(stupac);
}

// "dd.mm.yyyy" as "yyyy-mm-dd"; empty when the text is no date.
QString isoDatum(const QString& datum) {
    bool ok = false;
    const QDate d = DateControl::parse(datum.trimmed(), &ok);
    return ok && d.isValid() ? d.toString(S("yyyy-MM-dd")) : QString();
}

// A cell's amount as the grid reads it, with two decimals and a point.
QString iznosXml(const QString& celija) {
    double v = 0;
    cellFloat(celija, v);
    return BrojUTekstXml(Zaokruzi2(static_cast<long double>(v)));
}

// Every invoice's date and every amount of the book read before anything is
// written; each cell that is not one is named.
void provjeriKnjigu(const QList<QStringList>& redovi) {
    const QStringList naslovi = NasloviStupaca();
    QStringList greske;
    const int ukupno = static_cast<int>(redovi.size()) - 1;
    for (int r = kPrviRacun; r <= ukupno; ++r) {
        const QString racun = r == ukupno ? S("Red UKUPNO")
                                          : S("Račun %1 (red %2)")
                                                .arg(celija(redovi, StRedniBroj, r))
                                                .arg(r - kPrviRacun + 1);
        if (r < ukupno && isoDatum(celija(redovi, StDatum, r)).isEmpty())
            greske << S("%1, stupac \"%2\": \"%3\" nije datum.")
                          .arg(racun, naslovi[StDatum], celija(redovi, StDatum, r));
        for (int c = StOsnovica0; c <= StZadnji; ++c) {
            double v = 0;
            if (!cellFloat(celija(redovi, c, r), v))
                greske << S("%1, stupac \"%2\": \"%3\" nije iznos.")
                              .arg(racun, naslovi[c], celija(redovi, c, r));
        }
    }
    if (!greske.isEmpty()) throw Error(greske.join(u'\n') + S("\nXML datoteka nije izrađena."));
}

}  // namespace

XmlDatoteka IzradiXmlUra(const xml::ValueSource& v) {
    const QList<QStringList> redovi = v.gridRows(S("sg_obrazac"));
    if (redovi.size() < kPrviRacun + 2) throw Error(S("Knjiga nema redak UKUPNO."));
    provjeriKnjigu(redovi);

    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(S("Obrazac URA_2023.xml"));
    d.fillFields(v, S("ob_"), 1, kBrojPolja, [&](int n, const std::optional<QString>&) {
        if (v.control(ob(n)).kind != ControlKind::Edit) return true;
        if (n != 4 && n != 5) return false;
        d.ReplaceText(S(">ob_%1</").arg(n),
                      Replacement(S(">")).value(isoDatum(tekst(v, n))).markup(S("</")));
        return true;
    });
    d.ReplaceText(S(">ob_17a</"),
                  Replacement(S(">")).value(tekst(v, 17) + u' ' + tekst(v, 14)).markup(S("</")));

    const int ukupno = static_cast<int>(redovi.size()) - 1;
    Replacement racuni(S("<Racuni>"));
    for (int r = kPrviRacun; r < ukupno; ++r) {
        const auto c = [&](int s) { return celija(redovi, s, r); };
        racuni.markup(S("<R>"))
            .element(S("R1"), c(StRedniBroj))
            .element(S("R2"), c(StBroj))
            .element(S("R3"), isoDatum(c(StDatum)))
            .element(S("R4"), c(StDobavljac))
            .element(S("R5"), c(StSjediste))
            .element(S("R6"), c(StTipId) == S("OIB") ? S("1") : S("2"))
            .element(S("R7"), c(StId))
            .element(S("R19"), iznosXml(c(StOsnovica0)));
        for (int s = StOsnovica0 + 1; s <= StZadnji; ++s)
            racuni.element(S("R%1").arg(s), iznosXml(c(s)));
        racuni.markup(S("</R>"));
    }
    racuni.markup(S("</Racuni>"));
    d.ReplaceText(S("<Racuni></Racuni>"), racuni);
    const int prije = static_cast<int>(d.text().indexOf(S("<Racuni>")));
    const int poslije = static_cast<int>(d.text().indexOf(S("</Racuni>")));
    QString tekstRacuna =
        prije >= 0 && poslije >= prije ? d.text().mid(prije, poslije - prije + 9) : QString();

    Replacement zbroj(S("<Ukupno>"));
    zbroj.element(S("U19"), iznosXml(celija(redovi, StOsnovica0, ukupno)));
    for (int s = StOsnovica0 + 1; s <= StZadnji; ++s)
        zbroj.element(S("U%1").arg(s), iznosXml(celija(redovi, s, ukupno)));
    d.ReplaceText(S("<Ukupno></Ukupno>"), zbroj.markup(S("</Ukupno>")));
    d.insertGuid();

    d.ReplaceText(S("<OIB>ob_7a</OIB>"), v.control(ob(19)).checked
                                             ? Replacement().element(S("OIB"), tekst(v, 7))
                                             : Replacement().element(S("PDVID"), tekst(v, 20)));
    Replacement subjekt;
    if (v.control(ob(10)).checked) {
        subjekt.markup(S("<PoslovniSubjekt>")).element(S("OIB"), tekst(v, 25));
        if (v.control(ob(23)).checked)
            subjekt.element(S("Naziv"), tekst(v, 26));
        else
            subjekt.element(S("Ime"), tekst(v, 27)).element(S("Prezime"), tekst(v, 28));
        subjekt.markup(S("</PoslovniSubjekt>"));
    }
    d.ReplaceText(S("<PoslovniSubjekt></PoslovniSubjekt>"), subjekt);
    // Optional elements the taxpayer leaves empty are left out, as the schema wants.
    d.removeEmptyElements(
        {S("DodatakKucnomBroju"), S("PodrucjeDjelatnosti"), S("SifraDjelatnosti")});

    const QString od = tekst(v, 4);
    XmlDatoteka x{std::move(d),
                  NazivDokumenta(S("Obrazac URA"), tekst(v, 6), od.mid(6, 4) + od.mid(3, 2))};
    x.meduspremnik = tekstRacuna;
    return x;
}

IzvozStranice IzvozUra() {
    IzvozStranice x{IzradiXmlUra};
    x.filter = S("XML (*.xml)|*.xml");
    x.shema = S("ObrazacURA/v2-0/ObrazacURA-v2-0.xsd");
    return x;
}

QString NazivPdfUra(const ControlRegistry& k) {
    const QString od = k.get<EditControl>(ob(4)).text();
    return NazivDokumenta(S("Obrazac URA-"), k.get<EditControl>(ob(6)).text(),
                          od.mid(6, 4) + u'_' + od.mid(3, 2)) +
           S(".pdf");
}

}  // namespace veltrano::ura
