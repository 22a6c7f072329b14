#include "common/tablice/gfi_uvoz.h"

#include <QFile>
#include <QFileInfo>

#include "common/datumi.h"
#include "common/razdvoji.h"
#include "common/tablice/gfi_verzija.h"
#include "platform/base/error.h"
#include "platform/sheets/workbook.h"
#include "platform/text/text.h"

namespace veltrano {
namespace {

struct OpisRadnog {
    const char16_t* clan;
    const char16_t* naziv;
    int stupaca;
};
// The maps and the column counts the grids are forced to after loading.
constexpr OpisRadnog kRadni[GfiUvoz::BrojRadnih] = {
    {u"OPci.txt", u"Opći podaci", 12},
    {u"Bilanca.txt", u"Bilanca", 16},
    {u"RDG.txt", u"RDG", 16},
    {u"PodDop.txt", u"Dodatni podaci", 11},
    {u"NT_I.txt", u"NT_I", 14},
    {u"NT_D.txt", u"NT_D", 14},
    {u"PD.txt", u"PD", 10},
};

// The record of a saved statement (TGfiZapis, 292 bytes): length-prefixed
// CP1250 strings and two little-endian integers.
struct GfiZapis {
    QString grid;
    int verzija = 0;
    QString prethodna, tekuca, tekst;
    int red = 0;
};

QString kratkiString(const char* p, int najvise) {
    const int n = std::min(int(static_cast<unsigned char>(p[0])), najvise);
    return text::fromCp1250(QByteArray(p + 1, n));
}

qint32 cijeli(const char* p) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return static_cast<qint32>(v);
}

// The whole records of the file; a torn last one is left out.
std::vector<GfiZapis> citajZapise(const QString& put) {
    const QByteArray b = text::readFile(put);
    std::vector<GfiZapis> out;
    for (qsizetype o = 0; o + tablice::kVelicinaGfiZapisa <= b.size();
         o += tablice::kVelicinaGfiZapisa) {
        const char* p = b.constData() + o;
        GfiZapis z;
        z.grid = kratkiString(p, 23);
        z.verzija = cijeli(p + 24);
        z.prethodna = kratkiString(p + 32, 25);
        z.tekuca = kratkiString(p + 58, 25);
        z.tekst = kratkiString(p + 84, 200);
        z.red = cijeli(p + 288);
        out.push_back(std::move(z));
    }
    return out;
}

// A whole number other than 0, as the keys of the layout columns are.
bool cijeliBrojNijeNula(const QString& t, int* broj = nullptr) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    if (broj) *broj = ok ? v : 0;
    return ok && v != 0;
}

// The working grid of a statement grid's name; any other name is NT_D, as
// the documents never carry another.
GfiUvoz::Radni radniIzImena(const QString& ime) {
    if (ime == u"sg_referentna") return GfiUvoz::Opci;
    if (ime == u"sg_bil") return GfiUvoz::Bilanca;
    if (ime == u"sg_rdg") return GfiUvoz::RDG;
    if (ime == u"sg_pod_dop") return GfiUvoz::PodDop;
    if (ime == u"sg_pod_nti") return GfiUvoz::NT_I;
    return GfiUvoz::NT_D;
}

// The working column of a statement grid's column; 0 for columns not taken.
int radniStupac(GfiUvoz::Radni r, const QString& stupac) {
    const int s = stupac.trimmed().toInt();
    switch (r) {
        case GfiUvoz::Opci:
            return s == 1 ? 4 : 0;
        case GfiUvoz::RDG:
            return s >= 5 && s <= 7 ? s - 1 : 0;
        case GfiUvoz::PodDop:
            return s >= 3 && s <= 4 ? s + 1 : 0;
        case GfiUvoz::Bilanca:
        case GfiUvoz::NT_I:
        case GfiUvoz::NT_D:
            return s >= 4 && s <= 6 ? s : 0;
        default:
            return 0;
    }
}

// The indexes of the 2010 text layout's reference items.
bool uReferentnomSkupu(int i) {
    return (i >= 1 && i <= 7) || (i >= 30 && i <= 37) || (i >= 39 && i <= 71) || i == 73 ||
           i == 74 || (i >= 76 && i <= 79) || i == 84 || i == 85 || i == 98;
}

