#include "forms/settlements/kompenzacije/ispis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/broj_u_rijeci.h"
#include "common/paths.h"
#include "common/razdvoji.h"
#include "common/trgovina.h"
#include "forms/settlements/kompenzacije/izjave.h"
#include "forms/settlements/kompenzacije/lanac.h"
#include "forms/settlements/kompenzacije/subjekti.h"
#include "forms/settlements/kompenzacije/ugovori.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/groups.h"
#include "platform/report/report.h"
#include "platform/rtf/rtf.h"
#include "platform/text/text.h"

namespace veltrano::komp {
namespace {

using report::Align;
using report::Band;
using report::Item;
using report::Pipeline;
using report::SubReport;

const QString kTablicaValuta = QStringLiteral("Valute.txt");

QStringList redak(const Grid& g, int red, int stupaca) {
    QStringList out;
    for (int c = 0; c < stupaca; ++c) out << g.cell(c, red);
    return out;
}

long double iznos(const QString& tekst) {
    return tekst.trimmed().isEmpty() ? 0 : IznosUBroj(tekst);
}

// The page footer of the settlement documents: the page number, a rule and
// the note.
Band podnozje() {
    Band b;
    b.height = 12;
    b.pageNumber(QStringLiteral("broj_stranice"), 15, 0, 180, 4).setSize(8).setAlign(Align::Center);
    b.hline(QStringLiteral("crta_podnozja"), 15, 5, 180);
    b.label(QStringLiteral("napomena_obrade"), 15, 6, 180, 4).setSize(8);
    return b;
}

// A stretching text of the given size.
Item& tekst(Band& b, const QString& ime, double x, double y, double w, double h, double vel) {
    return b.memo(ime, x, y, w, h).setSize(vel).setWordWrap().setStretch();
}

// The three captions over the lines of documents and their rule.
void nasloviDokumenata(Band& b, double y, const QStringList& naslovi, double vel) {
    const double xs[] = {15, 115, 140, 165};
    const double ws[] = {98, 24, 24, 30};
    for (int i = 0; i < 4; ++i) {
        Item& n = b.label(QStringLiteral("naslov_dok_%1").arg(i), xs[i], y, ws[i], 5, naslovi[i]);
        n.setSize(vel).setBold().setItalic();
        if (i == 3) n.setAlign(Align::Right);
    }
    b.hline(QStringLiteral("crta_naslova"), 15, y + 5, 180);
}

// One line per document: its name wrapping, both dates, the amount.
void linijaDokumenta(Band& b, const QStringList& polja, double vel, bool crta) {
    b.height = 5;
    tekst(b, QStringLiteral("dokument"), 15, 0.5, 98, 4, vel).setField(polja[0]);
    b.dataText(QStringLiteral("datum_dok"), 115, 0.5, 24, 4, polja[1]).setSize(vel);
    b.dataText(QStringLiteral("datum_dosp"), 140, 0.5, 24, 4, polja[2]).setSize(vel);
    b.dataText(QStringLiteral("iznos_dok"), 165, 0.5, 30, 4, polja[3])
        .setSize(vel)
        .setAlign(Align::Right);
    if (crta) b.hline(QStringLiteral("crta_dok"), 15, 5, 180).setStretch();
}

// Plain text with the one amount in bold.
report::RichText recenica(const QString& prije, const QString& iznos, const QString& poslije) {
    report::RichParagraph p;
    p.justify = true;
    report::Font obican;
    obican.size = 10;
    report::Font masno = obican;
    masno.bold = true;
    p.runs = {{prije, obican}, {iznos, masno}, {poslije, obican}};
    return {p};
}

// A party's block: its name in bold, its data, the fixed line of its role.
void blokStranke(Band& b, const QString& ime, double y, const QString& uloga) {
    b.label(ime, 15, y, 180, 5).setSize(10).setBold();
    b.label(ime + QStringLiteral("_podaci"), 15, y + 5, 180, 10).setSize(9).setWordWrap();
    b.label(ime + QStringLiteral("_uloga"), 15, y + 15, 180, 5, uloga).setSize(10);
}

// The template of a contract; a missing one is named and stops the print.
rtf::Document predlozak(const QString& put) {
    if (!QFileInfo::exists(put))
        throw Error(QStringLiteral("Predložak ugovora \"%1\" ne postoji.")
                        .arg(QDir::toNativeSeparators(put)));
    return rtf::readFile(put);
}

// Each party's name, data and signature from the contract row; the codes by
// their places in the codes text, split at "/".
struct StrankaIspisa {
    QString ime;
    int stupac;
    int mjesto;
};
void stranke(report::Report& r, const Grid& lista, int red, int stupacSifri, Subjekti* s,
             std::initializer_list<StrankaIspisa> stranke, const QString& potpis) {
    const QStringList sifre = Razdvoji(lista.cell(stupacSifri, red), QStringLiteral("/"));
    for (const StrankaIspisa& st : stranke) {
        r.setText(st.ime, lista.cell(st.stupac, red));
        r.setText(st.ime + QStringLiteral("_podaci"),
                  s ? PodaciSubjekta(*s, sifre.value(st.mjesto)) : QString());
        r.setText(st.ime + potpis, lista.cell(st.stupac, red));
    }
}

// Three signatures: the labels over the names, left, centre and right.
void potpisi(Band& p, double y, const QStringList& naslovi, const QStringList& imena) {
    const double xs[] = {15, 77, 140};
    const Align al[] = {Align::Left, Align::Center, Align::Right};
    for (int i = 0; i < 3; ++i) {
        p.label(QStringLiteral("naslov_potpisa_%1").arg(i), xs[i], y, 55, 5, naslovi[i])
            .setSize(10)
            .setAlign(al[i]);
        p.hline(QStringLiteral("crta_potpisa"), xs[i], y + 13, 55);
        p.label(imena[i], xs[i], y + 14, 55, 5).setSize(10).setAlign(al[i]);
    }
}

void obradaUPodnozju(report::Report& r) {
    for (SubReport& sr : r.subReports())
        for (Item& it : sr.footer.items)
            if (it.name == u"napomena_obrade") it.text = NapomenaObrade();
}

// A contract's title: its three parties' blocks, "sklopili su" with the
// contract date, the heading and "Članak 1.".
void naslovUgovora(Band& t, const std::pair<QString, QString> (&blokovi)[3], const QString& datum,
                   const QString& naslov) {
    t.height = 92;
    for (int i = 0; i < 3; ++i) blokStranke(t, blokovi[i].first, 2 + 22 * i, blokovi[i].second);
    t.label(QStringLiteral("sklopili_su"), 15, 69, 25, 5, QStringLiteral("sklopili su"))
        .setSize(10);
    t.label(datum, 40, 69, 35, 5).setSize(10);
    t.hline(QStringLiteral("crta_datuma"), 40, 74, 35);
    t.label(QStringLiteral("naslov"), 15, 77, 180, 7, naslov)
        .setSize(12)
        .setBold()
        .setAlign(Align::Center);
    t.label(QStringLiteral("clanak_1"), 15, 85, 180, 5, QStringLiteral("Članak 1."))
        .setSize(10)
        .setBold()
        .setAlign(Align::Center);
}

// "U" with the place and date over a rule, then the three signatures.
void mjestoIPotpisi(SubReport& s, const QString& mjestoDatum, const QStringList& naslovi,
                    const QStringList& imena) {
    s.newPage = false;
    Band& p = s.summary;
    p.height = 40;
    p.label(QStringLiteral("u"), 15, 4, 6, 5, QStringLiteral("U")).setSize(10);
    p.label(mjestoDatum, 21, 4, 80, 5).setSize(10);
    p.hline(QStringLiteral("crta_mjesta"), 21, 9, 80);
    potpisi(p, 16, naslovi, imena);
}

// The row of the opened contract; the message when none is open.
int otvoreniUgovor(const Ugovori& u, const QString& poruka) {
    if (u.sg_lista.grid().cell(ul::Sifra, u.odabraniRed()).isEmpty() || u.uloga() <= 0)
        throw Error(poruka);
    return u.odabraniRed();
}

// The opened contract's documents, in the order of the year's grid.
QList<QStringList> dokumentiUgovora(const Ugovori& u) {
    const QString sifra = u.sg_lista.grid().cell(ul::Sifra, u.odabraniRed());
    QList<QStringList> out;
    const Grid& a = u.sg_analitika.grid();
    for (int i = a.fixedRows(); i < a.rowCount(); ++i)
        if (!sifra.isEmpty() && a.cell(uo::Sifra, i) == sifra) out << redak(a, i, uo::Stupaca);
    return out;
}

// The debts of a contract as groups: roles 1 and 2 of the role grid as
// master records, each with a sentence (its rich text `tekst`) over its
// documents.
report::Groups grupeDugova(report::Report& r, const Ugovori& u, const QString& rijec,
                           const QStringList& poljaUloga, const QStringList& poljaDokumenata,
                           const QString& tekst) {
    const Grid& uloge = u.sg_uloge.grid();
    QList<QStringList> master;
    for (int i = 1; i <= 2 && i < uloge.rowCount(); ++i) master << redak(uloge, i, ur::Stupaca);
    report::Groups g;
    g.master = std::make_shared<Pipeline>(Pipeline::text(poljaUloga));
    g.detail = std::make_shared<Pipeline>(Pipeline::text(poljaDokumenata));
    g.master->setFileName(r.writeTabFile(QStringLiteral("master_") + rijec + ".txt", master));
    g.detail->setFileName(
        r.writeTabFile(QStringLiteral("detail_") + rijec + ".txt", dokumentiUgovora(u)));
    g.header.height = 16;
    g.header.richText(tekst, 15, 1, 180, 8).setStretch();
    nasloviDokumenata(g.header, 10,
                      {QStringLiteral("Dokument"), QStringLiteral("Datum dokumenta"),
                       QStringLiteral("Datum dospijeća"), QStringLiteral("Iznos")},
                      9);
    linijaDokumenta(
        g.lines, {poljaDokumenata[2], poljaDokumenata[3], poljaDokumenata[4], poljaDokumenata[5]},
        9, false);
    g.footer.height = 3;
    return g;
}

// The sentence of a group set into its copy of the header.
void postaviTekst(SubReport& grupa, const QString& ime, const report::RichText& tekst) {
    for (Item& it : grupa.title.items)
        if (it.name == ime) it.setRich(tekst);
}

// The report's rich text of a plain paragraph.
report::RichParagraph odlomak(const QString& tekst, bool masno, Align poravnanje) {
    report::RichParagraph p;
    p.align = poravnanje;
    report::Font f;
    f.size = 10;
    f.bold = masno;
    p.runs = {{tekst, f}};
    return p;
}

// The day a document is dated, which decides its currency; today for a
// document not dated yet.
QDate danIsprave(const QString& datum) {
    return CitajDatumKompenzacije(datum).value_or(Clock::today());
}

}  // namespace

QString MapaUgovora() {
    return paths::MapaPrograma() + QStringLiteral("Ugovori/");
}

Valuta ValutaNaDan(const QDate& dan) {
    const QString put = MapaUgovora() + kTablicaValuta;
    QFile f(put);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Tablica valuta \"%1\" se ne može pročitati.")
                        .arg(QDir::toNativeSeparators(put)));
    std::optional<Valuta> nadena;
    QDate od;
    const QStringList redovi = text::splitLines(text::fromCp1250(f.readAll()));
    for (int i = 1; i < redovi.size(); ++i) {
        if (redovi[i].trimmed().isEmpty()) continue;
        const QStringList s = redovi[i].split(u'\t');
        const std::optional<QDate> pocetak = CitajDatumKompenzacije(s.value(0));
        if (s.size() < 4 || !pocetak)
            throw Error(QStringLiteral("Tablica valuta \"%1\", redak %2 nije ispravan.")
                            .arg(QDir::toNativeSeparators(put))
                            .arg(i + 1));
        if (*pocetak <= dan && (!nadena || *pocetak > od)) {
            od = *pocetak;
            nadena = Valuta{s[1], s[2], s[3]};
        }
    }
    if (!nadena)
        throw Error(QStringLiteral("Tablica valuta \"%1\" nema valutu za %2.")
                        .arg(QDir::toNativeSeparators(put), DatumKompenzacije(dan)));
    return *nadena;
}

