/*
 * Keeps a local library of numbered opinions up to date, loads it and searches it. The versions on
 * the server and in the local archives meet in sgMslVrz_, and WWW_FXC_U_PP_FXC downloads where
 * they differ, so TXT_VRZ_FILES_SKINI and FXC_VRZ_U_GRID have to run before it. TekstGrupe::iz
 * flattens a group's RTF document into one string with tables of offsets; an opinion is found
 * there by its "$n$" marker and cut out again as formatted text by dio. PretraziMisljenja searches
 * the same flat string.
 */
#include "common/tablice/misljenja.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <memory>

#include "common/paths.h"
#include "common/usluge.h"
#include "common/verzija.h"
#include "platform/archive/archive.h"
#include "platform/base/error.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

namespace veltrano {
namespace {

const QString kNijeNadjen = QStringLiteral("Broj mišljenja nije nađen.");
const QString kGreskaDokumenata =
    QStringLiteral("Greška u dokumentima s mišljenjima. Preuzmite potrebne dokumente s Interneta.");
const QString kBezInterneta = QStringLiteral(
    "Program nije mogao pristupiti internetu.\r\nKorisnik bi trebao sam preuzeti potrebne "
    "datoteke.\r\nPritisnuti gumb Osnovne postavke. Rubrika Mišljenja.");
const QString kBezMape = QStringLiteral(
    "Program nije mogao pronaći ovu lokaciju \"\\Lumeric\\VK\\\".\r\nKorisnik bi trebao sam "
    "preuzeti potrebne datoteke.\r\nPritisnuti gumb Osnovne postavke. Rubrika Mišljenja.");
const QString kPricekajte = QStringLiteral("Molim pričekajte ...");

// The upper case of every UTF-16 unit (a unit whose upper case lies beyond
// 16 bits stays as it is), so that positions stay those of the text. The
// Latin letters, nearly all of an opinion, come from a table small enough
// to stay in the processor's fastest cache during a search.
class VelikaSlova {
public:
    static const VelikaSlova& tablica() {
        static const VelikaSlova t;
        return t;
    }
    char16_t operator()(char16_t c) const { return c < kLatinica ? latinica_[c] : sva_[c]; }

private:
    static constexpr char16_t kLatinica = 0x250;
    VelikaSlova() : sva_(std::make_unique<char16_t[]>(0x10000)) {
        for (char32_t c = 0; c < 0x10000; ++c) {
            // QChar::toUpper maps one character to one character, so "ß" stays "ß";
            // QString::toUpper would make "SS" of it and shift the positions behind it.
            const char32_t u = QChar::toUpper(c);
            sva_[c] = u > 0xFFFF ? char16_t(c) : char16_t(u);
        }
        std::copy_n(sva_.get(), kLatinica, latinica_.begin());
    }
    std::array<char16_t, kLatinica> latinica_;
    std::unique_ptr<char16_t[]> sva_;
};

// The result has exactly the length of the input, so an index found in it can be used on the
// original; the marking in PretraziMisljenja depends on this.
QString velikaSlova(QStringView tekst) {
    const VelikaSlova& gore = VelikaSlova::tablica();
    QString v(tekst.size(), Qt::Uninitialized);
    const char16_t* s = tekst.utf16();
    char16_t* d = reinterpret_cast<char16_t*>(v.data());
    for (qsizetype i = 0, n = tekst.size(); i < n; ++i) d[i] = gore(s[i]);
    return v;
}

// The first position at or after `od` where the text, in upper case, holds
// the pattern (given in upper case); -1 when there is none. Horspool's
// search, moved on by the last two characters of each window (a hash of
// their low bits), so that most windows move on by nearly the whole pattern.
qsizetype nadjiVelikim(QStringView tekst, QStringView uzorak, qsizetype od) {
    const qsizetype m = uzorak.size();
    const qsizetype n = tekst.size();
    od = std::max<qsizetype>(od, 0);
    if (m == 0) return od <= n ? od : -1;
    const VelikaSlova& gore = VelikaSlova::tablica();
    const char16_t* t = tekst.utf16();
    const char16_t* p = uzorak.utf16();
    // A paragraph is compared place by place: the skip table would cost more.
    if (m == 1 || n - od < 4096) {
        // This branch also has to take patterns of one character, however long the text, because
        // the code below reads p[m - 2].
        for (qsizetype i = od; i + m <= n; ++i) {
            qsizetype k = 0;
            while (k < m && gore(t[i + k]) == p[k]) ++k;
            if (k == m) return i;
        }
        return -1;
    }
    // Two characters give a slot of 12 bits: "PO" is 0x50 and 0x4F, with low bits 16 and 15, so
    // its slot is 16 * 64 + 15 = 1039.
    const auto par = [](char16_t a, char16_t b) { return ((a & 0x3F) << 6) | (b & 0x3F); };
    const auto najvise = static_cast<quint16>(std::min<qsizetype>(m - 1, 0xFFFF));
    std::array<quint16, 4096> pomak;
    // A pair that does not occur in the pattern allows a shift of m - 1 and not m, since the
    // window's last character could still be the pattern's first.
    pomak.fill(najvise);
    // For "POREZ" (m = 5) the pair PO sets a shift of 3, OR 2 and RE 1. The last pair, EZ, is left
    // out: it would give a shift of 0 and the search would stand still.
    for (qsizetype k = 1; k + 1 < m; ++k) {
        quint16& s = pomak[size_t(par(p[k - 1], p[k]))];
        // Pairs that share a slot keep the smaller shift, which may cost an extra comparison but
        // cannot jump over a match. The cap to 16 bits likewise only shortens a shift.
        s = std::min(s, static_cast<quint16>(std::min<qsizetype>(m - 1 - k, 0xFFFF)));
    }
    const char16_t zadnji = p[m - 1];
    const char16_t predzadnji = p[m - 2];
    for (qsizetype i = od; i + m <= n;) {
        const char16_t b = gore(t[i + m - 1]);
        const char16_t a = gore(t[i + m - 2]);
        if (b == zadnji && a == predzadnji) {
            qsizetype k = 0;
            while (k + 2 < m && gore(t[i + k]) == p[k]) ++k;
            if (k + 2 >= m) return i;
        }
        i += pomak[size_t(par(a, b))];
    }
    return -1;
}

// The search of nadjiVelikim over a group's whole text, faster where the
// pattern holds a character that is rare in the text (judged on its first
// stretch): that character is found in each of its forms by Qt's vectorised
// search of one character, and the pattern is compared around each place.
class TrazenjeUGrupi {
public:
    // Both texts are held as views, so the group's text and the upper-case pattern must outlive
    // this object.
    TrazenjeUGrupi(QStringView tekst, QStringView uzorak) : tekst_(tekst), uzorak_(uzorak) {
        const VelikaSlova& gore = VelikaSlova::tablica();
        constexpr char16_t kBrojanih = 0x250;
        const QStringView pocetak = tekst.left(std::min<qsizetype>(tekst.size(), 1 << 16));
        std::array<qsizetype, kBrojanih> koliko{};
        for (const QChar c : pocetak)
            if (const char16_t g = gore(c.unicode()); g < kBrojanih) ++koliko[g];
        // The limit is one place in 32: for a stretch of 65536 characters it starts at 2049, so a
        // character qualifies with at most 2048 occurrences. If none does, rijedak_ stays -1 and
        // nadji falls back to nadjiVelikim.
        qsizetype najmanje = pocetak.size() / 32 + 1;
        for (qsizetype k = 0; uzorak.size() > 1 && k < uzorak.size(); ++k) {
            const char16_t c = uzorak[k].unicode();
            const qsizetype n = c < kBrojanih ? koliko[c] : 0;
            if (n < najmanje) {
                najmanje = n;
                rijedak_ = k;
            }
        }
        if (rijedak_ < 0) return;
        const char16_t znak = uzorak[rijedak_].unicode();
        // Collects the units whose upper case is the chosen character: for "Ž" these are "Ž" and
        // "ž", for "S" also the long s, U+017F.
        for (char32_t c = 0; c < 0x10000; ++c)
            if (gore(char16_t(c)) == znak) oblici_.push_back({char16_t(c), -2});
    }