QStringList linije(const QString& put) {
    return text::splitLines(text::fromCp1250(text::readFile(put)));
}

}  // namespace

GfiUvoz::GfiUvoz(PuniMapu puni) : puni_(std::move(puni)) {}
GfiUvoz::~GfiUvoz() = default;

void GfiUvoz::zamijeniMape(PuniMapu puni) {
    puni_ = std::move(puni);
    for (auto& g : gridovi_) g.reset();
    kolone_ = {};
    bezStupca_ = {};
}

QString GfiUvoz::clanMape(Radni r) {
    return QString::fromUtf16(kRadni[r].clan);
}

QString GfiUvoz::naziv(Radni r) {
    return QString::fromUtf16(kRadni[r].naziv);
}

void GfiUvoz::pripremi(Radni r) {
    auto g = std::make_unique<Grid>(1, 1);
    if (!puni_) puni_ = mapeIzArhive();
    puni_(clanMape(r), *g);
    g->setColCount(kRadni[r].stupaca);
    g->setFixedRows(0);
    g->setFixedCols(0);
    gridovi_[r] = std::move(g);
    kolone_[r] = 0;
}

Grid& GfiUvoz::grid(Radni r) {
    if (!gridovi_[r]) pripremi(r);
    return *gridovi_[r];
}

void GfiUvoz::RadniGfiPripremi() {
    for (int r = Opci; r <= NT_D; ++r) pripremi(static_cast<Radni>(r));
}

void GfiUvoz::RadniPdPripremi() {
    pripremi(PD);
}

void GfiUvoz::napredak(int postotak) {
    if (napredakHandler_) napredakHandler_(postotak);
}

void GfiUvoz::poruka(const QString& tekst) {
    poruke_ << tekst;
    if (porukaHandler_) porukaHandler_(tekst);
}

int GfiUvoz::TraziKolonu(const Grid& grid, int red, const QString& tekst) {
    for (int c = 0; c < grid.colCount(); ++c)
        if (grid.cell(c, red).contains(tekst, Qt::CaseInsensitive)) return c;
    return 0;
}

void GfiUvoz::RadniGridRed(Radni r, const QString& tag) {
    kolone_[r] = TraziKolonu(grid(r), 0, tag);
}

void GfiUvoz::postaviKolone(const QString& tag) {
    for (int r = Opci; r <= NT_D; ++r) {
        kolone_[r] = 0;
        bezStupca_[r] = false;
    }
    for (int r = Opci; r <= NT_D; ++r) RadniGridRed(static_cast<Radni>(r), tag);
}

bool GfiUvoz::imaKolonu() const {
    for (int r = Opci; r <= NT_D; ++r)
        if (kolone_[r] > 0) return true;
    return false;
}

int GfiUvoz::TraziBrReda(Radni r, int stupac, const QString& kljuc) {
    const QString k = kljuc.trimmed();
    if (k.isEmpty() || stupac < 0) return 0;
    const Grid& g = grid(r);
    if (stupac >= g.colCount()) return 0;
    for (int red = 1; red < g.rowCount(); ++red)
        if (g.cellView(stupac, red).trimmed().compare(k, Qt::CaseInsensitive) == 0) return red;
    return 0;
}

std::optional<QString> GfiUvoz::stavka(Radni r, const QString& kljuc, int stupac) {
    const int red = TraziBrReda(r, 2, kljuc);
    if (red <= 0) return std::nullopt;
    return grid(r).cell(stupac, red);
}

void GfiUvoz::R_GFI_Brisi() {
    struct Raspon {
        Radni r;
        int od, do_;
    };
    for (const Raspon& s : {Raspon{Opci, 4, 4}, Raspon{Bilanca, 4, 6}, Raspon{RDG, 4, 6},
                            Raspon{NT_I, 4, 6}, Raspon{NT_D, 4, 6}, Raspon{PodDop, 4, 5}}) {
        Grid& g = grid(s.r);
        for (int red = 1; red < g.rowCount(); ++red)
            for (int c = s.od; c <= s.do_; ++c) g.setCell(c, red, QString());
    }
}

