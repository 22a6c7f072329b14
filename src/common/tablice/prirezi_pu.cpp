#include "common/tablice/prirezi_pu.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>

#include "common/paths.h"
#include "common/tablice/tablice.h"
#include "common/usluge.h"
#include "common/verzija.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

namespace veltrano {
namespace {

const QString kDatoteka = QStringLiteral("PU_prirezi_stope.txt");
const QString kMarker = QStringLiteral("FilterIframe356");
const QString kPocetakCelije = QStringLiteral("ms-vb2\">");
const QString kGranicaCelija = QStringLiteral("</td><td class=\"ms-vb2\">");
const QString kKrajReda = QStringLiteral("</td></tr>");

// The character set the page declares in its meta tags.
QByteArray deklariraniZnakovi(const QByteArray& stranica) {
    static const QRegularExpression charset(
        QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // The declaration stands in the head, which ASCII reads whatever the set.
    const QString glava = QString::fromLatin1(stranica.left(4096));
    const QRegularExpressionMatch m = charset.match(glava);
    return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

QString dekodiraj(const QByteArray& stranica) {
    const QByteArray skup = deklariraniZnakovi(stranica);
    if (skup == "windows-1250" || skup == "cp1250" || skup == "x-cp1250")
        return text::fromCp1250(stranica);
    if (!skup.isEmpty() && skup != "utf-8" && skup != "utf8") {
        QStringDecoder dekoder(skup.constData());
        if (dekoder.isValid()) return dekoder.decode(stranica);
    }
    return QString::fromUtf8(stranica);
}

// The list is saved in code page 1250: what it lacks becomes "?".
QString uCp1250(QString tekst) {
    tekst = tekst.normalized(QString::NormalizationForm_C);
    for (QChar& z : tekst)
        if (text::cp1250Byte(z.unicode()) < 0) z = u'?';
    return tekst;
}

bool ucitajKopiju(Grid& grid) {
    try {
        Grid provjera(1, 1);
        const GridDatoteka::LoadReport r = GridDatoteka::load(provjera, PutPrireziStope());
        GridDatoteka::requireWhole(PutPrireziStope(), r);
        grid.clear();
        (void)GridDatoteka::load(grid, PutPrireziStope());
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

std::vector<RedPrirezaPU> PrireziStopeIzStranice(const QByteArray& stranica) {
    QString tekst = dekodiraj(stranica);
    // Each table row on a line of its own.
    tekst.replace(QStringLiteral("<tr>"), QStringLiteral("\n<tr>"));
    const qsizetype marker = tekst.indexOf(kMarker);
    if (marker >= 0) tekst.remove(0, marker);

    std::vector<RedPrirezaPU> stope;
    for (const QString& red : text::splitLines(tekst)) {
        if (!red.contains(QLatin1String("ms-vb2"))) continue;
        const qsizetype pocetak = red.indexOf(kPocetakCelije);
        const qsizetype granica = pocetak < 0 ? -1 : red.indexOf(kGranicaCelija, pocetak);
        if (granica < 0) continue;
        const qsizetype pocetakStope = granica + kGranicaCelija.size();
        const qsizetype kraj = red.indexOf(kKrajReda, pocetakStope);
        if (kraj < 0) continue;
        const qsizetype pocetakNaziva = pocetak + kPocetakCelije.size();
        RedPrirezaPU s{uCp1250(red.mid(pocetakNaziva, granica - pocetakNaziva)),
                       uCp1250(red.mid(pocetakStope, kraj - pocetakStope))};
        const qsizetype tocka = s.stopa.indexOf(u'.');
        if (tocka >= 0) s.stopa[tocka] = u',';
        stope.push_back(std::move(s));
    }
    return stope;
}

QString AdresaStopaPrireza() {
    QString adresa = postavkeUsluga().adresaPoreznaUprava.trimmed();
    while (adresa.endsWith(u'/')) adresa.chop(1);
    return adresa.isEmpty()
               ? QString()
               : adresa + QStringLiteral("/HR_porezni_sustav/Stranice/Popisi/Stope.aspx");
}

QString PutPrireziStope() {
    return paths::MapaVK() + kDatoteka;
}

QString porukaPreuzimanjaStopa() {
    return QStringLiteral(
        "Ažuriranje nije moguće jer aplikacija nije uspjela preuzeti stope s interneta.");
}

IshodAzuriranja Tablice::PrireziStopeAzuriranje() {
    // The page goes to a temporary file of the user's data folder, removed
    // after reading: nothing is left beside the program.
    const QString adresa = AdresaStopaPrireza();
    const QString mapa = paths::MapaIznadPrograma();
    if (adresa.isEmpty() || !paths::napraviMapu(mapa)) return {false, porukaPreuzimanjaStopa()};
    QTemporaryFile privremena(mapa + QStringLiteral("stope-XXXXXX.txt"));
    if (!privremena.open()) return {false, porukaPreuzimanjaStopa()};
    privremena.close();
    if (!GetInetFile(adresa, privremena.fileName())) return {false, porukaPreuzimanjaStopa()};

    std::vector<RedPrirezaPU> stope;
    try {
        stope = PrireziStopeIzStranice(text::readFile(privremena.fileName()));
    } catch (const Error&) {
        return {false, porukaPreuzimanjaStopa()};
    }
    // A page whose layout has changed gives no rows; the list the user has
    // is worth more than an empty one.
    if (stope.empty())
        return {false, QStringLiteral("Ažuriranje nije uspjelo: na stranici Porezne uprave nije "
                                      "nađen popis stopa prireza. Stari popis je zadržan.")};

    Grid nova(2, static_cast<int>(stope.size()));
    nova.setFixedRows(0);
    nova.setFixedCols(0);
    for (int r = 0; r < static_cast<int>(stope.size()); ++r) {
        nova.setCell(0, r, stope[r].naziv);
        nova.setCell(1, r, stope[r].stopa);
    }
    try {
        if (!paths::napraviMapu(paths::MapaVK()))
            throw Error(QStringLiteral("Ne mogu napraviti direktorij ") + paths::MapaVK());
        GridDatoteka::save(nova, PutPrireziStope());
    } catch (const Error& e) {
        return {false, QStringLiteral("Ažuriranje nije uspjelo. ") + e.message()};
    }

    Grid& g = grid(QStringLiteral("sg_prirezi_pu"));
    g.beginUpdate();
    g.clear();
    g.setColCount(2);
    g.setRowCount(nova.rowCount());
    g.setFixedRows(0);
    g.setFixedCols(0);
    for (int r = 0; r < nova.rowCount(); ++r)
        for (int c = 0; c < 2; ++c) g.setCell(c, r, nova.cell(c, r));
    g.endUpdate();
    ucitane_.insert(QStringLiteral("sg_prirezi_pu"));
    Q_EMIT prireziAzurirani();
    return {true, {}};
}

QStringList StavkePrirezaPU(const Grid* popis) {
    QStringList stavke{QStringLiteral("Prirez 0,00 [0]")};
    if (popis)
        for (int r = 0; r < popis->rowCount(); ++r)
            if (!popis->cell(0, r).isEmpty())
                stavke << popis->cell(0, r) + QStringLiteral(" [") + popis->cell(1, r) +
                              QStringLiteral("]");
    return stavke;
}

QString AzurirajStopePrireza(ComboControl& cb, const std::function<void()>& osvjezi,
                             Tablice& tablice, Grid* vlastitaKopija) {
    // Without a download server the start-up check never runs: the internet
    // is asked here once more before the user is told it is missing.
    if (!InternetDostupan && !ProvjeriInternet())
        return QStringLiteral("Program se ne može spojiti na internet.");
    // The combo shows the progress and the outcome in its own text.
    cb.setEditable(true);
    cb.setText(QStringLiteral("Ažuriram-pričekati!"));
    if (osvjezi) osvjezi();
    const IshodAzuriranja ishod = tablice.PrireziStopeAzuriranje();

    const Grid* popis = nullptr;
    if (vlastitaKopija) {
        if (ucitajKopiju(*vlastitaKopija)) popis = vlastitaKopija;
    } else {
        try {
            popis = &tablice.tablica(QStringLiteral("sg_prirezi_pu"));
        } catch (const Error&) {
        }
    }
    const QStringList stavke = StavkePrirezaPU(popis);
    cb.setItems(stavke);
    if (stavke.size() < 2 || !ishod.uspjelo) {
        cb.setText(QStringLiteral("Ažuriranje nije uspjelo."));
    } else {
        cb.setItemIndex(0);
        cb.setText(QStringLiteral("Ažuriranje završeno - odaberite stopu!"));
    }
    return ishod.poruka;
}

}  // namespace veltrano