QString PodaciSubjekta(Subjekti& s, const QString& sifra) {
    if (sifra.trimmed().isEmpty() || s.RedSubjekta(sifra.trimmed(), {}) < 0) return {};
    return s.KontaktSubjekta(sifra.trimmed()) + QStringLiteral("; ") +
           s.IdentitetSubjekta(sifra.trimmed());
}

QString NapomenaObrade() {
    const QString adresa = adresaTrgovine().trimmed();
    return QStringLiteral("Obrada: Veltrano") +
           (adresa.isEmpty() ? QString() : QStringLiteral(" (") + adresa + u')');
}

// -------- the offsetting statement --------

namespace {

const QStringList kPoljaLanca = {
    QStringLiteral("BrojSubjekta"),   QStringLiteral("SifraSubjekta"),
    QStringLiteral("SubjektXduguje"), QStringLiteral("IznosDuga"),
    QStringLiteral("SubjektuY"),      QStringLiteral("SifraKompenzacije"),
    QStringLiteral("OpisSubjektaX"),  QStringLiteral("OpisSubjektaY"),
    QStringLiteral("SifraKompBroj"),  QStringLiteral("OpisSubjektaXB"),
    QStringLiteral("OpisSubjektaYb")};
const QStringList kPoljaObveza = {
    QStringLiteral("BrojSubjekta"),   QStringLiteral("SifraKompenzacije"),
    QStringLiteral("OpisRacuna"),     QStringLiteral("DatumRacuna"),
    QStringLiteral("DatumDospijeca"), QStringLiteral("IznosDuga"),
    QStringLiteral("SifraObveze"),    QStringLiteral("SifraKompBroj")};

}  // namespace