void GfiUvoz::upisi(Radni r, int red, int stupac, const QString& vrijednost) {
    if (red > 0 && stupac > 0) grid(r).setCell(stupac, red, vrijednost);
}

void GfiUvoz::RadniGfiUpisi(const QString& gridIme, const QString& vrijednost, const QString& kljuc,
                            const QString& stupac) {
    if (!cijeliBrojNijeNula(kljuc)) return;
    const Radni r = radniIzImena(gridIme);
    if (kolone_[r] == 0) {
        bezStupca_[r] = true;
        return;
    }
    const int red = TraziBrReda(r, kolone_[r], kljuc.trimmed());
    const int c = radniStupac(r, stupac);
    if (red > 0 && c > 0) upisi(r, red, c, vrijednost);
}

bool GfiUvoz::provjeriPodrzano(const QString& tag) {
    QStringList bez;
    for (int r = Opci; r <= PD; ++r)
        if (bezStupca_[r]) bez << naziv(static_cast<Radni>(r));
    bezStupca_ = {};
    if (bez.isEmpty()) return true;
    R_GFI_Brisi();
    QString t = tag;
    if (t.endsWith(u'/')) t.chop(1);
    poruka(QStringLiteral("Program ne može otvoriti ovu verziju dokumenta.\nTablice programa "
                          "nemaju stupac verzije %1 za: %2.")
               .arg(t, bez.join(QStringLiteral(", "))));
    return false;
}

// --- The text layout "v.10z" ------------------------------------------------

bool GfiUvoz::GfiPuni_V10Z(const QString& put) {
    const QStringList l = linije(put);
    R_GFI_Brisi();
    postaviKolone(QStringLiteral("v.10z/"));
    for (qsizetype i = 1; i < l.size(); ++i) {
        QStringList d;
        RazdvojiZnakom(l[i], u'/', d);
        // A line without all five fields (grid, AOP, column, row, value) has
        // nothing to place and is skipped.
        if (d.size() < 5) continue;
        RadniGfiUpisi(d[0], d[4], d[3], d[2]);
    }
    return provjeriPodrzano(QStringLiteral("v.10z/"));
}

// --- The text layout "v.10s" ------------------------------------------------

QString GfiUvoz::BrojIzImena10s(const QString& ime) {
    if (ime.contains(u"bila") && !ime.contains(u"bilaB"))
        return QString(ime).remove(QStringLiteral("bila"));
    if (ime.contains(u"rdg") && !ime.contains(u"rdgB"))
        return QString(ime).remove(QStringLiteral("rdg"));
    if (ime.contains(u"DP_CE")) return ime.mid(7);
    if (ime.contains(u"nvtj")) return ime.mid(8);
    return QStringLiteral("0");
}

void GfiUvoz::GfiTekst10sUpisi(Radni r, const QString& vrijednost, const QString& broj,
                               const QString& prefiks) {
    int n = 0;
    if (!cijeliBrojNijeNula(broj, &n)) return;
    const bool neparan = n % 2 != 0;
    if ((r == Bilanca || r == RDG) && neparan) --n;
    const int red = TraziBrReda(r, kolone_[r], QString::number(n));
    if (red <= 0) return;
    int stupac = 0;
    switch (r) {
        case Opci:
            stupac = 4;
            break;
        case Bilanca:
        case RDG:
            stupac = neparan ? 6 : 5;
            break;
        case PodDop:
            stupac = prefiks == u"DP_CE3_" ? 4 : 5;
            break;
        case NT_I:
            stupac = prefiks == u"nvtji_4_" ? 5 : 6;
            break;
        case NT_D:
            stupac = prefiks == u"nvtjd_4_" ? 5 : 6;
            break;
        default:
            return;
    }
    upisi(r, red, stupac, vrijednost);
}

