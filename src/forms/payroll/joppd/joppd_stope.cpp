/*
 * Keeps the maximum rates of the payroll report in step between the entry controls, `stope_` and
 * an ini file. The table from poljaStopa drives this, since its rows tie a control name and a file
 * key to a member of StopeJoppd. poveziStope attaches the handlers and shows defaults, while
 * stopePocetak fixes the file path before Parametri_iz_ini reads the stored values into the
 * controls. Later edits reach `stope_` at once, but the file only through the save button. The
 * hint display time shares that file, and the submission date and time are joined into one stamp.
 */
#include "forms/payroll/joppd/joppd_stope.h"

#include <QDir>
#include <QFileInfo>

#include "common/paths.h"
#include "common/tablice/placa_godine.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/ini/ini_file.h"

namespace veltrano::joppd {

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

const QString kStope = QStringLiteral("Stope");
const QString kHint = QStringLiteral("Hint");
const QString kTrajanje = QStringLiteral("Trajanje");

// The rates file in the folder "LMR_JOPPD", made when it is missing; the
// error names the folder and the file.
IniFile otvoriZaPisanje(const QString& put) {
    const QString mapa = QFileInfo(put).absolutePath();
    // mkpath also makes missing parent folders and succeeds when the folder is already there, so
    // only a real failure throws. Both callers turn that Error into a message.
    if (!QDir().mkpath(mapa))
        throw Error(s("Mapa \"%1\" se ne može napraviti, pa datoteka \"%2\" nije zapisana.")
                        .arg(QDir::toNativeSeparators(mapa), QDir::toNativeSeparators(put)));
    return IniFile(put);
}

}  // namespace

// The surtax field gives "18" for 2023 and "0" for 2024, while the field of the first pension
// pillar gives "20" in both years.
QString zadanaStopa(const PoljeStope& polje, int godina) {
    // The table of payroll rules states health at its rate of the year; the
    // surtax ended with 2023. The other maxima stay the report's own.
    if (godina < kGodinaOlaksice) return polje.zadano;
    // The field is recognised by the member it points to, so a new label or file key does not
    // change the choice.
    const bool zdravstveno = polje.stopa == &StopeJoppd::zo;
    if (polje.stopa == &StopeJoppd::prirez) return QStringLiteral("0");
    if (!zdravstveno) return polje.zadano;
    // A year without rules gives no value and a failing lookup throws. Both end at the field's own
    // maximum below, so the caller still gets a rate.
    try {
        if (const std::optional<PravilaPlace> p = PravilaPlaceGodine(godina))
            return BrojUIznos(p->zdravstveno);
    } catch (const Error&) {
    }
    return polje.zadano;
}

const std::vector<PoljeStope>& poljaStopa() {
    // Built once, on the first call, and shared by reference afterwards, so loading, saving and
    // binding walk the same rows in the same order.
    static const std::vector<PoljeStope> polja = [] {
        struct Red {
            const char* natpis;
            const char* kljuc;
            const char* zadano;
            long double StopeJoppd::*stopa;
        };
        const Red redovi[] = {
            {"Max. propisana stopa MO I stupa:", "max_propisana_stopa_MO_I_stupa", "20",
             &StopeJoppd::moIStup},
            {"Max. propisana stopa MO II stupa:", "max_propisana_stopa_MO_II_stupa", "15",
             &StopeJoppd::moIIStup},
            {"Max. propisana stopa ZO:", "max_propisana_stopa_ZO", "13", &StopeJoppd::zo},
            {"Max. propisana stopa doprinosa zaštite zdravlja na radu:",
             "max_stopa_zas_zdr_na_radu", "0,5", &StopeJoppd::zastitaZdravljaNaRadu},
            {"Max. propisana stopa doprinosa za zapošljavanje:", "max_prop_stopa_dop_za_zaposlj",
             "1,7", &StopeJoppd::zaposljavanje},
            {"Max. propisana stopa doprinosa za MO I staž s povećanim trajanjem:",
             "max_stopa_MO_I_pov_traj", "20", &StopeJoppd::moIPovecanoTrajanje},
            {"Max. propisana stopa doprinosa za MO II staž s povećanim trajanjem:",
             "max_stopa_MO_II_pov_traj", "15", &StopeJoppd::moIIPovecanoTrajanje},
            {"Max. propisana stopa doprinosa za zdravstveno osiguranje zaštite zdravlja na radu "
             "u inozemstvu:",
             "max_pr_st_ZO_zas_zdr_na_radu_u_inoz", "10",
             &StopeJoppd::zoZastitaZdravljaUInozemstvu},
            {"Max. propisana stopa doprinosa za zapošljavanje osoba s invaliditetom:",
             "max_st_dop_za_zap_invalid", "0,2", &StopeJoppd::zaposljavanjeInvalida},
            {"Max. propisana stopa poreza na dohodak:", "max_propisana_stopa_poreza_dohodak", "40",
             &StopeJoppd::porezNaDohodak},
            {"Max. propisana stopa prireza porezu na dohodak:", "max_prop_st_prirez_por_na_doh",
             "18", &StopeJoppd::prirez},
        };
        std::vector<PoljeStope> v;
        // The control's name is the file key with "ce_" before it, so renaming a key here also
        // changes which control is looked up.
        for (const Red& r : redovi)
            v.push_back({s(r.natpis), s("ce_") + s(r.kljuc), s(r.kljuc), s(r.zadano), r.stopa});
        return v;
    }();
    return polja;
}