IspisIzjave::IspisIzjave(ListaIzjava& lista, LanacIzjave& lanac)
    : lista_(lista),
      lanac_(lanac),
      report_(std::make_unique<report::Report>(QStringLiteral("ppReport1"))) {
    report::Report& r = *report_;
    r.margins = {0, 6.5, 0, 6.5};
    SubReport& glavni = r.addSubReport(QStringLiteral("ppReport1"));
    Band& t = glavni.title;
    t.height = 34;
    t.label(QStringLiteral("naslov"), 15, 2, 180, 9,
            QStringLiteral("IZJAVA O PRIJEBOJU (KOMPENZACIJI)"))
        .setSize(16)
        .setBold()
        .setAlign(Align::Center);
    t.label(QStringLiteral("uvod"), 15, 12, 180, 10,
            QStringLiteral("Dajemo izjavu da obavljamo prijeboj (kompenzaciju) sljedećih "
                           "međusobno dospjelih NOVČANIH potraživanja:"))
        .setSize(10)
        .setWordWrap()
        .setAlign(Align::Center);
    // The captions of the two columns of boxes.
    t.label(QStringLiteral("dužnik"), 15, 25, 88, 6, QStringLiteral("DUŽNIK"))
        .setSize(12)
        .setBold()
        .setAlign(Align::Center);
    t.label(QStringLiteral("vjerovnik"), 107, 25, 88, 6, QStringLiteral("VJEROVNIK"))
        .setSize(12)
        .setBold()
        .setAlign(Align::Center);
    t.hline(QStringLiteral("crta_zaglavlja"), 15, 32, 180);
    glavni.footer = podnozje();

    SubReport& kraj = r.addSubReport(QStringLiteral("kraj"));
    kraj.newPage = false;
    kraj.footer = podnozje();
    Band& z = kraj.summary;
    z.height = 26;
    z.label(QStringLiteral("mjesto"), 15, 4, 70, 5).setSize(10).setAlign(Align::Center);
    z.label(QStringLiteral("datum"), 125, 4, 70, 5).setSize(10).setAlign(Align::Center);
    z.hline(QStringLiteral("crta_mjesto"), 15, 9.5, 70);
    z.hline(QStringLiteral("crta_datum"), 125, 9.5, 70);
    z.label(QStringLiteral("mjesto_naslov"), 15, 10, 70, 3,
            QStringLiteral("(mjesto izrade izjave)"))
        .setSize(6)
        .setAlign(Align::Center);
    z.label(QStringLiteral("datum_naslov"), 125, 10, 70, 3, QStringLiteral("(datum izrade izjave)"))
        .setSize(6)
        .setAlign(Align::Center);
    tekst(z, QStringLiteral("recenica"), 15, 16, 180, 8, 10);

    SubReport& napomena = r.addSubReport(QStringLiteral("napomena"));
    napomena.newPage = false;
    napomena.footer = podnozje();
    Band& n = napomena.summary;
    n.height = 14;
    n.label(QStringLiteral("napomena_naslov"), 15, 3, 40, 5, QStringLiteral("Napomena:"))
        .setSize(10)
        .setBold();
    tekst(n, QStringLiteral("napomena"), 15, 9, 180, 5, 10);

    r.beforePrint = [this](report::Report&) { ppReport1BeforePrint(); };
    r.afterPrint = [](report::Report& rep) {
        report::removeGroups(rep, QStringLiteral("stranka"));
    };
}

