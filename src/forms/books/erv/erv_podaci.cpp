#include "forms/books/erv/erv_podaci.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "common/datoteke.h"
#include "common/paths.h"
#include "platform/base/datum_unos.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/grid/sheet.h"
#include "platform/text/text.h"

namespace veltrano::erv {
namespace {

using S = QString;

void postaviNaslove(Grid& g, int red, std::initializer_list<std::pair<int, const char16_t*>> n) {
    for (const auto& [stupac, tekst] : n) g.setCell(stupac, red, QString::fromUtf16(tekst));
}

void postaviSirine(Grid& g, std::initializer_list<int> sirine, int od = 0) {
    int c = od;
    for (int s : sirine) g.setColWidth(c++, s);
}

// A fresh grid: the counts, no cells, every cell free to hold several lines.
void isprazni(SheetGrid& s, int stupci, int redovi, int fiksniRedovi, int fiksniStupci) {
    Grid& g = s.grid();
    g.beginUpdate();
    g.setFilterActive(false);
    g.filter().clear();
    g.clear();
    g.setColCount(stupci);
    g.setRowCount(redovi);
    g.setFixedRows(fiksniRedovi);
    g.setFixedCols(fiksniStupci);
    g.setMultiLineCells(true);
    s.clearSpans();
    g.endUpdate();
}

// The day's columns that the record (from column 6) and the settings (from
// column 4) share: titles in rows 0 and 1, "Dnevno radno vrijeme" over eight
// columns and "Bolovanje" over five, the others spanning both rows.
void naslovDana(SheetGrid& s, int prvi, const QString& ukupanRad) {
    Grid& g = s.grid();
    g.setCell(prvi, 0, S("Dnevno radno vrijeme"));
    s.setSpan(prvi, 0, 8, 1);
    const std::array<const char16_t*, 8> dnevno = {nullptr,
                                                   u"Rad noću",
                                                   u"Prekovrem. rad",
                                                   u"Blagdan ili neradni dan",
                                                   u"Prekid rada - krivnja posl.",
                                                   u"I smjena",
                                                   u"II smjena",
                                                   u"III smjena"};
    g.setCell(prvi, 1, ukupanRad);
    for (int i = 1; i < 8; ++i) g.setCell(prvi + i, 1, QString::fromUtf16(dnevno[i]));
    const std::array<const char16_t*, 3> srednji = {u"Sati za blagd. ili ner. dan",
                                                    u"Sati pripravnosti", u"Godišnji odmor"};
    for (int i = 0; i < 3; ++i) {
        g.setCell(prvi + 8 + i, 0, QString::fromUtf16(srednji[i]));
        s.setSpan(prvi + 8 + i, 0, 1, 2);
    }
    g.setCell(prvi + 11, 0, S("Bolovanje"));
    s.setSpan(prvi + 11, 0, 5, 1);
    const std::array<const char16_t*, 5> bolovanje = {u"Sati bolovanja", u"Na teret poslodavca",
                                                      u"Ozljeda na radu", u"Na teret HZZO-a",
                                                      u"Bolovanje u trudnoći"};
    for (int i = 0; i < 5; ++i) g.setCell(prvi + 11 + i, 1, QString::fromUtf16(bolovanje[i]));
    const std::array<const char16_t*, 7> kraj = {u"Roditeljski dopust",
                                                 u"Sati plaćenog dopusta",
                                                 u"Sati neplaćenog dopusta",
                                                 u"Sati nenazočnosti",
                                                 u"Sati provedeni u štrajku",
                                                 u"Sati isključenja s rada",
                                                 u"Ukupno"};
    for (int i = 0; i < 7; ++i) {
        g.setCell(prvi + 16 + i, 0, QString::fromUtf16(kraj[i]));
        s.setSpan(prvi + 16 + i, 0, 1, 2);
    }
}

QString greskaVremena(const QString& put, int red, int stupac, const QString& tekst) {
    return S("Datoteka \"%1\", redak %2, stupac %3: \"%4\" nije vrijeme (upisuje se kao 8:00).")
        .arg(QDir::toNativeSeparators(put))
        .arg(red)
        .arg(stupac)
        .arg(tekst);
}

}  // namespace

QString ErvMapa() {
    const QString mapa = paths::MapaErv();
    paths::napraviMapu(mapa);
    return mapa;
}

QString PutDatoteke(int vrsta, const QString& drustvo, int godina, int mjesec) {
    const QString mapa = paths::MapaErv();
    switch (vrsta) {
        case Drustva:
            return mapa + S("obveznici.erv");
        case Radnici:
            return mapa + drustvo + S("_radnici.erv");
        case Evidencija:
            return mapa + S("%1/%2_%1_%3_unos.erv").arg(godina).arg(drustvo).arg(mjesec);
        case Auto:
            return mapa + drustvo + S("_automatski_unos.erv");
        case Drzavljanstva:
            return mapa + S("drzavljanstva.txt");
        case Obrazovanje:
            return mapa + S("obrazovanje.txt");
        case NazivPosla:
            return mapa + S("naziv_posla.txt");
        case MjestoRada:
            return mapa + S("mjesto_rada.txt");
        default:
            return {};
    }
}

void GodinaMapa(int godina) {
    const QString mapa = ErvMapa() + QString::number(godina);
    if (!paths::napraviMapu(mapa))
        throw Error(S("Nepoznata greška. Kontaktirajte programera programa.\n"
                      "Ne mogu napraviti mapu \"%1\" za evidenciju radnog vremena.")
                        .arg(QDir::toNativeSeparators(mapa)));
}

QString VrijemeTekst(const QTime& t) {
    return t.isValid() ? t.toString(S("H:mm")) : QString();
}

namespace {

// A time of ASCII characters read without the pattern below, as it reads it:
// blanks, one or two digits, a colon, one or two digits, optionally a colon
// and one or two digits, blanks. Nothing for a text with any other character.
std::optional<std::optional<QTime>> vrijemeAscii(QStringView t) {
    for (const QChar c : t)
        if (c.unicode() >= 0x80) return std::nullopt;
    const auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    qsizetype i = 0;
    const qsizetype n = t.size();
    const auto broj = [&]() -> int {
        int v = 0;
        const qsizetype od = i;
        while (i < n && i - od < 2 && t[i] >= u'0' && t[i] <= u'9')
            v = v * 10 + (t[i++].unicode() - u'0');
        return i == od ? -1 : v;
    };
    while (i < n && blank(t[i].unicode())) ++i;
    const int sati = broj();
    if (sati < 0 || i == n || t[i] != u':') return std::optional<QTime>();
    ++i;
    const int minute = broj();
    if (minute < 0) return std::optional<QTime>();
    int sekunde = 0;
    if (i < n && t[i] == u':') {
        ++i;
        sekunde = broj();
        if (sekunde < 0) return std::optional<QTime>();
    }
    while (i < n && blank(t[i].unicode())) ++i;
    if (i != n) return std::optional<QTime>();
    const QTime v(sati, minute, sekunde);
    return v.isValid() ? std::optional<QTime>(v) : std::optional<QTime>();
}

}  // namespace

std::optional<QTime> CitajVrijeme(const QString& tekst) {
    // The month's thousands of times are read without the pattern.
    if (const auto brzo = vrijemeAscii(tekst)) return *brzo;
    static const QRegularExpression oblik(S("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = oblik.match(tekst);
    if (!m.hasMatch()) return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(),
                  m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!t.isValid()) return std::nullopt;
    return t;
}

QString DatumTekst(const QDate& d) {
    return d.isValid() ? d.toString(S("dd.MM.yyyy")) : QString();
}

QString OznakaDana(const QDate& d) {
    static const std::array<const char16_t*, 7> dani = {u"pon", u"uto", u"sri", u"čet",
                                                        u"pet", u"sub", u"ned"};
    return d.isValid() ? QString::fromUtf16(dani[static_cast<size_t>(d.dayOfWeek() - 1)])
                       : QString();
}

void DrustvaPocetno(SheetGrid& s) {
    isprazni(s, kStupciDrustava, 2, 1, 1);
    Grid& g = s.grid();
    postaviNaslove(g, 0,
                   {{0, u"Šifra"},
                    {1, u"Naziv"},
                    {2, u"OIB"},
                    {3, u"Ulica"},
                    {4, u"KBR"},
                    {5, u"Mjesto"},
                    {6, u"I smjena - početak"},
                    {7, u"II smjena - početak"},
                    {8, u"III smjena - početak"}});
    g.setCell(kSifraDrustva, 1, S("101"));
    g.setCell(6, 1, S("6:00"));
    g.setCell(7, 1, S("14:00"));
    g.setCell(8, 1, S("22:00"));
    postaviSirine(g, {40, 300, 90, 200, 50, 200, 60, 60, 60});
}

void RadniciPocetno(SheetGrid& s, const QString& drustvo, const QDate& danas) {
    isprazni(s, kStupciRadnika, 2, 1, 1);
    Grid& g = s.grid();
    postaviNaslove(
        g, 0,
        {{0, u"Red. br."},
         {1, u"Šifra društva"},
         {2, u"Šifra radnika"},
         {3, u"Ime"},
         {4, u"Prezime"},
         {5, u"OIB"},
         {6, u"Spol"},
         {7, u"Datum rođenja"},
         {8, u"Državljanstvo"},
         {9, u"Radna dozvola (1)"},
         {10, u"Adresa (2)"},
         {11, u"Obrazovanje (3)"},
         {12, u"Mirovinski staž do početka rada kod poslodavca"},
         {13, u"Datum sklapanja ugovora o radu"},
         {14, u"Datum početka rada"},
         {15, u"Naziv posla odnosno narav i vrsta rada koji radnik obavlja"},
         {16, u"Mjesto rada"},
         {17, u"Određeno ili neodređeno radno vrijeme (4)"},
         {18, u"Vrijeme trajanja probnog rada (5)"},
         {19, u"Trajanje pripravničkog staža (6)"},
         {20, u"Tjedno radno vrijeme u satima (7)"},
         {21, u"Trajanje rada u inozemstvu"},
         {22, u"Poslovi na kojima se mirovinski staž računa s povećanim trajanjem (8)"},
         {23,
          u"Poslovi na kojima radnik može raditi samo nakon prethodne i redovite provjere "
          u"radnih sposobnosti (9)"},
         {24, u"Razdoblja korištenja prava na rodiljni i roditeljski dopust (10)"},
         {25, u"Dan prestanka radnog odnosa"},
         {26, u"Razlog prestanka radnog odnosa"},
         {27,
          u"Vrijeme za koje će poslodavac uplaćivati doprinos za produženo mirovinsko "
          u"osiguranje za radnika stalnog sezonca"},
         {28, u"Početak noćnog rada"},
         {29, u"Kraj noćnog rada"},
         {30, u"Ugovoreni broj radnih sati po danu"}});
    g.setCell(kRedniBroj, 1, S("1"));
    g.setCell(kDrustvoRadnika, 1, drustvo);
    g.setCell(kSifraRadnika, 1, QString::number(kPrviRadnik));
    g.setCell(kDatumRodjenja, 1, DatumTekst(danas));
    g.setCell(kTjednoVrijeme, 1, S("40"));
    g.setCell(kNocOd, 1, S("22:00"));
    g.setCell(kNocDo, 1, S("6:00"));
    g.setCell(kUgovoreniSati, 1, S("8:00"));
    postaviSirine(g, {30, 40, 40, 75, 75, 100, 60, 80, 100, 80});
    for (int c = 10; c <= 29; ++c) g.setColWidth(c, 100);
}

void EvidencijaPocetno(SheetGrid& s) {
    isprazni(s, kStupciEvidencije, kPrviDan + 1, kPrviDan, 1);
    Grid& g = s.grid();
    postaviNaslove(g, 0,
                   {{0, u"Dan u mjesecu"},
                    {1, u"Oznaka dana"},
                    {2, u"Šifra radnika"},
                    {3, u"Ime i prezime"},
                    {4, u"Početak rada"},
                    {5, u"Završetak rada"}});
    for (int c = 0; c <= 5; ++c) s.setSpan(c, 0, 1, 2);
    naslovDana(s, 6, S("Ukupan redovan rad"));
    g.setCell(5, kRedUkupno, S("Ukupno"));
    s.setSpan(0, kRedUkupno, 6, 1);
    postaviSirine(g, {50, 40, 50, 150, 50, 50});
    for (int c = 6; c <= 27; ++c) g.setColWidth(c, 75);
    g.setColWidth(28, 60);
}

void AutoPocetno(SheetGrid& s) {
    isprazni(s, kStupciAuto, 3, kPrviAuto, 0);
    Grid& g = s.grid();
    postaviNaslove(g, 0,
                   {{0, u"Šifra radnika"},
                    {1, u"Ime i prezime"},
                    {2, u"Početak rada"},
                    {3, u"Završetak rada"},
                    {27, u"Smjenski rad"},
                    {28, u"Tjedni raspored"}});
    for (int c : {0, 1, 2, 3, 27, 28}) s.setSpan(c, 0, 1, 2);
    naslovDana(s, 4, S("Ukupno"));
    g.setColWidth(0, 50);
    g.setColWidth(1, 150);
    for (int c = 2; c < kStupciAuto; ++c) g.setColWidth(c, 75);
}

void UkupnoPocetno(SheetGrid& s) {
    isprazni(s, kStupciUkupno, 3, 2, 0);
    Grid& g = s.grid();
    g.setCell(0, 0, S("Ime i prezime"));
    s.setSpan(0, 0, 1, 2);
    naslovDana(s, 1, S("Ukupan redovan rad"));
    postaviSirine(g, {150, 45, 45, 65, 45, 45, 40, 45, 45, 45, 65, 45,
                      65,  65, 45, 45, 75, 65, 65, 65, 75, 65, 65, 45});
}

int NadjiRed(const Grid& g, const QString& tekst) {
    for (int c = 0; c < g.colCount(); ++c)
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.cellView(c, r).contains(tekst, Qt::CaseInsensitive)) return r;
    return -1;
}

int NadjiRedCijeli(Grid& g, const QString& tekst) {
    for (int c = 0; c < g.colCount(); ++c)
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.cellView(c, r).compare(tekst, Qt::CaseInsensitive) == 0) {
                g.setCurrentCell(g.currentCol() < 0 ? c : g.currentCol(), r);
                return r;
            }
    return -1;
}

