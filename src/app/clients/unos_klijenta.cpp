#include "app/clients/unos_klijenta.h"

#include <algorithm>

#include "app/clients/baza_klijenata.h"
#include "common/identifikatori.h"
#include "common/porezne_uprave.h"
#include "common/razdvoji.h"
#include "common/zupanije.h"
#include "platform/grid/grid.h"

namespace veltrano {
namespace {

constexpr PoljeUnosa kPolja[] = {
    {1, u"Naziv obveznika (naziv društva, obrta)", 0, Tipkanje::Slobodno},
    {2, u"MB/JMBG", 0, Tipkanje::Znamenke},
    {3, u"Ulica", 0, Tipkanje::Slobodno},
    {4, u"Broj", 0, Tipkanje::Slobodno},
    {5, u"Pošt. br.", 5, Tipkanje::Znamenke},
    {6, u"Mjesto", 0, Tipkanje::Slobodno},
    {7, u"Pod. ured PU ", 0, Tipkanje::Slobodno},
    {8, u"Ispostava PU ", 0, Tipkanje::Slobodno},
    {9, u"Žiroračun_1", 0, Tipkanje::Racun},
    {10, u"Sjedište_1", 0, Tipkanje::Slobodno},
    {11, u"Žiroračun_2", 0, Tipkanje::Racun},
    {12, u"Sjedište_2", 0, Tipkanje::Slobodno},
    {13, u"Djelatnost ", 0, Tipkanje::Slobodno},
    {14, u"Šifra djelatnosti", 4, Tipkanje::Znamenke},
    {15, u"Područna obr. Komora ", 0, Tipkanje::Slobodno},
    {16, u"Udruženje obrtnika ", 0, Tipkanje::Slobodno},
    {17, u"Šifra općine  ", 3, Tipkanje::Znamenke},
    {18, u"Ime", 0, Tipkanje::Slobodno},
    {19, u"Prezime", 0, Tipkanje::Slobodno},
    {20, u"Ime roditelja ", 0, Tipkanje::Slobodno},
    {21, u"OIB", 11, Tipkanje::Znamenke},
    {22, u"MBS", 9, Tipkanje::Znamenke},
    {23, u"Email", 0, Tipkanje::Slobodno},
    {24, u"www (Internet adresa)", 0, Tipkanje::Slobodno},
    {25, u"Druš./Osoba", 0, Tipkanje::Slobodno},
    {26, u"RNO broj", 7, Tipkanje::Znamenke},
};
constexpr int kBrojPolja = static_cast<int>(std::size(kPolja));

ReferentneTablice*& tablice() {
    static ReferentneTablice* t = nullptr;
    return t;
}

// A picker item "name/code": the code is the part after the last run of "/".
std::pair<QString, QString> naziviSifra(const QString& stavka) {
    QStringList dijelovi;
    RazdvojiZnakom(stavka, u'/', dijelovi);
    if (dijelovi.size() < 2) return {dijelovi.value(0), QString()};
    const QString sifra = dijelovi.takeLast();
    return {dijelovi.join(u'/'), sifra};
}

bool znamenka(QChar z) {
    return z >= u'0' && z <= u'9';
}

// The old account form as it is typed: digits, and the "-" after the bank code.
bool stariOblikRacuna(const QString& t) {
    return std::all_of(t.begin(), t.end(), [](QChar z) { return znamenka(z) || z == u'-'; });
}

// An IBAN as it is typed: "H", or "HR" followed by digits and blanks.
bool ibanUTipkanju(const QString& t) {
    if (t.compare(u"H", Qt::CaseInsensitive) == 0) return true;
    if (!t.startsWith(u"HR", Qt::CaseInsensitive)) return false;
    return std::all_of(t.begin() + 2, t.end(), [](QChar z) { return znamenka(z) || z == u' '; });
}

// "Odaberite ..." and "column a/column b" of every row the grid shows.
QStringList stavkeTablice(const Grid& g, const QString& prva, int a, int b) {
    QStringList out{prva};
    for (int d = g.fixedRows(); d < g.displayRowCount(); ++d) {
        const int r = g.realRow(d);
        out << g.cell(a, r) + u'/' + g.cell(b, r);
    }
    return out;
}

}  // namespace

ReferentneTablice* referentneTablice() {
    return tablice();
}
void postaviReferentneTablice(ReferentneTablice* t) {
    tablice() = t;
}

std::span<const PoljeUnosa> poljaUnosa() {
    return kPolja;
}

bool ZnakDopusten(Tipkanje tipkanje, const QString& tekst, int mjesto, QChar znak) {
    switch (tipkanje) {
        case Tipkanje::Slobodno:
            return true;
        case Tipkanje::Znamenke:
            return znamenka(znak);
        case Tipkanje::Racun:
            break;
    }
    const auto oblikRacuna = [](const QString& t) {
        return stariOblikRacuna(t) || ibanUTipkanju(t);
    };
    QString novi = tekst;
    novi.insert(std::clamp(mjesto, 0, int(tekst.size())), znak.toUpper());
    return oblikRacuna(novi) || (znamenka(znak) && !oblikRacuna(tekst));
}

QString RacunZaUpis(const QString& racun) {
    QString t = racun.trimmed();
    if (!t.startsWith(u"HR", Qt::CaseInsensitive)) return t;
    t.removeIf([](QChar z) { return z.isSpace(); });
    return t.toUpper();
}

UnosKlijenta::UnosKlijenta(BazaKlijenata& baza, ReferentneTablice* tablice)
    : cb_podrucni_ured(kontrole.add<ComboControl>(QStringLiteral("cb_podrucni_ured"))),
      cb_ispostava(kontrole.add<ComboControl>(QStringLiteral("cb_ispostava"))),
      cb_kd_djelatnosti(kontrole.add<ComboControl>(QStringLiteral("cb_kd_djelatnosti"))),
      ed_kd_nkd(kontrole.add<EditControl>(QStringLiteral("ed_kd_nkd"))),
      cb_kd_filtriraj(kontrole.add<CheckBoxControl>(QStringLiteral("cb_kd_filtriraj"))),
      cb_tz_zupa(kontrole.add<ComboControl>(QStringLiteral("cb_tz_zupa"))),
      cb_tz_grad(kontrole.add<ComboControl>(QStringLiteral("cb_tz_grad"))),
      cb_ziro_1(kontrole.add<ComboControl>(QStringLiteral("cb_ziro_1"))),
      cb_ziro_2(kontrole.add<ComboControl>(QStringLiteral("cb_ziro_2"))),
      baza_(baza),
      tablice_(tablice) {
    for (const PoljeUnosa& p : kPolja) {
        polja_.push_back(&kontrole.add<EditControl>(QStringLiteral("b_%1").arg(p.broj)));
    }
    b(18).setOnChange([this] { imePrezimeChange(); });
    b(19).setOnChange([this] { imePrezimeChange(); });

    cb_podrucni_ured.setItems(QStringList{QStringLiteral("Odaberite ...")} +
                              PodrucniUredi().mid(0, 20));
    cb_podrucni_ured.setOnChange([this] { cb_podrucni_uredChange(); });
    cb_ispostava.setOnChange([this] { b(8).setText(cb_ispostava.text()); });
    cb_kd_filtriraj.setOnChange([this] { cb_kd_filtrirajClick(); });
    ed_kd_nkd.setOnChange([this] { cb_kd_filtriraj.setChecked(false); });
    cb_kd_djelatnosti.setOnChange([this] {
        const auto [naziv, sifra] = naziviSifra(cb_kd_djelatnosti.text());
        b(13).setText(naziv);
        b(14).setText(sifra);
    });
    cb_tz_zupa.setItems(QStringList{QStringLiteral("Odabrati ...")} + ZupanijeSaSifrom());
    cb_tz_zupa.setOnChange([this] { cb_tz_zupaChange(); });
    cb_tz_grad.setOnChange([this] { cb_tz_gradChange(); });
    cb_ziro_1.setOnChange(
        [this] { cb_ziroChange(cb_ziro_1, TKlijent::Ziro1, TKlijent::Sjediste1); });
    cb_ziro_2.setOnChange(
        [this] { cb_ziroChange(cb_ziro_2, TKlijent::Ziro2, TKlijent::Sjediste2); });
}

EditControl& UnosKlijenta::b(int broj) const {
    return *polja_.at(broj - 1);
}

void UnosKlijenta::FormShow() {
    const Grid& g = baza_.asg_Baza;
    int red = g.currentRow();
    if (!baza_.jeKlijent(red)) red = baza_.brojKlijenata() > 0 ? 1 : -1;
    red_ = red;
    popuniIzReda();
    if (!tablice_) return;
    QStringList banke;
    const Grid& sg_banke = tablice_->sg_banke();
    for (int r = sg_banke.fixedRows(); r < sg_banke.rowCount(); ++r)
        if (!sg_banke.cell(1, r).isEmpty()) banke << sg_banke.cell(1, r);
    cb_ziro_1.setItems(banke);
    cb_ziro_2.setItems(banke);
    cb_kd_djelatnosti.setItems(
        stavkeTablice(tablice_->sg_NKD(), QStringLiteral("Odaberite..."), 0, 1));
}

void UnosKlijenta::popuniIzReda() {
    // The name follows surname and first name only as they are typed, not as a row is shown.
    puni_ = true;
    for (int n = 1; n <= kBrojPolja; ++n)
        b(n).setText(red_ >= 0 ? baza_.asg_Baza.cell(n, red_) : QString());
    puni_ = false;
}

void UnosKlijenta::odaberiRed(int red) {
    red_ = red;
    baza_.asg_Baza.setCurrentCell(TKlijent::Naziv, red);
    popuniIzReda();
}

void UnosKlijenta::Sljedeci() {
    const Grid& g = baza_.asg_Baza;
    const int od = baza_.jeKlijent(red_) ? red_ : 1;
    const int d = g.displayRowOf(od);
    if (d < 0 || d + 1 >= g.displayRowCount()) return;
    odaberiRed(g.realRow(d + 1));
}

void UnosKlijenta::Prethodni() {
    const Grid& g = baza_.asg_Baza;
    const int d = g.displayRowOf(red_);
    if (!baza_.jeKlijent(red_) || d <= g.fixedRows()) return;
    odaberiRed(g.realRow(d - 1));
}

void UnosKlijenta::Novi() {
    if (noviRedovi_.empty()) izmijenjenoPrije_ = baza_.izmijenjeno();
    const int red = baza_.dodajRedNaKraj();
    noviRedovi_.push_back(red);
    odaberiRed(red);
}

QStringList UnosKlijenta::Provjera() const {
    QStringList nalazi;
    const QString oib = b(TKlijent::Oib).text().trimmed();
    if (!oib.isEmpty() && !OibIspravan(oib))
        nalazi << QStringLiteral("OIB %1 nije ispravan.").arg(oib);
    for (int n : {int(TKlijent::Ziro1), int(TKlijent::Ziro2)}) {
        const QString racun = RacunZaUpis(b(n).text());
        if (!racun.isEmpty() && !IbanIspravan(RacunUIban(racun)))
            nalazi << QStringLiteral("%1: %2 nije ni ispravan IBAN ni broj računa.")
                          .arg(QString::fromUtf16(kPolja[n - 1].natpis), racun);
    }
    const QString email = b(TKlijent::Email).text().trimmed();
    if (!email.isEmpty() && !EmailIspravan(email))
        nalazi << QStringLiteral("E-mail adresa %1 nije ispravna.").arg(email);
    return nalazi;
}

bool UnosKlijenta::Promijeni() {
    baza_.iskljuciFilter();
    if (!baza_.jeKlijent(red_)) odaberiRed(baza_.dodajRedNaKraj());
    for (int n : {int(TKlijent::Ziro1), int(TKlijent::Ziro2)})
        b(n).setText(RacunZaUpis(b(n).text()));
    Grid& g = baza_.asg_Baza;
    for (int n = 1; n <= kBrojPolja; ++n) g.setCell(n, red_, b(n).text());
    std::erase(noviRedovi_, red_);
    baza_.oznaciIzmjenu();
    const bool spremljeno = baza_.Spremi();
    if (spremljeno) {
        izmijenjenoPrije_ = false;
        spremljenoSNovim_ = !noviRedovi_.empty();
    }
    return spremljeno;
}

void UnosKlijenta::Zatvori() {
    Grid& g = baza_.asg_Baza;
    std::sort(noviRedovi_.begin(), noviRedovi_.end());
    bool uklonjeno = false;
    for (auto it = noviRedovi_.rbegin(); it != noviRedovi_.rend(); ++it) {
        const QStringList stupci = g.rowCells(*it);
        if (std::any_of(stupci.begin() + 1, stupci.end(),
                        [](const QString& s) { return !s.isEmpty(); }))
            continue;
        g.removeRows(*it, 1);
        uklonjeno = true;
    }
    noviRedovi_.clear();
    if (!uklonjeno) return;
    baza_.Prenumeriraj();
    // Rows that were saved with the card's write-back are still in the file.
    if (spremljenoSNovim_ || izmijenjenoPrije_)
        baza_.oznaciIzmjenu();
    else
        baza_.postaviIzmijenjeno(false);
}

void UnosKlijenta::DO() {
    b(25).setText(b(25).text() == TKlijent::Drustvo() ? TKlijent::Osoba() : TKlijent::Drustvo());
}

bool UnosKlijenta::nazivUredan() const {
    return b(25).text() == TKlijent::Drustvo();
}

bool UnosKlijenta::imePrezimeUredni() const {
    const QString vrsta = b(25).text();
    return vrsta == TKlijent::Drustvo() || vrsta == TKlijent::Osoba();
}

void UnosKlijenta::Napusti(int broj) {
    const QString tekst = b(broj).text().trimmed();
    if (broj == TKlijent::Www)
        b(broj).setText(WwwAdresa(tekst));
    else if (kPolja[broj - 1].tipkanje == Tipkanje::Racun)
        b(broj).setText(RacunZaUpis(tekst));
    else
        b(broj).setText(tekst);
}

void UnosKlijenta::imePrezimeChange() {
    if (puni_ || b(25).text() != TKlijent::Osoba()) return;
    b(1).setText(TKlijent::NazivOsobe(b(19).text(), b(18).text()));
}

void UnosKlijenta::cb_podrucni_uredChange() {
    QStringList ispostave;
    IspostavePopuni(cb_podrucni_ured.itemIndex(), ispostave);
    cb_ispostava.setItems(ispostave);
    cb_ispostava.setItemIndex(0);
    b(7).setText(cb_podrucni_ured.text());
}

void UnosKlijenta::cb_kd_filtrirajClick() {
    if (!tablice_) return;
    Grid& nkd = tablice_->sg_NKD();
    nkd.filter() = {{0, u'*' + ed_kd_nkd.text() + u'*', false}};
    nkd.setFilterActive(cb_kd_filtriraj.checked());
    cb_kd_djelatnosti.setItems(stavkeTablice(nkd, QStringLiteral("Odaberite..."), 0, 1));
    cb_kd_djelatnosti.setItemIndex(0);
}

void UnosKlijenta::cb_tz_zupaChange() {
    if (!tablice_ || cb_tz_zupa.itemIndex() <= 0) return;
    Grid& gradovi = tablice_->sg_gradovi();
    gradovi.filter() = {{3, naziviSifra(cb_tz_zupa.text()).second, false}};
    gradovi.setFilterActive(true);
    cb_tz_grad.setItems(stavkeTablice(gradovi, QStringLiteral("Odaberite ..."), 0, 1));
    cb_tz_grad.setItemIndex(0);
    tablice_->PBR_puni();
}

void UnosKlijenta::cb_tz_gradChange() {
    // The prompt item is no town: it would write itself into the place.
    if (!tablice_ || cb_tz_grad.itemIndex() <= 0) return;
    const auto [grad, sifra] = naziviSifra(cb_tz_grad.text());
    b(6).setText(grad);
    b(17).setText(sifra.rightJustified(3, u'0'));
    b(5).setText(tablice_->TraziUKoloni(tablice_->sg_pbr(), 2, grad, 1));
}

void UnosKlijenta::cb_ziroChange(ComboControl& picker, int racun, int banka) {
    if (!tablice_) return;
    const QString naziv = picker.text();
    b(banka).setText(naziv);
    b(racun).setText(tablice_->TraziUKoloni(tablice_->sg_banke(), 1, naziv, 2) + u'-');
}

}  // namespace veltrano
