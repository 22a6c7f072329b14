/*
 * Fills RTF templates of company decisions with figures from a GFI workbook, then saves or prints
 * the text. An Odluke object holds one text: load a template, call popuniIz with the workbook, and
 * only then ask for the suggested name, which uses the values read. Values are first gathered into
 * OdlukeVrijednosti, and OdlukePopuni then replaces the placeholders one by one. Problems with the
 * template or path are thrown as Error with a message for the user.
 */
#include "forms/gfi/odluke/odluke.h"

#include <QFileInfo>
#include <array>

#include "common/datoteke.h"
#include "common/tablice/gfi_uvoz.h"
#include "common/tablice/tablice.h"
#include "common/uvoz/uvoz.h"
#include "platform/archive/archive.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/report/report.h"

namespace veltrano::odluke {
namespace {

// The position matters: stavkePredlozaka lists the captions in this order, and bt_otvori_tempClick
// uses the chosen index to find the archive member.
constexpr std::array<Predlozak, 6> kPredlosci = {{
    {u"Odluka o utvrđivanju financijskih izvještaja - DD", u"Odluka_GFI_dd.rtf"},
    {u"Odluka o utvrđivanju financijskih izvještaja - DOO", u"Odluka_GFI_doo.rtf"},
    {u"Odluka o pokriću gubitka - DD", u"Odluka_pok_gub_dd.rtf"},
    {u"Odluka o pokriću gubitka - DOO", u"Odluka_pok_gub_doo.rtf"},
    {u"Odluka o rasporedu dobiti - DD", u"Odluka_ras_dob_dd.rtf"},
    {u"Odluka o rasporedu dobiti - DOO", u"Odluka_ras_dob_doo.rtf"},
}};

using R = GfiUvoz::Radni;

// A missing item and a blank cell both come back as an empty string, so callers need only one
// test.
QString tekstStavke(GfiUvoz& uvoz, R grid, const char* kljuc, int stupac) {
    return uvoz.stavka(grid, QString::fromLatin1(kljuc), stupac).value_or(QString()).trimmed();
}

// A figure in the display style; an empty cell stays empty, and a cell that
// is no number is taken as it stands.
QString iznos(GfiUvoz& uvoz, R grid, const char* kljuc) {
    const QString t = tekstStavke(uvoz, grid, kljuc, 6);
    long double broj = 0;
    if (t.isEmpty() || !TekstUBrojProvjera(t, broj)) return t;
    return FormatirajBroj(QStringLiteral("%.2n"), broj);
}

// Replaces one occurrence and sends the cursor back to the start, so the placeholders may stand in
// the template in any order.
void zamijeni(rtf::Document& tekst, int& kursor, const QString& oznaka, const QString& vrijednost) {
    rtf::replaceFirst(tekst, oznaka, vrijednost, kursor);
    kursor = 0;
}

// Deletes the first paragraph that is exactly the line.
void obrisiRedak(rtf::Document& tekst, const QString& redak) {
    auto& p = tekst.paragraphs;
    // The whole paragraph must match, tab and punctuation included. The return straight after
    // erase matters, because erasing invalidates the iterator.
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it->text() == redak) {
            p.erase(it);
            return;
        }
}

}  // namespace

std::span<const Predlozak> predlosci() {
    return kPredlosci;
}

QStringList stavkePredlozaka() {
    QStringList out;
    for (const Predlozak& p : kPredlosci) out << QString::fromUtf16(p.stavka);
    return out;
}

QString porukaNemaPredloska() {
    return QStringLiteral("Odaberite predložak odluke.");
}

QString rtfFilter() {
    return QStringLiteral("RTF (*.rtf)|*.rtf");
}