int RedRadnika(const Grid& radnici, const QString& sifra) {
    if (sifra.trimmed().isEmpty()) return -1;
    for (int r = 1; r < radnici.rowCount(); ++r)
        if (radnici.cellView(kSifraRadnika, r).trimmed() == sifra.trimmed()) return r;
    return -1;
}

QTime RadnikVrijeme(const Grid& radnici, int stupac, const QString& sifra) {
    const int r = RedRadnika(radnici, sifra);
    if (r < 0) return QTime(0, 0);
    const QString tekst = radnici.cell(stupac, r);
    const auto t = CitajVrijeme(tekst);
    if (!t)
        throw Error(S("Radnik %1 (%2 %3): \"%4\" u stupcu \"%5\" nije vrijeme.")
                        .arg(sifra, radnici.cell(kIme, r), radnici.cell(kPrezime, r), tekst,
                             radnici.cell(stupac, 0)));
    return *t;
}

bool ZaposlenUMjesecu(const Grid& radnici, int red, int godina, int mjesec) {
    const std::optional<QDate> kraj = CitajDatum(radnici.cell(kPrestanak, red));
    if (!kraj) return true;
    return kraj->year() > godina || (kraj->year() == godina && kraj->month() >= mjesec);
}

void RadnikMjesec(SheetGrid& evidencija, const Grid& radnici, int godina, int mjesec,
                  const QString& sifra, const QString& ime) {
    const int r = RedRadnika(radnici, sifra);
    if (r >= 0 && !ZaposlenUMjesecu(radnici, r, godina, mjesec)) return;
    Grid& g = evidencija.grid();
    const QDate prvi(godina, mjesec, 1);
    const int dana = prvi.daysInMonth();
    g.beginUpdate();
    int red = g.rowCount();
    if (red == kPrviDan + 1 && g.rowCells(kPrviDan).join(QString()).isEmpty()) red = kPrviDan;
    g.setRowCount(red + dana);
    for (int d = 1; d <= dana; ++d, ++red) {
        g.setCell(kDan, red, QString::number(d));
        g.setCell(kOznakaDana, red, OznakaDana(prvi.addDays(d - 1)));
        g.setCell(kSifraUEvidenciji, red, sifra);
        g.setCell(kImeUEvidenciji, red, ime);
    }
    g.endUpdate();
}