QString datotekaStopa(const QString& mapaIznad) {
    const QString iznad = mapaIznad.isEmpty() ? paths::MapaIznadPrograma() : mapaIznad;
    return QDir(QDir(iznad).absoluteFilePath(QStringLiteral("LMR_JOPPD")))
        .absoluteFilePath(QStringLiteral("JOPPD_stope.ini"));
}

// Handlers are attached before the first values are set, so that a default shown in a control also
// reaches `stope_`. The lambda keeps the control's pointer, which must therefore stay valid in
// `kontrole_` as long as the handler can run.
void Joppd2015::poveziStope() {
    for (const PoljeStope& p : poljaStopa()) {
        auto* c = &kontrole_.get<AmountControl>(p.polje);
        c->setMaximum(100);
        const auto stopa = p.stopa;
        // The mathematical control bounds by the rate shown.
        c->setOnChange([this, c, stopa] { stope_.*stopa = c->value(); });
        // The result of read is used unchecked, so the default texts must be numbers the control
        // can read, such as "0,5". The year is today's, not that of the report.
        c->setValue(*c->read(zadanaStopa(p, Clock::today().year())));
        // A rate of 0 changes no text, so the control's handler does not run.
        stope_.*stopa = c->value();
    }
    kontrole_.get<AmountControl>(QStringLiteral("ce_max_st_dop_za_zap_invalid"))
        .setHint(s("Obvezu posebnog doprinosa za poticanje zapošljavanja osoba s invaliditetom \n"
                   "imaju samo poslodavci s više od 20 zaposlenih, \n"
                   "a stopa je 0,1% ili 0,2%."));
    auto& spremi = kontrole_.get<ButtonControl>(QStringLiteral("bt_stope_spremi"));
    spremi.setCaption(s("Spremi"));
    spremi.setOnChange([this] { bt_stope_spremiClick(); });
    kontrole_.get<CheckBoxControl>(QStringLiteral("cb_hint")).setOnChange([this] {
        if (!citamStope_) cb_hintClick();
    });
}

void Joppd2015::stopePocetak() {
    // The path must be set before Parametri_iz_ini, which reads from it, and the save handlers
    // write to the same path.
    datotekaStopa_ = joppd::datotekaStopa(mapaIznad_);
    // The time picker starts at the time the window is made, so that the
    // submission stamp is a whole date and time.
    kontrole_.get<DateControl>(QStringLiteral("jpd_1_65_vrijeme")).setTime(Clock::now().time());
    Parametri_iz_ini();
}