// General data is read from column 4 and the figures, through iznos, from column 6.
OdlukeVrijednosti OdlukeVarijable(GfiUvoz& uvoz) {
    OdlukeVrijednosti v;
    v.naziv = tekstStavke(uvoz, R::Opci, "naziv_obveznika", 4);
    v.ulica = tekstStavke(uvoz, R::Opci, "ulica_i_kucni_broj", 4);
    v.mjesto = tekstStavke(uvoz, R::Opci, "mjesto", 4);
    // The date ends with a dot, so 5 March 2024 becomes "05.03.2024.".
    v.datum = Clock::today().toString(QStringLiteral("dd.MM.yyyy")) + u'.';
    v.datumOd = tekstStavke(uvoz, R::Opci, "razdoblje_izvjestavanja_od", 4);
    // The space in front is part of the value, so even an empty end date puts a space in place of
    // its placeholder.
    v.datumDo = u' ' + tekstStavke(uvoz, R::Opci, "razdoblje_izvjestavanja_do", 4);
    v.aktiva = iznos(uvoz, R::Bilanca, "ukupno_aktiva");
    v.dobit = iznos(uvoz, R::RDG, "dobit_razdoblja");
    v.gubitak = iznos(uvoz, R::RDG, "gubitak_razdoblja");
    v.prihod = iznos(uvoz, R::RDG, "ukupni_prihodi");
    v.rashod = iznos(uvoz, R::RDG, "ukupni_rashodi");
    v.dobitPrOpor = iznos(uvoz, R::RDG, "dobit_prije_oporezivanja");
    v.porez = iznos(uvoz, R::RDG, "porez_na_dobit");
    v.dobitNakOpor = v.dobit;
    v.gubitakNakOpor = v.gubitak;
    v.gubitakPrOpor = iznos(uvoz, R::RDG, "gubitak_prije_oporezivanja");
    v.odgOsoba = tekstStavke(uvoz, R::Opci, "prezime_i_ime_osoba_ovlastene_za_zastupanje", 4);
    v.god = tekstStavke(uvoz, R::Opci, "za_godinu", 4);
    // Any text in the cell counts as yes; only an empty one makes OdlukePopuni drop the report's
    // line.
    v.novcaniTok = !tekstStavke(uvoz, R::Opci, "izvjestaj_o_novcanom_tijeku", 4).isEmpty();
    v.promjeneKapitala =
        !tekstStavke(uvoz, R::Opci, "izvjestaj_o_promjenama_kapitala", 4).isEmpty();
    return v;
}

// The values are taken by copy because blanks among the results are turned into "0" here. The
// profit v.dobit is left out of that, since its being empty is what marks a loss below.
void OdlukePopuni(rtf::Document& tekst, int kursor, OdlukeVrijednosti v) {
    for (QString* s : {&v.gubitak, &v.dobitPrOpor, &v.porez, &v.dobitNakOpor, &v.gubitakNakOpor,
                       &v.gubitakPrOpor})
        if (s->isEmpty()) *s = QStringLiteral("0");
    const auto z = [&](const char* oznaka, const QString& vrijednost) {
        zamijeni(tekst, kursor, QString::fromLatin1(oznaka), vrijednost);
    };
    z("<NAZIV>", v.naziv);
    z("<ULICA>", v.ulica);
    z("<MJESTO>", v.mjesto);
    z("<DATUM>", v.datum);
    z("<DATUM_DO>", v.datumDo);
    // Repeated because each call replaces a single occurrence, and this fills a second one if the
    // template has it.
    z("<DATUM_DO>", v.datumDo);
    z("<DATUM_OD>", v.datumOd);
    z("<AKTIVA>", v.aktiva);
    // With a profit, these calls use up both placeholders and the loss calls below find none left.
    // With an empty profit and a loss of 500, the text gets "ostvarenim gubitkom" and the loss
    // figure.
    if (!v.dobit.isEmpty()) {
        z("<OSTVAREN_DOBIT_GUBITAK>", QStringLiteral("ostvarenom dobiti"));
        z("<DOBIT_GUBITAK>", v.dobit);
    }
    // Where the profit went in these are gone, so only a loss fills them.
    z("<OSTVAREN_DOBIT_GUBITAK>", QStringLiteral("ostvarenim gubitkom"));
    z("<DOBIT_GUBITAK>", v.gubitak);
    z("<GUBITAK>", v.gubitak);
    z("<PRIHOD>", v.prihod);
    z("<RASHOD>", v.rashod);
    z("<DOBIT_PR_OPOR>", v.dobitPrOpor);
    z("<POREZ>", v.porez);
    z("<DOBIT_NAK_OPOR>", v.dobitNakOpor);
    z("<GUBITAK_NAK_OPOR>", v.gubitakNakOpor);
    z("<GUBITAK_PR_OPOR>", v.gubitakPrOpor);
    z("<ODG_OSOBA>", v.odgOsoba);
    z("<GOD>", v.god);
    if (!v.novcaniTok) obrisiRedak(tekst, QStringLiteral("-\tIzvještaj o novčanom toku,"));
    if (!v.promjeneKapitala)
        obrisiRedak(tekst, QStringLiteral("-\tIzvještaj o promjenama kapitala."));
}

