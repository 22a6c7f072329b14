/*
 * Copies selected items of a saved statement into the controls and reports progress on the way.
 * The path is checked first and a missing file throws; a statement that cannot be loaded returns
 * with ucitano false before the copying starts. The items are then filtered and applied, and the
 * activity name is looked up last.
 */
#include <QFileInfo>
#include <array>
#include <vector>

#include "common/tablice/gfi_uvoz.h"
#include "common/tablice/kopiranje.h"
#include "common/tablice/pretrage.h"
#include "common/uvoz/uvoz.h"
#include "forms/profit/pd_2016/pd_2016.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

// "Uvoz": the taxpayer, the employees, the activity and the year's revenue
// and expenses from a saved financial statement.
namespace veltrano::pd2016 {
namespace {

using V = TObrItem::Vrsta;

// General data are read from column 4, revenue and expenses from column 6.
constexpr std::array<TObrItem, 8> kKopiranje = {{
    {u"db_13", GfiUvoz::Opci, u"naziv_obveznika", V::Edit, 4},
    {u"db_16", GfiUvoz::Opci, u"osobni_identifikacijski_broj_oib", V::Edit, 4},
    {u"db_20", GfiUvoz::Opci, u"mjesto", V::Edit, 4},
    {u"db_22", GfiUvoz::Opci, u"ulica_i_kucni_broj", V::Edit, 4},
    {u"db_40", GfiUvoz::Opci, u"broj_zaposlenih_na_temelju_sati_rada_u_tekucoj_godini", V::Edit, 4},
    {u"db_29", GfiUvoz::Opci, u"sifra_nkd_a", V::Edit, 4},
    {u"db_51", GfiUvoz::RDG, u"ukupni_prihodi", V::CurrEdit, 6},
    {u"db_89", GfiUvoz::RDG, u"ukupni_rashodi", V::CurrEdit, 6},
}};

}  // namespace

UvozGfi uvozIzGfi(ControlRegistry& k, GfiUvoz& uvoz, const QString& put,
                  const std::function<void(int)>& napredak) {
    if (put.isEmpty() || !QFileInfo(put).isFile()) throw Error(porukaGfiNePostoji());
    if (napredak) napredak(50);
    UvozGfi ishod;
    if (!uvoz.GfiUcitaj(put)) return ishod;
    ishod.ucitano = true;
    if (napredak) napredak(70);
    // An item the statement leaves empty (no employee count) keeps the field.
    std::vector<TObrItem> redovi;
    for (const TObrItem& r : kKopiranje) {
        const auto v = uvoz.stavka(r.Grid, QString::fromUtf16(r.Kljuc), r.Stupac);
        if (v && !v->trimmed().isEmpty()) redovi.push_back(r);
    }
    ishod.poruke = PrimijeniTablicuKopiranja(k, redovi, uvoz, natpisRetka);
    // Has to follow the copying, since it reads the code that was just written. A code without a
    // known name leaves db_243 as it was.
    auto& sifra = k.get<EditControl>(db(29));
    if (const QString naziv = DjelatnostNaziv(sifra.text().trimmed()); !naziv.isEmpty())
        k.get<EditControl>(db(243)).setText(naziv);
    if (napredak) napredak(100);
    return ishod;
}

}  // namespace veltrano::pd2016
