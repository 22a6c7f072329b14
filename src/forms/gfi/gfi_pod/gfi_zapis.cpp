#include "forms/gfi/gfi_pod/gfi_zapis.h"

#include <QDate>
#include <QFileInfo>
#include <QtEndian>

#include "common/arhiva.h"
#include "common/datoteke.h"
#include "common/lista_obrazaca.h"
#include "common/tablice/gfi_uvoz.h"
#include "common/tablice/gfi_verzija.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/gfi_uvoz_listova.h"
#include "forms/gfi/gfi_pod/referentna.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"

namespace veltrano::gfi {
namespace {

constexpr int kVelicina = tablice::kVelicinaGfiZapisa;

// A text field: its first byte and the most characters it holds.
struct Polje {
    int od;
    int najvise;
    const char16_t* naziv;
};
constexpr Polje kGrid{0, 23, u"naziv tablice"};
constexpr Polje kAop{28, 3, u"AOP"};
constexpr Polje kPrethodna{32, 25, u"prethodna godina"};
constexpr Polje kTekuca{58, 25, u"tekuća godina"};
constexpr Polje kTekst{84, 200, u"tekst"};
constexpr int kVerzija = 24;
constexpr int kRed = 288;

// Where each sheet's values stand: the first row written, and the columns of
// the AOP code, the note, the two amounts (-1: none).
struct Raspored {
    const char16_t* ime;
    int prviRed;
    int aop, tekst, prethodna, tekuca;
};
constexpr Raspored kRasporedi[6] = {
    {u"sg_referentna", 1, -1, 1, -1, -1}, {u"sg_bil", 3, 3, 4, 5, 6},
    {u"sg_rdg", 2, 4, 5, 6, 7},           {u"sg_pod_dop", 3, 2, -1, 3, 4},
    {u"sg_pod_nti", 3, 3, 4, 5, 6},       {u"sg_pod_ntd", 3, 3, 4, 5, 6},
};
// The liabilities heading of the balance sheet.
constexpr int kRedPasive = 69;

SheetGrid& list(GfiPod& gfi, int i) {
    switch (i) {
        case 0:
            return gfi.sg_referentna();
        case 1:
            return gfi.sg_bil();
        case 2:
            return gfi.sg_rdg();
        case 3:
            return gfi.sg_pod_dop();
        case 4:
            return gfi.sg_pod_nti();
        default:
            return gfi.sg_pod_ntd();
    }
}

void upisiTekst(QByteArray& z, const Polje& p, const QString& tekst, const QString& gdje) {
    QByteArray b;
    QString znak;
    if (!text::toCp1250(tekst.left(p.najvise), b, &znak))
        throw Error(QStringLiteral("Znak \"%1\" (%2) ne može se spremiti u dokument GFI-POD.")
                        .arg(znak, gdje));
    z[p.od] = char(b.size());
    z.replace(p.od + 1, b.size(), b);
}

QString citajTekst(const QByteArray& z, const Polje& p, int brojZapisa, const QString& ime) {
    const int n = static_cast<unsigned char>(z[p.od]);
    if (n > p.najvise)
        throw Error(QStringLiteral("Dokument \"%1\" je oštećen: zapis %2 ima preveliku duljinu "
                                   "polja \"%3\" (%4, najviše %5).")
                        .arg(ime)
                        .arg(brojZapisa)
                        .arg(QString::fromUtf16(p.naziv))
                        .arg(n)
                        .arg(p.najvise));
    return text::fromCp1250(z.mid(p.od + 1, n));
}

// A record's value into the sheet's cell; a column of -1 takes nothing.
void uCeliju(Grid& g, int stupac, int red, const QString& tekst) {
    if (stupac >= 0) g.setCell(stupac, red, tekst);
}

// A record of the own layout: the sheet and the row it fills, checked.
struct Upis {
    int list;
    const GfiZapis* zapis;
};

}  // namespace

QByteArray zapisUBajtove(const GfiZapis& zapis) {
    QByteArray z(kVelicina, '\0');
    const QString gdje = zapis.Grid + QStringLiteral(", redak ") + QString::number(zapis.Red);
    upisiTekst(z, kGrid, zapis.Grid, gdje);
    qToLittleEndian<qint32>(zapis.Verzija, z.data() + kVerzija);
    upisiTekst(z, kAop, zapis.Aop, gdje);
    upisiTekst(z, kPrethodna, zapis.Prethodna, gdje);
    upisiTekst(z, kTekuca, zapis.Tekuca, gdje);
    upisiTekst(z, kTekst, zapis.Tekst, gdje);
    qToLittleEndian<qint32>(zapis.Red, z.data() + kRed);
    return z;
}

std::vector<GfiZapis> zapisiIzBajtova(const QByteArray& bajtovi, const QString& ime) {
    if (bajtovi.size() % kVelicina != 0)
        throw Error(QStringLiteral("Dokument \"%1\" je oštećen: njegova duljina (%2 bajtova) nije "
                                   "višekratnik duljine zapisa (%3); zapis %4 je nepotpun.")
                        .arg(ime)
                        .arg(bajtovi.size())
                        .arg(kVelicina)
                        .arg(bajtovi.size() / kVelicina + 1));
    std::vector<GfiZapis> zapisi;
    zapisi.reserve(bajtovi.size() / kVelicina);
    for (qsizetype od = 0; od < bajtovi.size(); od += kVelicina) {
        const QByteArray z = bajtovi.mid(od, kVelicina);
        const int broj = static_cast<int>(od / kVelicina) + 1;
        GfiZapis r;
        r.Grid = citajTekst(z, kGrid, broj, ime);
        r.Verzija = qFromLittleEndian<qint32>(z.constData() + kVerzija);
        r.Aop = citajTekst(z, kAop, broj, ime);
        r.Prethodna = citajTekst(z, kPrethodna, broj, ime);
        r.Tekuca = citajTekst(z, kTekuca, broj, ime);
        r.Tekst = citajTekst(z, kTekst, broj, ime);
        r.Red = qFromLittleEndian<qint32>(z.constData() + kRed);
        zapisi.push_back(std::move(r));
    }
    return zapisi;
}

std::vector<GfiZapis> zapisiListova(GfiPod& gfi) {
    std::vector<GfiZapis> zapisi;
    for (int i = 0; i < 6; ++i) {
        const Raspored& r = kRasporedi[i];
        SheetGrid& s = list(gfi, i);
        const Grid& g = s.grid();
        const QString ime = QString::fromUtf16(r.ime);
        const int tag = gfi.kontrole().get<GridControl>(ime).tag();
        // The amounts are read as numbers only as far as the rule needs them,
        // as the rows were always chosen: a note alone writes the row.
        auto broj = [&](int stupac, int red) { return s.floatAt(stupac, red) != 0; };
        for (int red = r.prviRed; red < g.rowCount(); ++red) {
            bool pisi = false;
            if (i == 0)
                pisi = !g.cell(1, red).isEmpty();
            else if (i == 3)
                pisi = broj(r.prethodna, red) || broj(r.tekuca, red);
            else
                pisi = !g.cell(r.tekst, red).isEmpty() || broj(r.prethodna, red) ||
                       (broj(r.tekuca, red) && !(i == 1 && red == kRedPasive));
            if (!pisi) continue;
            GfiZapis z;
            z.Grid = ime;
            z.Verzija = tag;
            if (r.aop >= 0) z.Aop = g.cell(r.aop, red);
            if (r.prethodna >= 0) z.Prethodna = g.cell(r.prethodna, red).left(kPrethodna.najvise);
            if (r.tekuca >= 0) z.Tekuca = g.cell(r.tekuca, red).left(kTekuca.najvise);
            if (r.tekst >= 0) z.Tekst = g.cell(r.tekst, red).left(kTekst.najvise);
            z.Red = red;
            zapisi.push_back(std::move(z));
        }
    }
    return zapisi;
}

QByteArray bajtoviGfiPod(GfiPod& gfi) {
    QByteArray bajtovi;
    for (const GfiZapis& z : zapisiListova(gfi)) bajtovi += zapisUBajtove(z);
    return bajtovi;
}

void SpremiGfiURecord(GfiPod& gfi, const QString& put) {
    // Every record is made before the file is touched.
    text::writeFileSafely(put, bajtoviGfiPod(gfi));
}

void GFI_POD_ISPRAZNI(GfiPod& gfi) {
    auto isprazni = [](Grid& g, int odStupca, int doStupca, int odReda, int doReda) {
        for (int red = odReda; red <= doReda && red < g.rowCount(); ++red)
            for (int st = odStupca; st <= doStupca; ++st) g.setCell(st, red, QString());
    };
    Grid& ref = gfi.sg_referentna().grid();
    const int zadnji = ref.rowCount() - 1;
    isprazni(ref, 1, 1, 1, 1);
    isprazni(ref, 1, 1, 4, 53);
    isprazni(ref, 1, 1, 56, zadnji);
    for (int i = 1; i < 6; ++i) {
        const Raspored& r = kRasporedi[i];
        Grid& g = list(gfi, i).grid();
        const int od = i == 3 ? r.prethodna : r.tekst;
        isprazni(g, od, r.tekuca, r.prviRed, g.rowCount() - 1);
    }
}

QString vlastitiOblik(GfiPod& gfi) {
    const int tag = gfi.kontrole().get<GridControl>(QStringLiteral("sg_referentna")).tag();
    return QStringLiteral("v.") + QString::number(tag) + u'z';
}

void OtvoriRecordUGfi(GfiPod& gfi, const QString& put, bool isprazniPrije) {
    const QString ime = QFileInfo(put).fileName();
    const std::vector<GfiZapis> zapisi = zapisiIzBajtova(text::readFile(put), ime);
    // The whole file is checked before the first cell changes.
    std::vector<Upis> upisi;
    for (size_t n = 0; n < zapisi.size(); ++n) {
        const GfiZapis& z = zapisi[n];
        int i = 0;
        while (i < 6 && z.Grid != QString::fromUtf16(kRasporedi[i].ime)) ++i;
        if (i == 6) continue;
        const Grid& g = list(gfi, i).grid();
        if (z.Red < kRasporedi[i].prviRed || z.Red >= g.rowCount())
            throw Error(QStringLiteral("Dokument \"%1\" je oštećen: zapis %2 upisuje redak %3 "
                                       "tablice %4, koja ima retke od %5 do %6.")
                            .arg(ime)
                            .arg(n + 1)
                            .arg(z.Red)
                            .arg(z.Grid)
                            .arg(kRasporedi[i].prviRed)
                            .arg(g.rowCount() - 1));
        if (i == 1 && z.Red == kRedPasive) continue;
        upisi.push_back({i, &z});
    }
    if (isprazniPrije) GFI_POD_ISPRAZNI(gfi);
    for (const Upis& u : upisi) {
        const Raspored& r = kRasporedi[u.list];
        Grid& g = list(gfi, u.list).grid();
        uCeliju(g, r.tekst, u.zapis->Red, u.zapis->Tekst);
        uCeliju(g, r.prethodna, u.zapis->Red, u.zapis->Prethodna);
        uCeliju(g, r.tekuca, u.zapis->Red, u.zapis->Tekuca);
    }
}

QString porukaNepoznatOblik() {
    return QStringLiteral("Program ne može otvoriti ovu verziju dokumenta.");
}

UpisStarijegOblika citajStarijiOblik(const QString& put, const QString& oblik) {
    return citajKrozUvoz(gfiUvoz(), put, oblik);
}

void otvori_gfi_pod_2012(GfiPod& gfi, const QString& put, bool isprazniPrije) {
    if (!QFileInfo(put).isFile()) return;
    const QString oblik = tablice::KojaVerzijaFile(put);
    if (oblik.isEmpty()) throw Error(porukaNepoznatOblik());
    if (oblik == vlastitiOblik(gfi)) {
        OtvoriRecordUGfi(gfi, put, isprazniPrije);
    } else {
        static const QStringList kStariji = {QStringLiteral("v.10s"), QStringLiteral("v.11z"),
                                             QStringLiteral("v.16z"), QStringLiteral("v.17z"),
                                             QStringLiteral("v.10z"), QStringLiteral("XLS")};
        if (!kStariji.contains(oblik)) throw Error(porukaNepoznatOblik());
        const UpisStarijegOblika upis = citajStarijiOblik(put, oblik);
        if (isprazniPrije) GFI_POD_ISPRAZNI(gfi);
        if (upis) upis(gfi);
    }
    // The document holds the codes only: their names and the titles follow them.
    ref_merge(gfi.sg_referentna(), false);
    try {
        gfi.ZaglavljeForma(gfi.OdabraniJezik());
    } catch (const Error&) {
        // A period that is no date keeps the titles; saving names the cell.
    }
}

QDate krajRazdoblja(GfiPod& gfi) {
    const QString t = gfi.sg_referentna().grid().cell(1, 3).trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        throw Error(QStringLiteral("Kraj razdoblja izvještavanja (Osnovni podaci, redak 3) nije "
                                   "ispravan datum: \"%1\". Upišite datum kao dd.mm.gggg.")
                        .arg(t));
    return d;
}

QString predlozeniNazivGfi(GfiPod& gfi, int redoslijed) {
    const QDate kraj = krajRazdoblja(gfi);
    return NazivDokumenta(QStringLiteral("Obrazac GFI-POD"), gfi.sg_referentna().grid().cell(1, 15),
                          QString::number(kraj.year()), redoslijed);
}

QStringList spremiGfiPod(GfiPod& gfi, const QString& put) {
    krajRazdoblja(gfi);
    SpremiGfiURecord(gfi, put);
    QStringList upozorenja;
    try {
        arhivaObrazaca().Arhiviraj({QString::fromUtf16(kKodArhiveGfi),
                                    gfi.sg_referentna().grid().cell(1, 15), put, kFormaGfi, 0});
    } catch (const Error& e) {
        upozorenja << QStringLiteral("Dokument je spremljen, ali nije upisan u arhivu: ") +
                          e.message();
    }
    if (const QString o = arhivaObrazaca().uzmiObavijest(); !o.isEmpty()) upozorenja << o;
    try {
        listaObrazaca().ObrasciDodaj(put, QString::fromUtf16(kKodListeGfi));
    } catch (const Error& e) {
        upozorenja << QStringLiteral(
                          "Dokument je spremljen, ali popis spremljenih obrazaca nije "
                          "ažuriran: ") +
                          e.message();
    }
    return upozorenja;
}

}  // namespace veltrano::gfi