rtf::Document citajPredlozak(const QString& arhiva, const QString& clan) {
    if (arhiva.isEmpty()) throw Error(Tablice::porukaNemaArhive());
    QByteArray bajtovi;
    try {
        bajtovi = ArchiveReader(arhiva).read(clan);
    } catch (const std::exception&) {
        // Whatever stops the read, a bad archive or a missing member, is reported as a template
        // not found, with its name.
        throw Error(QStringLiteral("Predložak \"%1\" nije nađen u Tablice.fxc.").arg(clan));
    }
    try {
        return rtf::read(bajtovi);
    } catch (const Error&) {
        throw Error(QStringLiteral("Predložak \"%1\" nije u RTF formatu.").arg(clan));
    }
}

void Odluke::bt_otvori_tempClick(int indeks) {
    // A list with nothing selected usually gives -1, which ends here before the array is indexed.
    if (indeks < 0 || indeks >= static_cast<int>(kPredlosci.size()))
        throw Error(porukaNemaPredloska());
    const QString clan = QString::fromUtf16(kPredlosci[static_cast<size_t>(indeks)].clan);
    PredlozakIzTablica(clan);
    // Set only after the template has loaded, so a failed load keeps the former name.
    // "Odluka_GFI_doo.rtf" gives "Odluka_GFI_doo".
    osnovnoIme_ = QFileInfo(clan).completeBaseName();
}

void Odluke::PredlozakIzTablica(const QString& clan) {
    tekst_ = citajPredlozak(arhivaTablica.isEmpty() ? tablice().PutArhive() : arhivaTablica, clan);
    kursor = 0;
}

// Returns false, with the text untouched, when the workbook was not read. Filling uses up the
// placeholders in tekst_, so another company needs the template loaded again first.
bool Odluke::popuniIz(GfiUvoz& uvoz, const QString& put, const std::function<void(int)>& napredak) {
    if (put.isEmpty() || !QFileInfo(put).isFile()) throw Error(porukaGfiNePostoji());
    if (napredak) napredak(50);
    if (!uvoz.GfiUcitaj(put)) return false;
    if (napredak) napredak(70);
    vrijednosti_ = OdlukeVarijable(uvoz);
    OdlukePopuni(tekst_, kursor, vrijednosti_);
    kursor = 0;
    if (napredak) napredak(100);
    return true;
}

// After a template the name joins template, company and year, as in "Odluka_GFI_doo_Primjer_2023";
// if no template was picked, the opened file's base name serves.
QString Odluke::predlozenoIme() const {
    if (osnovnoIme_.isEmpty()) return ImeDatoteke(QFileInfo(otvorena_).completeBaseName());
    return ImeDatoteke(osnovnoIme_ + u'_' + vrijednosti_.naziv + u'_' + vrijednosti_.god);
}

void Odluke::spremi(const QString& put) const {
    rtf::writeFile(put, tekst_);
}

void Odluke::otvori(const QString& put) {
    tekst_ = rtf::readFile(put);
    otvorena_ = put;
    kursor = 0;
}

// The report is built at the first call and reused. Its callback holds this, so it must not print
// after the object is gone.
report::Report& Odluke::rp_odluke() {
    if (!izvjestaj_) {
        izvjestaj_ = std::make_shared<report::Report>(QStringLiteral("rp_odluke"));
        report::Report& r = *izvjestaj_;
        r.margins = report::Margins{20, 20, 15, 20};
        report::SubReport& s = r.addSubReport(QStringLiteral("sr_odluka"));
        s.detail.height = 10;
        s.detail.richText(QStringLiteral("rp_rt"), 0, 0, 175, 10).setStretch();
        // The print shows the text as it stands when the print begins.
        r.beforePrint = [this](report::Report& rep) {
            rep.item(QStringLiteral("rp_rt"))->setRich(rtf::toReport(tekst_));
        };
    }
    return *izvjestaj_;
}

}  // namespace veltrano::odluke