IspisIzjave::~IspisIzjave() = default;

void IspisIzjave::ppReport1BeforePrint() {
    report::Report& r = *report_;
    const Grid& lista = lista_.sg_kompenzacije.grid();
    const int red = lista_.odabraniRed();
    const QString sifra = lista.cell(kl::Sifra, red);
    if (sifra.isEmpty()) throw Error(QStringLiteral("Nije odabrana kompenzacija."));
    const Valuta v = ValutaNaDan(danIsprave(lista.cell(kl::Datum, red)));

    QList<QStringList> master;
    const Grid& lanac = lanac_.sg_kompenzacija_subjekti.grid();
    for (int i = lanac.fixedRows(); i < lanac.rowCount(); ++i)
        if (!lanac.cell(kc::Broj, i).isEmpty()) master << redak(lanac, i, kc::Stupaca);
    if (master.isEmpty()) throw Error(QStringLiteral("Kompenzacija nije otvorena (\"Otvoriti\")."));
    QList<QStringList> detalji;
    const Grid& sve = lista_.sg_obveze_sve.grid();
    for (int i = sve.fixedRows(); i < sve.rowCount(); ++i)
        if (sve.cell(ko::SifraKompenzacije, i) == sifra) detalji << redak(sve, i, ko::Stupaca);

    report::Groups g;
    g.master = std::make_shared<Pipeline>(Pipeline::text(kPoljaLanca));
    g.detail = std::make_shared<Pipeline>(Pipeline::text(kPoljaObveza));
    g.master->setFileName(r.writeTabFile(QStringLiteral("master.txt"), master));
    g.detail->setFileName(r.writeTabFile(QStringLiteral("detail.txt"), detalji));
    g.groupField = QStringLiteral("BrojSubjekta");
    g.masterKey = g.detailKey = QStringLiteral("SifraKompBroj");

    Band& h = g.header;
    h.height = 36;
    h.shape(QStringLiteral("okvir_duznika"), report::ShapeKind::Rectangle, 15, 2, 88, 26);
    h.shape(QStringLiteral("okvir_vjerovnika"), report::ShapeKind::Rectangle, 107, 2, 88, 26);
    h.dataText(QStringLiteral("broj"), 17, 3, 8, 5, QStringLiteral("BrojSubjekta"))
        .setSize(10)
        .setBold();
    h.dataText(QStringLiteral("duznik"), 25, 3, 76, 5, QStringLiteral("SubjektXduguje"))
        .setSize(10)
        .setBold();
    h.dataText(QStringLiteral("opis_x"), 17, 9, 84, 9, QStringLiteral("OpisSubjektaX"))
        .setSize(8)
        .setWordWrap();
    h.dataText(QStringLiteral("opis_xb"), 17, 18, 84, 9, QStringLiteral("OpisSubjektaXB"))
        .setSize(8)
        .setWordWrap();
    h.dataText(QStringLiteral("vjerovnik_y"), 109, 3, 84, 5, QStringLiteral("SubjektuY"))
        .setSize(10)
        .setBold();
    h.dataText(QStringLiteral("opis_y"), 109, 9, 84, 18, QStringLiteral("OpisSubjektaY"))
        .setSize(8)
        .setWordWrap();
    nasloviDokumenata(h, 30,
                      {QStringLiteral("Dokument"), QStringLiteral("Datum izd."),
                       QStringLiteral("Datum dosp."), QStringLiteral("Iznos duga")},
                      8);
    linijaDokumenta(g.lines,
                    {QStringLiteral("OpisRacuna"), QStringLiteral("DatumRacuna"),
                     QStringLiteral("DatumDospijeca"), QStringLiteral("IznosDuga")},
                    8, true);
    Band& f = g.footer;
    f.height = 24;
    f.label(QStringLiteral("ukupni_dug_naslov"), 100, 2, 45, 5, QStringLiteral("Ukupni dug:"))
        .setSize(10)
        .setBold()
        .setAlign(Align::Right);
    f.dataText(QStringLiteral("ukupni_dug"), 145, 2, 50, 5, QStringLiteral("IznosDuga"))
        .setSize(10)
        .setBold()
        .setAlign(Align::Right);
    f.label(QStringLiteral("iznos_kompenzacije_naslov"), 100, 8, 45, 5,
            QStringLiteral("Iznos kompenzacije:"))
        .setSize(10)
        .setBold()
        .setAlign(Align::Right);
    f.label(QStringLiteral("iznos_kompenzacije"), 145, 8, 50, 5, lista.cell(kl::Svota, red))
        .setSize(10)
        .setBold()
        .setAlign(Align::Right);
    f.label(QStringLiteral("zagrada"), 15, 0, 10, 14, QStringLiteral("}")).setSize(28);
    f.hline(QStringLiteral("crta_potpisa"), 30, 18, 60);
    f.label(QStringLiteral("potpis_naslov"), 30, 19, 60, 3,
            QStringLiteral("(potpis i pečat dužnika)"))
        .setSize(8)
        .setAlign(Align::Center);
    g.pageFooter = podnozje();
    report::addGroups(r, QStringLiteral("stranka"), QStringLiteral("ppReport1"), g);

    const QString razlika = lista.cell(kl::Razlika, red);
    r.setText(QStringLiteral("recenica"),
              QStringLiteral("Neprebijeni iznos od ") + razlika + u' ' + v.oznaka +
                  QStringLiteral(" (slovima: ") + IznosURijeci(v.rijeci, true, iznos(razlika)) +
                  QStringLiteral(") dužnik ") + lista.cell(kl::Duznik, red) +
                  QStringLiteral(" će platiti na žiro-račun vjerovnika ") +
                  lista.cell(kl::Vjerovnik, red) + QStringLiteral(" u roku od ") +
                  lista.cell(kl::Rok, red) + QStringLiteral(" dana od dana davanja ove Izjave."));
    r.setText(QStringLiteral("mjesto"), lista.cell(kl::Mjesto, red));
    r.setText(QStringLiteral("datum"), lista.cell(kl::Datum, red));
    const QString napomena = lista_.re_napomena.lines().join(u'\n');
    r.setText(QStringLiteral("napomena"), napomena);
    r.subReport(QStringLiteral("napomena"))->visible = !napomena.trimmed().isEmpty();
    obradaUPodnozju(r);
}

