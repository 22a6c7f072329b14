#include "common/okvir_obveznik.h"

#include <algorithm>

#include "common/identifikatori.h"
#include "common/porezne_uprave.h"
#include "platform/base/error.h"
#include "platform/controls/registry.h"

namespace veltrano {
namespace {

// Writes a text into a field of the form; a field the page does not have is skipped.
void upisi(ControlRegistry& kontrole, const QString& polje, const QString& tekst) {
    if (polje.isEmpty()) return;
    Control* c = kontrole.find(polje);
    if (!c) throw Error(QStringLiteral("Obrazac nema polje %1.").arg(polje));
    switch (c->kind()) {
        case ControlKind::Edit:
            static_cast<EditControl*>(c)->setText(tekst);
            break;
        case ControlKind::Combo:
            static_cast<ComboControl*>(c)->setText(tekst);
            break;
        case ControlKind::Memo:
            static_cast<MemoControl*>(c)->setText(tekst);
            break;
        default:
            throw Error(QStringLiteral("Polje %1 ne prima tekst.").arg(polje));
    }
}

IzvorKlijenata& izvorKlijenata() {
    static IzvorKlijenata i;
    return i;
}

}  // namespace

void postaviIzvorKlijenata(IzvorKlijenata izvor) {
    izvorKlijenata() = std::move(izvor);
}

std::vector<TKlijent> sviKlijenti() {
    return izvorKlijenata() ? izvorKlijenata()() : std::vector<TKlijent>();
}

QString ImeVoditelja(const QString& voditelj, bool skrati) {
    const qsizetype razmak = voditelj.indexOf(u' ');
    if (razmak < 0) return QString();
    const QString ime = voditelj.left(razmak + 1);
    return skrati ? ime.trimmed() : ime;
}

QString PrezimeVoditelja(const QString& voditelj) {
    return voditelj.mid(ImeVoditelja(voditelj).size()).trimmed();
}

void KlijentUObrazac(ControlRegistry& kontrole, const PoljaObveznika& polja,
                     const TKlijent& klijent) {
    if (klijent.osoba()) {
        upisi(kontrole, polja.ime, klijent[TKlijent::Ime]);
        upisi(kontrole, polja.prezime, klijent[TKlijent::Prezime]);
    } else {
        upisi(kontrole, polja.naziv, klijent[TKlijent::Naziv]);
    }
    if (!polja.osoba.isEmpty())
        kontrole.get<CheckBoxControl>(polja.osoba).setChecked(klijent.osoba());
    upisi(kontrole, polja.mjesto, klijent[TKlijent::Mjesto]);
    upisi(kontrole, polja.ulica, klijent[TKlijent::Ulica]);
    upisi(kontrole, polja.kucniBroj, klijent[TKlijent::Broj]);
    upisi(kontrole, polja.podrucniUred, klijent[TKlijent::PodrucniUred]);
    upisi(kontrole, polja.ispostava, klijent[TKlijent::Ispostava]);
    upisi(kontrole, polja.oib, klijent[TKlijent::Oib].trimmed());
    for (const auto& [stupac, polje] : polja.dodatno) upisi(kontrole, polje, klijent[stupac]);
}

QString TelefonServisa(const QString& pozivni, const QString& broj) {
    const bool imaBroj = std::any_of(broj.begin(), broj.end(), [](QChar c) { return c.isDigit(); });
    return imaBroj ? TelefonZaXml(pozivni + broj) : QString();
}

void OsnovnePostavkeUnos(ControlRegistry& kontrole, const PoljaServisa& polja,
                         const PodaciServisa& servis) {
    upisi(kontrole, polja.ime, ImeVoditelja(servis.voditelj, !polja.imeNeskraceno));
    upisi(kontrole, polja.prezime, PrezimeVoditelja(servis.voditelj));
    upisi(kontrole, polja.telefon, TelefonServisa(servis.pozivni, servis.telefon));
    upisi(kontrole, polja.fax, TelefonServisa(servis.pozivni, servis.fax));
    upisi(kontrole, polja.email, servis.email);
    upisi(kontrole, polja.godina, servis.godina + u'.');
    upisi(kontrole, polja.podrucniUred, servis.poreznaUprava);
    upisi(kontrole, polja.ispostava, servis.ispostava);
    upisi(kontrole, polja.zastupnik, servis.porezniZastupnik);
    upisi(kontrole, polja.oibZastupnika, servis.oibZastupnika);
}

QString SavjetImenaServisa() {
    return QStringLiteral(
        "1. upisati ime\r\n2. upisati prezime\r\n>>>>>>>>>>\r\nPolje sastavio (Ime i prezime) "
        "popunjava se automatski.\r\nPolje ne smije biti prazno.");
}

QString SavjetTelefona() {
    return QStringLiteral("Broj mora biti u formatu:\r\n+3851xxxxxxx");
}

void SavjetiServisa(ControlRegistry& kontrole, const PoljaServisa& polja) {
    const auto savjet = [&kontrole](const QString& ime, const QString& tekst) {
        if (ime.isEmpty()) return;
        Control* c = kontrole.find(ime);
        if (c && c->hint().isEmpty()) c->setHint(tekst);
    };
    savjet(polja.ime, SavjetImenaServisa());
    savjet(polja.prezime, SavjetImenaServisa());
    savjet(polja.telefon, SavjetTelefona());
    savjet(polja.fax, SavjetTelefona());
}

void PripremiUrede(ControlRegistry& kontrole, const PoljaObveznika& polja) {
    if (polja.cbPodrucniUred.isEmpty()) return;
    auto& ured = kontrole.get<ComboControl>(polja.cbPodrucniUred);
    ured.setItems(QStringList{QStringLiteral("Odaberite ...")} + PodrucniUredi());
    ured.setItemIndex(0);
    ured.setOnChange([&kontrole, polja] { cb_podrucni_uredChange(kontrole, polja); });
    if (polja.cbIspostava.isEmpty()) return;
    auto& ispostava = kontrole.get<ComboControl>(polja.cbIspostava);
    QStringList stavke;
    IspostavePopuni(0, stavke);
    ispostava.setItems(stavke);
    ispostava.setItemIndex(0);
    ispostava.setOnChange([&kontrole, polja] { cb_ispostavaChange(kontrole, polja); });
}

void cb_podrucni_uredChange(ControlRegistry& kontrole, const PoljaObveznika& polja) {
    const auto& ured = kontrole.get<ComboControl>(polja.cbPodrucniUred);
    if (!polja.cbIspostava.isEmpty()) {
        QStringList stavke;
        IspostavePopuni(ured.itemIndex(), stavke);
        auto& ispostava = kontrole.get<ComboControl>(polja.cbIspostava);
        ispostava.setItems(stavke);
        ispostava.setItemIndex(0);
    }
    upisi(kontrole, polja.podrucniUred, ured.text());
}

namespace {

int indeksNaziva(const ComboControl& c, const QString& naziv) {
    const QString trazi = naziv.trimmed();
    if (trazi.isEmpty()) return 0;
    for (size_t i = 0; i < c.items().size(); ++i)
        if (c.items()[i].text.trimmed().compare(trazi, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return 0;
}

}  // namespace

void OdaberiUrede(ControlRegistry& kontrole, const QString& cbUred, const QString& cbIspostava,
                  const QString& ured, const QString& ispostava) {
    if (cbUred.isEmpty()) return;
    auto& u = kontrole.get<ComboControl>(cbUred);
    u.setItemIndex(indeksNaziva(u, ured));
    if (cbIspostava.isEmpty()) return;
    auto& i = kontrole.get<ComboControl>(cbIspostava);
    QStringList stavke;
    IspostavePopuni(u.itemIndex(), stavke);
    i.setItems(stavke);
    i.setItemIndex(indeksNaziva(i, ispostava));
}

void cb_ispostavaChange(ControlRegistry& kontrole, const PoljaObveznika& polja) {
    const QString naziv = kontrole.get<ComboControl>(polja.cbIspostava).text();
    upisi(kontrole, polja.ispostava, naziv);
    upisi(kontrole, polja.sifraIspostave, IspostavaSifra(naziv));
}

}  // namespace veltrano