void Joppd2015::Parametri_iz_ini() {
    const int godina = Clock::today().year();
    // If the file cannot be read, `ini` stays empty. Each readString below then returns the
    // default handed to it, so the window still gets a full set of rates.
    IniFile ini;
    try {
        ini = IniFile(datotekaStopa_);
    } catch (const Error& e) {
        poruka(s("Stope se ne mogu pročitati, uzete su zadane: ") + e.message());
    }
    for (const PoljeStope& p : poljaStopa()) {
        auto& c = kontrole_.get<AmountControl>(p.polje);
        const QString zadano = zadanaStopa(p, godina);
        const QString tekst = ini.readString(kStope, p.kljuc, zadano);
        std::optional<long double> v = c.read(tekst);
        // One unreadable rate costs only its own field: the message names the key and the text
        // found, the default replaces it, and the loop goes on.
        if (!v) {
            poruka(s("U datoteci \"%1\" stopa %2 nije broj (\"%3\"); uzeta je zadana stopa %4.")
                       .arg(QDir::toNativeSeparators(datotekaStopa_), p.kljuc, tekst, zadano));
            v = c.read(zadano);
        }
        c.setValue(*v);
        // Taken from the control and not from `v`, so the stored rate is the one the control holds
        // after its own limits.
        stope_.*p.stopa = c.value();
    }
    // Only the exact text "DA" means long; a missing key, "NE" or other text means short.
    const bool dugo = ini.readString(kHint, kTrajanje, QStringLiteral("KK")) == u"DA";
    // While the flag is set, a change of the box does not run cb_hintClick, which would write the
    // file during loading. The time is therefore applied by the direct call to postaviTrajanje.
    citamStope_ = true;
    kontrole_.get<CheckBoxControl>(QStringLiteral("cb_hint")).setChecked(dugo);
    citamStope_ = false;
    postaviTrajanje(dugo);
}

// Writes the texts shown in the controls. A failure leaves `stope_` as it is, so the edited rates
// still hold in the window although the file lacks them; the result tells the caller which case it
// was.
bool Joppd2015::bt_stope_spremiClick() {
    try {
        IniFile ini = otvoriZaPisanje(datotekaStopa_);
        for (const PoljeStope& p : poljaStopa())
            ini.writeString(kStope, p.kljuc, kontrole_.get<AmountControl>(p.polje).text());
        ini.save();
    } catch (const Error& e) {
        poruka(s("Stope nisu spremljene. ") + e.message());
        return false;
    }
    return true;
}

bool Joppd2015::cb_hintClick() {
    const bool dugo = kontrole_.get<CheckBoxControl>(QStringLiteral("cb_hint")).checked();
    // Applied before the file is written, so the chosen time holds in this window even when saving
    // fails.
    postaviTrajanje(dugo);
    try {
        IniFile ini = otvoriZaPisanje(datotekaStopa_);
        ini.writeString(kHint, kTrajanje, dugo ? QStringLiteral("DA") : QStringLiteral("NE"));
        ini.save();
    } catch (const Error& e) {
        poruka(s("Trajanje opisa polja nije spremljeno. ") + e.message());
        return false;
    }
    return true;
}

void Joppd2015::postaviTrajanje(bool dugo) {
    trajanjeOpisa_ = dugo ? kOpisDugo : kOpisKratko;
    // The listener is optional; without one only the stored time changes.
    if (trajanjeOpisaPromjena_) trajanjeOpisaPromjena_(trajanjeOpisa_);
}

void Joppd2015::de_pdvs_jpd_1_65_datumAcceptDate() {
    const QDate d = kontrole_.get<DateControl>(QStringLiteral("de_pdvs_jpd_1_65_datum")).date();
    upisi(QStringLiteral("jpd_1_65_datum"), d.toString(QStringLiteral("yyyy-MM-dd")));
    // Must follow the write of `jpd_1_65_datum`, because the stamp is rebuilt from that field's
    // text.
    jpd_1_65_vrijemeChange();
}

void Joppd2015::jpd_1_65_vrijemeChange() {
    const QTime t = kontrole_.get<DateControl>(QStringLiteral("jpd_1_65_vrijeme")).time();
    // The date 2024-03-05 with the time 14:30:00 gives "2024-03-05T14:30:00".
    upisi(QStringLiteral("jpd_1_65"),
          tekst(QStringLiteral("jpd_1_65_datum")) + u'T' + t.toString(QStringLiteral("hh:mm:ss")));
}

}  // namespace veltrano::joppd