bool GfiUvoz::GfiPuni_V10s(const QString& put) {
    const QStringList l = linije(put);
    R_GFI_Brisi();
    const QString tag = QStringLiteral("v.10s/");
    postaviKolone(tag);
    QString prvaPolovica, drugaPolovica;  // items 256 and 258, joined with 257 and 259
    for (const QString& linija : l) {
        const qsizetype zarez = linija.indexOf(u',');
        if (zarez < 0) continue;
        const QString ime = linija.left(zarez);
        QString vrijednost = linija.mid(zarez + 1);
        QString broj = BrojIzImena10s(ime);
        QString prefiks = ime;
        while (!prefiks.isEmpty() && prefiks.back().isDigit()) prefiks.chop(1);
        int n = 0;
        if (!cijeliBrojNijeNula(broj, &n) || n < 0) continue;
        const int indeks = n < 200 ? n : broj.trimmed().mid(1, 3).toInt();

        Radni r;
        if (prefiks == u"bila" && uReferentnomSkupu(indeks) && broj.trimmed().size() != 2 &&
            indeks != 8 && indeks != 9)
            r = Opci;
        else if (prefiks == u"bila")
            r = Bilanca;
        else if (prefiks == u"rdg")
            r = RDG;
        else if (prefiks.left(5) == u"DP_CE")
            r = PodDop;
        else if (prefiks.startsWith(u"nvtji"))
            r = NT_I;
        else if (prefiks.startsWith(u"nvtjd"))
            r = NT_D;
        else
            continue;

        if (prefiks == u"bila") {
            if (n == 256) {
                prvaPolovica = vrijednost;
            } else if (n == 257) {
                broj = QStringLiteral("256");
                vrijednost = prvaPolovica + vrijednost;
            } else if (n == 258) {
                drugaPolovica = vrijednost;
            } else if (n == 259) {
                broj = QStringLiteral("258");
                vrijednost = drugaPolovica + vrijednost;
            } else if (n == 285 && !vrijednost.isEmpty()) {
                // A date in words; a text that is no date stays as written.
                try {
                    vrijednost = DatumRijeciUTocke(vrijednost);
                } catch (const Error&) {
                }
            }
            if (vrijednost.compare(u"FALSE", Qt::CaseInsensitive) == 0)
                vrijednost = QStringLiteral("NE");
            else if (vrijednost.compare(u"TRUE", Qt::CaseInsensitive) == 0)
                vrijednost = QStringLiteral("DA");
        }
        if (vrijednost.isEmpty()) continue;
        if (kolone_[r] == 0) {
            bezStupca_[r] = true;
            continue;
        }
        GfiTekst10sUpisi(r, vrijednost, broj, prefiks);
    }
    return provjeriPodrzano(tag);
}

// --- Record files -------------------------------------------------------------

bool GfiUvoz::F_GFI_u_R_Gfi_record(const QString& put, const QString& tag) {
    postaviKolone(tag);
    if (!imaKolonu()) {
        poruka(QStringLiteral("Program ne može otvoriti ovu verziju dokumenta."));
        return false;
    }
    for (const GfiZapis& z : citajZapise(put)) {
        Radni r;
        if (z.grid == u"sg_referentna")
            r = Opci;
        else if (z.grid == u"sg_bil")
            r = Bilanca;
        else if (z.grid == u"sg_rdg")
            r = RDG;
        else if (z.grid == u"sg_pod_dop")
            r = PodDop;
        else if (z.grid == u"sg_pod_nti")
            r = NT_I;
        else if (z.grid == u"sg_pod_ntd")
            r = NT_D;
        else
            continue;
        if (kolone_[r] == 0) {
            bezStupca_[r] = true;
            continue;
        }
        const int red = TraziBrReda(r, kolone_[r], QString::number(z.red));
        if (red <= 0 || z.red == 0) continue;
        if (r == Opci) {
            upisi(r, red, 4, z.tekst);
        } else if (r == PodDop) {
            upisi(r, red, 4, z.prethodna);
            upisi(r, red, 5, z.tekuca);
        } else {
            upisi(r, red, 4, z.tekst);
            upisi(r, red, 5, z.prethodna);
            upisi(r, red, 6, z.tekuca);
        }
    }
    return provjeriPodrzano(tag);
}

