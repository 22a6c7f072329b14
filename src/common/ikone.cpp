#include "common/ikone.h"

#include <QFileInfo>
#include <array>

#include "common/paths.h"
#include "platform/grid/grid.h"

namespace veltrano {
namespace {
struct Red {
    const char16_t* komponenta;
    const char16_t* ikona;
    const char16_t* kratica;
    const char16_t* hintMenu;
    const char16_t* hintIkona;
};

constexpr const char16_t* kHintK =
    u"Ubaci osnovne podatke obveznika (Ctrl+K)\r\n----------\r\n"
    u"1. otvaranje tablice s popisom svih obveznika.\r\n"
    u"2. odabir obveznika (kliknuti na red)\r\n3. potvrditi s OK\r\n";
constexpr const char16_t* kHintU =
    u"Prebaci podatke u tablicu (Ctrl+U)\r\n----------\r\nDodaje novog obveznika.\r\n";
constexpr const char16_t* kHintG =
    u"Ispunjavanje obrazaca iz GFI-POD i PD obrazaca (Ctrl+3)\r\nFormat GFI-POD obrasca:\r\n"
    u"- \"*.gfi\" - obrazac spremljen u programu Veltrano\r\n"
    u"- \"*.xls\" - obrazac koji se predaje u FINA-u u excel formatu";

constexpr std::array<Red, 91> kRedovi = {{
    {u"bt_otvori_0", u"otvori.bmp", u"", u"Otvori", u"Otvori (Ctrl+O)"},
    {u"miOtvori", u"otvori.bmp", u"Ctrl+O", u"Otvori", u"Otvori (Ctrl+O)"},
    {u"bt_otvori", u"otvori.bmp", u"", u"Otvori", u"Otvori (Ctrl+O)"},
    {u"bt_spremi", u"spremi.bmp", u"", u"Spremi", u"Spremi (Ctrl+S)"},
    {u"bt_spremi_0", u"spremi.bmp", u"", u"Spremi", u"Spremi (Ctrl+S)"},
    {u"miSpremi", u"spremi.bmp", u"Ctrl+S", u"Spremi", u"Spremi (Ctrl+S)"},
    {u"bt_novi", u"novi.bmp", u"", u"Novi", u"Novi (Ctrl+N)"},
    {u"miNovi", u"novi.bmp", u"Ctrl+N", u"Novi", u"Novi (Ctrl+N)"},
    {u"miSpremiKao", u"spremi_kao.bmp", u"Ctrl+Alt+S", u"Spremi kao ...",
     u"Spremi kao ... (Ctrl+Alt+S)"},
    {u"bt_spremi_kao", u"spremi_kao.bmp", u"", u"Spremi kao ...", u"Spremi kao ... (Ctrl+Alt+S)"},
    {u"bt_excel", u"excel.bmp", u"", u"Prebaci podatke u excel", u"Prebaci podatke u excel"},
    {u"bt_tek_prethodna", u"prethodna_tekuca.bmp", u"",
     u"Prebaci podatke iz tekuće godine u prethodnu i konvertiraj u eure",
     u"Prebaci podatke iz tekuće godine u prethodnu i konvertiraj u eure (Ctrl+P+T)"},
    {u"miTekPrethodna", u"prethodna_tekuca.bmp", u"Ctrl+P+T",
     u"Prebaci podatke iz tekuće godine u prethodnu i konvertiraj u eure",
     u"Prebaci podatke iz tekuće godine u prethodnu i konvertiraj u eure (Ctrl+P+T)"},
    {u"bt_fina", u"fina.bmp", u"", u"Prebaci podatke u FINA-in excel dokument",
     u"Prebaci podatke u FINA-in excel dokument (Ctrl+F)"},
    {u"miFina", u"fina.bmp", u"Ctrl+F", u"Prebaci podatke u FINA-in excel dokument",
     u"Prebaci podatke u FINA-in excel dokument (Ctrl+F)"},
    {u"bt_xml", u"xml.bmp", u"", u"Izradi xml dokument za eporeznu",
     u"Izradi xml dokument za eporeznu (Ctrl+X)"},
    {u"miXML", u"xml.bmp", u"Ctrl+X", u"Izradi xml dokument za eporeznu",
     u"Izradi xml dokument za eporeznu (Ctrl+X)"},
    {u"miUnesiprihod", u"novac.bmp", u"Ctrl+P+R", u"Unesi ukupan prihod iz prijave poreza na dobit",
     u"Unesi ukupan prihod iz prijave poreza na dobit (Ctrl+P+R)"},
    {u"bt_prihod", u"novac.bmp", u"", u"Unesi ukupan prihod iz prijave poreza na dobit",
     u"Unesi ukupan prihod iz prijave poreza na dobit (Ctrl+P+R)"},
    {u"bt_ispis", u"ispis.bmp", u"", u"Ispiši", u"Ispiši (Ctrl+P)"},
    {u"bt_ispis_2", u"ispis.bmp", u"", u"Ispiši", u"Ispiši (Ctrl+P)"},
    {u"miIspis", u"ispis.bmp", u"Ctrl+P", u"Ispiši", u"Ispiši (Ctrl+P)"},
    {u"bt_pdf", u"pdf.bmp", u"", u"Ispiši u PDF", u"Ispiši u PDF (Ctrl+Z)"},
    {u"miPdf", u"pdf.bmp", u"Ctrl+Z", u"Ispiši u PDF", u"Ispiši u PDF (Ctrl+Z)"},
    {u"bt_klijenti", u"klijenti.bmp", u"", u"Ubaci osnovne podatke obveznika", kHintK},
    {u"miKlijenti", u"klijenti.bmp", u"Ctrl+K", u"Ubaci osnovne podatke obveznika", kHintK},
    {u"bt_ubaci", u"tablica_ubaci.bmp", u"", u"Prebaci podatke u tablicu", kHintU},
    {u"miUbaci", u"tablica_ubaci.bmp", u"Ctrl+U", u"Prebaci podatke u tablicu", kHintU},
    {u"miNumeriraj", u"numeracija.bmp", u"Ctrl+Alt+N", u"Numeriraj", u"Numeriraj (Ctrl+Alt+N)"},
    {u"bt_numeriraj", u"numeracija.bmp", u"", u"Numeriraj", u"Numeriraj (Ctrl+Alt+N)"},
    {u"miObrisiIznose", u"brisi_iznos.bmp", u"Ctrl+Š", u"Briši iznose", u"Briši iznose (Ctrl+Š)"},
    {u"bt_brisi_iznos", u"brisi_iznos.bmp", u"", u"Briši iznose", u"Briši iznose (Ctrl+Š)"},
    {u"bt_tablica_red_brisi", u"tablica_red_brisi.bmp", u"", u"Red - oduzmi",
     u"Red - oduzmi (Ctrl+Alt+O)"},
    {u"bt_tablica_red_brisi_0", u"tablica_red_brisi.bmp", u"", u"Red - oduzmi",
     u"Red - oduzmi (Ctrl+Alt+O)"},
    {u"miTablica_red_brisi", u"tablica_red_brisi.bmp", u"Ctrl+Alt+O", u"Red - oduzmi",
     u"Red - oduzmi (Ctrl+Alt+O)"},
    {u"sb_obrisi_red", u"tablica_red_brisi.bmp", u"", u"Red - oduzmi",
     u"Red - oduzmi (Ctrl+Alt+O)"},
    {u"bt_red_dodaj", u"tbRedDdjDl.bmp", u"", u"Red - dodaj iza zadnjeg reda",
     u"Red - dodaj iza zadnjeg reda (Ctrl+Alt+J)"},
    {u"bt_tablica_red_dodaj", u"tbRedDdj.bmp", u"", u"Red - dodaj iza odabranog",
     u"Red - dodaj iza odabranog (Ctrl+Alt+D)"},
    {u"miTablica_red_dodaj", u"tbRedDdj.bmp", u"Ctrl+Alt+D", u"Red - dodaj iza odabranog",
     u"Red - dodaj iza odabranog (Ctrl+Alt+D)"},
    {u"miAzuriraj", u"azuriraj.bmp", u"Ctrl+Ž", u"Ažuriraj", u"Ažuriraj (Ctrl+Ž)"},
    {u"bt_azuriraj", u"azuriraj.bmp", u"", u"Ažuriraj", u"Ažuriraj (Ctrl+Ž)"},
    {u"miProsiri", u"prosiri.bmp", u"Ctrl+Alt+Š", u"Proširi kolone",
     u"Proširi kolone (Ctrl+Alt+Š)"},
    {u"bt_prosiri", u"prosiri.bmp", u"", u"Proširi kolone", u"Proširi kolone (Ctrl+Alt+Š)"},
    {u"miServis", u"glava.bmp", u"Ctrl+E", u"Ubaci osnovne podatke servisa",
     u"Ubaci osnovne podatke servisa (Ctrl+E)"},
    {u"bt_servis", u"glava.bmp", u"", u"Ubaci osnovne podatke servisa",
     u"Ubaci osnovne podatke servisa (Ctrl+E)"},
    {u"miUkupno", u"ukupno.bmp", u"Ctrl+Alt+U", u"Zbroji kolone", u"Zbroji kolone (Ctrl+Alt+U)"},
    {u"bt_ukupno", u"ukupno.bmp", u"", u"Zbroji kolone", u"Zbroji kolone (Ctrl+Alt+U)"},
    {u"bt_trazi", u"trazi.bmp", u"", u"Traži", u"Traži (Ctrl+T)"},
    {u"miTrazi", u"trazi.bmp", u"Ctrl+F", u"Traži", u"Traži (Ctrl+T)"},
    {u"bt_trazi_dalje", u"trazi_dalje.bmp", u"", u"Traži dalje", u"Traži dalje (F3)"},
    {u"miTraziDalje", u"trazi_dalje.bmp", u"F3", u"Traži dalje", u"Traži dalje (F3)"},
    {u"bt_filter", u"filter.bmp", u"", u"Filtriranje", u"Filtriranje"},
    {u"bt_gore", u"strelica_gore.bmp", u"", u"Idi na početak", u"Idi na početak (Ctrl+Alt+P)"},
    {u"bt_gore_0", u"strelica_gore.bmp", u"", u"Idi na početak", u"Idi na početak (Ctrl+Alt+P)"},
    {u"miGore", u"strelica_gore.bmp", u"Ctrl+Alt+P", u"Idi na početak",
     u"Idi na početak (Ctrl+Alt+P)"},
    {u"miGore_0", u"strelica_gore.bmp", u"", u"Idi na početak", u"Idi na početak (Ctrl+Alt+P)"},
    {u"bt_dolje", u"strelica_dolje.bmp", u"", u"Idi na kraj", u"Idi na kraj (Ctrl+Alt+K)"},
    {u"bt_dolje_0", u"strelica_dolje.bmp", u"", u"Idi na kraj", u"Idi na kraj (Ctrl+Alt+K)"},
    {u"miDolje", u"strelica_dolje.bmp", u"Ctrl+Alt+K", u"Idi na kraj", u"Idi na kraj (Ctrl+Alt+K)"},
    {u"miDolje_0", u"strelica_dolje.bmp", u"Ctrl+Alt+K", u"Idi na kraj",
     u"Idi na kraj (Ctrl+Alt+K)"},
    {u"bt_naprijed", u"Naprijed.bmp", u"", u"Idi na iduću stranicu",
     u"Idi na iduću stranicu (Ctrl+D)"},
    {u"miNaprijed", u"Naprijed.bmp", u"Ctrl+D", u"Idi na iduću stranicu",
     u"Idi na iduću stranicu (Ctrl+D)"},
    {u"miNazad", u"Nazad.bmp", u"Ctrl+L", u"Idi na prethodnu stranicu",
     u"Idi na prethodnu stranicu (Ctrl+L)"},
    {u"bt_pomoc", u"pomoc.bmp", u"", u"Pomoć", u"Pomoć (F1)"},
    {u"miPomoc", u"pomoc.bmp", u"F1", u"Pomoć", u"Pomoć (F1)"},
    {u"bt_izlaz", u"izlaz.bmp", u"", u"Izlaz", u"Zatvori prozor (Alt+F4)"},
    {u"miIzlaz", u"izlaz.bmp", u"Alt+F4", u"Izlaz", u"Zatvori prozor (Alt+F4)"},
    {u"bt_unos", u"unos.bmp", u"Ctrl+2", u"Pomoćni prozor za unos",
     u"Pomoćni prozor za unos (Ctrl+2)"},
    {u"miUnos", u"unos.bmp", u"Ctrl+2", u"Pomoćni prozor za unos",
     u"Pomoćni prozor za unos (Ctrl+2)"},
    {u"bt_nazad", u"Nazad.bmp", u"", u"Idi na prethodnu stranicu",
     u"Idi na prethodnu stranicu (Ctrl+L)"},
    {u"bt_unos_2", u"unos.bmp", u"", u"Pomoćni prozor za unos", u"Pomoćni prozor za unos (Ctrl+1)"},
    {u"mi_red_dodaj", u"tbRedDdjDl.bmp", u"", u"Red - dodaj iza zadnjeg reda",
     u"Red - dodaj iza zadnjeg reda (Ctrl+Alt+J)"},
    {u"miUnos_2", u"unos.bmp", u"Ctrl+1", u"Pomoćni prozor za unos",
     u"Pomoćni prozor za unos (Ctrl+1)"},
    {u"btUvoz", u"gfi.bmp", u"Ctrl+3", u"Ispunjavanje obrazaca iz GFI-POD i PD obrazaca", kHintG},
    {u"miUvoz", u"gfi.bmp", u"Ctrl+3", u"Ispunjavanje obrazaca iz GFI-POD i PD obrazaca", kHintG},
    {u"bt_plus", u"plus.bmp", u"", u"Dodaj novi red", u"Dodaj novi red (Ctrl+A)"},
    {u"miPlus", u"plus.bmp", u"", u"Dodaj novi red", u"Dodaj novi red (Ctrl+A)"},
    {u"bt_minus", u"minus.bmp", u"", u"Obriši odabrani red", u"Obriši odabrani red (Ctrl+B)"},
    {u"miMinus", u"minus.bmp", u"", u"Obriši odabrani red", u"Obriši odabrani red (Ctrl+B)"},
    {u"bt_osvjezi", u"refresh.bmp", u"", u"Spremi promjenu", u"Spremi promjenu (Ctrl+C)"},
    {u"miOsvjezi", u"refresh.bmp", u"", u"Spremi promjenu", u"Spremi promjenu (Ctrl+C)"},
    {u"bt_isprazni1", u"brisi_iznos.bmp", u"", u"Isprazni polja za unos",
     u"Isprazni polja za unos (Ctrl+Š)"},
    {u"miIsprazni1", u"brisi_iznos.bmp", u"Ctrl+Š", u"Isprazni polja za unos",
     u"Isprazni polja za unos (Ctrl+Š)"},
    {u"bt_plus_1", u"plus.bmp", u"", u"Dodaj novi red", u"Dodaj novi red (Ctrl+A)"},
    {u"miPlus_1", u"plus.bmp", u"Ctrl+A", u"Dodaj novi red", u"Dodaj novi red (Ctrl+A)"},
    {u"bt_minus_1", u"minus.bmp", u"", u"Obriši odabrani red", u"Obriši odabrani red (Ctrl+B)"},
    {u"miMinus_1", u"minus.bmp", u"Ctrl+B", u"Obriši odabrani red",
     u"Obriši odabrani red (Ctrl+B)"},
    {u"bt_osvjezi_1", u"refresh.bmp", u"", u"Spremi promjenu", u"Spremi promjenu (Ctrl+C)"},
    {u"miOsvjezi_1", u"refresh.bmp", u"Ctrl+C", u"Spremi promjenu", u"Spremi promjenu (Ctrl+C)"},
    {u"bt_isprazni", u"brisi_iznos.bmp", u"", u"Isprazni polja za unos",
     u"Isprazni polja za unos (Ctrl+Š)"},
    {u"miIsprazni", u"brisi_iznos.bmp", u"", u"Isprazni polja za unos",
     u"Isprazni polja za unos (Ctrl+Š)"},
}};

const Grid*& tablica() {
    static const Grid* g = nullptr;
    return g;
}

// Key names the menus' shortcut notation knows besides single characters
// and F1 to F24.
bool poznataTipka(const QString& t) {
    if (t.size() == 1) return !t[0].isSpace();
    if (t.size() >= 2 && t.size() <= 3 && t[0] == u'F') {
        bool ok = false;
        const int n = t.mid(1).toInt(&ok);
        return ok && n >= 1 && n <= 24;
    }
    static const QStringList imena = {"BkSp", "Tab",   "Enter", "Esc",  "Space",
                                      "PgUp", "PgDn",  "End",   "Home", "Left",
                                      "Up",   "Right", "Down",  "Ins",  "Del"};
    return imena.contains(t, Qt::CaseInsensitive);
}
}  // namespace

void IkonePopuni(Grid& g) {
    g.setColCount(ikone::Stupaca);
    g.setRowCount(ikone::Redaka);
    const char16_t* zaglavlja[] = {u"Komponenta", u"Ikona", u"Kratica", u"Hint_menu",
                                   u"Hint_ikona"};
    for (int c = 0; c < ikone::Stupaca; ++c) g.setCell(c, 0, QString::fromUtf16(zaglavlja[c]));
    int r = 1;
    for (const Red& red : kRedovi) {
        g.setCell(ikone::Komponenta, r, QString::fromUtf16(red.komponenta));
        g.setCell(ikone::Ikona, r, QString::fromUtf16(red.ikona));
        g.setCell(ikone::Kratica, r, QString::fromUtf16(red.kratica));
        g.setCell(ikone::HintMenu, r, QString::fromUtf16(red.hintMenu));
        g.setCell(ikone::HintIkona, r, QString::fromUtf16(red.hintIkona));
        ++r;
    }
}

QString putSlike(const QString& ikona) {
    const QString mapa = paths::MapaPrograma() + QStringLiteral("Slike/");
    const QString svg = mapa + QFileInfo(ikona).completeBaseName() + QStringLiteral(".svg");
    return QFileInfo(svg).isFile() ? svg : mapa + ikona;
}

const Grid* tablicaIkona() {
    return tablica();
}
void postaviTablicuIkona(const Grid* g) {
    tablica() = g;
}

std::optional<Kratica> procitajKraticu(const QString& tekst) {
    Kratica k;
    QString ostatak = tekst.trimmed();
    // Modifiers are read off the front; what remains must name one key.
    for (;;) {
        if (ostatak.startsWith(QLatin1String("Ctrl+"), Qt::CaseInsensitive) && ostatak.size() > 5) {
            k.ctrl = true;
            ostatak = ostatak.mid(5);
        } else if (ostatak.startsWith(QLatin1String("Alt+"), Qt::CaseInsensitive) &&
                   ostatak.size() > 4) {
            k.alt = true;
            ostatak = ostatak.mid(4);
        } else if (ostatak.startsWith(QLatin1String("Shift+"), Qt::CaseInsensitive) &&
                   ostatak.size() > 6) {
            k.shift = true;
            ostatak = ostatak.mid(6);
        } else {
            break;
        }
    }
    if (!poznataTipka(ostatak)) return std::nullopt;
    k.tipka = ostatak.size() == 1 ? ostatak.toUpper() : ostatak;
    return k;
}

}  // namespace veltrano
