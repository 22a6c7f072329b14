#include "forms/vat/pdv_eu_liste.h"

#include "common/datumi.h"
#include "common/identifikatori.h"
#include "common/iznosi.h"
#include "common/porezne_uprave.h"
#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_liste.h"
#include "forms/vat/pdv_tablica.h"
#include "forms/vat/pdv_uvoz_excela.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/formati.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

using S = QString;
using K = ControlKind;

const QString kUkupno = QStringLiteral("Ukupna vrijednost");

QString savjetTelefona() {
    return QStringLiteral("Broj mora biti u formatu:\r\n+3851xxxxxxx");
}

}  // namespace

std::vector<ComboItem> KodoviDrzava() {
    // clang-format off
    static const std::vector<std::pair<const char16_t*, const char16_t*>> d = {
        {u"AUSTRIJA", u"AT"}, {u"BELGIJA", u"BE"}, {u"BUGARSKA", u"BG"}, {u"CIPAR", u"CY"},
        {u"ČEŠKA", u"CZ"}, {u"DANSKA", u"DK"}, {u"ESTONIJA", u"EE"}, {u"FINSKA", u"FI"},
        {u"FRANCUSKA", u"FR"}, {u"GRČKA", u"EL"}, {u"HRVATSKA", u"HR"}, {u"IRSKA", u"IE"},
        {u"ITALIJA", u"IT"}, {u"LETONIJA", u"LV"}, {u"LITVA", u"LT"}, {u"LUKSEMBURG", u"LU"},
        {u"MADŽARSKA", u"HU"}, {u"MALTA", u"MT"}, {u"NIZOZEMSKA", u"NL"}, {u"NJEMAČKA", u"DE"},
        {u"POLJSKA", u"PL"}, {u"PORTUGAL", u"PT"}, {u"RUMUNJSKA", u"RO"}, {u"SLOVAČKA", u"SK"},
        {u"SLOVENIJA", u"SI"}, {u"ŠPANJOLSKA", u"ES"}, {u"ŠVEDSKA", u"SE"},
        {u"VELIKA BRITANIJA", u"GB"},
    };
    // clang-format on
    std::vector<ComboItem> s;
    for (const auto& [naziv, kod] : d) s.push_back({S::fromUtf16(naziv), S::fromUtf16(kod)});
    return s;
}

QString PorukaPdvId() {
    return QStringLiteral("VATID broj nije dobar!!");
}

const ListaEu& ListaPdvs() {
    static const ListaEu t{
        .stranica = 1,
        .prefix = S("pdvs_13_"),
        .stablo = S("tv_pdvs_13"),
        .panel = S("pn_pdvs_13_"),
        .lista = S("pdvs_13_30"),
        .zbroj = S("pdvs_13_31"),
        .naslovi = {S("Red. br."), S("Kôd države isporučitelja"),
                    S("PDV identifikacijski broj isporučitelja (bez kôda države)"),
                    S("Vrijednost stečenih dobara (u eurima i centima)"),
                    S("Vrijednost primljenih usluga (u eurima i centima)")},
        .sirine = {40, 100, 150, 150, 150},
        .sirineZbroja = {130, 10, 150, 150, 150},
        .drzava = S("cb_kodovi"),
        .broj = S("ed_pdvs_oib"),
        .naziv = S("ed_opis_pdv"),
        .oibi = S("cb_oibi"),
        .ukloniOib = S("SpeedButton8"),
        .savjetUkloniOib = S("Oduzima odabrani zapis iz padajuće liste"),
        .iznosi = {S("ce_pdvs_dobra"), S("ce_pdvs_usluge")},
        .oznakeIznosa = {S("Vrijednost stečenih dobara "), S("Vrijednost primljenih usluga")},
        .dodaj = S("SpeedButton1"),
        .oduzmi = S("SpeedButton2"),
        .azuriraj = S("SpeedButton4"),
        .stavkaDodaj = S("PDVS (Dodaj novi red)"),
        .panelUvoza = S("pn_pdvs_excel"),
        .uvoz = S("SpeedButton9"),
        .datoteka = S("pdvs.xls"),
        .savjetUvoza = S("Uvoz iz datoteke \"pdvs.xls\".\r\nBroj kolona: 5\r\n"
                         "Prvi red su slobodni naslovi kolona, kolone su poredane kao na "
                         "obrascu.\r\nRedovi se dodaju iza zadnjeg reda."),
        .ured = S("cb_pdvs_pu"),
        .ispostava = S("cb_pdvs_ispostava"),
        .godine = S("cb_pdvs_godine"),
        .mjeseci = S("cb_pdvs_mjeseci"),
        .datumPrimitka = S("de_pdvs_d_primitka"),
        .klijenti = S("cb_baza_pdvs_14"),
        .cilj = S("rg_pdvs_14"),
        .zastupnici = S("cb_oib_zastupnik"),
        .ukloniZastupnika = S("SpeedButton5"),
        .provjeraBroja = false,
        .naslovBroja = S("PDV isporučitelja"),
        .naslovNaziva = S("Naziv isporučitelja"),
    };
    return t;
}