bool GfiUvoz::OtvoriRecord11UGfi(const QString& put, const QString& tag) {
    const std::vector<GfiZapis> zapisi = citajZapise(put);
    R_GFI_Brisi();
    postaviKolone(tag);
    if (!imaKolonu()) {
        poruka(QStringLiteral("Program ne može otvoriti ovu verziju dokumenta."));
        return false;
    }
    for (const GfiZapis& z : zapisi) {
        const QString kljuc = QString::number(z.red);
        const auto upisiSve = [&](const char16_t* t, const char16_t* p, const char16_t* c) {
            if (t) RadniGfiUpisi(z.grid, z.tekst, kljuc, QString::fromUtf16(t));
            if (p) RadniGfiUpisi(z.grid, z.prethodna, kljuc, QString::fromUtf16(p));
            if (c) RadniGfiUpisi(z.grid, z.tekuca, kljuc, QString::fromUtf16(c));
        };
        if (z.grid == u"sg_referentna")
            upisiSve(u"1", nullptr, nullptr);
        else if (z.grid == u"sg_bil" || z.grid == u"sg_pod_nti" || z.grid == u"sg_pod_ntd")
            upisiSve(u"4", u"5", u"6");
        else if (z.grid == u"sg_rdg")
            upisiSve(u"5", u"6", u"7");
        else if (z.grid == u"sg_pod_dop")
            upisiSve(nullptr, u"3", u"4");
    }
    return provjeriPodrzano(tag);
}

// --- The agency's workbook ------------------------------------------------------

bool GfiUvoz::XLS_u_R_GFI_0(const QString& put) {
    if (!QFileInfo(put).isFile()) return true;
    napredak(60);
    sheets::Workbook knjiga;
    try {
        knjiga = sheets::Workbook::read(put);
    } catch (const Error& e) {
        // The reader's own words say which file and what is wrong with it.
        poruka(QStringLiteral("Greška uvoza iz excel dokumenta.\n") + e.message());
        return false;
    }
    const std::optional<QString> verzija = verzijaRadneKnjige(knjiga);
    if (!verzija) {
        poruka(QStringLiteral("Krivi dokument."));
        return false;
    }
    napredak(80);
    const bool procitana = XLS_u_R_GFI(knjiga, *verzija);
    napredak(90);
    return procitana;
}

std::optional<QString> GfiUvoz::verzijaRadneKnjige(const sheets::Workbook& knjiga) {
    // The newer workbooks carry a title sheet; "Uputa" is the older ones'.
    if (const sheets::ReadSheet* naslovna = knjiga.sheet(QStringLiteral("Naslovna"))) {
        for (int red = 15; red >= 6; --red) {
            const QString v = naslovna->cell(red, 1);
            if (!v.trimmed().isEmpty()) return v.trimmed();
        }
        return QString();
    }
    if (const sheets::ReadSheet* uputa = knjiga.sheet(QStringLiteral("Uputa"))) {
        QString v = uputa->cell(QStringLiteral("I3"));
        const qsizetype i = v.indexOf(QStringLiteral("Verzija "));
        if (i >= 0) v.remove(i, 8);
        return v.trimmed();
    }
    return std::nullopt;
}