// -------- the assignment --------

namespace {

const QStringList kPoljaUloga = {
    QStringLiteral("Oznaka"),    QStringLiteral("Subjekt_1"), QStringLiteral("duguje_potrazuje"),
    QStringLiteral("Subjekt_2"), QStringLiteral("Iznos"),     QStringLiteral("Sifra_oznaka")};
const QStringList kPoljaDokumenata = {
    QStringLiteral("Oznaka"),       QStringLiteral("Sifra"),       QStringLiteral("Dokument"),
    QStringLiteral("Datum_dok"),    QStringLiteral("Datum_dosp"),  QStringLiteral("Iznos"),
    QStringLiteral("Sifra_oznaka"), QStringLiteral("Sifra_obveze")};

// Columns of the assignment list the print reads.
namespace la {
constexpr int Asignatar = 2, Asignant = 3, Asignat = 4, Placa = 7, RokAsignata = 8, Razlika = 9,
              RokAsignanta = 10, Mjesto = 11, Datum = 12, Sifre = 13;
}  // namespace la

}  // namespace

QString IspisAsignacije::PutPredloska() {
    return MapaUgovora() + QStringLiteral("Asignacija.rtf");
}

IspisAsignacije::IspisAsignacije(Ugovori& ugovori, std::function<Subjekti*()> subjekti)
    : ugovori_(ugovori),
      subjekti_(std::move(subjekti)),
      report_(std::make_unique<report::Report>(QStringLiteral("ppAsignacije"))) {
    report::Report& r = *report_;
    r.margins = {0, 8, 0, 8};
    SubReport& glavni = r.addSubReport(QStringLiteral("ppReport2"));
    naslovUgovora(
        glavni.title,
        {{QStringLiteral("rp_asg_asignant"), QStringLiteral("UPUTITELJ (dalje: asignant)")},
         {QStringLiteral("rp_asg_asignat"), QStringLiteral("UPUĆENIK (dalje: asignat)")},
         {QStringLiteral("rp_asg_asignatar"), QStringLiteral("VJEROVNIK (dalje: asignatar)")}},
        QStringLiteral("rp_asg_datum_sklapanja"), QStringLiteral("UGOVOR O ASIGNACIJI"));
    glavni.footer = podnozje();

    SubReport& ugovor = r.addSubReport(QStringLiteral("ugovor"));
    ugovor.newPage = false;
    ugovor.footer = podnozje();
    ugovor.summary.height = 10;
    ugovor.summary.richText(QStringLiteral("rp_asg_ugovor"), 15, 2, 180, 6).setStretch();

    SubReport& kraj = r.addSubReport(QStringLiteral("potpisi"));
    kraj.footer = podnozje();
    mjestoIPotpisi(
        kraj, QStringLiteral("rp_asg_mjesto_datum"),
        {QStringLiteral("Asignant:"), QStringLiteral("Asignat:"), QStringLiteral("Asignatar:")},
        {QStringLiteral("rp_asg_asignant_potpis"), QStringLiteral("rp_asg_asignat_potpis"),
         QStringLiteral("rp_asg_asignatar_potpis")});

    r.beforePrint = [this](report::Report&) { ppReport2BeforePrint(); };
    r.afterPrint = [](report::Report& rep) { report::removeGroups(rep, QStringLiteral("uloga")); };
}

IspisAsignacije::~IspisAsignacije() = default;