const ListaEu& ListaZp() {
    static const ListaEu t{
        .stranica = 2,
        .prefix = S("zp_13_"),
        .stablo = S("tv_zp_2013"),
        .panel = S("pn_zp_13_"),
        .lista = S("zp_13_30"),
        .zbroj = S("zp_13_31"),
        .naslovi = {S("Red. br."), S("Kôd države isporučitelja"),
                    S("PDV identifikacijski broj primatelja (bez kôda države)"),
                    S("Vrijednost isporuke dobara (u eurima i centima)"),
                    S("Vrijednost isporuke dobara u postupcima 42 i 63 (u eurima i centima)"),
                    S("Vrijednost isporuke dobara u okviru trostranog posla (u eurima i centima)"),
                    S("Vrijednost obavljenih usluga (u eurima i centima)")},
        .sirine = {40, 80, 100, 100, 100, 100, 100},
        .sirineZbroja = {110, 10, 100, 100, 100, 100, 100},
        .drzava = S("zp_polje_1"),
        .broj = S("zp_polje_2"),
        .naziv = S("zp_polje_2_x"),
        .oibi = S("cb_zp_oib"),
        .ukloniOib = S("sb_zp_oibi"),
        .savjetUkloniOib = S("Ukloni odabranog iz padajuće liste"),
        .iznosi = {S("zp_polje_3"), S("zp_polje_4"), S("zp_polje_5"), S("zp_polje_6")},
        .oznakeIznosa = {S("Vrijednost isporuke dobara:"), S("u postupcima 42 i 63"),
                         S("u okviru trostranog posla"), S("Vrijednost obavljenih usluga")},
        .dodaj = S("sb_zp_plus"),
        .oduzmi = S("sb_zp_minus"),
        .azuriraj = S("sb_zp_prom"),
        .panelUvoza = S("pn_zp_excel"),
        .uvoz = S("SpeedButton10"),
        .datoteka = S("zp.xls"),
        .savjetUvoza = S("Uvoz iz datoteke \"zp.xls\".\r\nBroj kolona: 7\r\n"
                         "Prvi red su slobodni naslovi kolona, kolone su poredane kao na "
                         "obrascu.\r\nRedovi se dodaju iza zadnjeg reda i numeriraju "
                         "nastavno na prethodni red."),
        .ured = S("cb_zp_13_pu"),
        .ispostava = S("cb_zp_13_ispostave"),
        .godine = S("cb_zp_godine"),
        .mjeseci = S("cb_zp_mjeseci"),
        .datumPrimitka = S("de_zp_d_primitka"),
        .klijenti = S("cb_baza_zp_14"),
        .cilj = S("rg_zp_14"),
        .zastupnici = S("cb_zp_zastupnik"),
        .ukloniZastupnika = S("SpeedButton7"),
        .provjeraBroja = true,
        .naslovBroja = S("PDV primatelja"),
        .naslovNaziva = S("Naziv primatelja"),
    };
    return t;
}