bool GfiUvoz::XLS_u_R_GFI(const sheets::Workbook& knjiga, const QString& verzija) {
    // The shape of the workbook by the version's first character: the
    // general-data and additional-data sheets and the columns of the figures.
    struct Oblik {
        const char16_t* opci;
        const char16_t* dodatni;
        std::array<int, 3> stupci;  // statements: into working columns 4, 5, 6
        std::array<int, 3> stupciDodatnih;
    };
    static constexpr Oblik kDrugi{u"Opci", u"PodDop", {10, 11, 12}, {11, 12, 0}};
    static constexpr Oblik kTreci{u"RefStr", u"Dodatni", {8, 9, 10}, {9, 10, 0}};
    const QChar prvi = verzija.isEmpty() ? QChar() : verzija.front();
    const Oblik* oblik = prvi == u'2' ? &kDrugi : prvi == u'3' || prvi == u'4' ? &kTreci : nullptr;
    // An empty version would be the tag "/" alone, which every layout column
    // holds; it and a version of no known shape are refused like a version the
    // maps lack, rather than read into the wrong lines.
    if (oblik) postaviKolone(verzija + u'/');
    if (!oblik || kolone_[Opci] == 0) {
        poruka(verzija.isEmpty()
                   ? QStringLiteral("Program ne podržava uvoz iz GFI-POD.xls dokumenta bez "
                                    "oznake verzije (list \"Naslovna\", stupac A, reci 6 do "
                                    "15, ili ćelija I3 lista \"Uputa\").")
                   : QStringLiteral("Program ne podržava uvoz iz ") + verzija +
                         QStringLiteral(" GFI-POD.xls dokumenta."));
        return false;
    }
    R_GFI_Brisi();
    // The general data: the layout cell holds the sheet's cell address.
    if (const sheets::ReadSheet* opci = knjiga.sheet(QString::fromUtf16(oblik->opci))) {
        Grid& g = grid(Opci);
        for (int red = 1; red < g.rowCount(); ++red) {
            const QString adresa = g.cell(kolone_[Opci], red).trimmed().left(5);
            if (adresa.isEmpty()) continue;
            const QString v = opci->cell(adresa);
            if (!v.isEmpty()) g.setCell(4, red, v);
        }
    } else {
        poruka(QStringLiteral("Greška kod uvoza u Opci iz excel dokumenta."));
    }
    struct List {
        const char16_t* ime;
        Radni r;
        std::array<int, 3> stupci;
        const char16_t* greska;
    };
    const List listovi[] = {
        {u"Bilanca", Bilanca, oblik->stupci, u"Greška kod uvoza u Bilancu iz excel dokumenta."},
        {u"RDG", RDG, oblik->stupci, u"Greška kod uvoza u RDG iz excel dokumenta."},
        {oblik->dodatni, PodDop, oblik->stupciDodatnih,
         u"Greška kod uvoza u PodDop iz excel dokumenta."},
        {u"NT_I", NT_I, oblik->stupci, u"Greška kod uvoza u NT_I iz excel dokumenta."},
        {u"NT_D", NT_D, oblik->stupci, u"Greška kod uvoza u NT_D iz excel dokumenta."},
    };
    for (const List& l : listovi) {
        const sheets::ReadSheet* list = knjiga.sheet(QString::fromUtf16(l.ime));
        if (!list) {
            poruka(QString::fromUtf16(l.greska));
            continue;
        }
        if (kolone_[l.r] == 0) {
            // Figures on a sheet whose map has no column for this version.
            list->forEachCell([&](int, int stupac, const QString&) {
                for (int s : l.stupci)
                    if (s > 0 && s == stupac) bezStupca_[l.r] = true;
            });
            continue;
        }
        Grid& g = grid(l.r);
        for (int red = 1; red < g.rowCount(); ++red) {
            int r = 0;
            if (!cijeliBrojNijeNula(g.cell(kolone_[l.r], red), &r) || r < 0) continue;
            for (int i = 0; i < 3; ++i) {
                if (l.stupci[i] == 0) continue;
                const QString v = list->cell(r, l.stupci[i]);
                if (!v.isEmpty()) g.setCell(4 + i, red, v);
            }
        }
    }
    return provjeriPodrzano(verzija + u'/');
}

// --- Loading a statement of any layout ----------------------------------------------

bool GfiUvoz::GfiUcitaj(const QString& put) {
    // The program's own agency export is an ".xlsx" workbook.
    const bool xlsx = QFileInfo(put).isFile() &&
                      QFileInfo(put).suffix().compare(u"xlsx", Qt::CaseInsensitive) == 0;
    const QString tag = xlsx ? QStringLiteral("XLS") : tablice::KojaVerzijaFile(put);
    if (tag.isEmpty()) {
        poruka(QStringLiteral("Program ne može otvoriti ovu verziju dokumenta."));
        return false;
    }
    R_GFI_Brisi();
    if (tag == u"v.10z") return GfiPuni_V10Z(put);
    if (tag == u"v.10s") return GfiPuni_V10s(put);
    if (tag.contains(u"v.") && tag.contains(u'z')) return F_GFI_u_R_Gfi_record(put, tag + u'/');
    if (tag == u"XLS") return XLS_u_R_GFI_0(put);
    return true;
}