void IspisAsignacije::ppReport2BeforePrint() {
    report::Report& r = *report_;
    const int red =
        otvoreniUgovor(ugovori_, QStringLiteral("Asignacija nije otvorena (\"Otvoriti\")."));
    const Grid& lista = ugovori_.sg_lista.grid();
    const Grid& uloge = ugovori_.sg_uloge.grid();
    rtf::Document tekstUgovora = predlozak(PutPredloska());
    const Valuta v = ValutaNaDan(danIsprave(lista.cell(la::Datum, red)));

    report::Groups g = grupeDugova(r, ugovori_, QStringLiteral("asignacije"), kPoljaUloga,
                                   kPoljaDokumenata, QStringLiteral("rp_asg_rt_cl_1"));
    g.groupField = g.masterKey = g.detailKey = QStringLiteral("Sifra_oznaka");
    g.pageFooter = podnozje();
    g.onGroup = [&](int zapis, SubReport& grupa) {
        if (zapis < 0 || zapis > 1) return;
        const QString odnos = zapis == 0 ? QStringLiteral("potražuje od asignata")
                                         : QStringLiteral("duguje asignataru");
        postaviTekst(grupa, QStringLiteral("rp_asg_rt_cl_1"),
                     recenica(QStringLiteral("Ugovorne strane utvrđuju da asignant ") + odnos +
                                  QStringLiteral(" iznos od "),
                              uloge.cell(ur::Iznos, zapis + 1),
                              u' ' + v.naziv + QStringLiteral(" koji se sastoji od:")));
    };
    report::addGroups(r, QStringLiteral("uloga"), QStringLiteral("ppReport2"), g);

    stranke(r, lista, red, la::Sifre, subjekti_ ? subjekti_() : nullptr,
            {{QStringLiteral("rp_asg_asignant"), la::Asignant, 1},
             {QStringLiteral("rp_asg_asignat"), la::Asignat, 2},
             {QStringLiteral("rp_asg_asignatar"), la::Asignatar, 0}},
            QStringLiteral("_potpis"));
    r.setText(QStringLiteral("rp_asg_datum_sklapanja"), lista.cell(la::Datum, red));
    r.setText(QStringLiteral("rp_asg_mjesto_datum"),
              lista.cell(la::Mjesto, red) + QStringLiteral(", ") + lista.cell(la::Datum, red));

    // The template is read anew for each print, so its placeholders stay.
    const std::pair<const char*, QString> zamjene[] = {
        {"<cl_2_iznos>", lista.cell(la::Placa, red)},
        {"<cl_2_datum_do>", lista.cell(la::RokAsignata, red)},
        {"<cl_5_razlika>", lista.cell(la::Razlika, red)},
        {"<cl_5_datum_do>", lista.cell(la::RokAsignanta, red)}};
    for (const auto& [sto, cime] : zamjene)
        rtf::replaceFirst(tekstUgovora, QString::fromLatin1(sto), cime, 0);
    while (rtf::replaceFirst(tekstUgovora, QStringLiteral("<valuta>"), v.naziv, 0) >= 0) {
    }
    r.item(QStringLiteral("rp_asg_ugovor"))->setRich(rtf::toReport(tekstUgovora));
    obradaUPodnozju(r);
}

// -------- the cession --------

namespace {

const QStringList kPoljaCesije = {
    QStringLiteral("csj_mst_oznaka"), QStringLiteral("csj_mst_subjekt_1"),
    QStringLiteral("csj_mst_opis"),   QStringLiteral("csj_mst_subjekt_2"),
    QStringLiteral("csj_mst_iznos"),  QStringLiteral("csj_mst_sifra_obveze")};
const QStringList kPoljaCesijeDokumenata = {
    QStringLiteral("csj_dtl_oznaka"),       QStringLiteral("csj_dtl_sifra"),
    QStringLiteral("csj_dtl_dokument"),     QStringLiteral("csj_dtl_dtm_dkm"),
    QStringLiteral("csj_dtl_dtm_dsp"),      QStringLiteral("csj_dtl_iznos"),
    QStringLiteral("csj_dtl_sifra_oznaka"), QStringLiteral("csj_dtl_sifra_obveze")};

// Columns of the cession list the print reads.
namespace lc {
constexpr int Cedent = 2, Cesionar = 3, Cesus = 4, Potrazuje = 5, Mjesto = 7, Datum = 8, Sifre = 9;
}  // namespace lc

// The margins of the cession and debt-assumption contracts on every side.
constexpr double kRub = 6.35;

}  // namespace

QString IspisCesije::PutPredloska() {
    return MapaUgovora() + QStringLiteral("Cesija.rtf");
}