void NoviMjesec(SheetGrid& evidencija, const Grid& radnici, int godina, int mjesec) {
    EvidencijaPocetno(evidencija);
    for (int r = 1; r < radnici.rowCount(); ++r) {
        const QString sifra = radnici.cell(kSifraRadnika, r);
        if (sifra.trimmed().isEmpty()) continue;
        RadnikMjesec(evidencija, radnici, godina, mjesec, sifra,
                     radnici.cell(kIme, r) + u' ' + radnici.cell(kPrezime, r));
    }
}

QString PutPraznika(int godina) {
    return paths::MapaErv() + QString::number(godina) + S(".txt");
}

std::array<int, 4> PrazniciMjeseca(const QStringList& linije, int godina, int mjesec) {
    static const QRegularExpression oblik(S("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
    std::array<int, 4> dani{};
    size_t n = 0;
    for (const QString& l : linije) {
        const QRegularExpressionMatch m = oblik.match(l.section(u'\t', 0, 0));
        if (!m.hasMatch() || m.captured(2) != QString::number(mjesec) ||
            m.captured(3).toInt() != godina)
            continue;
        const int dan = m.captured(1).toInt();
        if (!QDate(godina, mjesec, dan).isValid()) continue;
        // Two holidays on one day (Corpus Christi on Statehood Day) make one day.
        if (n < dani.size() && std::find(dani.begin(), dani.begin() + n, dan) == dani.begin() + n)
            dani[n++] = dan;
    }
    return dani;
}

Smjene SmjeneDrustva(const Grid& drustva, const QString& sifra) {
    int red = -1;
    for (int r = 1; r < drustva.rowCount() && red < 0; ++r)
        if (drustva.cellView(kSifraDrustva, r).trimmed() == sifra.trimmed()) red = r;
    if (red < 0) throw Error(S("Društvo sa šifrom %1 nije u popisu društava.").arg(sifra));
    Smjene s;
    QTime* smjene[3] = {&s.prva, &s.druga, &s.treca};
    for (int i = 0; i < 3; ++i) {
        const QString tekst = drustva.cell(kPrvaSmjena + i, red);
        const auto t = CitajVrijeme(tekst);
        if (!t)
            throw Error(S("Društvo %1 (%2): \"%3\" u stupcu \"%4\" nije vrijeme.")
                            .arg(sifra, drustva.cell(kNazivDrustva, red), tekst,
                                 drustva.cell(kPrvaSmjena + i, 0)));
        *smjene[i] = *t;
    }
    return s;
}

void UcitajCijelo(Grid& g, const QString& put, StupciVremena vremena) {
    const QByteArray bajtovi = text::readFile(put);
    Grid provjera(g.colCount(), 1);
    provjera.setMultiLineCells(true);
    GridDatoteka::requireWhole(put, GridDatoteka::loadBytes(provjera, bajtovi, put));
    for (int r = vremena.prviRed; r < provjera.rowCount(); ++r)
        for (int c = vremena.od; c >= 0 && c <= vremena.doS; ++c) {
            const QString tekst = provjera.cell(c, r);
            if (!tekst.trimmed().isEmpty() && !CitajVrijeme(tekst))
                throw Error(greskaVremena(put, r, c, tekst));
        }
    g.beginUpdate();
    g.setFilterActive(false);
    g.clear();
    g.setMultiLineCells(true);
    GridDatoteka::loadBytes(g, bajtovi, put);
    g.endUpdate();
}

void SpremiUzRezervu(const Grid& g, const QString& put) {
    paths::napraviMapu(QFileInfo(put).absolutePath());
    ZapisiUzRezervu(put, [&] { GridDatoteka::save(g, put); });
}

}  // namespace veltrano::erv
