/*
 * Runs the header that the VAT pages share: picking a taxpayer or representative from the client
 * base, remembering representatives in a text file and keeping the tax office combos in step with
 * the fields. A table row names each page's controls, and an empty name means the page lacks that
 * control. dodajZaglavlje adds the controls to the page description and wraps the page's engine in
 * MotorSaZaglavljem, which owns a ZaglavljePdv. That object hooks up the handlers when it is
 * built, while the lists are loaded later, when the page is shown.
 */
#include "forms/vat/pdv_zaglavlje.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <numeric>

#include "common/okvir_obveznik.h"
#include "common/paths.h"
#include "common/porezne_uprave.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

namespace veltrano::vat {
namespace {

using S = QString;

// Stands between surname and first name in the client combo. StavkaKlijenta writes it and
// nadjiKlijenta splits on it, so both depend on the same text.
const QString kOsoba = QStringLiteral(" / ");
// The markers end the visible part of a remembered representative, <0> for a company and <1> for a
// person. They are stored in the file, so changing them would make existing lists unreadable to
// zastupnikOdabran.
const QString kTvrtka = QStringLiteral("<0>");
const QString kPojedinac = QStringLiteral("<1>");

// The rows are built once and not changed afterwards, so pointers to them stay valid; the engine
// factories made by dodajZaglavlje rely on that. Designated initialisers must follow the order of
// the struct's declaration.
const std::vector<ZaglavljeStranice>& tablica() {
    // clang-format off
    static const std::vector<ZaglavljeStranice> t = {
        {.stranica = 0, .prefix = S("pdv_13_"),
         .zastupnici = S("cb_pdv_oib_zastupnik"), .ukloni = S("SpeedButton6"),
         .cbUred = S("cb_podrucni_ured"), .cbIspostava = S("cb_ispostava")},
        {.stranica = 1, .prefix = S("pdvs_13_"),
         .klijenti = S("cb_baza_pdvs_14"), .cilj = S("rg_pdvs_14"),
         .zastupnici = S("cb_oib_zastupnik"), .ukloni = S("SpeedButton5"), .imenaISifra = true,
         .cbUred = S("cb_pdvs_pu"), .cbIspostava = S("cb_pdvs_ispostava")},
        {.stranica = 2, .prefix = S("zp_13_"),
         .klijenti = S("cb_baza_zp_14"), .cilj = S("rg_zp_14"),
         .zastupnici = S("cb_zp_zastupnik"), .ukloni = S("SpeedButton7"), .imenaISifra = true,
         .cbUred = S("cb_zp_13_pu"), .cbIspostava = S("cb_zp_13_ispostave")},
        {.stranica = 3, .prefix = S("pdvk_13_"),
         .klijenti = S("cb_baza_pdvk_14"), .cilj = S("rg_baza_pdvk_13"),
         .zastupnici = S("cb_pdvk_oib_zastupnik"), .ukloni = S("SpeedButton11"),
         .cbUred = S("cb_pu_pdvk_13"), .cbIspostava = S("cb_pdvk_13_ispostava")},
        {.stranica = 4, .prefix = S("pdv_14_"),
         .klijenti = S("cb_baza_pdv_14"), .cilj = S("rg_baza_pdv_14"),
         .zastupnici = S("cb_pdv_oib_zastupnik_14"), .ukloni = S("SpeedButton12"),
         .cbUred = S("cb_podrucni_ured_14"), .cbIspostava = S("cb_ispostava_14")},
        {.stranica = 8, .prefix = S("pdvk_14_"),
         .klijenti = S("cb_baza_pdvk_14_1"), .cilj = S("rg_baza_pdvk_14"),
         .zastupnici = S("cb_pdvk_14_oib_zastupnik"), .ukloni = S("SpeedButton26"),
         .cbUred = S("cb_pu_pdvk_14"), .cbIspostava = S("cb_pdvk_14_ispostava")},
        {.stranica = 10, .prefix = S("pdv_15_"),
         .klijenti = S("cb_baza_pdv_15"), .cilj = S("rg_baza_pdv_15"),
         .zastupnici = S("cb_pdv_oib_zastupnik_15"), .ukloni = S("SpeedButton28"),
         .cbUred = S("cb_podrucni_ured_15"), .cbIspostava = S("cb_ispostava_15")},
        {.stranica = 6, .prefix = S("pdvmi_14_"), .kratki = true, .klijenti = S("cb_baza_pdvmi_14")},
        {.stranica = 7, .prefix = S("pdvmu_14_"), .kratki = true, .klijenti = S("cb_baza_pdvmu_14"),
         .vrstaIzBaze = true},
        {.stranica = 9, .prefix = S("ppo_1_"),
         .klijenti = S("cb_baza_ppo_1"), .cilj = S("rg_baza_ppo_1"),
         .zastupnici = S("cb_ppo_1_oib_zastupnik"), .ukloni = S("SpeedButton27"),
         .imenaISifra = true, .zastupnikPoPdvId = S("ppo_1_39"), .pdvIdZastupnika = 24,
         .cbUred = S("ppo_1_cb_podrucni_ured"), .cbIspostava = S("ppo_1_cb_ispostava")},
    };
    // clang-format on
    return t;
}

QString savjetKlijenata() {
    return QStringLiteral(
        "Popuni podatke o obvezniku ili zastupniku iz ove liste:\r\n"
        "Naziv tvrtke ili Ime i prezime\r\nMjesto/Ulica/Broj\r\nOIB\r\niz padajuće liste.\r\n"
        "--------------------------------------------------\r\n"
        "U listi su podaci iz \"Baze\" .");
}

// The client whose row the combo's text names: by surname and first name for
// a person's text, by the company name for any text.
const TKlijent* nadjiKlijenta(const std::vector<TKlijent>& klijenti, const QString& odabrano) {
    const qsizetype kosa = odabrano.indexOf(kOsoba);
    const QString prezime = kosa >= 0 ? odabrano.left(kosa) : QString();
    // For "Horvat / Ana" the separator is at 6 and three characters long, so the surname is the
    // first 6 characters and the first name starts at 9.
    const QString ime = kosa >= 0 ? odabrano.mid(kosa + kOsoba.size()) : QString();
    // The first match wins. The result points into the caller's vector, which must outlive it, so
    // callers keep the client list in a local variable.
    for (const TKlijent& k : klijenti) {
        if (kosa >= 0 && k[TKlijent::Prezime] == prezime && k[TKlijent::Ime] == ime) return &k;
        if (k[TKlijent::Naziv] == odabrano) return &k;
    }
    return nullptr;
}

}  // namespace

QString DatotekaOibi() {
    return QStringLiteral("pdvs_oibi.txt");
}

QString DatotekaZastupnika() {
    return QStringLiteral("pdvs_oibi_zastupnici.txt");
}

const ZaglavljeStranice* ZaglavljeZaStranicu(int stranica) {
    for (const ZaglavljeStranice& z : tablica())
        if (z.stranica == stranica) return &z;
    // Null tells dodajZaglavlje to leave a page without a table row as it is.
    return nullptr;
}

QString StavkaKlijenta(const TKlijent& k) {
    // Any kind other than Drustvo is listed as a person, surname first.
    if (k[TKlijent::Vrsta] == TKlijent::Drustvo()) return k[TKlijent::Naziv];
    return k[TKlijent::Prezime] + kOsoba + k[TKlijent::Ime];
}

QStringList StavkeKlijenata(const std::vector<TKlijent>& klijenti) {
    // The Croatian collation puts letters such as č and š in their alphabetical places, which a
    // plain comparison of character codes would not.
    QCollator poredak{QLocale(QLocale::Croatian, QLocale::Croatia)};
    poredak.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList stavke;
    std::vector<QCollatorSortKey> kljucevi;
    stavke.reserve(static_cast<qsizetype>(klijenti.size()));
    kljucevi.reserve(klijenti.size());
    for (const TKlijent& k : klijenti) {
        stavke << StavkaKlijenta(k);
        // A text and its key share the same position in the two lists, which is what lets the
        // positions alone be sorted.
        kljucevi.push_back(poredak.sortKey(stavke.constLast()));
    }
    // Sorting the positions moves no texts and no keys.
    std::vector<int> redoslijed(klijenti.size());
    std::iota(redoslijed.begin(), redoslijed.end(), 0);
    // Equal keys keep the order of the client base. With the texts "Zec" and "Ante" the positions
    // 0, 1 become 1, 0.
    std::stable_sort(redoslijed.begin(), redoslijed.end(), [&kljucevi](int a, int b) {
        return kljucevi[static_cast<size_t>(a)].compare(kljucevi[static_cast<size_t>(b)]) < 0;
    });
    QStringList out;
    out.reserve(stavke.size());
    for (int i : redoslijed) out << stavke.at(i);
    return out;
}

PamceniPopis::PamceniPopis(QString datoteka, bool sortiran)
    : datoteka_(std::move(datoteka)), sortiran_(sortiran) {}

QString PamceniPopis::put() const {
    // The name is joined without a separator, so the folder text has to bring its own.
    return paths::MapaVK() + datoteka_;
}

QString PamceniPopis::prikaz(const QString& red) {
    // A row is the shown text, a tab and the value: "Tvrtka<0>", tab, "123" shows "Tvrtka<0>" and
    // has the value "123". A row without a tab is shown whole and has an empty value.
    const qsizetype tab = red.indexOf(u'\t');
    return tab < 0 ? red : red.left(tab);
}

QString PamceniPopis::vrijednost(const QString& red) {
    const qsizetype tab = red.indexOf(u'\t');
    return tab < 0 ? QString() : red.mid(tab + 1);
}

QString PamceniPopis::vrijednostZa(const QString& tekst) const {
    // Compares the shown part exactly, marker included, and takes the first row that fits; no
    // match gives an empty text.
    for (const QString& red : redci_)
        if (prikaz(red) == tekst) return vrijednost(red);
    return {};
}

bool PamceniPopis::ucitaj() {
    const QString p = put();
    // A missing file is no error: the rows stay as they were, and false tells ucitajPopise to
    // leave the combo alone.
    if (!QFileInfo(p).isFile()) return false;
    redci_ = text::readCp1250Lines(p);
    if (sortiran_) sortiraj();
    return true;
}

bool PamceniPopis::dodaj(const QString& red) {
    // Duplicates are judged on the whole row, so the same name with another number is a new entry.
    if (redci_.contains(red)) return false;
    redci_ << red;
    if (sortiran_) sortiraj();
    return true;
}

void PamceniPopis::ukloni(int indeks) {
    // An index outside the list is ignored, including the -1 of a combo with nothing selected.
    if (indeks >= 0 && indeks < redci_.size()) redci_.removeAt(indeks);
}

void PamceniPopis::spremi() const {
    const QString p = put();
    try {
        // The folder has to exist before the file can be written. A failure is passed on with the
        // file's path, while the rows in memory keep the change.
        paths::napraviMapu(paths::MapaVK());
        text::writeCp1250Lines(p, redci_);
    } catch (const Error& e) {
        throw Error(QStringLiteral("Popis %1 nije spremljen: %2").arg(p, e.message()));
    }
}

std::vector<ComboItem> PamceniPopis::stavke() const {
    std::vector<ComboItem> s;
    s.reserve(static_cast<size_t>(redci_.size()));
    // The order of the rows is kept, so an index in the combo is also an index in redci_;
    // ukloniZastupnika depends on it.
    for (const QString& red : redci_) s.push_back({prikaz(red), vrijednost(red)});
    return s;
}

void PamceniPopis::sortiraj() {
    QCollator poredak{QLocale(QLocale::Croatian, QLocale::Croatia)};
    poredak.setCaseSensitivity(Qt::CaseInsensitive);
    // Rows are ordered by their shown part alone, and the stable sort leaves rows with equal texts
    // in their earlier order.
    std::stable_sort(redci_.begin(), redci_.end(), [&poredak](const QString& a, const QString& b) {
        return poredak.compare(prikaz(a), prikaz(b)) < 0;
    });
}

// The controls named in the table row must be in the registry before this runs. The handlers hold
// this object's address, so it has to live as long as they can fire. Representatives keep the
// order in which they were added; the other list is sorted.
ZaglavljePdv::ZaglavljePdv(const ZaglavljeStranice& t, ControlRegistry& kontrole, QObject* parent)
    : QObject(parent),
      t_(t),
      kontrole_(kontrole),
      zastupnici_(DatotekaZastupnika()),
      oibi_(DatotekaOibi(), true) {
    if (!t_.klijenti.isEmpty()) {
        auto& klijenti = kontrole_.get<ComboControl>(t_.klijenti);
        klijenti.setHint(savjetKlijenata());
        klijenti.setOnChange([this] { klijentOdabran(); });
    }
    if (!t_.cilj.isEmpty()) {
        auto& cilj = kontrole_.get<RadioGroupControl>(t_.cilj);
        // The order matters: klijentOdabran takes index 1 as the representative.
        cilj.setItems({QStringLiteral("Obveznik"), QStringLiteral("Zastupnik")});
        cilj.setColumns(2);
        cilj.setItemIndex(0);
    }
    if (!t_.zastupnici.isEmpty()) {
        kontrole_.get<ComboControl>(t_.zastupnici).setOnChange([this] { zastupnikOdabran(); });
        if (t_.pamtiZastupnike) tekst(14).setOnExit([this] { zastupnikNapusten(); });
    }
    if (!t_.ukloni.isEmpty()) {
        auto& ukloni = kontrole_.get<ButtonControl>(t_.ukloni);
        ukloni.setCaption(QStringLiteral("Ukloni"));
        ukloni.setHint(QStringLiteral("Ukloni odabranog iz padajuće liste"));
        ukloni.setOnChange([this] { ukloniZastupnika(); });
    }
    if (t_.imenaISifra && !t_.kratki) {
        // Only a field that holds a name empties the others, so that the
        // emptied field does not in turn wipe what the user has just typed.
        // A page without the representative's names has no pairs of them.
        const auto iskljuci = [this](int polje, std::initializer_list<int> druga) {
            if (!kontrole_.find<EditControl>(t_.polje(polje))) return;
            // The handler runs long after this call, when the array behind the initializer list is
            // gone, so the numbers are copied into a vector that the handler owns.
            std::vector<int> d(druga);
            tekst(polje).setOnChange([this, polje, d] {
                if (tekst(polje).text().isEmpty()) return;
                for (int n : d)
                    if (auto* e = kontrole_.find<EditControl>(t_.polje(n))) e->setText({});
            });
        };
        // A company name excludes a first name and surname, for the taxpayer in fields 1 to 3 and
        // for the representative in fields 8 to 10.
        iskljuci(1, {2, 3});
        iskljuci(2, {1});
        iskljuci(3, {1});
        iskljuci(8, {9, 10});
        iskljuci(9, {8});
        iskljuci(10, {8});
        // Field 17 holds the code of the branch named in field 16 and follows each change of it.
        tekst(16).setOnChange([this] { tekst(17).setText(IspostavaSifra(tekst(16).text())); });
    }
}

EditControl& ZaglavljePdv::tekst(int n) const {
    // For fields the page is bound to have, since it returns a reference; where a field may be
    // absent, the code uses find and checks for null.
    return kontrole_.get<EditControl>(t_.polje(n));
}

void ZaglavljePdv::kvaci(const QString& kvacica, bool kvaceno) {
    if (!kvacica.isEmpty()) kontrole_.get<CheckBoxControl>(kvacica).setChecked(kvaceno);
}

void ZaglavljePdv::isprazni(std::initializer_list<int> polja) {
    for (int n : polja)
        if (auto* e = kontrole_.find<EditControl>(t_.polje(n))) e->setText({});
}

void ZaglavljePdv::prikaziPopis(const PamceniPopis& p, const QString& kombinacija) {
    if (kombinacija.isEmpty()) return;
    auto& c = kontrole_.get<ComboControl>(kombinacija);
    // The shown text is read before setItems replaces the entries, as it could not be looked up
    // afterwards.
    const QString prije = c.text();
    c.setItems(p.stavke());
    // The combo keeps showing the entry it showed when that is still listed.
    const int i = c.indexOfText(prije);
    if (i >= 0) c.setItemIndex(i);
}

void ZaglavljePdv::ucitajPopise() {
    // The name is tested first, so a page without the combo does not read the file. The pages
    // share these files, and loading at each showing brings in what another page has saved.
    if (!t_.oibi.isEmpty() && oibi_.ucitaj()) prikaziPopis(oibi_, t_.oibi);
    if (!t_.zastupnici.isEmpty() && zastupnici_.ucitaj()) prikaziPopis(zastupnici_, t_.zastupnici);
    napuniKlijente();
}

void ZaglavljePdv::napuniKlijente() {
    if (t_.klijenti.isEmpty()) return;
    kontrole_.get<ComboControl>(t_.klijenti).setItems(StavkeKlijenata(sviKlijenti()));
}

void ZaglavljePdv::klijentOdabran() {
    const QString odabrano = kontrole_.get<ComboControl>(t_.klijenti).text();
    if (t_.kratki) {
        popuniKratki(odabrano);
        return;
    }
    const bool zastupnik =
        !t_.cilj.isEmpty() && kontrole_.get<RadioGroupControl>(t_.cilj).itemIndex() == 1;
    // The representative's name and address fields repeat the taxpayer's seven numbers further on:
    // company name 1 and 8, first name 2 and 9, surname 3 and 10, address 4 to 6 and 11 to 13.
    const int o = zastupnik ? 7 : 0;
    // Such a page has just a number field for the representative; an unknown client empties it.
    if (zastupnik && t_.samoOibZastupnika) {
        const std::vector<TKlijent> klijenti = sviKlijenti();
        const TKlijent* k = nadjiKlijenta(klijenti, odabrano);
        tekst(t_.samoOibZastupnika).setText(k ? (*k)[TKlijent::Oib].trimmed() : QString());
        return;
    }
    const bool osoba = odabrano.contains(kOsoba);
    if (zastupnik) kvaci(t_.zastupnikPrijavljen, true);
    kvaci(zastupnik ? t_.osobaZastupnika : t_.osobaObveznika, osoba);
    // The name fields of the other kind are emptied, so that a company name and a person's name do
    // not stand side by side.
    if (osoba)
        tekst(1 + o).setText({});
    else
        isprazni({2 + o, 3 + o});
    const std::vector<TKlijent> klijenti = sviKlijenti();
    const TKlijent* k = nadjiKlijenta(klijenti, odabrano);
    // A taxpayer whose OIB the picker leaves out keeps its number field.
    const int oib = zastupnik ? 14 : t_.oibKlijenta;
    // Without a matching client the address and number are emptied, so nothing of the previous
    // choice remains beside the new one. An oib of 0 means there is no number field to touch.
    if (!k) {
        isprazni({4 + o, 5 + o, 6 + o});
        if (oib) isprazni({oib});
        return;
    }
    if (osoba) {
        tekst(2 + o).setText((*k)[TKlijent::Ime]);
        tekst(3 + o).setText((*k)[TKlijent::Prezime]);
    } else {
        tekst(1 + o).setText((*k)[TKlijent::Naziv]);
    }
    tekst(4 + o).setText((*k)[TKlijent::Mjesto]);
    tekst(5 + o).setText((*k)[TKlijent::Ulica]);
    tekst(6 + o).setText((*k)[TKlijent::Broj]);
    if (oib) tekst(oib).setText((*k)[TKlijent::Oib].trimmed());
    // The tax office fields belong to the taxpayer, so a representative must not overwrite them.
    if (zastupnik) return;
    // The taxpayer's tax office comes with it, as with "Klijenti": without
    // the branch code the return cannot be filed.
    tekst(15).setText((*k)[TKlijent::PodrucniUred]);
    tekst(16).setText((*k)[TKlijent::Ispostava]);
    uredIzPolja();
}

void ZaglavljePdv::uredIzPolja() {
    if (t_.kratki || t_.cbUred.isEmpty()) return;
    // Read once and used twice: field 17 gets the code of the branch that field 16 held before the
    // combos were set.
    const QString ispostava = tekst(16).text();
    OdaberiUrede(kontrole_, t_.cbUred, t_.cbIspostava, tekst(15).text(), ispostava);
    tekst(17).setText(IspostavaSifra(ispostava));
}

void ZaglavljePdv::popuniKratki(const QString& odabrano) {
    const std::vector<TKlijent> klijenti = sviKlijenti();
    const TKlijent* k = nadjiKlijenta(klijenti, odabrano);
    if (!k) {
        // The short pages number their fields differently: 1 is the whole name, 2 to 4 the
        // address, 5 the activity code and 6 the OIB.
        isprazni({1, 2, 3, 4, 5, 6});
        return;
    }
    // With vrstaIzBaze the client's kind in the base decides; otherwise the separator in the
    // chosen text does. A person's name goes into one field with the first name in front, the
    // reverse of the combo's order.
    const bool osoba =
        t_.vrstaIzBaze ? (*k)[TKlijent::Vrsta] != TKlijent::Drustvo() : odabrano.contains(kOsoba);
    tekst(1).setText(osoba ? QString((*k)[TKlijent::Ime] + u' ' + (*k)[TKlijent::Prezime])
                           : (*k)[TKlijent::Naziv]);
    tekst(2).setText((*k)[TKlijent::Mjesto]);
    tekst(3).setText((*k)[TKlijent::Ulica]);
    tekst(4).setText((*k)[TKlijent::Broj]);
    tekst(5).setText((*k)[TKlijent::SifraDjelatnosti]);
    tekst(6).setText((*k)[TKlijent::Oib].trimmed());
}

void ZaglavljePdv::zastupnikNapusten() {
    const QString naziv = tekst(8).text();
    const QString ime = tekst(9).text();
    const QString prezime = tekst(10).text();
    const QString oib = tekst(14).text();
    // An entry needs a number and at least one part of a name; anything less is not remembered.
    if ((naziv.isEmpty() && ime.isEmpty() && prezime.isEmpty()) || oib.isEmpty()) return;
    // A company name takes precedence over a person's. The results are "Tvrtka<0>", tab, OIB or
    // "Prezime/Ime<1>", tab, OIB, the form that zastupnikOdabran takes apart.
    const QString red = !naziv.isEmpty() ? QString(naziv + kTvrtka + u'\t' + oib)
                                         : QString(prezime + u'/' + ime + kPojedinac + u'\t' + oib);
    // The same representative left twice is listed once.
    if (!zastupnici_.dodaj(red)) return;
    prikaziPopis(zastupnici_, t_.zastupnici);
    zastupnici_.spremi();
}

void ZaglavljePdv::zastupnikOdabran() {
    const QString odabrano = kontrole_.get<ComboControl>(t_.zastupnici).text();
    isprazni({8, 9, 10});
    // With praznoZaustavlja an empty choice clears the names but leaves the number; otherwise it
    // goes on and the number is overwritten too.
    if (t_.praznoZaustavlja && odabrano.isEmpty()) return;
    const QString oib = zastupnici_.vrijednostZa(odabrano);
    kvaci(t_.osobaZastupnika, !odabrano.contains(kTvrtka));
    if (odabrano.contains(kTvrtka)) {
        tekst(8).setText(QString(odabrano).remove(kTvrtka));
    } else {
        const QString osoba = QString(odabrano).remove(kPojedinac);
        // "Horvat/Ana<1>" loses its marker and splits at the slash: field 9 gets "Ana" and field
        // 10 "Horvat". Without a slash the whole text is the surname and field 9 stays empty.
        const qsizetype kosa = osoba.indexOf(u'/');
        tekst(9).setText(kosa < 0 ? QString() : osoba.mid(kosa + 1).trimmed());
        tekst(10).setText((kosa < 0 ? osoba : osoba.left(kosa)).trimmed());
    }
    // On page 9 a ticked ppo_1_39 sends the number to field 24 instead of 14.
    const bool poPdvId = !t_.zastupnikPoPdvId.isEmpty() &&
                         kontrole_.get<CheckBoxControl>(t_.zastupnikPoPdvId).checked();
    tekst(poPdvId ? t_.pdvIdZastupnika : 14).setText(oib);
}

void ZaglavljePdv::ukloniZastupnika() {
    auto& c = kontrole_.get<ComboControl>(t_.zastupnici);
    const int i = c.itemIndex();
    // Nothing selected gives -1 and ends here, as does an index beyond the remembered rows.
    if (i < 0 || i >= static_cast<int>(zastupnici_.redci().size())) return;
    zastupnici_.ukloni(i);
    c.setItems(zastupnici_.stavke());
    // The first remaining entry becomes the selected one; an emptied list has none to select.
    if (!c.items().empty()) c.setItemIndex(0);
    zastupnici_.spremi();
}

MotorSaZaglavljem::MotorSaZaglavljem(std::unique_ptr<MotorStranice> motor,
                                     const ZaglavljeStranice& t, ControlRegistry& kontrole)
    : motor_(std::move(motor)), zaglavlje_(t, kontrole) {}

void MotorSaZaglavljem::stranicaPrikazana() {
    // The page's own engine goes first in each of these calls, and the header then works with the
    // fields as the engine left them.
    motor_->stranicaPrikazana();
    zaglavlje_.ucitajPopise();
}

void MotorSaZaglavljem::dokumentNov() {
    motor_->dokumentNov();
    // The combos would otherwise still show the office and branch of the
    // document before, which the new one does not have.
    zaglavlje_.uredIzPolja();
}

void MotorSaZaglavljem::klijentPreuzet() {
    motor_->klijentPreuzet();
    // Fields 15 and 16 are read only after the engine has taken over the client, so the combos and
    // the branch code match the new values.
    zaglavlje_.uredIzPolja();
    zaglavlje_.napuniKlijente();
}

void dodajZaglavlje(OpisStranice& o) {
    if (const ZaglavljeStranice* t = ZaglavljeZaStranicu(o.indeks)) dodajZaglavlje(o, *t);
}

void dodajZaglavlje(OpisStranice& o, const ZaglavljeStranice& zaglavlje) {
    // The address is kept in the engine factory below, so the passed row must outlive the page
    // description and not be a temporary.
    const ZaglavljeStranice* t = &zaglavlje;
    // The removal button stands beside the representatives' combo.
    const auto uzZastupnike = [&o, t] {
        for (PanelStranice& p : o.paneli)
            for (BlokPolja& b : p.blokovi)
                for (auto it = b.polja.begin(); it != b.polja.end(); ++it)
                    if (it->name == t->zastupnici) {
                        // Inserting invalidates the iterators of this list, so the search ends at
                        // once.
                        b.polja.insert(it + 1, FieldRow{{}, t->ukloni, ControlKind::Button});
                        return;
                    }
    };
    if (!t->ukloni.isEmpty()) uzZastupnike();
    if (t->klijentiPodStablom) {
        // Under the tree the choice of block stands above the combo.
        FieldTable baza;
        if (!t->cilj.isEmpty()) baza.push_back({{}, t->cilj, ControlKind::RadioGroup});
        baza.push_back({{}, t->klijenti, ControlKind::Combo});
        o.uzStablo = BlokPolja{QStringLiteral("Iz baze"), std::move(baza)};
    } else if (!t->klijenti.isEmpty() && !o.paneli.empty()) {
        FieldTable baza = {{QStringLiteral("Iz baze"), t->klijenti, ControlKind::Combo}};
        if (!t->cilj.isEmpty()) baza.push_back({{}, t->cilj, ControlKind::RadioGroup});
        // The client picker becomes the first block of the first panel, above the fields it fills;
        // a page without panels gets none.
        auto& blokovi = o.paneli.front().blokovi;
        blokovi.insert(blokovi.begin(), BlokPolja{{}, std::move(baza)});
    }
    // The page's own factory is moved into the new one, which calls it and wraps the result. A
    // page without a factory gets a plain MotorStranice, so the wrapper has an engine to forward
    // to.
    auto motor = std::move(o.motor);
    o.motor = [motor, t](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<MotorSaZaglavljem>(
            motor ? motor(k) : std::make_unique<MotorStranice>(), *t, k);
    };
}

}  // namespace veltrano::vat