IspisCesije::IspisCesije(Ugovori& ugovori, std::function<Subjekti*()> subjekti)
    : ugovori_(ugovori),
      subjekti_(std::move(subjekti)),
      report_(std::make_unique<report::Report>(QStringLiteral("Report"))) {
    report::Report& r = *report_;
    r.margins = {kRub, kRub, kRub, kRub};
    SubReport& glavni = r.addSubReport(QStringLiteral("ppReport3"));
    naslovUgovora(glavni.title,
                  {{QStringLiteral("rp_csj_cedent"), QStringLiteral("CEDENT (vjerovnik)")},
                   {QStringLiteral("rp_csj_cesionar"), QStringLiteral("CESIONAR (novi vjerovnik)")},
                   {QStringLiteral("rp_csj_cesus"), QStringLiteral("CESUS (dužnik)")}},
                  QStringLiteral("rp_csj_dtm"), QStringLiteral("UGOVOR O CESIJI"));

    SubReport& ugovor = r.addSubReport(QStringLiteral("ugovor"));
    ugovor.newPage = false;
    ugovor.summary.height = 12;
    // The fixed articles in a thin, lightly shaded box that grows with them.
    ugovor.summary
        .shape(QStringLiteral("okvir_ugovora"), report::ShapeKind::Rectangle, 14, 2, 182, 8)
        .setPen(0.1)
        .setFill(QStringLiteral("#f2f2f2"))
        .setStretch();
    ugovor.summary.richText(QStringLiteral("rp_csj_ugovor"), 16, 3, 178, 6).setStretch();

    mjestoIPotpisi(
        r.addSubReport(QStringLiteral("potpisi")), QStringLiteral("rp_csj_mjesto_datum"),
        {QStringLiteral("Cedent:"), QStringLiteral("Cesus:"), QStringLiteral("Cesionar:")},
        {QStringLiteral("rp_csj_cedent_potpis"), QStringLiteral("rp_csj_cesus_potpis"),
         QStringLiteral("rp_csj_cesionar_potpis")});

    r.beforePrint = [this](report::Report&) { ppReport3BeforePrint(); };
    r.afterPrint = [](report::Report& rep) { report::removeGroups(rep, QStringLiteral("uloga")); };
}

IspisCesije::~IspisCesije() = default;

void IspisCesije::ppReport3BeforePrint() {
    report::Report& r = *report_;
    const int red =
        otvoreniUgovor(ugovori_, QStringLiteral("Cesija nije otvorena (\"Otvoriti\")."));
    const Grid& lista = ugovori_.sg_lista.grid();
    const rtf::Document tekstUgovora = predlozak(PutPredloska());
    const Valuta v = ValutaNaDan(danIsprave(lista.cell(lc::Datum, red)));
    const QString rijeci = IznosURijeci(v.rijeci, true, iznos(lista.cell(lc::Potrazuje, red)));

    report::Groups g = grupeDugova(r, ugovori_, QStringLiteral("cesije"), kPoljaCesije,
                                   kPoljaCesijeDokumenata, QStringLiteral("rp_csj_rt_cl_1"));
    g.groupField = g.masterKey = QStringLiteral("csj_mst_oznaka");
    g.detailKey = QStringLiteral("csj_dtl_oznaka");
    const QString iznosPrve = ugovori_.sg_uloge.grid().cell(ur::Iznos, 1);
    g.onGroup = [&](int zapis, SubReport& grupa) {
        if (zapis == 0)
            postaviTekst(grupa, QStringLiteral("rp_csj_rt_cl_1"),
                         recenica(QStringLiteral("CEDENT ustupa i prenosi na CESIONARA svoja "
                                                 "potraživanja koja ima prema CESUSU u iznosu od "),
                                  iznosPrve,
                                  u' ' + v.naziv + QStringLiteral(" (slovima: ") + rijeci +
                                      QStringLiteral(") koja se sastoje od:")));
        if (zapis == 1)
            postaviTekst(
                grupa, QStringLiteral("rp_csj_rt_cl_1"),
                {odlomak(QStringLiteral("Članak 2."), true, Align::Center),
                 odlomak(QStringLiteral("Potraživanja iz članka 1. ovog Ugovora CEDENT prenosi "
                                        "na CESIONARA u svrhu podmirenja svog dospjelog duga "
                                        "prema CESIONARU koji se sastoji od: "),
                         false, Align::Left)});
    };
    report::addGroups(r, QStringLiteral("uloga"), QStringLiteral("ppReport3"), g);

    stranke(r, lista, red, lc::Sifre, subjekti_ ? subjekti_() : nullptr,
            {{QStringLiteral("rp_csj_cedent"), lc::Cedent, 0},
             {QStringLiteral("rp_csj_cesionar"), lc::Cesionar, 1},
             {QStringLiteral("rp_csj_cesus"), lc::Cesus, 2}},
            QStringLiteral("_potpis"));
    r.setText(QStringLiteral("rp_csj_dtm"), lista.cell(lc::Datum, red));
    r.setText(QStringLiteral("rp_csj_mjesto_datum"),
              lista.cell(lc::Mjesto, red) + QStringLiteral(", ") + lista.cell(lc::Datum, red));
    r.item(QStringLiteral("rp_csj_ugovor"))->setRich(rtf::toReport(tekstUgovora));
}

// -------- the debt assumption --------

namespace {

const QStringList kPoljaPreuzimanja = {
    QStringLiteral("prz_dtl_oznaka"),   QStringLiteral("prz_dtl_sifra_prz"),
    QStringLiteral("prz_dtl_dokument"), QStringLiteral("prz_dtl_dtm1"),
    QStringLiteral("prz_dtl_dtm2"),     QStringLiteral("prz_dtl_iznos"),
    QStringLiteral("prz_dtl_sifra"),    QStringLiteral("prz_dtl_sfr_obv")};

// Columns of the debt-assumption list the print reads.
namespace lp {
constexpr int Duznik = 2, Preuzimatelj = 3, Vjerovnik = 4, Placa = 5, Duguje = 6, Datum = 8,
              Sifre = 9;
}  // namespace lp

}  // namespace

QString IspisPreuzimanja::PutPredloska() {
    return MapaUgovora() + QStringLiteral("Preuzimanje.rtf");
}

QString IspisPreuzimanja::PutClanaka() {
    return MapaUgovora() + QStringLiteral("Preuzimanje_clanci.rtf");
}

