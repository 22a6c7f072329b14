/*
 * Fills the levy pages from saved statements and profit-tax returns along two paths. In the
 * import, UvozUStranice loads the files into a GfiUvoz reader, and GfiUStranicu then applies the
 * page's copy table and looks up the name of the activity, so the reader must be loaded before
 * that call. The button functions do without the reader: linijePdb picks named lines from the text
 * of a return and upisiIznose puts them into amount fields. On both paths problems with single
 * values are gathered as messages.
 */
#include <QFileInfo>
#include <array>

#include "common/izbor_datoteke.h"
#include "common/tablice/kopiranje.h"
#include "common/tablice/tablice.h"
#include "common/uvoz/uvoz.h"
#include "forms/levies/tzkd.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

// Figures of saved financial statements and profit-tax returns brought into
// the levy pages: the copy tables of the import, and the profit-tax lines
// that the revenue buttons read.
namespace veltrano::levies {
namespace {

using S = QString;
using R = GfiUvoz::Radni;
using V = TObrItem::Vrsta;
using J = TObrItem::Spoj;

// The taxpayer's data and total revenue of the current year, for TZ 1 and SR.
constexpr std::array<TObrItem, 7> obveznikIPrihod(const char16_t* naziv, const char16_t* oib,
                                                  const char16_t* opcina, const char16_t* mjesto,
                                                  const char16_t* ulica, const char16_t* prihod,
                                                  const char16_t* nkd) {
    // The last number of a row is the source column. Revenue is taken from column 6, the current
    // year, where the HGK table takes the previous year from column 5.
    return {{
        {naziv, R::Opci, u"naziv_obveznika", V::Edit, 4},
        {oib, R::Opci, u"osobni_identifikacijski_broj_oib", V::Edit, 4},
        {opcina, R::Opci, u"sifra_opcine_grada", V::Edit, 4},
        {mjesto, R::Opci, u"mjesto", V::Edit, 4},
        {ulica, R::Opci, u"ulica_i_kucni_broj", V::Edit, 4},
        {prihod, R::RDG, u"ukupni_prihodi", V::CurrEdit, 6},
        {nkd, R::Opci, u"sifra_nkd_a", V::Edit, 4},
    }};
}
// The arguments follow the parameters, not the numbering of the page: the municipality code, tz_6,
// stands before the town, tz_5. All have the same type, so a swapped pair would still compile.
constexpr auto kGfiUTz =
    obveznikIPrihod(u"tz_3", u"tz_4", u"tz_6", u"tz_5", u"tz_23", u"tz_11", u"tz_8");
constexpr auto kGfiUSr =
    obveznikIPrihod(u"Spom3", u"Spom4", u"Spom6", u"Spom5", u"Spom23", u"Spom9", u"Spom8");

// HGK takes assets and revenue of the previous year's column.
constexpr TObrItem kGfiUHgk[] = {
    {u"hgk_fr_1", R::Bilanca, u"ukupno_aktiva", V::CurrEdit, 5},
    {u"hgk_fr_2", R::RDG, u"ukupni_prihodi", V::CurrEdit, 5},
    {u"hgk_fr_3", R::Opci, u"broj_zaposlenih_krajem_razdoblja_u_tekucoj_godini", V::CurrEdit, 4},
    {u"hgk_fr_5", R::Opci, u"naziv_obveznika", V::Edit, 4},
    {u"hgk_fr_6", R::Opci, u"osobni_identifikacijski_broj_oib", V::Edit, 4},
    {u"hgk_fr_7", R::Opci, u"postanski_broj", V::Edit, 4, J::Prvi},
    {u"hgk_fr_7", R::Opci, u"mjesto", V::Edit, 4, J::Razmak},
    {u"hgk_fr_7", R::Opci, u"ulica_i_kucni_broj", V::Edit, 4, J::Zadnji},
    {u"hgk_fr_8", R::Opci, u"sifra_opcine_grada", V::Edit, 4},
    {u"hgk_fr_10", R::RDG, u"ukupni_prihodi", V::CurrEdit, 5},
    {u"hgk_fr_9", R::Opci, u"sifra_nkd_a", V::Edit, 4},
};

// The KD page has no revenue line: the revenue goes nowhere on it.
constexpr TObrItem kGfiUKd[] = {
    {u"KD_4", R::Opci, u"naziv_obveznika", V::Edit, 4},
    {u"KD_5", R::Opci, u"osobni_identifikacijski_broj_oib", V::Edit, 4},
    {u"KD_31", R::Opci, u"mjesto", V::Edit, 4, J::Prvi},
    {u"KD_31", R::Opci, u"ulica_i_kucni_broj", V::Edit, 4, J::Zadnji},
    {u"KD_7", R::Opci, u"sifra_opcine_grada", V::Edit, 4},
    {u"KD_9", R::Opci, u"sifra_nkd_a", V::Edit, 4},
};

// There is no row for an activity code here, which is why this page has nullptr for both activity
// fields in kTablice. The two SUME4 rows join the town and the street in one field.
constexpr TObrItem kGfiUOkfs[] = {
    {u"SUME1", R::Opci, u"naziv_obveznika", V::Edit, 4},
    {u"SUME2", R::Opci, u"osobni_identifikacijski_broj_oib", V::Edit, 4},
    {u"SUME4", R::Opci, u"mjesto", V::Edit, 4, J::Prvi},
    {u"SUME4", R::Opci, u"ulica_i_kucni_broj", V::Edit, 4, J::Zadnji},
    {u"sume14", R::RDG, u"ukupni_prihodi", V::CurrEdit, 6},
};
// Kept apart from the table above because it reads the profit-tax sheet, and GfiUStranicu applies
// it only when a return was loaded.
constexpr TObrItem kPdUOkfs[] = {
    {u"sume22", R::PD, u"prihodi_od_dividendi_i_udjela_u_dobiti", V::CurrEdit, 4},
};

// The span does not own its rows, so a table named here must live as long as kTablice; the
// constexpr arrays above do.
struct TablicaStranice {
    int stranica;
    std::span<const TObrItem> tablica;
    const char16_t* sifraNkd;  // the activity code and name looked up after; none: nullptr
    const char16_t* nazivNkd;
};
// GfiUStranicu does not stop at the first match, so a page entered twice would be filled twice. A
// page that is not listed is left unchanged and gives no message.
const TablicaStranice kTablice[] = {
    {TZ1, kGfiUTz, u"tz_8", u"tz_7"},           {SR, kGfiUSr, u"Spom8", u"Spom7"},
    {HGK, kGfiUHgk, u"hgk_fr_9", u"hgk_fr_26"}, {KD, kGfiUKd, u"KD_9", u"KD_8"},
    {OKFS, kGfiUOkfs, nullptr, nullptr},
};

// The caption of a page's control, for messages.
S natpis(int stranica, const S& ime) {
    // Case is ignored because the tables themselves mix spellings such as SUME1 and sume14. A
    // control without a caption gives an empty text.
    for (const PoljeStranice& p : poljaStranice(stranica))
        if (p.ime.compare(ime, Qt::CaseInsensitive) == 0 && !p.natpis.isEmpty()) return p.natpis;
    return {};
}

// The name of the activity of the code, from the activity table.
void nazivDjelatnosti(ControlRegistry& k, const S& sifra, const S& naziv) {
    // Reads the code from its field, so the copy table has to be applied first. If either field is
    // missing or the code is blank, the name stays as it was.
    auto* kod = k.find<EditControl>(sifra);
    auto* ime = k.find<EditControl>(naziv);
    if (!kod || !ime || kod->text().trimmed().isEmpty()) return;
    const Grid* nkd = nullptr;
    try {
        // An activity table that cannot be had is not reported: the import goes on without the
        // name.
        nkd = &tablice().tablica(S("sg_NKD"));
    } catch (const Error&) {
        return;
    }
    // The search begins at row 1 and compares column 1, the code; column 0 supplies the name. An
    // unknown code leaves the old name in the field.
    for (int r = 1; r < nkd->rowCount(); ++r)
        if (nkd->cell(1, r).compare(kod->text().trimmed(), Qt::CaseInsensitive) == 0) {
            ime->setText(nkd->cell(0, r));
            return;
        }
}

// The profit-tax return's lines of the names asked, "db_NN,value": the last
// line of a name wins. The whole file is read before anything changes.
QHash<S, S> linijePdb(const S& put, const QStringList& nazivi) {
    QHash<S, S> v;
    for (const S& r : text::splitLines(text::fromCp1250(text::readFile(put)))) {
        // Only the first comma divides the line, so a decimal comma stays in the value:
        // "db_51,1250,00" gives the name db_51 and the value 1250,00.
        const qsizetype zarez = r.indexOf(u',');
        if (zarez < 0) continue;
        const S naziv = r.left(zarez).trimmed();
        // The value is cut to 50 characters before it is trimmed, so leading spaces count towards
        // the limit.
        if (nazivi.contains(naziv)) v.insert(naziv, r.mid(zarez + 1).left(50).trimmed());
    }
    return v;
}

// The lines into their amount fields; a value that does not read is named.
QStringList upisiIznose(ControlRegistry& k, const QHash<S, S>& vrijednosti,
                        const std::vector<std::pair<S, S>>& ciljevi) {
    QStringList poruke;
    for (const auto& [linija, polje] : ciljevi) {
        const auto v = vrijednosti.constFind(linija);
        auto* a = k.find<AmountControl>(polje);
        // A line missing from the file or a field missing from the registry is passed over without
        // a message. This lets one list of targets serve several pages.
        if (v == vrijednosti.constEnd() || !a) continue;
        try {
            // The error is caught for this one field, so the fields after it are still filled.
            a->setText(*v);
        } catch (const Error& e) {
            poruke << S("Polje \"%1\": %2").arg(polje, e.message());
        }
    }
    return poruke;
}

DatotecniDijalog dijalogPdb() {
    DatotecniDijalog d;
    d.Filter = S("Tekst (*.txt)|*.txt|PD (*.pdb)|*.pdb");
    // Counted from 1, so the dialog opens on the PD filter, in step with the default extension.
    d.FilterIndex = 2;
    d.DefaultExt = S("pdb");
    return d;
}

}  // namespace

QStringList GfiUStranicu(ControlRegistry& k, int stranica, GfiUvoz& uvoz, bool saPd) {
    QStringList poruke;
    const auto naziv = [stranica](const S& ime) { return natpis(stranica, ime); };
    for (const TablicaStranice& t : kTablice) {
        if (t.stranica != stranica) continue;
        poruke << PrimijeniTablicuKopiranja(k, t.tablica, uvoz, naziv);
        if (stranica == OKFS && saPd) poruke << PrimijeniTablicuKopiranja(k, kPdUOkfs, uvoz, naziv);
        // Comes after the copy table, which has just filled the code field that this lookup reads.
        if (t.sifraNkd) nazivDjelatnosti(k, S::fromUtf16(t.sifraNkd), S::fromUtf16(t.nazivNkd));
    }
    return poruke;
}

// The same line db_51 is offered to the revenue fields of four pages, and those present in the
// registry receive it.
QStringList PrihodIzPdb(ControlRegistry& k, const QString& put) {
    return upisiIznose(k, linijePdb(put, {S("db_51")}),
                       {{S("db_51"), S("sume14")},
                        {S("db_51"), S("Spom9")},
                        {S("db_51"), S("tz_11")},
                        {S("db_51"), S("hgk_fr_2")}});
}

// The signature must stay the same as that of PdUSr, because poveziPdGumbe takes both through one
// function pointer type.
QStringList PdUOkfs(ControlRegistry& k, const QString& put) {
    return upisiIznose(k, linijePdb(put, {S("db_51"), S("db_90")}),
                       {{S("db_51"), S("sume14")}, {S("db_90"), S("sume22")}});
}

QStringList PdUSr(ControlRegistry& k, const QString& put) {
    return upisiIznose(k, linijePdb(put, {S("db_51")}), {{S("db_51"), S("Spom9")}});
}

QStringList PrihodIzOdabranogPdb(ControlRegistry& k) {
    const S put = odaberiDatoteku(dijalogPdb());
    // A cancelled dialog returns an empty list, which is also the result of an import without
    // messages.
    if (put.isEmpty()) return {};
    return PrihodIzPdb(k, put);
}

IshodUvoza UvozUStranice(ControlRegistry& k, const IzvorUvoza& izvor, GfiUvoz& citac,
                         const std::function<void(const QString&)>& poruka,
                         const std::function<void(int)>& napredak) {
    const auto postoji = [](const S& put) { return !put.isEmpty() && QFileInfo(put).isFile(); };
    // A missing statement ends the import before any page is touched, while a missing profit-tax
    // return is only announced and the import continues.
    if (!postoji(izvor.gfi)) throw Error(porukaGfiNePostoji());
    const bool imaPd = postoji(izvor.pdb);
    if (!imaPd) poruka(porukaPdbNePostoji());
    napredak(50);
    IshodUvoza ishod;
    // If the reader does not accept the statement, ucitano keeps its initial value, no page is
    // filled and progress stays at 50.
    if (!citac.GfiUcitaj(izvor.gfi)) return ishod;
    ishod.ucitano = true;
    napredak(70);
    // A return that fails to load does not stop the import; OKFS then merely goes without its
    // dividend row.
    const bool saPd = imaPd && citac.PdUcitaj(izvor.pdb);
    napredak(80);
    // The dialog's items in their order: TZ (the TZ 1 page), SR, HGK, NKD (KD), OKFŠ.
    constexpr int kStranice[] = {TZ1, SR, HGK, KD, OKFS};
    // The entries are positions in kStranice, from 0 for TZ1 to 4 for OKFS. Others are skipped,
    // and the pages are filled in the order given.
    for (const int i : izvor.obrasci)
        if (i >= 0 && i < int(std::size(kStranice)))
            ishod.greske << GfiUStranicu(k, kStranice[i], citac, saPd);
    napredak(100);
    return ishod;
}

void MotorTzKd::poveziPdGumbe() {
    // "Obrazac PD >>>": the lines the page needs from a saved profit-tax return.
    const auto gumb = [this](const char* ime,
                             QStringList (*upis)(ControlRegistry&, const QString&)) {
        Control* c = k_.find(S::fromLatin1(ime));
        if (!c) return;
        c->setOnChange([this, upis] {
            const S put = odaberiDatoteku(dijalogPdb());
            if (put.isEmpty()) return;
            const QStringList poruke = upis(k_, put);
            // Thrown after the writing is done, so the amounts that could be read are already on
            // the page and the error names the rest.
            if (!poruke.isEmpty()) throw Error(poruke.join(u'\n'));
        });
    };
    if (stranica_ == OKFS) gumb("Button8", PdUOkfs);
    if (stranica_ == SR) gumb("Button9", PdUSr);
}

}  // namespace veltrano::levies
