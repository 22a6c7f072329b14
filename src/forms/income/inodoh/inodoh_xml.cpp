#include "forms/income/inodoh/inodoh_xml.h"

#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/xml/datum_polja.h"
#include "common/xml/value_source.h"
#include "common/xml/xml_predlozak.h"
#include "forms/income/inodoh/inodoh.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"

namespace veltrano::inodoh {
namespace {

using S = QString;
using xml::Replacement;

constexpr int kBrojeviPolja[] = {3, 6, 7, 8, 9, 11, 12, 13, 15, 16, 17, 21, 22, 23, 24};

QString tekst(const xml::ValueSource& v, const QString& ime) {
    return v.control(ime).text;
}

// An amount cell's number in the XML style; an empty cell counts as 0.
QString iznos(const QStringList& red, int stupac, int brojReda) {
    const QString t = red.value(stupac).trimmed();
    if (t.isEmpty()) return BrojUTekstXml(0);
    try {
        return BrojUTekstXml(IznosUBroj(t));
    } catch (const Error&) {
        throw Error(QStringLiteral("Cell does not contain a float value\nTablica \"INO-DOH\", "
                                   "redak %1, stupac %2: \"%3\". XML datoteka nije napravljena.")
                        .arg(brojReda)
                        .arg(stupac)
                        .arg(t));
    }
}

Replacement stavka(const QStringList& primatelj, const QStringList& primitak, int red) {
    Replacement r(S("<Stavka>"));
    r.element(S("RedniBroj"), primatelj.value(0));
    r.element(S("ImePrezimePrimateljaPrimitka"), primatelj.value(1));
    r.element(S("OibPrimateljaPrimitka"), primatelj.value(6));
    const QString rezidentnost = primatelj.value(kStupacRezidentnosti);
    // A Croatian municipality's code has five characters: the state is Croatia.
    r.element(S("OznakaDrzaveRezidentnostiPrimateljaPrimitka"),
              rezidentnost.size() == 5 ? S("191") : rezidentnost);
    r.element(S("PorezniBrojPrimateljaPrimitka"), primatelj.value(10));
    QStringList racuni;
    for (const QString& dio : primatelj.value(kStupacRacuna).split(u';'))
        if (!dio.trimmed().isEmpty()) racuni << dio.trimmed();
    for (int n = 1; n <= kRacuna; ++n)
        r.element(S("BrojBankovnogRacunaPrimateljaPrimitka") + QString::number(n),
                  racuni.value(n - 1));
    r.element(S("Drzava"), primitak.value(1));
    r.element(S("OznakaDrzaveIzvoraMedjunarodneOrganizacije"), primitak.value(2));
    r.element(S("OpisPrimitka"), primitak.value(3));
    r.element(S("OznakaVrstePrimitka"), primitak.value(4));
    r.element(S("VrstaPrimitkaPremaUIDO"), primitak.value(5));
    r.element(S("VrstaPrimitkaPremaOECD"), primitak.value(6));
    const int p = red + 1;
    r.element(S("Primitak"), iznos(primitak, 7, p));
    r.element(S("Izdatak"), iznos(primitak, 8, p));
    r.element(S("Dohodak"), iznos(primitak, 9, p));
    r.element(S("UplaceniPorezIPrirezUTuzemstvu"), iznos(primitak, 10, p));
    r.element(S("UplaceniPorezIPrirezUInozemstvu"), iznos(primitak, 11, p));
    const auto da = [&](int s) { return primitak.value(s) == u"DA" ? S("1") : S("0"); };
    r.element(S("PorezniObveznikRaspolazeSPotvrdomOPlacenomPorezu"), da(12));
    r.element(S("PorezniObveznikCePotvrduOPlacenomPorezuDostavitiDo3011"), da(13));
    r.element(S("MetodaIzbjegavanjaDvostrukogOporezivanja"), primitak.value(14));
    r.element(S("IznosPorezaKojiSeMozeUracunati"), iznos(primitak, 15, p));
    r.element(S("UkupnoZaPovratUplatu"), iznos(primitak, 16, p));
    return r.markup(S("</Stavka>"));
}

QStringList nepraznaLista(const xml::ValueSource& v, const QString& ime) {
    QStringList out;
    for (const QStringList& red : v.gridRows(ime))
        if (!red.value(0).trimmed().isEmpty()) out << red.value(0);
    return out;
}

// "<Tag>" + value + "</Tag>", or "<Tag />" for an empty value.
Replacement iliPrazan(const QString& tag, const QString& vrijednost) {
    if (vrijednost.isEmpty()) return Replacement(u'<' + tag + S(" />"));
    return Replacement().element(tag, vrijednost);
}

}  // namespace

XmlDatoteka XmlIzradi(const xml::ValueSource& v) {
    // The items first: an amount that is no number stops before anything else.
    const QList<QStringList> redci = v.gridRows(S("sg_obrazac"));
    Replacement stavke(S("<Stavke>"));
    for (int r = kPrviRed; r + 1 < redci.size(); r += 2)
        if (!redci[r].value(0).trimmed().isEmpty())
            stavke.append(stavka(redci[r], redci[r + 1], r));
    stavke.markup(S("</Stavke>"));

    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(S("Obrazac INODOH17.xml"));
    d.ReplaceText(S("<Telefon></Telefon>"), iliPrazan(S("Telefon"), tekst(v, ob(22))));
    d.ReplaceText(S("<Email></Email>"), iliPrazan(S("Email"), tekst(v, ob(23))));
    const bool osoba = v.control(ob(10)).checked;
    d.ReplaceText(S("<Naziv></Naziv>"), osoba ? Replacement()
                                                    .element(S("Ime"), tekst(v, ob(8)))
                                                    .element(S("Prezime"), tekst(v, ob(9)))
                                              : Replacement().element(S("Naziv"), tekst(v, ob(6))));
    d.ReplaceText(S("<Stavke></Stavke>"), stavke);
    const QStringList isprave = nepraznaLista(v, S("sg_popis_isprave"));
    Replacement prilozene(S("<PrilozeneIsprave>"));
    for (const QString& i : isprave)
        prilozene.markup(S("<Isprava>")).element(S("Naziv"), i).markup(S("</Isprava>"));
    prilozene.markup(S("</PrilozeneIsprave>"));
    d.ReplaceText(S("<PrilozeneIsprave></PrilozeneIsprave>"),
                  isprave.isEmpty() ? Replacement(S("<PrilozeneIsprave />")) : prilozene);
    d.ReplaceText(S("<Napomene></Napomene>"),
                  iliPrazan(S("Napomene"), nepraznaLista(v, S("sg_napomena")).join(S("; "))));
    d.ReplaceText(S("<DatumOd></DatumOd>"),
                  Replacement().element(S("DatumOd"), xml::datumPoljaUIso(tekst(v, ob(4)), ob(4))));
    d.ReplaceText(S("<DatumDo></DatumDo>"),
                  Replacement().element(S("DatumDo"), xml::datumPoljaUIso(tekst(v, ob(5)), ob(5))));
    d.insertGuid();
    for (int n : kBrojeviPolja)
        d.ReplaceText(u'>' + ob(n) + S("</"),
                      Replacement(S(">")).value(tekst(v, ob(n))).markup(S("</")));
    const QString podnositelj = osoba ? tekst(v, ob(8)) + u' ' + tekst(v, ob(9)) : tekst(v, ob(6));
    return XmlDatoteka{std::move(d), NazivDokumenta(S("Obrazac INODOH"), podnositelj.trimmed(),
                                                    tekst(v, ob(4)).mid(6, 4))};
}

IzvozStranice izvozInodoh() {
    IzvozStranice i{XmlIzradi};
    i.bezSheme =
        S("Shema izvješća INO-DOH nije priložena programu; dokument je napravljen po "
          "objavljenom obrascu i njegovom opisu za ePoreznu.");
    return i;
}

}  // namespace veltrano::inodoh