IspisPreuzimanja::IspisPreuzimanja(Ugovori& ugovori, std::function<Subjekti*()> subjekti)
    : ugovori_(ugovori),
      subjekti_(std::move(subjekti)),
      report_(std::make_unique<report::Report>(QStringLiteral("Report"))),
      detail_(std::make_shared<Pipeline>(Pipeline::text(kPoljaPreuzimanja))) {
    report::Report& r = *report_;
    r.margins = {kRub, kRub, kRub, kRub};
    SubReport& s = r.addSubReport(QStringLiteral("rp_prz"));
    s.pipeline = detail_;
    Band& t = s.title;
    t.height = 80;
    blokStranke(t, QStringLiteral("rp_prz_duznik"), 2, QStringLiteral("DUŽNIK"));
    blokStranke(t, QStringLiteral("rp_prz_preuzimatelj"), 24, QStringLiteral("PREUZIMATELJ DUGA"));
    blokStranke(t, QStringLiteral("rp_prz_vjr"), 46, QStringLiteral("VJEROVNIK"));
    t.richText(QStringLiteral("rp_prz_txt"), 15, 70, 180, 8).setStretch();
    s.header.height = 8;
    nasloviDokumenata(s.header, 1,
                      {QStringLiteral("Dokument"), QStringLiteral("Datum dokumenta"),
                       QStringLiteral("Datum dospijeća"), QStringLiteral("Iznos")},
                      9);
    linijaDokumenta(s.detail,
                    {QStringLiteral("prz_dtl_dokument"), QStringLiteral("prz_dtl_dtm1"),
                     QStringLiteral("prz_dtl_dtm2"), QStringLiteral("prz_dtl_iznos")},
                    9, false);
    s.summary.height = 10;
    s.summary.richText(QStringLiteral("rp_prz_clanci"), 15, 3, 180, 6).setStretch();

    SubReport& kraj = r.addSubReport(QStringLiteral("potpisi"));
    kraj.newPage = false;
    kraj.summary.height = 36;
    potpisi(kraj.summary, 6,
            {QStringLiteral("DUŽNIK"), QStringLiteral("PREUZIMATELJ DUGA"),
             QStringLiteral("VJEROVNIK")},
            {QStringLiteral("rp_prz_dzn"), QStringLiteral("rp_prz_prz"),
             QStringLiteral("rp_prz_vjr_ptp")});

    r.beforePrint = [this](report::Report&) { rp_przBeforePrint(); };
}

IspisPreuzimanja::~IspisPreuzimanja() = default;

void IspisPreuzimanja::rp_przBeforePrint() {
    report::Report& r = *report_;
    const int red = otvoreniUgovor(
        ugovori_, QStringLiteral("Ugovor o preuzimanju duga nije otvoren (\"Otvoriti\")."));
    const Grid& lista = ugovori_.sg_lista.grid();
    rtf::Document tekst = predlozak(PutPredloska());
    const rtf::Document clanci = predlozak(PutClanaka());
    const Valuta v = ValutaNaDan(danIsprave(lista.cell(lp::Datum, red)));
    detail_->setFileName(
        r.writeTabFile(QStringLiteral("detail_prz.txt"), dokumentiUgovora(ugovori_)));

    stranke(r, lista, red, lp::Sifre, subjekti_ ? subjekti_() : nullptr,
            {{QStringLiteral("rp_prz_duznik"), lp::Duznik, 0},
             {QStringLiteral("rp_prz_preuzimatelj"), lp::Preuzimatelj, 1},
             {QStringLiteral("rp_prz_vjr"), lp::Vjerovnik, 2}},
            QStringLiteral("_potpis"));
    r.setText(QStringLiteral("rp_prz_dzn"), lista.cell(lp::Duznik, red));
    r.setText(QStringLiteral("rp_prz_prz"), lista.cell(lp::Preuzimatelj, red));
    r.setText(QStringLiteral("rp_prz_vjr_ptp"), lista.cell(lp::Vjerovnik, red));

    // Amounts as stored and in words: words of a text that is no amount
    // are the reader's own error text.
    const auto rijeci = [&](const QString& t) {
        long double broj = 0;
        if (t.trimmed().isEmpty()) return IznosURijeci(v.rijeci, true, 0);
        return TekstUBrojProvjera(t, broj) ? IznosURijeci(v.rijeci, true, broj)
                                           : QStringLiteral("pogrešan unos");
    };
    const std::pair<const char*, QString> zamjene[] = {
        {"<dt_sklapanja>", lista.cell(lp::Datum, red)},
        {"<cl_1_iznos>", lista.cell(lp::Placa, red)},
        {"<cl_1_iznos_sl>", rijeci(lista.cell(lp::Placa, red))},
        {"<cl_2_iznos>", lista.cell(lp::Duguje, red)},
        {"<cl_2_iznos_sl>", rijeci(lista.cell(lp::Duguje, red))}};
    for (const auto& [sto, cime] : zamjene)
        rtf::replaceFirst(tekst, QString::fromLatin1(sto), cime, 0);
    while (rtf::replaceFirst(tekst, QStringLiteral("<oznaka>"), v.oznaka, 0) >= 0) {
    }
    r.item(QStringLiteral("rp_prz_txt"))->setRich(rtf::toReport(tekst));
    r.item(QStringLiteral("rp_prz_clanci"))->setRich(rtf::toReport(clanci));
}

}  // namespace veltrano::komp