// --- The profit-tax document ------------------------------------------------------------

bool GfiUvoz::PdUcitaj(const QString& pdb) {
    RadniPdPripremi();
    if (!QFileInfo(pdb).isFile()) return false;
    const QStringList l = linije(pdb);
    QString tag;
    if (!l.isEmpty() && l.first().startsWith(u"db_")) {
        for (const QString& linija : l)
            if (linija.contains(u"_34,") && linija.contains(u"2011")) {
                tag = QStringLiteral("v.10z/");
                break;
            }
    }
    if (tag.isEmpty()) {
        const QString zapis = tablice::KojaVerzijaRecord(pdb);
        if (zapis.isEmpty()) return false;
        tag = zapis + u'/';
    }
    if (tag != u"v.10z/") return false;
    RadniGridRed(PD, tag);
    for (const QString& linija : l) {
        const qsizetype zarez = linija.indexOf(u',');
        // A line without a comma has no key and matches no row.
        if (!linija.startsWith(u"db_") || zarez < 0) continue;
        const QString kljuc = linija.mid(3, zarez - 3);
        const QString vrijednost = linija.mid(zarez + 1);
        if (!cijeliBrojNijeNula(kljuc) || vrijednost.isEmpty() || vrijednost == u"0,00") continue;
        if (kolone_[PD] == 0) {
            bezStupca_[PD] = true;
            break;
        }
        const int red = TraziBrReda(PD, kolone_[PD], kljuc.trimmed());
        if (red > 0) upisi(PD, red, 4, vrijednost);
    }
    if (bezStupca_[PD]) {
        bezStupca_[PD] = false;
        poruka(
            QStringLiteral("Program ne može otvoriti ovu verziju dokumenta.\nTablice programa "
                           "nemaju stupac verzije v.10z za: PD."));
        return false;
    }
    return true;
}

// --- Copy back into the statements window ---------------------------------------------

void GfiUvoz::GridRadUKrs(Radni r, Grid& cilj) {
    Grid& g = grid(r);
    const int k = kolone_[r];
    if (k == 0) return;
    cilj.beginUpdate();
    for (int red = 1; red < g.rowCount(); ++red) {
        int ciljniRed = 0;
        if (!cijeliBrojNijeNula(g.cell(k, red), &ciljniRed) || ciljniRed < 0 ||
            ciljniRed >= cilj.rowCount())
            continue;
        switch (r) {
            case Opci:
                if (!g.cell(4, red).isEmpty()) cilj.setCell(1, ciljniRed, g.cell(4, red));
                break;
            case PodDop:
                if (!g.cell(4, red).isEmpty() || !g.cell(5, red).isEmpty()) {
                    cilj.setCell(3, ciljniRed, g.cell(4, red));
                    cilj.setCell(4, ciljniRed, g.cell(5, red));
                }
                break;
            default: {
                const int pomak = r == RDG ? 1 : 0;
                if (!g.cell(4, red).isEmpty() || !g.cell(5, red).isEmpty() ||
                    !g.cell(6, red).isEmpty())
                    for (int c = 4; c <= 6; ++c) cilj.setCell(c + pomak, ciljniRed, g.cell(c, red));
            }
        }
    }
    cilj.endUpdate();
}

void GfiUvoz::RadniGfi_u_KorisnickiGfi(const std::array<Grid*, 6>& listovi, int tagReferentne) {
    postaviKolone(QStringLiteral("v.%1z/").arg(tagReferentne));
    for (int r = Opci; r <= NT_D; ++r)
        if (listovi[r]) GridRadUKrs(static_cast<Radni>(r), *listovi[r]);
}

GfiUvoz& gfiUvoz() {
    static GfiUvoz u;
    return u;
}

}  // namespace veltrano
