/*
 * Builds the e-filing document of a return by replacing placeholders in an XML template with
 * values read from the form's controls and grids. XmlIzradi checks the period's dates before it
 * loads the template, then puts in the fields, the name block, the return's rows, the loss table
 * and the donations. Amounts pass through iznos, which names the cell when it fails, and uElement
 * puts each into the markup. An error leaves by exception before anything is returned, so the
 * caller gets a whole document with its file name or none.
 */
#include "forms/profit/pd_2024/pd_2024_xml.h"

#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/xml/value_source.h"
#include "common/xml/xml_iznos.h"
#include "common/xml/xml_predlozak.h"
#include "platform/base/error.h"

namespace veltrano::pd {

using xml::Replacement;
using xml::XmlPredlozak;

namespace {

// Shared by the control names and the template's placeholders, so one number finds both.
const QString kPrefiks = QStringLiteral("ob_");

// A cell's amount as the document writes it; a cell that holds none names itself.
QString iznos(const QList<QStringList>& redci, const QString& list, int stupac, int red) {
    // QList::value gives an empty text for a row or column outside the grid instead of failing, so
    // a grid that is too small reads as empty cells.
    const QString tekst = redci.value(red).value(stupac);
    try {
        return xml::xmlIznos(tekst);
    } catch (const Error&) {
        // The cell's text goes in last, so a percent sign typed into it is not taken for a further
        // placeholder.
        throw Error(QStringLiteral("Cell does not contain a float value\n"
                                   "Tablica \"%1\", redak %2, stupac %3: \"%4\"")
                        .arg(list)
                        .arg(red)
                        .arg(stupac)
                        .arg(tekst));
    }
}

// The delimiters are part of the text searched for and get replaced with it, so they must be given
// back here around the value.
Replacement uElement(const QString& pocetak, const QString& vrijednost, const QString& kraj) {
    return Replacement(pocetak).value(vrijednost).markup(kraj);
}

}  // namespace

const XmlPd& xmlPd2024() {
    static const XmlPd x{QStringLiteral("Obrazac PD_2024.xml"), QStringLiteral("sg_obrazac"), 76,
                         QStringLiteral("Obrazac PD")};
    return x;
}

// The same steps serve this return; its grid runs to row 96 instead of 76.
const XmlPd& xmlPdNn() {
    static const XmlPd x{QStringLiteral("Obrazac PD_NN_2024.xml"), QStringLiteral("sg_pd_nn"), 96,
                         QStringLiteral("Obrazac PDNN")};
    return x;
}

XmlDatoteka XmlIzradi(const xml::ValueSource& polja, const XmlPd& vrsta) {
    auto tekst = [&polja](int n) { return polja.control(kPrefiks + QString::number(n)).text; };
    auto oznaceno = [&polja](int n) {
        return polja.control(kPrefiks + QString::number(n)).checked;
    };
    // The period first: without it there is no document to make.
    QString datumi[2];
    // Pass 0 reads ob_4, the start of the period, and pass 1 reads ob_5, its end.
    for (int i = 0; i < 2; ++i) {
        const int n = 4 + i;
        const QString naziv =
            i == 0 ? QStringLiteral("\"Datum\" \"od\"") : QStringLiteral("\"Datum\" \"do\"");
        if (tekst(n).trimmed().isEmpty())
            throw Error(QStringLiteral("Osnovni podaci, polje %1 je prazno: odaberite godinu ili "
                                       "upišite razdoblje. XML datoteka nije napravljena.")
                            .arg(naziv));
        try {
            datumi[i] = DatumUIso(tekst(n).trimmed());
        } catch (const Error& e) {
            // Both texts are put in by one arg call, so a percent sign in the message is left
            // alone.
            throw Error(
                QStringLiteral("Osnovni podaci, polje %1: %2 XML datoteka nije napravljena.")
                    .arg(naziv, e.message()));
        }
    }

    XmlPredlozak d = XmlPredlozak::ucitaj(vrsta.predlozak);
    // Text fields only: the check boxes, the amounts and the months have no
    // placeholder of their own.
    d.fillFields(polja, kPrefiks, 1, 25, [&](int n, const std::optional<QString>&) {
        switch (n) {
            case 4:
            case 5:
                d.ReplaceText(u'>' + kPrefiks + QString::number(n) + QStringLiteral("</"),
                              uElement(QStringLiteral(">"), datumi[n - 4], QStringLiteral("</")));
                return true;
            case 10:
            case 18:
            case 19:
            case 20:
            case 23:
            case 24:
                return true;
            default:
                return false;
        }
    });

    // The mark is optional: its element is added after the period only when field 25 holds a text,
    // so no empty element is written.
    if (!tekst(25).isEmpty())
        d.ReplaceText(QStringLiteral("</Razdoblje>"),
                      uElement(QStringLiteral("</Razdoblje><Oznaka>"), tekst(25),
                               QStringLiteral("</Oznaka>")));
    // The check box decides the name twice: here between first name with surname and a single
    // name, and below in the file name.
    const bool osoba = oznaceno(10);
    d.ReplaceText(QStringLiteral("<Naziv>ob_6x</Naziv>"),
                  osoba ? Replacement()
                              .element(QStringLiteral("Ime"), tekst(8))
                              .element(QStringLiteral("Prezime"), tekst(9))
                        : Replacement().element(QStringLiteral("Naziv"), tekst(6)));

    const QList<QStringList> obrazac = polja.gridRows(vrsta.obrazac);
    for (int r = 2; r <= vrsta.zadnjiRed; ++r)
        d.ReplaceText(QStringLiteral(">r_%1<").arg(r),
                      uElement(QStringLiteral(">"), iznos(obrazac, vrsta.obrazac, 2, r),
                               QStringLiteral("<")));
    const QList<QStringList> gubici = polja.gridRows(QStringLiteral("sg_obrazac_2"));
    // Placeholders name the row first, while iznos takes the column first: ">rc_5_3<" gets the
    // cell in column 3, row 5.
    for (int r = 2; r <= 12; ++r)
        for (int c = 2; c <= 6; ++c)
            d.ReplaceText(
                QStringLiteral(">rc_%1_%2<").arg(r).arg(c),
                uElement(QStringLiteral(">"), iznos(gubici, QStringLiteral("sg_obrazac_2"), c, r),
                         QStringLiteral("<")));
    const QString dar = QStringLiteral("sgRashodiDar");
    const QList<QStringList> darovanja = polja.gridRows(dar);
    // Pairs of row and column, the reverse of the Celije order. Rows 2 and 3 are read from column
    // 3, the others from column 4, and row 6 is left out.
    const std::pair<int, int> celijeDarovanja[] = {{1, 4},  {2, 3},  {3, 3},  {4, 4},  {5, 4},
                                                   {7, 4},  {8, 4},  {9, 4},  {10, 4}, {11, 4},
                                                   {12, 4}, {13, 4}, {14, 4}, {15, 4}};
    for (const auto& [r, c] : celijeDarovanja)
        d.ReplaceText(
            QStringLiteral(">rd_%1_%2<").arg(r).arg(c),
            uElement(QStringLiteral(">"), iznos(darovanja, dar, c, r), QStringLiteral("<")));

    Replacement primatelji;
    bool ima = false;
    for (int r = 7; r <= 13; ++r) {
        const QString naziv = darovanja.value(r).value(1);
        // A row without a name makes no recipient, though its amount still goes out through the
        // cells above.
        if (naziv.isEmpty()) continue;
        ima = true;
        primatelji.markup(QStringLiteral("<Primatelj>"))
            .element(QStringLiteral("NazivPrimatelja"), naziv)
            .element(QStringLiteral("OibPrimatelja"), darovanja.value(r).value(2))
            .element(QStringLiteral("IznosDarovanja"), iznos(darovanja, dar, 4, r))
            .markup(QStringLiteral("</Primatelj>"));
    }
    // With no recipient the template's empty element stays as it is.
    if (ima)
        d.ReplaceText(QStringLiteral("<Primatelji/>"),
                      Replacement(QStringLiteral("<Primatelji>"))
                          .append(primatelji)
                          .markup(QStringLiteral("</Primatelji>")));
    d.insertGuid();

    const QString obveznik = osoba ? tekst(9) + u' ' + tekst(8) : tekst(6);
    // The year is cut from positions 6 to 9 of the start date: "01.01.2024" gives 2024. This
    // relies on a day and month of two digits.
    const QString naziv = NazivDokumenta(vrsta.naslov, obveznik, tekst(4).mid(6, 4));
    return {std::move(d), naziv};
}

}  // namespace veltrano::pd