    // Successive calls must not go back in the text: a form's remembered place is looked up again
    // only once it falls behind the search, and -1 is final.
    qsizetype nadji(qsizetype od) {
        if (rijedak_ < 0) return nadjiVelikim(tekst_, uzorak_, od);
        // A match that starts at `od` has its rare character rijedak_ places later, so the scan
        // begins there and no start before `od` can come out.
        for (qsizetype od_ = std::max<qsizetype>(od, 0) + rijedak_;;) {
            qsizetype mjesto = -1;
            for (Oblik& o : oblici_) {
                if (o.sljedeci == -2 || (o.sljedeci >= 0 && o.sljedeci < od_))
                    o.sljedeci = tekst_.indexOf(QChar(o.znak), od_);
                if (o.sljedeci >= 0 && (mjesto < 0 || o.sljedeci < mjesto)) mjesto = o.sljedeci;
            }
            if (mjesto < 0) return -1;
            const qsizetype pocetak = mjesto - rijedak_;
            if (pocetak + uzorak_.size() <= tekst_.size() && jednako(pocetak)) return pocetak;
            od_ = mjesto + 1;
        }
    }

private:
    bool jednako(qsizetype pocetak) const {
        const VelikaSlova& gore = VelikaSlova::tablica();
        const char16_t* t = tekst_.utf16() + pocetak;
        const char16_t* p = uzorak_.utf16();
        for (qsizetype k = 0; k < uzorak_.size(); ++k)
            if (gore(t[k]) != p[k]) return false;
        return true;
    }
    struct Oblik {
        char16_t znak;
        qsizetype sljedeci;  // -2 before it is looked for, -1 when there is none
    };
    QStringView tekst_;
    QStringView uzorak_;
    qsizetype rijedak_ = -1;
    std::vector<Oblik> oblici_;
};

// The separator that TekstGrupe::iz writes and the RTF line break inside a paragraph both end a
// line, so a marker may follow either.
bool prijelom(QChar c) {
    return c == u'\n' || c == QChar(rtf::kLineBreak);
}

// The position of the marker "$n$" at the start of a line, from `od`; -1.
qsizetype nadjiOznaku(const QString& tekst, int broj, qsizetype od) {
    // The dollar signs on both sides keep 12 from being found in "$1200$"; the check below passes
    // over a marker mentioned within a line.
    const QString oznaka = u'$' + QString::number(broj) + u'$';
    for (qsizetype i = tekst.indexOf(oznaka, od); i >= 0; i = tekst.indexOf(oznaka, i + 1))
        if (i == 0 || prijelom(tekst[i - 1])) return i;
    return -1;
}

}  // namespace

// The order is fixed by its users: index 0 is the contents archive, the rest are the groups, and
// the same index is the row in sgMslVrz_ and so the line in the server's version list.
const QStringList& MisljenjaArhive() {
    static const QStringList a = {QStringLiteral("misljenja_sdr"), QStringLiteral("0001_1000"),
                                  QStringLiteral("1001_2000"),     QStringLiteral("2001_3000"),
                                  QStringLiteral("3001_4000"),     QStringLiteral("4001_5000")};
    return a;
}

const QStringList& MisljenjaGrupe() {
    static const QStringList g = MisljenjaArhive().mid(1);
    return g;
}

// The first entry means no restriction. filtriraj uses the others as the condition for column 0,
// so their wording is also what it looks for. A semicolon inside an entry would split it in two.
const QStringList& PodrucjaMisljenja() {
    static const QStringList p = QStringLiteral(
                                     "Sve grupe;Branitelji;Carina;Ceste;Doprinosi i članarine;"
                                     "Državna uprava. Lokalna i regionalna samouprava;Državni "
                                     "proračun;Državno vlasništvo / Izvlaštenje / Privatizacija;"
                                     "Elektronička komunikacija;Elektroničko poslovanje;Energija;"
                                     "Financijsko tržište;Fondovi;Geodetske usluge;Gradnja;"
                                     "Intelektualno vlasništvo;Javna nabava;Kazneno i prekršajno "
                                     "pravo;Komore;Koncesije;Kreditne institucije;Kultura. Šport;"
                                     "Medicinski proizvodi;Međunarodni poslovi;Mirovinsko;"
                                     "Mjeriteljstvo;Nafta;Nasljedno pravo;Norme;Obitelj;Obrana;"
                                     "Obrazovanje;Obrt;Obvezno pravo;Opći porezni propisi;"
                                     "Oporezivanje dobiti;Oporezivanje dohotka;Oporezivanje "
                                     "prometa nekretnina;Oporezivanje prometa roba i usluga;"
                                     "Osnivanje;Ostali porezni propisi;Ovršno pravo;Parnično "
                                     "pravo;Plaće;Platni promet u zemlji;Poljoprivreda;Pomoć;"
                                     "Pomorstvo;Potpisani i u primjeni - Dvostruko oporezivanje;"
                                     "Potpore;Prehrana;Preuzeti i u primjeni - Dvostruko "
                                     "oporezivanje;Priroda;Pristojbe;Promet;Računovodstvo i "
                                     "revizija;Radni odnosi;Ribarstvo;Rudarstvo;Socijalna skrb;"
                                     "Stambeno pravo;Status građana;Stočarstvo;Sudbena vlast i "
                                     "pravosudna tijela;Tehnički propisi;Trgovina;Trošarine;"
                                     "Turizam;Udruge. Ustanove;Unutarnji poslovi. Policija;"
                                     "Upravni postupci;Ustav. Državna vlast;Vlasništvo i druga "
                                     "stvarna prava;Vodno i komunalno;Zaštita;Zatvaranje;"
                                     "Zdravstvo;Zemljišnoknjižno pravo")
                                     .split(u';');
    return p;
}

const QStringList& StupciFiltraMisljenja() {
    static const QStringList s = {QStringLiteral("Opis"), QStringLiteral("Datum"),
                                  QStringLiteral("Naziv propisa"), QStringLiteral("Predmet"),
                                  QStringLiteral("Klasa")};
    return s;
}

int MisljenjaKolonaFiltra(const QString& izbor) {
    // The positions pair with StupciFiltraMisljenja, so the two change together. Column 4 is not
    // in the array because it is the answer for a choice outside the list; "Klasa", at index 4,
    // gives column 5.
    static const int stupci[] = {0, 1, 2, 3, 5};
    const auto i = StupciFiltraMisljenja().indexOf(izbor);
    return i < 0 ? 4 : stupci[i];
}

QString MisljenjaSavjet(int broj) {
    switch (broj) {
        case 1:
            return QStringLiteral(
                "<b>Savjet 1</b><br>Pretraživanje je brže kad se na prvo mjesto upiše riječ koja "
                "se "
                "najrjeđe pojavljuje: program traži odlomke po prvoj riječi, a zatim u njima "
                "provjerava "
                "ostale.<br>Rezultati su odlomci teksta u kojima su pronađene riječi označene "
                "<font color=\"red\"><b>crvenom</b></font> bojom.");
        case 2:
            return QStringLiteral(
                "<b>Savjet 2</b><br>Učitavanje traje duže jer su dokumenti veliki. Ukupno - oko "
                "10.000 stranica, preko 4000 pojedinih mišljenja, oko 150MB:<br>"
                "0001_1000 - 20MB, 1865 stranica<br>1001_2000 - 41MB, 2679 stranica<br>"
                "2001_3000 - 24MB, 2168 stranica<br>3001_4000 - 36MB, 2245 stranica<br>"
                "4001_5000 - 30MB, 956 stranica");
        default:
            return QStringLiteral(
                "<b>Savjet 3</b><br>Odaberite najprije grupu s najvećim brojevima: tako se "
                "pretražuju mišljenja od novijih prema starijima.");
    }
}

int GrupaMisljenja(int broj) {
    if (broj <= 1000) return 0;
    if (broj > 5000) return -1;
    // Subtracting 1 keeps the round number in its own group: 2000 gives 1999 / 1000 = 1, while
    // 2001 gives 2.
    return (broj - 1) / 1000;
}

// sgMslVrz_ holds the local version in column 0 and the server's in column 1, one archive per row;
// rows beyond the six archives are not compared. sg_misljenja_ starts with a header and one empty
// row, which MisljenjaStranica takes as not yet loaded.
Misljenja::Misljenja() : sgMslVrz_(2, 10), sg_misljenja_(6, 2) {
    sg_misljenja_.setFixedRows(1);
    sg_misljenja_.setFixedCols(0);
    sg_misljenja_.setMultiLineCells(true);
}

// File names are appended to this directly, so the folder has to end with a separator.
QString Misljenja::mapa() const {
    return mapa_.isEmpty() ? paths::MapaVK() : mapa_;
}

void Misljenja::poruka(const QString& tekst) const {
    if (poruka_) poruka_(tekst);
}

// Fills column 1 with the server's versions, one line of the list per row. A failure empties the
// column, so that WWW_FXC_U_PP_FXC, which passes over empty entries, does not download by an old
// list.
bool Misljenja::TXT_VRZ_FILES_SKINI() {
    const auto neuspjeh = [this](const QString& tekst) {
        for (int r = 0; r < sgMslVrz_.rowCount(); ++r) sgMslVrz_.setCell(1, r, {});
        if (!tekst.isEmpty()) poruka(tekst);
        return false;
    };
    // Without a download server nothing goes out and nothing is said.
    const QString adresa = AdresaPreuzimanja(QStringLiteral("fxcvrz.txt"));
    if (adresa.isEmpty() || !ProvjeriInternet()) return neuspjeh({});
    const QString m = mapa();
    if (m.isEmpty() || !paths::napraviMapu(m)) return neuspjeh(kBezMape);
    const QString datoteka = m + QStringLiteral("fxcvrz.txt");
    if (!GetInetFile(adresa, datoteka)) return neuspjeh(kBezInterneta);
    QStringList redovi;
    try {
        redovi = text::readCp1250Lines(datoteka);
    } catch (const Error&) {
        return neuspjeh(kBezInterneta);
    }
    if (redovi.isEmpty() || !redovi.front().contains(QLatin1String("v.")))
        return neuspjeh(kBezInterneta);
    for (int r = 0; r < sgMslVrz_.rowCount(); ++r)
        sgMslVrz_.setCell(1, r, r < redovi.size() ? redovi[r].trimmed() : QString());
    try {
        GridDatoteka::save(sgMslVrz_, m + QStringLiteral("fxcvrz_sg.txt"));
    } catch (const Error&) {
        // The versions stay in memory; the file is only a record of them.
    }
    return true;
}

// Returns the text and shows nothing itself. The result is empty when a download server is set,
// and also when the contents archive is present, even if group archives are absent.
QString Misljenja::porukaNijeInstalirano() const {
    if (!AdresaPreuzimanja(QStringLiteral("fxcvrz.txt")).isEmpty()) return {};
    if (QFileInfo::exists(mapa() + QStringLiteral("misljenja_sdr.fxc"))) return {};
    QStringList nema;
    for (const QString& a : MisljenjaArhive())
        if (!QFileInfo::exists(mapa() + a + QStringLiteral(".fxc"))) nema << a + u".fxc";
    return QStringLiteral(
               "Mišljenja nisu instalirana: u mapi %1 nema datoteka s mišljenjima (%2).\r\n"
               "Program ih ne može preuzeti jer nije upisan poslužitelj za preuzimanje.\r\n"
               "Upišite ga u Osnovnim postavkama, na stranici \"Ostalo\", u polje "
               "\"Poslužitelj za preuzimanje\", ili datoteke preuzmite sami i spremite u tu "
               "mapu (Osnovne postavke, stranica \"Mišljenja\").")
        .arg(QDir::toNativeSeparators(mapa()), nema.join(QStringLiteral(", ")));
}

// The version is the archive's comment. A missing or damaged archive gets an empty one, which
// differs from whatever version the server lists and so leads to a download.
void Misljenja::FXC_VRZ_U_GRID() {
    for (int i = 0; i < MisljenjaArhive().size(); ++i) {
        const QString put = mapa() + MisljenjaArhive()[i] + QStringLiteral(".fxc");
        QString verzija;
        if (QFileInfo::exists(put)) {
            try {
                verzija = ArchiveReader(put).comment().trimmed();
            } catch (const Error&) {
                // A damaged archive has no version: it is fetched again.
            }
        }
        sgMslVrz_.setCell(0, i, verzija);
    }
}

// Downloads archive i under a temporary name and puts it in place only after its member has been
// read; on failure the temporary file is removed and the result is false.
bool Misljenja::preuzmiArhivu(int i) {
    const QString ime = MisljenjaArhive()[i] + QStringLiteral(".fxc");
    const QString put = mapa() + ime;
    const QString preuzeta = put + QStringLiteral(".preuzimanje");
    const QString clan =
        MisljenjaArhive()[i] + (i == 0 ? QStringLiteral(".txt") : QStringLiteral(".rtf"));
    if (!GetInetFile(AdresaPreuzimanja(ime), preuzeta)) {
        QFile::remove(preuzeta);
        return false;
    }
    // Only a sound archive that holds its document takes the old one's place.
    try {
        const ArchiveReader citac(preuzeta);
        if (!citac.contains(clan)) throw Error(QString());
        (void)citac.read(clan);
    } catch (const Error&) {
        QFile::remove(preuzeta);
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the old archive has to go first. The
    // reader used for the check lives only inside the try block and no longer holds the new file
    // here.
    QFile::remove(put);
    if (!QFile::rename(preuzeta, put)) {
        QFile::remove(preuzeta);
        return false;
    }
    return true;
}

// Returns how many archives were replaced. The first pass only asks whether a version differs, so
// that the connection check and the wait window are skipped when there is nothing to fetch.
int Misljenja::WWW_FXC_U_PP_FXC() {
    bool treba = false;
    for (int i = 0; i < MisljenjaArhive().size(); ++i) {
        const QString server = sgMslVrz_.cell(1, i);
        if (!server.isEmpty() && server != sgMslVrz_.cell(0, i)) treba = true;
    }
    if (!treba || !ProvjeriInternet()) return 0;
    if (cekanje_.pokazi) cekanje_.pokazi(QStringLiteral("Program preuzima dokumente s Interneta"));
    if (cekanje_.postotak) cekanje_.postotak(0);
    int postotak = 0;
    int zamijenjeno = 0;
    for (int i = 0; i < MisljenjaArhive().size(); ++i) {
        const QString server = sgMslVrz_.cell(1, i);
        // An archive the server lists no version for is not asked for.
        if (server.isEmpty() || server == sgMslVrz_.cell(0, i)) continue;
        const QString ime = MisljenjaArhive()[i];
        if (cekanje_.tekst)
            cekanje_.tekst(QFileInfo::exists(mapa() + QStringLiteral("misljenja_sdr.txt"))
                               ? QString(kPricekajte + QStringLiteral(" - ") + ime)
                               : QString(QStringLiteral("Kod prvog preuzimanja dokumenata s "
                                                        "mišljenjima proces traje malo duže. - ") +
                                         ime));
        // The first failed download ends the run. Archives already replaced stay and are counted;
        // the others still differ in version, so a later call tries them again.
        if (!preuzmiArhivu(i)) {
            if (cekanje_.postotak) cekanje_.postotak(100);
            if (cekanje_.sakrij) cekanje_.sakrij();
            return zamijenjeno;
        }
        ++zamijenjeno;
        sgMslVrz_.setCell(0, i, server);
        if (cekanje_.tekst) cekanje_.tekst(kPricekajte);
        postotak += 10;
        if (cekanje_.postotak) cekanje_.postotak(postotak);
    }
    if (cekanje_.postotak) cekanje_.postotak(100);
    if (cekanje_.sakrij) cekanje_.sakrij();
    return zamijenjeno;
}

// Loads the contents once: text in the first data row means that they are already there. An Error
// is passed on to the caller, but only after the wait window is closed.
void Misljenja::MisljenjaStranica() {
    if (!sg_misljenja_.cell(0, 1).isEmpty()) return;
    if (cekanje_.pokazi)
        cekanje_.pokazi(QStringLiteral("Otvaram sadrzaj misljenja sortiran po kategorijama."));
    const auto kraj = [this] {
        if (cekanje_.postotak) cekanje_.postotak(100);
        if (cekanje_.sakrij) cekanje_.sakrij();
    };
    const QString clan = QStringLiteral("misljenja_sdr.txt");
    try {
        if (cekanje_.postotak) cekanje_.postotak(10);
        const ArchiveReader citac(mapa() + QStringLiteral("misljenja_sdr.fxc"));
        const QByteArray bajtovi = citac.read(clan);
        if (cekanje_.postotak) cekanje_.postotak(50);
        Grid novi(6, 2);
        GridDatoteka::requireWhole(clan, GridDatoteka::loadBytes(novi, bajtovi, clan));
        sg_misljenja_.beginUpdate();
        sg_misljenja_.setColCount(6);
        sg_misljenja_.setRowCount(std::max(novi.rowCount(), 2));
        for (int r = 0; r < novi.rowCount(); ++r) sg_misljenja_.setLoadedRow(r, novi.rowCells(r));
        sg_misljenja_.setFixedRows(1);
        const int sirine[] = {120, 80, 200, 300, 40, 100};
        for (int c = 0; c < 6; ++c) sg_misljenja_.setColWidth(c, sirine[c]);
        for (int c : {0, 2, 3, 5}) sg_misljenja_.setColumnSortStyle(c, Grid::SortStyle::Text);
        sg_misljenja_.setColumnSortStyle(1, Grid::SortStyle::Date);
        sg_misljenja_.setColumnSortStyle(4, Grid::SortStyle::Number);
        sg_misljenja_.endUpdate();
        sg_misljenja_.setCurrentCell(0, 1);
    } catch (const Error&) {
        kraj();
        throw;
    }
    kraj();
}

// Checks the archives of all five groups before loading, so a missing file is reported without a
// long wait first. Groups read before a later failure stay loaded, and the next call passes over
// them.
bool Misljenja::MisljenjaGrupeUcitaj() {
    for (const QString& g : MisljenjaGrupe()) {
        const QFileInfo f(mapa() + g + QStringLiteral(".fxc"));
        if (!f.exists() || f.size() < kNajmanjaArhivaMisljenja) {
            poruka(kGreskaDokumenata);
            return false;
        }
    }
    if (cekanje_.pokazi) cekanje_.pokazi(kPricekajte);
    if (cekanje_.postotak) cekanje_.postotak(0);
    int postotak = 0;
    bool ok = true;
    for (int i = 0; i < 5 && ok; ++i) {
        if (grupe_[size_t(i)].ucitana()) continue;
        if (cekanje_.tekst)
            cekanje_.tekst(QStringLiteral("Molim pričekati. Učitavam mišljenja: ") +
                           MisljenjaGrupe()[i]);
        savjet_ = savjet_ == 3 ? 1 : savjet_ + 1;
        if (cekanje_.savjet) cekanje_.savjet(MisljenjaSavjet(savjet_));
        postotak += 20;
        if (cekanje_.postotak) cekanje_.postotak(postotak);
        try {
            const QString g = MisljenjaGrupe()[i];
            const ArchiveReader citac(mapa() + g + QStringLiteral(".fxc"));
            postaviGrupu(i, rtf::read(citac.read(g + QStringLiteral(".rtf"))));
        } catch (const Error&) {
            ok = false;
        }
    }
    if (cekanje_.postotak) cekanje_.postotak(100);
    if (cekanje_.sakrij) cekanje_.sakrij();
    if (!ok) poruka(kGreskaDokumenata);
    return ok;
}

// The caller must pass 0 to 4; MisljenjeOtvori turns away the -1 of GrupaMisljenja beforehand. An
// Error from reading is left to the caller, and the group then counts as not loaded.
void Misljenja::MisljenjaGrupaUcitaj(int grupa) {
    if (grupe_[size_t(grupa)].ucitana()) return;
    ucitajGrupu(grupa);
#ifdef __GLIBC__
    // Reading a group leaves many megabytes of small freed pieces (the
    // archive member, the parsed document) that the C library keeps for
    // itself; they go back to the system, so that the loaded library costs
    // about what it holds.
    ::malloc_trim(0);
#endif
}

void Misljenja::ucitajGrupu(int grupa) {
    const QString g = MisljenjaGrupe()[grupa];
    const QString vlastita = mapa() + g + QStringLiteral(".fxc");
    if (QFileInfo::exists(vlastita)) {
        const ArchiveReader citac(vlastita);
        postaviGrupu(grupa, rtf::read(citac.read(g + QStringLiteral(".rtf"))));
        return;
    }
    // The older single archive holds the groups as members without extension.
    const ArchiveReader citac(mapa() + QStringLiteral("Misljenja.fxc"));
    postaviGrupu(grupa, rtf::read(citac.read(g)));
}

// Joins the runs of the paragraphs into one string and records where each paragraph and each run
// starts. Paragraphs "AB" and "CDE" become six characters, with a newline between them and starts
// at 0 and 3.
TekstGrupe TekstGrupe::iz(const rtf::Document& dokument) {
    TekstGrupe g;
    g.font = dokument.fontName;
    qsizetype duljina = 0;
    size_t dijelova = 0;
    for (const rtf::Paragraph& p : dokument.paragraphs) {
        for (const rtf::Run& r : p.runs) duljina += r.text.size();
        dijelova += p.runs.size();
    }
    // One separator stands between neighbours: 2 + 3 characters in two paragraphs need 6. An empty
    // document gives -1 here, hence the lower bound of 0 below.
    duljina += qsizetype(dokument.paragraphs.size()) - 1;
    g.tekst.reserve(std::max<qsizetype>(duljina, 0));
    g.odlomci.reserve(dokument.paragraphs.size());
    g.dijelovi.reserve(dijelova);
    for (const rtf::Paragraph& p : dokument.paragraphs) {
        // The separator goes in before the start is recorded, so pocetak points at the paragraph's
        // own first character. Testing odlomci and not the text keeps this right when the first
        // paragraph is empty.
        if (!g.odlomci.empty()) g.tekst += u'\n';
        g.odlomci.push_back({qint32(g.tekst.size()), qint32(g.dijelovi.size()), p.align});
        for (const rtf::Run& r : p.runs) {
            g.dijelovi.push_back({qint32(g.tekst.size()), r.format});
            g.tekst += r.text;
        }
    }
    return g;
}

rtf::Document TekstGrupe::dio(int od, int do_) const {
    // The paragraphs from the one holding `od` up to the one holding `do_`,
    // whole, cut by the same rule as the whole document.
    rtf::Document dijelom;
    dijelom.fontName = font;
    if (odlomci.empty()) return dijelom;
    const auto poPocetku = [](int pozicija, const Odlomak& o) { return pozicija < o.pocetak; };
    // upper_bound gives the first paragraph that starts after `od`, so the one before it holds
    // `od`: with starts 0, 3 and 7, position 4 leads to 7 and then back to 3.
    auto prvi = std::upper_bound(odlomci.begin(), odlomci.end(), od, poPocetku);
    if (prvi != odlomci.begin()) --prvi;
    const auto kraj = std::upper_bound(prvi, odlomci.end(), std::max(od, do_), poPocetku);
    for (auto o = prvi; o != kraj; ++o) {
        const auto sljedeci = o + 1;
        // The separator belongs to neither paragraph, hence the - 1: when the next one starts at
        // 3, this text ends at 2.
        const qint32 krajTeksta =
            sljedeci == odlomci.end() ? qint32(tekst.size()) : sljedeci->pocetak - 1;
        const qint32 zadnjiDio =
            sljedeci == odlomci.end() ? qint32(dijelovi.size()) : sljedeci->prviDio;
        rtf::Paragraph p{o->poravnanje, {}};
        for (qint32 d = o->prviDio; d < zadnjiDio; ++d) {
            const qint32 a = dijelovi[size_t(d)].pocetak;
            const qint32 b = d + 1 < zadnjiDio ? dijelovi[size_t(d) + 1].pocetak : krajTeksta;
            p.runs.push_back({tekst.mid(a, b - a), dijelovi[size_t(d)].format});
        }
        dijelom.paragraphs.push_back(std::move(p));
    }
    // The copied part begins at prvi->pocetak of the group's text, so both positions move by that
    // much: 4 in a part that starts at 3 becomes 1.
    return rtf::slice(dijelom, od - prvi->pocetak, do_ - prvi->pocetak);
}

void Misljenja::postaviGrupu(int i, rtf::Document dokument) {
    grupe_[size_t(i)] = TekstGrupe::iz(dokument);
}

// The group has to be loaded before, since no marker is found in an empty text. Opinion 12 runs
// from "$12$" up to "$13$".
std::optional<rtf::Document> Misljenja::MisljenjePrikazi(int grupa, int broj) {
    const TekstGrupe& g = grupe_[size_t(grupa)];
    const qsizetype od = nadjiOznaku(g.tekst, broj, 0);
    if (od < 0) {
        status_ = kNijeNadjen;
        return std::nullopt;
    }
    // The last opinion of a group runs to the end of the text.
    qsizetype do_ = nadjiOznaku(g.tekst, broj + 1, od + 1);
    if (do_ < 0) do_ = g.tekst.size();
    return g.dio(int(od), int(do_));
}

// False means only that the group could not be read. A number above 5000 and one without a marker
// both return true with `misljenje` empty, so the caller has to test both.
bool Misljenja::MisljenjeOtvori(int broj, std::optional<rtf::Document>& misljenje) {
    misljenje.reset();
    status_ = QStringLiteral("Traje proces otvaranja mišljenja ...");
    if (cekanje_.postotak) cekanje_.postotak(30);
    const int grupa = GrupaMisljenja(broj);
    if (grupa < 0) return true;
    try {
        MisljenjaGrupaUcitaj(grupa);
        if (cekanje_.postotak) cekanje_.postotak(60);
        misljenje = MisljenjePrikazi(grupa, broj);
        if (cekanje_.postotak) cekanje_.postotak(80);
    } catch (const Error&) {
        return false;
    }
    return true;
}

void Misljenja::filtriraj(const Filtar& f, bool aktivan) {
    const auto uvjet = [](const QString& tekst) -> QString {
        // An empty text asks for a cell that is not empty.
        return tekst.isEmpty() ? QStringLiteral("?*") : u'*' + tekst + u'*';
    };
    auto& filtar = sg_misljenja_.filter();
    filtar.clear();
    const bool svaPodrucja = f.podrucje.isEmpty() || f.podrucje == PodrucjaMisljenja().front();
    filtar.push_back({0, svaPodrucja ? QStringLiteral("**") : f.podrucje, false});
    filtar.push_back({MisljenjaKolonaFiltra(f.stupac2), uvjet(f.tekst2), false});
    filtar.push_back({MisljenjaKolonaFiltra(f.stupac3), uvjet(f.tekst3), false});
    sg_misljenja_.setFilterActive(aktivan);
    // The count is taken after the filter is switched on, and the fixed header row is subtracted
    // from it.
    status_ =
        aktivan
            ? QString(QStringLiteral("Rezultat filtriranja: ") +
                      QString::number(sg_misljenja_.displayRowCount() - sg_misljenja_.fixedRows()))
            : QString();
}

// Finds the lines that hold the terms and returns each once, as HTML with the number of its
// opinion. Input that starts with a quotation mark is one term, input with ", " is a list, and
// other input is one term. It works on the given text alone and reports progress through `korak`.
PretragaMisljenja PretraziMisljenja(const TekstGrupe* grupa, int indeksGrupe, const QString& unos,
                                    bool velikaSlovaPrvog, int granica,
                                    const std::function<void(int)>& korak) {
    PretragaMisljenja ishod;
    if (!grupa || indeksGrupe < 0) {
        ishod.poruka = QStringLiteral("Nije odabrana grupa mišljenja.");
        return ishod;
    }
    if (unos.isEmpty()) {
        ishod.poruka = QStringLiteral("Nije upisan traženi pojam.");
        return ishod;
    }
    const QString zarez = QStringLiteral(", ");
    QStringList pojmovi;
    if (unos.startsWith(u'"'))
        pojmovi << unos.mid(1, unos.size() - 2);
    else if (unos.contains(zarez))
        pojmovi = unos.split(zarez);
    else
        pojmovi << unos;
    // The first term drives the search, and an empty one would match at every position.
    if (pojmovi.front().isEmpty()) {
        ishod.poruka = QStringLiteral("Neprepoznatljiv unos pojmova.");
        return ishod;
    }
    // When this is false only the first term is searched and marked; a quotation mark anywhere in
    // the input switches the joint condition off.
    const bool sviPojmovi = unos.contains(zarez) && !unos.contains(u'"');
    QStringList velikiPojmovi;
    for (const QString& p : pojmovi) velikiPojmovi << velikaSlova(p);

    const QString& tekst = grupa->tekst;
    // Groups 0 and 1 both look for "$1", since the second begins with numbers like "$1001$"; group
    // 2 looks for "$2". Text ahead of that place is not searched, and without it the search starts
    // at 0.
    const QString pocetak = u'$' + QString::number(indeksGrupe <= 1 ? 1 : indeksGrupe);
    qsizetype pos = std::max<qsizetype>(tekst.indexOf(pocetak), 0);
    const QString& prvi = pojmovi.front();

    const auto krajRetka = [&](qsizetype i) {
        while (i < tekst.size() && !prijelom(tekst[i])) ++i;
        return i;
    };
    const auto pocetakRetka = [&](qsizetype i) {
        while (i > 0 && !prijelom(tekst[i - 1])) --i;
        return i;
    };
    // The opinion a paragraph belongs to: the last marker at a line start
    // at or before it.
    const auto brojMisljenja = [&](qsizetype odlomak) -> QString {
        for (qsizetype i = odlomak; i >= 0; --i) {
            // The closing "$" of a marker does not stand at a line start, so the scan goes on back
            // to the opening one.
            i = tekst.lastIndexOf(u'$', i);
            if (i < 0) break;
            if (i == 0 || prijelom(tekst[i - 1])) {
                const QStringView iza = QStringView(tekst).mid(i + 1, 10);
                const qsizetype kraj = iza.indexOf(u'$');
                return kraj < 0 ? QString() : iza.left(kraj).toString();
            }
        }
        return {};
    };
    // The paragraph in HTML with every occurrence of the terms (case ignored)
    // replaced by the term as typed, in bold red.
    const auto oznaci = [&](QStringView odlomak) -> QString {
        const QString velikiOdlomak = velikaSlova(odlomak);
        std::vector<int> oznaka(size_t(odlomak.size()), -1);
        for (int t = 0; t < velikiPojmovi.size(); ++t) {
            const QString& p = velikiPojmovi[t];
            if (p.isEmpty() || (!sviPojmovi && t > 0)) continue;
            for (qsizetype i = velikiOdlomak.indexOf(p); i >= 0;
                 i = velikiOdlomak.indexOf(p, i + p.size())) {
                bool slobodno = true;
                for (qsizetype k = i; k < i + p.size(); ++k)
                    if (oznaka[size_t(k)] >= 0) slobodno = false;
                // An occurrence that overlaps an earlier mark is passed over whole: for "porez,
                // porezni" the word "porezni" is marked only in its first five letters. The output
                // below needs this, as it replaces whole terms.
                if (!slobodno) continue;
                for (qsizetype k = i; k < i + p.size(); ++k) oznaka[size_t(k)] = t;
            }
        }
        QString html;
        qsizetype i = 0;
        while (i < odlomak.size()) {
            const int t = oznaka[size_t(i)];
            if (t < 0) {
                qsizetype j = i;
                while (j < odlomak.size() && oznaka[size_t(j)] < 0) ++j;
                html += odlomak.mid(i, j - i).toString().toHtmlEscaped();
                i = j;
            } else {
                html += QStringView(kOznakaPocetak) + pojmovi[t].toHtmlEscaped() +
                        QStringView(kOznakaKraj);
                i += velikiPojmovi[t].size();
            }
        }
        return html;
    };

    TrazenjeUGrupi trazenje(tekst, velikiPojmovi.front());
    while (true) {
        // With velikaSlovaPrvog the first term has to occur in the letter case typed; the check of
        // the listed terms and the marking ignore case.
        const qsizetype pogodak = velikaSlovaPrvog ? tekst.indexOf(prvi, pos) : trazenje.nadji(pos);
        if (pogodak < 0) break;
        const qsizetype od = pocetakRetka(pogodak);
        const qsizetype do_ = krajRetka(pogodak);
        // Moved on before the checks below, so that a rejected line is left behind and a line with
        // several hits is returned once.
        pos = do_ + 1;
        const QStringView odlomak = QStringView(tekst).mid(od, do_ - od);
        if (sviPojmovi) {
            bool svi = true;
            for (const QString& p : velikiPojmovi)
                if (nadjiVelikim(odlomak, p, 0) < 0) svi = false;
            if (!svi) continue;
        }
        ishod.pogoci.push_back({oznaci(odlomak), brojMisljenja(od)});
        if (korak) korak(int(ishod.pogoci.size()));
        // The test follows the adding: with granica 100 the search stops at the 101st hit. The
        // status is set only in this case.
        if (int(ishod.pogoci.size()) > granica) {
            ishod.status = QStringLiteral("Broj nađenih odlomaka koji sadrže traženi pojam: ") +
                           QString::number(ishod.pogoci.size());
            break;
        }
    }
    return ishod;
}

}  // namespace veltrano