const ListaEu* ListaZaStranicu(int stranica) {
    if (stranica == 1) return &ListaPdvs();
    if (stranica == 2) return &ListaZp();
    return nullptr;
}

StranicaListe::StranicaListe(const ListaEu& t, ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent), t_(t), kontrole_(kontrole), oibi_(DatotekaOibi(), true) {
    Grid& l = lista().grid();
    l.setColCount(t_.stupaca());
    l.setFixedRows(1);
    l.setFixedCols(1);
    l.setRowCount(2);
    for (int c = 0; c < t_.stupaca(); ++c) {
        l.setCell(c, 0, t_.naslovi.value(c));
        l.setColWidth(c, t_.sirine[static_cast<size_t>(c)]);
    }
    Grid& z = zbroj().grid();
    z.setColCount(t_.stupaca());
    z.setFixedRows(0);
    z.setFixedCols(0);
    z.setRowCount(1);
    for (int c = 0; c < t_.stupaca(); ++c)
        z.setColWidth(c, t_.sirineZbroja[static_cast<size_t>(c)]);
    z.setCell(0, 0, kUkupno);
    const auto iznos = [n = t_.stupaca()](int c) { return c >= 3 && c < n; };
    poravnajListu(lista(), 1, iznos);
    poravnajListu(zbroj(), 0, iznos);
    // New empties the totals row; its caption stays.
    const auto natpis = [&z] {
        if (z.rowCount() > 0 && z.cell(0, 0) != kUkupno) z.setCell(0, 0, kUkupno);
    };
    connect(&z, &Grid::layoutChanged, this, natpis);
    connect(&z, &Grid::cellChanged, this, natpis);

    auto& drzava = kontrole_.get<ComboControl>(t_.drzava);
    drzava.setItems(KodoviDrzava());
    drzava.setItemIndex(0);
    // The VAT-number field starts empty: a sample number would be added
    // to the list as if the user had typed it.

    PopuniKombinacijeRazdoblja(kontrole_, t_.ured, t_.ispostava, t_.godine, t_.mjeseci);

    const QDateTime sada = Clock::now();
    kontrole_.get<EditControl>(t_.polje(20)).setText(QString::number(sada.date().year()) + u'.');
    for (int n : {18, 19}) kontrole_.get<DateControl>(t_.polje(n)).setDate(sada.date());
    auto& vrijeme = kontrole_.get<DateControl>(t_.polje(27));
    vrijeme.setShowsTime(true);
    vrijeme.setDate(sada.date());
    vrijeme.setTime(sada.time());
    kontrole_.get<DateControl>(t_.datumPrimitka).setDate(sada.date());
    kontrole_.get<EditControl>(t_.polje(28))
        .setText(sada.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss")));
    for (int n : {7, 14}) {
        auto& e = kontrole_.get<EditControl>(t_.polje(n));
        e.setNumbersOnly(true);
        e.setMaxLength(11);
    }
    for (int n : {23, 24}) kontrole_.get(t_.polje(n)).setHint(savjetTelefona());
    for (int n : {15, 16, 17, 28, 29}) kontrole_.get(t_.polje(n)).setReadOnly(true);
    povezi();
}

GridControl& StranicaListe::lista() const {
    return kontrole_.get<GridControl>(t_.lista);
}

GridControl& StranicaListe::zbroj() const {
    return kontrole_.get<GridControl>(t_.zbroj);
}

int StranicaListe::zadnjiRed() const {
    return std::max(1, lista().grid().rowCount() - 1);
}

void StranicaListe::povezi() {
    const auto gumb = [this](const QString& ime, const QString& natpis, const QString& savjet,
                             Control::Handler h) {
        auto& b = kontrole_.get<ButtonControl>(ime);
        b.setCaption(natpis);
        b.setHint(savjet);
        b.setOnChange(std::move(h));
    };
    gumb(t_.dodaj, QStringLiteral("+"),
         QStringLiteral("Dodaje novi red s prikazanim podacima (F4)"), [this] { dodaj(); });
    gumb(t_.oduzmi, QStringLiteral("-"), QStringLiteral("Oduzima odabrani red"),
         [this] { oduzmi(); });
    gumb(t_.azuriraj, QStringLiteral("Ažuriraj"),
         QStringLiteral("Ažurira podatke u odabranom redu s prikazanim podacima"),
         [this] { azuriraj(); });
    gumb(t_.ukloniOib, QStringLiteral("Ukloni"), t_.savjetUkloniOib, [this] { ukloniOib(); });
    if (!t_.stavkaDodaj.isEmpty()) lista().addMenuItem(t_.stavkaDodaj, [this] { dodaj(); });
    kontrole_.get<ComboControl>(t_.oibi).addMenuItem(QStringLiteral("Obriši odabrani zapis"),
                                                     [this] { ukloniOib(false); });
    auto& uvoz = kontrole_.get<ButtonControl>(t_.uvoz);
    uvoz.setCaption(QStringLiteral("Uvoz iz excela"));
    uvoz.setHint(t_.savjetUvoza);
    uvoz.setOnChange([this] { otvoriUvozExcela(this); });
    // A cell typed into the list counts in the totals at once.
    lista().setOnCellEdit([this](int, int) { zbrojevi(); });
    connect(&lista().grid(), &Grid::currentCellChanged, this, [this](int, int red) {
        if (red >= 1) odaberi(red);
    });

    kontrole_.get<EditControl>(t_.naziv).setOnExit([this] { nazivNapusten(); });
    kontrole_.get<EditControl>(t_.broj).setOnExit([this] { brojNapusten(); });
    kontrole_.get<ComboControl>(t_.oibi).setOnChange([this] { oibOdabran(); });

    auto& ured = kontrole_.get<ComboControl>(t_.ured);
    ured.setOnChange([this, &ured] {
        auto& ispostava = kontrole_.get<ComboControl>(t_.ispostava);
        QStringList stavke;
        IspostavePopuni(ured.itemIndex(), stavke);
        ispostava.setItems(stavke);
        ispostava.setItemIndex(0);
        kontrole_.get<EditControl>(t_.polje(15)).setText(ured.text());
    });
    auto& ispostava = kontrole_.get<ComboControl>(t_.ispostava);
    ispostava.setOnChange(
        [this, &ispostava] { kontrole_.get<EditControl>(t_.polje(16)).setText(ispostava.text()); });
    auto& godine = kontrole_.get<ComboControl>(t_.godine);
    godine.setOnChange([this, &godine] {
        if (godine.itemIndex() <= 0) return;
        kontrole_.get<EditControl>(t_.polje(20)).setText(godine.text());
        // A month chosen before the year moves into the year chosen after it.
        periodIzMjeseca();
    });
    kontrole_.get<ComboControl>(t_.mjeseci).setOnChange([this] { periodIzMjeseca(); });
    for (int n : {21, 22})
        kontrole_.get<EditControl>(t_.polje(n)).setOnChange([this] {
            kontrole_.get<EditControl>(t_.polje(29))
                .setText(kontrole_.get<EditControl>(t_.polje(21)).text() + u' ' +
                         kontrole_.get<EditControl>(t_.polje(22)).text());
        });
    kontrole_.get<DateControl>(t_.datumPrimitka).setOnChange([this] {
        const QDate d = kontrole_.get<DateControl>(t_.datumPrimitka).date();
        if (d.isValid())
            kontrole_.get<EditControl>(t_.polje(26)).setText(DatumRijecima(datumUTekst(d)));
        vremenskaOznaka();
    });
}

void StranicaListe::periodIzMjeseca() {
    const auto& mjeseci = kontrole_.get<ComboControl>(t_.mjeseci);
    QString godinaTekst = kontrole_.get<EditControl>(t_.polje(20)).text();
    if (mjeseci.itemIndex() <= 0 || godinaTekst.isEmpty()) return;
    godinaTekst.remove(u'.');
    bool ok = false;
    const int godina = godinaTekst.trimmed().toInt(&ok);
    if (!ok) throw Error(QStringLiteral("'%1' nije ispravan broj.").arg(godinaTekst));
    if (godina < 2000 || godina > 2050) return;
    const int m = mjeseci.itemIndex();
    kontrole_.get<DateControl>(t_.polje(18)).setDate(QDate(godina, m, 1));
    kontrole_.get<DateControl>(t_.polje(19)).setDate(QDate(godina, m, DanaUMjesecu(m, godina)));
}

void StranicaListe::vremenskaOznaka() {
    const QDate d = kontrole_.get<DateControl>(t_.datumPrimitka).date();
    const QTime v = kontrole_.get<DateControl>(t_.polje(27)).time();
    if (!d.isValid() || !v.isValid()) return;
    kontrole_.get<EditControl>(t_.polje(28))
        .setText(d.toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
                 v.toString(QStringLiteral("hh:mm:ss")));
}

void StranicaListe::redIzPolja(int red) {
    GridControl& l = lista();
    l.setCell(1, red, kontrole_.get<ComboControl>(t_.drzava).value());
    l.setCell(2, red, kontrole_.get<EditControl>(t_.broj).text());
    for (int i = 0; i < t_.brojIznosa(); ++i)
        l.setCell(3 + i, red, kontrole_.get<AmountControl>(t_.iznosi[i]).text());
}

void StranicaListe::dodaj() {
    Grid& g = lista().grid();
    if (!g.cell(0, 1).isEmpty()) g.insertRows(g.rowCount());
    const int red = g.rowCount() - 1;
    redIzPolja(red);
    g.renumberColumn(0);
    zbrojevi();
    g.setCurrentCell(1, red);
}

void StranicaListe::oduzmi() {
    Grid& g = lista().grid();
    const int red = g.currentRow();
    if (red < 1 || red >= g.rowCount()) return;
    if (g.rowCount() < 3) {
        for (int c = 0; c < g.colCount(); ++c) g.setCell(c, red, {});
    } else {
        g.removeRows(red);
        g.renumberColumn(0);
    }
    zbrojevi();
}

void StranicaListe::azuriraj() {
    Grid& g = lista().grid();
    const int red = g.currentRow();
    if (red < 1 || red >= g.rowCount()) return;
    redIzPolja(red);
    zbrojevi();
}

void StranicaListe::odaberi(int red) {
    const GridControl& l = lista();
    if (red < 1 || red >= l.grid().rowCount() || l.cell(1, red).isEmpty()) return;
    const QString broj = l.cell(2, red);
    kontrole_.get<EditControl>(t_.broj).setText(broj);
    for (int i = 0; i < t_.brojIznosa(); ++i)
        kontrole_.get<AmountControl>(t_.iznosi[i]).setValue(IznosUBroj(l.cell(3 + i, red)));
    auto& drzava = kontrole_.get<ComboControl>(t_.drzava);
    drzava.setItemIndex(drzava.indexOfValue(l.cell(1, red)));
    auto& oibi = kontrole_.get<ComboControl>(t_.oibi);
    const int i = oibi.indexOfValue(broj);
    oibi.setItemIndex(i);
    kontrole_.get<EditControl>(t_.naziv).setText(i >= 0 ? oibi.items()[size_t(i)].text : QString());
}

void StranicaListe::zbrojevi() {
    const Grid& g = lista().grid();
    const int zadnji = g.rowCount() - 1;
    // Every total is computed before any is shown: a cell that is not an
    // amount leaves them all as they were.
    QStringList zbrojevi;
    for (int c = 3; c < t_.stupaca(); ++c) zbrojevi << sg_zbroj(g, 1, c, zadnji);
    for (int c = 3; c < t_.stupaca(); ++c) zbroj().setCell(c, 0, zbrojevi[c - 3]);
}

void StranicaListe::prijeOtvaranja() {
    lista().clearRows();
}

void StranicaListe::dokumentProcitan() {
    // A stored total is shown as the document has it; row 1 into the panel.
    odaberi(1);
}

void StranicaListe::stranicaPrikazana() {
    if (!oibi_.ucitaj()) return;
    auto& c = kontrole_.get<ComboControl>(t_.oibi);
    c.setItems(oibi_.stavke());
}

void StranicaListe::nazivNapusten() {
    const QString naziv = kontrole_.get<EditControl>(t_.naziv).text();
    const QString broj = kontrole_.get<EditControl>(t_.broj).text();
    if (naziv.isEmpty() || oibi_.vrijednostZa(naziv) == broj) return;
    oibi_.dodaj(naziv + u'\t' + broj);
    auto& c = kontrole_.get<ComboControl>(t_.oibi);
    c.setItems(oibi_.stavke());
    c.setItemIndex(c.indexOfText(naziv));
    oibi_.spremi();
}

void StranicaListe::brojNapusten() {
    auto& naziv = kontrole_.get<EditControl>(t_.naziv);
    const QString broj = kontrole_.get<EditControl>(t_.broj).text();
    if (oibi_.vrijednostZa(naziv.text()) != broj) naziv.setText({});
    if (!t_.provjeraBroja) return;
    // The number stays as typed and the row can still be added.
    if (!PdvIdIspravan(kontrole_.get<ComboControl>(t_.drzava).value(), broj))
        throw Error(PorukaPdvId());
}

void StranicaListe::oibOdabran() {
    const auto& c = kontrole_.get<ComboControl>(t_.oibi);
    if (c.itemIndex() < 0) return;
    const ComboItem& s = c.items()[size_t(c.itemIndex())];
    kontrole_.get<EditControl>(t_.broj).setText(s.value);
    kontrole_.get<EditControl>(t_.naziv).setText(s.text);
}

void StranicaListe::ukloniOib(bool odaberiPrvi) {
    auto& c = kontrole_.get<ComboControl>(t_.oibi);
    const int i = c.itemIndex();
    if (i < 0 || i >= oibi_.redci().size()) return;
    oibi_.ukloni(i);
    c.setItems(oibi_.stavke());
    if (odaberiPrvi && !c.items().empty()) c.setItemIndex(0);
    oibi_.spremi();
}

}  // namespace veltrano::vat

