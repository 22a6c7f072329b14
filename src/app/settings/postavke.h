#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <span>

#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

namespace veltrano {

// How a setting is held and stored: text as typed; a year (whole number); a
// rate with two decimals ("18,00"); a check box or radio button stored as
// "DA" or "NE"; a combo box stored as its item index (-1: none chosen).
enum class VrstaPostavke { Tekst, Godina, Stopa, Kvacica, Radio, Indeks };

// One key of the settings file and the control that holds it.
struct PostavkaIni {
    const char16_t* sekcija;
    const char16_t* kljuc;
    const char16_t* kontrola;
    VrstaPostavke vrsta;
    const char16_t* zadano;   // read when the key is missing or empty
    const char16_t* pocetno;  // the control's value before any settings file exists
};

// The keys in the order in which the settings file is written.
std::span<const PostavkaIni> postavkeIni();

// One string of an INI file, or the default when the key is missing or empty
// (also when the file cannot be read).
QString IniProcitaj(const QString& datoteka, const QString& sekcija, const QString& zadano,
                    const QString& kljuc);
// Writes one string; false when it could not be written.
bool IniUpisi(const QString& datoteka, const QString& sekcija, const QString& vrijednost,
              const QString& kljuc);

// A rate typed or stored as "18", "18,5" or "1.018,25" with two decimals,
// rounded half away from zero ("18,00"); empty when the text is no rate.
QString stopaUTekst(const QString& unos);

// The settings of the program: the named controls of the settings window and
// the settings file behind them. Every window reads the settings from the one
// instance, postavke(); the settings window shows and edits the same one.
class Postavke : public QObject {
    Q_OBJECT
public:
    // The radio group of the two print radio buttons, in the order of their keys.
    static constexpr char16_t kIspis[] = u"rg_IspisOP";

    explicit Postavke(QObject* parent = nullptr);

    // The controls that hold the settings, one per setting; the two print
    // radio buttons are the items of the group kIspis.
    ControlRegistry& kontrole() { return kontrole_; }
    const ControlRegistry& kontrole() const { return kontrole_; }
    // The control of a setting, the group for either radio button. Throws
    // veltrano::Error for a name that is no setting.
    Control& kontrola(const QString& ime) const;

    // Settings by name, as text: check boxes and radio buttons "DA" or "NE",
    // the combo its item index. Setting a text that differs from the held one
    // runs the control's change handler and emits promjena; the same text, or
    // a rate text that is no rate, does nothing. Throws veltrano::Error for a
    // name that is no setting.
    QString tekst(const QString& kontrola) const;
    void postaviTekst(const QString& kontrola, const QString& tekst);
    // Check boxes and radio buttons; ticking a radio button unticks the other one.
    bool oznaceno(const QString& kontrola) const;
    void postaviOznaceno(const QString& kontrola, bool da);

    // Paths of the shared data.
    static QString PutIni();
    static QString PutArhive();
    static QString PutBazeZadano();
    static QString MapaPomocnihTablica();
    // The client database file: the text of de_baza.
    QString PutBaze() const { return tekst(QStringLiteral("de_baza")); }
    // The save folder when it existed at the last reading or saving, else empty.
    const QString& MapaSpremanja() const { return mapaSpremanja_; }

    // The first-run marker: "prvo" while no settings file has been found or saved.
    QString lb_prvoOtvaranje;
    bool prvoOtvaranje() const { return lb_prvoOtvaranje == QLatin1String("prvo"); }

    // Makes sure the settings folder exists, sets the marker and the two path
    // labels; true when the maker's folder exists. Throws veltrano::Error
    // when that folder cannot be made.
    bool NapraviIni();
    // Reads every key into its control, today into ed_datumIzrade. Throws
    // veltrano::Error when the file exists but cannot be read.
    void CitajIni();
    // Writes every key from its control, in the table's order, in one write.
    // Throws veltrano::Error when the file cannot be written; a value that
    // cannot be stored keeps its old value in the file and is named in the error.
    void SpremiIni();
    // A client database that does not exist gives way to the default path,
    // which is written to the settings file at once; one whose "x" copy is
    // there keeps its path, so that the copy can be put back.
    void BazaPutDefault();
    // The settings' part of the window's creation at start-up.
    void FormCreate();

    // Change handlers.
    void ed_pozivniChange();
    void dtp_Od_POD_BILChange(const QDate& datum);
    void dtp_Do_POD_BILChange(const QDate& datum);
    void de_baza_0Change(const QString& mapa);

    // The backup list of the settings page "Pričuva": number, date, file name.
    Grid sg_pricuva{3, 8};

    // What the forms read.
    QString mapaPodataka() const { return tekst(QStringLiteral("de_Podaci")); }
    // The save folder when it exists now, else empty: the initial folder of dialogs.
    QString postojecaMapaPodataka() const;
    bool arhiviranje() const { return oznaceno(QStringLiteral("cb_arhiva")); }
    QString mapaJoppd() const { return tekst(QStringLiteral("de_joppd")); }
    QString putArhive() const { return PutArhive(); }

