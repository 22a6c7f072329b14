/*
 * Turns the IDD window's values into the XML document for one month. IzvozIdd checks the month and
 * year, then converts every table cell, and only then loads the template, so bad input throws
 * before there is a document. The template is filled by replacing marked texts, and the result is
 * returned together with its file name; nothing is saved here.
 */
#include <cmath>

#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/xml/value_source.h"
#include "forms/income/idd/idd.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/grid_match.h"

namespace veltrano::idd {
namespace {

using S = QString;

QString tekst(const xml::ValueSource& s, int n) {
    return s.control(unos(n)).text;
}

// A cell of the table as its element takes it: the count as a whole number
// ("0" for an empty cell), an amount to the cent ("0.00"). A cell that is no
// number stops the export naming its line and column.
QString vrijednostCelije(const QString& celija, const VrstaIdd& v, int stupac, int red) {
    double broj = 0;
    const bool cijeli = red == v.redBroja;
    // A count of 2,5 differs from its floor, 2, and is refused, while an amount row takes it. The
    // list of line numbers starts one row above the first line, hence the + 1. The cell's text
    // goes in with the last arg call, so a percent sign typed in it is not taken for a
    // placeholder.
    if (!cellFloat(celija, broj) || (cijeli && broj != std::floor(broj)))
        throw Error(S("Redak %1, stupac %2 tablice: \"%3\" nije %4. XML nije spremljen.")
                        .arg(v.brojeviRedaka.value(red - v.fiksnih + 1))
                        .arg(stupac + 1)
                        .arg(celija, cijeli ? S("cijeli broj") : S("iznos")));
    if (cijeli) return QString::number(std::llround(broj));
    return BrojUTekstXml(Zaokruzi2(broj));
}

QString dvijeZnamenke(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

std::pair<int, int> MjesecIGodina(const xml::ValueSource& s) {
    bool okM = false, okG = false;
    // "2." becomes 2; an empty field fails the conversion and ends in the error below.
    const int mjesec = S(tekst(s, 1)).remove(u'.').trimmed().toInt(&okM);
    const int godina = tekst(s, 2).left(4).toInt(&okG);
    if (!okM || mjesec < 1 || mjesec > 12 || !okG || godina < 1900)
        throw Error(
            S("Odaberite mjesec i godinu izvješća (\"Mjesec:\" i \"Godina:\" na stranici "
              "\"Referentna\"). XML nije spremljen."));
    return {mjesec, godina};
}

XmlDatoteka IzvozIdd(const xml::ValueSource& s) {
    using xml::Replacement;
    const VrstaIdd& v = Idd();
    const auto [mjesec, godina] = MjesecIGodina(s);
    const QList<QStringList> redovi = s.gridRows(kTablica);
    // Every cell is read before anything is written.
    QStringList iznosi;
    // Column by column: the replacing loop below walks the same order and takes these values by a
    // running index, so the two loops must change together.
    for (int c = v.celije.prviStupac; c <= v.celije.zadnjiStupac; ++c)
        for (int r = v.celije.prviRed; r <= v.celije.zadnjiRed; ++r)
            iznosi << vrijednostCelije(redovi.value(r).value(c), v, c, r);

    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(S("Obrazac IDD.xml"));
    d.fillFields(s, S("unos_"), 1, v.brojPolja, [](int broj, const std::optional<QString>&) {
        return broj != 4 && broj != 5 && broj != 7 && broj != 8 && broj != 11 && broj != 12;
    });
    const QString mm = dvijeZnamenke(mjesec);
    const QString yyyy = QString::number(godina);
    d.ReplaceText(S("<DatumOd><"),
                  Replacement(S("<DatumOd>")).value(yyyy + u'-' + mm + S("-01")).markup(S("<")));
    // The last day depends on the year too: 2 and 2012 give 2012-02-29.
    d.ReplaceText(S("<DatumDo><"),
                  Replacement(S("<DatumDo>"))
                      .value(yyyy + u'-' + mm + u'-' + dvijeZnamenke(DanaUMjesecu(mjesec, godina)))
                      .markup(S("<")));
    // A company's name fills the Naziv element; for a person the whole element gives way to Ime
    // and Prezime.
    if (!tekst(s, 3).isEmpty())
        d.ReplaceText(S(">unos_naziv</"), Replacement(S(">")).value(tekst(s, 3)).markup(S("</")));
    else
        d.ReplaceText(
            S("<Naziv>unos_naziv</Naziv>"),
            Replacement().element(S("Ime"), tekst(s, 9)).element(S("Prezime"), tekst(s, 10)));
    int i = 0;
    for (int c = v.celije.prviStupac; c <= v.celije.zadnjiStupac; ++c)
        for (int r = v.celije.prviRed; r <= v.celije.zadnjiRed; ++r)
            d.ReplaceText(S(">unos_%1_%2<").arg(c).arg(r),
                          Replacement(S(">")).value(iznosi[i++]).markup(S("<")));
    d.insertGuid();

    // Surname first here, and the month keeps two digits: Horvat_Ivan_2013_03.
    QString naziv = tekst(s, 3);
    if (naziv.isEmpty()) naziv = tekst(s, 10) + u'_' + tekst(s, 9);
    return XmlDatoteka{std::move(d), NazivDokumenta(v.naslov, naziv, yyyy) + u'_' + mm};
}

}  // namespace veltrano::idd