namespace veltrano::vat {
namespace {

FieldTable redci(const ListaEu& t, std::initializer_list<std::pair<int, const char16_t*>> polja) {
    FieldTable f;
    for (const auto& [n, naslov] : polja) {
        const K vrsta = n == 18 || n == 19 || n == 27 ? K::Date : K::Edit;
        f.push_back({QString::fromUtf16(naslov), t.polje(n), vrsta});
    }
    return f;
}

std::vector<PanelStranice> paneli(const ListaEu& t) {
    FieldTable obveznik = redci(t, {{1, u"Naziv"},
                                    {2, u"Ime"},
                                    {3, u"Prezime"},
                                    {4, u"Mjesto"},
                                    {5, u"Ulica"},
                                    {6, u"Kućni broj"},
                                    {7, u"PDV IDENTIFIKACIJSKI BROJ"}});
    FieldTable zastupnik = redci(t, {{8, u"Naziv"},
                                     {9, u"Ime"},
                                     {10, u"Prezime"},
                                     {11, u"Mjesto"},
                                     {12, u"Ulica"},
                                     {13, u"Kućni broj"},
                                     {14, u"PDV IDENTIFIKACIJSKI BROJ POREZNOG ZASTUPNIKA"}});
    zastupnik.push_back({S("Zapamćeni zastupnici"), t.zastupnici, K::Combo});
    FieldTable ured = {{S("Područni ured"), t.ured, K::Combo},
                       {S("Ispostava"), t.ispostava, K::Combo}};
    for (FieldRow& r :
         redci(t, {{15, u"Područni ured"}, {16, u"Ispostava"}, {17, u"Šifra ispostave"}}))
        ured.push_back(std::move(r));
    FieldTable razdoblje = {{S("Godina"), t.godine, K::Combo}, {S("Mjesec"), t.mjeseci, K::Combo}};
    for (FieldRow& r : redci(t, {{18, u"Razdoblje od"}, {19, u"do"}, {20, u"Godina"}}))
        razdoblje.push_back(std::move(r));

    FieldTable unos = {{S("Kôd države"), t.drzava, K::Combo},
                       {t.naslovBroja, t.broj, K::Edit},
                       {t.naslovNaziva, t.naziv, K::Edit},
                       {S("Zapamćeni"), t.oibi, K::Combo},
                       {{}, t.ukloniOib, K::Button}};
    for (int i = 0; i < t.brojIznosa(); ++i)
        unos.push_back({t.oznakeIznosa[i], t.iznosi[i], K::Amount});
    unos.push_back({S("Red"), t.dodaj, K::Button});
    unos.push_back({{}, t.oduzmi, K::Button});
    unos.push_back({{}, t.azuriraj, K::Button});
    FieldTable tablica = {{{}, t.lista, K::Grid}, {{}, t.zbroj, K::Grid}};
    FieldTable uvoz = {{{}, t.uvoz, K::Button, t.savjetUvoza}};

    FieldTable sastavio =
        redci(t, {{21, u"Ime"}, {22, u"Prezime"}, {23, u"Tel"}, {24, u"Fax"}, {25, u"E-mail"}});
    FieldTable ostali = {{S("Nadnevak primitka"), t.datumPrimitka, K::Date}};
    for (FieldRow& r : redci(t, {{26, u"Nadnevak primitka"},
                                 {27, u"Vrijeme izrade"},
                                 {28, u"Datum i vrijeme"},
                                 {29, u"Sastavio (Ime i prezime)"}}))
        ostali.push_back(std::move(r));

    return {
        {S("Zaglavlje"),
         t.panel + u'0',
         {{S("PODACI O POREZNOM OBVEZNIKU"), obveznik},
          {S("PODACI O POREZNOM ZASTUPNIKU"), zastupnik},
          {S("POREZNA UPRAVA"), ured},
          {S("RAZDOBLJE"), razdoblje}}},
        {S("I. dio"),
         t.panel + u'1',
         {{S("UNOS"), unos}, {{}, tablica}, {S("Uvoz iz excela"), uvoz}}},
        {S("Podnožje"),
         t.panel + u'2',
         {{S("OBRAČUN SASTAVIO"), sastavio}, {S("OSTALI PODACI"), ostali}}},
    };
}

// The printed list: the header's labels, one record per list row through
// the pipeline, the totals and the compiler.
void popuniIspis(const ListaEu& t, report::Report& r, const ControlRegistry& k) {
    const bool zp = t.stranica == 2;
    const QString oznaka = zp ? S("pp_zp_") : S("pp_pdvs_");
    const QString polje = zp ? S("ZP") : S("P");
    const Grid& g = k.get<GridControl>(t.lista).grid();
    QList<QStringList> redci;
    for (int red = 1; red < g.rowCount(); ++red) redci << g.rowCells(red);
    report::SubReport* sr = r.subReport(zp ? S("sr_zp") : S("pdvs_sr"));
    if (!sr) throw Error(S("Ispis popisa nema svoj dio izvještaja."));
    sr->pipeline = std::make_shared<report::Pipeline>(
        report::Pipeline::jit(1, static_cast<int>(redci.size()),
                              [redci, polje](int zapis, const QString& ime) -> QString {
                                  const QString u = ime.toUpper();
                                  if (!u.startsWith(polje)) return {};
                                  bool ok = false;
                                  const int stupac = u.mid(polje.size()).toInt(&ok);
                                  return ok ? redci.value(zapis - 1).value(stupac) : QString();
                              }));
    PoljaUIzvjestaj(r, k, t.prefix, oznaka, zp ? 31 : 25);
    const auto tekst = [&](int n) -> QString {
        const auto* e = k.find<EditControl>(t.polje(n));
        return e ? e->text().trimmed() : QString();
    };
    const QString naziv = tekst(2).isEmpty() ? tekst(1) : tekst(2) + u' ' + tekst(3);
    r.setText(oznaka + u'1', naziv.trimmed());
    r.setText(oznaka + u'4', tekst(4) + S(", ") + tekst(5) + u' ' + tekst(6));
    const QDate od = k.get<DateControl>(t.polje(18)).date();
    r.setText(oznaka + S("20"),
              S("Za mjesec ") + NazivMjeseca(od.month()) + S(", godina ") + tekst(20));
    r.setText(oznaka + S("21"), QString(tekst(21) + u' ' + tekst(22)).trimmed());
    QString kontakt = tekst(23) + S(" / ") + tekst(24) + S(" / ") + tekst(25);
    kontakt.remove(S("/  /"), Qt::CaseInsensitive);
    r.setText(oznaka + S("23"), kontakt.trimmed());
    const GridControl& zbroj = k.get<GridControl>(t.zbroj);
    if (zp) {
        for (int c = 3; c <= 6; ++c) r.setText(S("pp_zp_uk_%1").arg(c), zbroj.cell(c, 0));
    } else {
        r.setText(S("pp_pdvs_26"), zbroj.cell(3, 0));
        r.setText(S("pp_pdvs_27"), zbroj.cell(4, 0));
    }
    sr->visible = true;
}

}  // namespace

OpisStranice OpisListe(const ListaEu& t, const StranicaPdv& s) {
    OpisStranice o = opisStranicePdv(s);
    o.paneli = paneli(t);
    o.stablo = t.stablo;
    o.motor = [&t](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<StranicaListe>(t, k);
    };
    // The period, the time of compiling and its stamp stay through New.
    for (int n : {18, 19, 20, 27, 28}) o.dokument.noviZadrzava << t.polje(n);
    o.dokument.prijeOtvaranja = [&t](ControlRegistry& k) {
        for (const QString& c : {t.ured, t.ispostava, t.godine, t.mjeseci})
            k.get<ComboControl>(c).setItemIndex(0);
        k.get<GridControl>(t.lista).clearRows();
    };
    // New empties the entry panel with the list.
    o.dokument.nakonNovog = [&t](ControlRegistry& k) {
        k.get<EditControl>(t.broj).setText({});
        k.get<EditControl>(t.naziv).setText({});
        for (const QString& iznos : t.iznosi) k.get<AmountControl>(iznos).setValue(0);
    };

    ZaglavljeObveznika z;
    z.obveznik.naziv = t.polje(1);
    z.obveznik.ime = t.polje(2);
    z.obveznik.prezime = t.polje(3);
    z.obveznik.mjesto = t.polje(4);
    z.obveznik.ulica = t.polje(5);
    z.obveznik.kucniBroj = t.polje(6);
    z.obveznik.oib = t.polje(7);
    z.obveznik.podrucniUred = t.polje(15);
    z.obveznik.ispostava = t.polje(16);
    z.servis.ime = t.polje(21);
    z.servis.prezime = t.polje(22);
    z.servis.telefon = t.polje(23);
    z.servis.fax = t.polje(24);
    z.servis.email = t.polje(25);
    o.zaglavlje = z;
    dodajZaglavlje(o);
    o.ispis = ispisPdv(s, t.stranica == 2 ? S("zp.txt") : S("pdvs.txt"),
                       [&t](report::Report& r, const ControlRegistry& k) { popuniIspis(t, r, k); });
    return o;
}

}  // namespace veltrano::vat