    QString nazivServisa() const { return tekst(QStringLiteral("ed_Firma")); }
    QString adresaServisa() const { return tekst(QStringLiteral("ed_adresa")); }
    QString mjestoServisa() const { return tekst(QStringLiteral("ed_mjesto")); }
    QString pbrServisa() const { return tekst(QStringLiteral("ed_PBR_servis")); }
    QString djelatnik() const { return tekst(QStringLiteral("ed_djelatnik")); }
    QString sifraDjelatnosti() const { return tekst(QStringLiteral("ed_sifDje")); }
    QString oibServisa() const { return tekst(QStringLiteral("ed_OIB")); }
    QString mbServisa() const { return tekst(QStringLiteral("ed_MB_servis")); }
    QString kontaktOsoba() const { return tekst(QStringLiteral("ed_OsobaKontakt")); }
    QString voditelj() const { return tekst(QStringLiteral("ed_Voditelj")); }
    QString email() const { return tekst(QStringLiteral("ed_email")); }
    QString pozivniDrzave() const { return tekst(QStringLiteral("ed_385")); }
    QString pozivni() const { return tekst(QStringLiteral("ed_pozivni")); }
    QString telefon() const { return tekst(QStringLiteral("ed_Tel_servis")); }
    QString telefonXml() const { return tekst(QStringLiteral("ed_tel_xml")); }
    QString fax() const { return tekst(QStringLiteral("ed_fax_servis")); }
    QString obrtnickaKomora() const { return tekst(QStringLiteral("ed_ObrtKomora")); }
    QString udruzenjeObrtnika() const { return tekst(QStringLiteral("ed_ObrtUdruzenje")); }

    QString poreznaUprava() const { return tekst(QStringLiteral("ed_poreznaUp")); }
    QString ispostavaPU() const { return tekst(QStringLiteral("ed_Ispostava_PU")); }
    // The default year of the forms; 0 when the field holds no number.
    int godina() const { return tekst(QStringLiteral("se_godina")).toInt(); }
    // The surtax rate in percent; 0 when the field holds no rate.
    long double stopaPrireza() const;
    QString kapetanija() const { return tekst(QStringLiteral("ed_kapetanija")); }
    QString sjedisteKapetanije() const { return tekst(QStringLiteral("ed_sjediste_kapetanije")); }
    QString telefonKapetanije() const { return tekst(QStringLiteral("ed_tel_kapetanija")); }
    QString porezniZastupnik() const { return tekst(QStringLiteral("ed_porezni_zastupnik")); }
    QString sjedistePoreznogZastupnika() const {
        return tekst(QStringLiteral("ed_porZas_sjediste"));
    }
    QString oibPoreznogZastupnika() const { return tekst(QStringLiteral("ed_OIB_pz")); }
    QString razdobljeOd() const { return tekst(QStringLiteral("ed_Od_POD_BIL")); }
    QString razdobljeDo() const { return tekst(QStringLiteral("ed_Do_POD_BIL")); }
    QString datumIzrade() const { return tekst(QStringLiteral("ed_datumIzrade")); }
    // The order of the parts of a document name: 0, 1, 2, or -1 when none is chosen.
    int redoslijedNaziva() const { return tekst(QStringLiteral("cb_DokIme")).toInt(); }

    bool jednostraniIspis() const { return oznaceno(QStringLiteral("rbIspisJednostranoOP")); }
    bool dvostraniIspis() const { return oznaceno(QStringLiteral("rbIspisObostranoOP")); }
    QString pdfPisac() const { return tekst(QStringLiteral("ed_pisac_PDF")); }

    // The user name and password of authenticated downloads. The password
    // lives only in memory for the run: it is never written to a file.
    QString korisnikPreuzimanja() const { return tekst(QStringLiteral("ed_korisnik_preuzimanja")); }
    QString lozinkaPreuzimanja() const { return tekst(QStringLiteral("ed_lozinka_preuzimanja")); }

    // The addresses of the links of the tool pages: the maker's web shop
    // (the product's page) and the download page of a free PDF printer.
    QString webTrgovina() const { return tekst(QStringLiteral("ed_web_trgovina")).trimmed(); }
    QString stranicaPdfPisaca() const {
        return tekst(QStringLiteral("ed_stranica_pdf_pisaca")).trimmed();
    }

Q_SIGNALS:
    // A setting changed, by code or through its control; a change of the
    // print group names both radio buttons.
    void promjena(const QString& kontrola);

private:
    void postaviMapuSpremanja();
    void promijenjeno(const Control& kontrola);

    ControlRegistry kontrole_;
    QString mapaSpremanja_;
};

// The one instance that all windows read.
Postavke& postavke();

}  // namespace veltrano
