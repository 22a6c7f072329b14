/*
 * Runs one VAT return page from its table: field numbers become control names, and line marks pick
 * out the parts to be summed. The constructor creates the controls, gives them their starting
 * values and connects the change handlers last. From then on an edited amount passes through its
 * line and its part's totals to line IV and, where the table has one, line VI. Zbrojevi() does the
 * same sums in one pass for an opened document, without applying any rate. The office, period,
 * name and stamp handlers share the same registry but stay apart from the amounts.
 */
#include "forms/vat/pdv_tablica.h"

#include "common/datumi.h"
#include "common/formati.h"
#include "common/iznosi.h"
#include "common/osnovni_podaci.h"
#include "common/porezne_uprave.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/zaokruzivanje.h"

namespace veltrano::vat {
namespace {

using K = ControlKind;

// Percentage in long double, with no rounding here: 1250 at 25 gives 312.5. The caller rounds
// before it stores the result.
long double postotkom(long double iznos, int stopa) {
    return iznos * stopa / 100.0L;
}

// The marks are lookup keys for redak() and dio(), so they must match the marks in the table
// exactly, dot included.
const QString kDioI = QStringLiteral("I.");
const QString kDioII = QStringLiteral("II.");
const QString kDioIII = QStringLiteral("III.");

}  // namespace

// The first range that holds n wins, and both its ends are exclusive. With od = 200, number 205
// becomes that range's prefix + "5", while 200 and 300 fall through to the page's own prefix.
QString TablicaPdv::polje(int n) const {
    for (const NizPolja& z : nizovi)
        if (n > z.od && n < z.od + 100) return z.prefix + QString::number(n - z.od);
    return prefix + QString::number(n);
}

// The first match wins. An empty mark therefore finds the first line without one, which is why the
// grand total has to stand before other unmarked lines.
int TablicaPdv::indeksOznake(const QString& oznaka) const {
    for (size_t i = 0; i < redci.size(); ++i)
        if (redci[i].oznaka == oznaka) return static_cast<int>(i);
    return static_cast<int>(redci.size());
}

// A mark the table lacks gives the index redci.size(), which at() turns into an std::out_of_range
// exception instead of a read past the end.
const RedakPdv& TablicaPdv::redak(const QString& oznaka) const {
    return redci.at(static_cast<size_t>(indeksOznake(oznaka)));
}

// A part ends at the next line whose mark ends in "I." or "V.", which covers "II.", "III.", "IV."
// and "VI." but not numbered lines such as "3.". An unknown mark gives an empty part. The pointers
// lead into redci, so they hold only while that vector is left unchanged.
std::vector<const RedakPdv*> TablicaPdv::dio(const QString& oznaka) const {
    std::vector<const RedakPdv*> d;
    for (size_t i = static_cast<size_t>(indeksOznake(oznaka)) + 1; i < redci.size(); ++i) {
        if (redci[i].oznaka.endsWith(QStringLiteral("I.")) ||
            redci[i].oznaka.endsWith(QStringLiteral("V.")))
            break;
        d.push_back(&redci[i]);
    }
    return d;
}

FieldTable TablicaPdv::redciOd(int prvi, int kraj) const {
    FieldTable t;
    for (int i = prvi; i < kraj; ++i) {
        const RedakPdv& red = redci[static_cast<size_t>(i)];
        const QString label = red.oznaka.isEmpty() ? red.tekst : red.oznaka + u' ' + red.tekst;
        // A line without a base still gets its row, with an empty control name, so that its text
        // appears on the form. The constructor passes over such rows when it creates controls.
        t.push_back({label, red.osnovica ? polje(red.osnovica) : QString(), K::Amount});
        if (red.porez) t.push_back({{}, polje(red.porez), K::Amount});
    }
    return t;
}

QStringList TablicaPdv::cvorovi() const {
    QStringList c;
    for (const PanelStranice& p : paneli) c << p.cvor;
    return c << QStringLiteral("Obrasci");
}

// The table and the registry are kept by reference, so both must outlive this object. The controls
// have to exist before anything below looks them up by name or number.
StranicaRedaka::StranicaRedaka(const TablicaPdv& tablica, ControlRegistry& kontrole,
                               QObject* parent)
    : MotorStranice(parent), t_(tablica), kontrole_(kontrole) {
    for (const PanelStranice& p : t_.paneli)
        for (const BlokPolja& b : p.blokovi) {
            FieldTable polja;
            for (const FieldRow& r : b.polja)
                if (!r.name.isEmpty()) polja.push_back(r);
            kontrole_.addFields(polja);
        }
    kontrole_.addFields({{{}, t_.nacin, K::RadioGroup}});
    nacin_ = &kontrole_.get<RadioGroupControl>(t_.nacin);
    nacin_->setItems(
        {QStringLiteral("PDV"), QStringLiteral("Osnovicu"), QStringLiteral("Isključeno")});
    // The items above stand in the order of the NacinIzracuna values, so the enum value serves as
    // the item index. Reordering one without the other would switch the modes.
    nacin_->setItemIndex(static_cast<int>(NacinIzracuna::Pdv));
    // One slot more than there are fields lets the field number itself be the index. Slot 0 stays
    // null, and iznos() dereferences without a test, so it may be given only numbers of existing
    // amount fields.
    iznosi_.assign(static_cast<size_t>(t_.brojPolja) + 1, nullptr);
    for (int n = 1; n <= t_.brojPolja; ++n)
        iznosi_[static_cast<size_t>(n)] = kontrole_.find<AmountControl>(t_.polje(n));

    auto& vrsta = kontrole_.get<RadioGroupControl>(t_.polje(t_.vrstaPovrata));
    vrsta.setItems(
        {QStringLiteral("POVRAT"), QStringLiteral("PREDUJAM"), QStringLiteral("USTUP POVRATA")});
    // The refund kind runs across the line.
    vrsta.setColumns(3);
    if (!t_.obrisi.isEmpty()) {
        auto& obrisi = kontrole_.get<ButtonControl>(t_.obrisi);
        obrisi.setCaption(QStringLiteral("Obriši"));
        obrisi.setOnChange([this] { obrisiPovrat(); });
    }
    lbIV_ = &kontrole_.get<LabelControl>(t_.oznakaIV);
    for (const auto& [polje, savjet] : t_.savjeti) kontrole_.get(polje).setHint(savjet);
    for (const QString& polje : t_.onemogucena) kontrole_.get(polje).setReadOnly(true);

    PopuniKombinacijeRazdoblja(kontrole_, t_.podrucniUred, t_.ispostava, t_.godina, t_.mjeseci);

    // The clock is read once, so the year, the dates, the time and the stamp all describe the same
    // moment, even around midnight.
    const QDateTime sada = Clock::now();
    tekst(t_.poljeGodine)
        .setText(t_.pocetnaGodina.isEmpty() ? QString::number(sada.date().year()) + u'.'
                                            : t_.pocetnaGodina);
    for (int n : {t_.od, t_.doDatuma}) kontrole_.get<DateControl>(t_.polje(n)).setDate(sada.date());
    kontrole_.get<DateControl>(t_.datum).setDate(sada.date());
    auto& vrijeme = kontrole_.get<DateControl>(t_.polje(t_.vrijeme));
    vrijeme.setShowsTime(true);
    vrijeme.setDate(sada.date());
    vrijeme.setTime(sada.time());
    tekst(t_.oznakaVremena).setText(sada.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss")));
    // Written in the form obveza() builds, because obveza() compares its new label with this text
    // to decide whether the display changed.
    lbIV_->setText(QStringLiteral("[0,00-0,00]"));

    // Connected last, so the starting values set above do not run the handlers that povezi()
    // installs.
    povezi();
}

EditControl& StranicaRedaka::tekst(int n) const {
    return kontrole_.get<EditControl>(t_.polje(n));
}

// No selection, or any index other than 1 and 2, counts as the Pdv mode.
NacinIzracuna StranicaRedaka::nacin() const {
    const int i = nacin_->itemIndex();
    return i == 1   ? NacinIzracuna::Osnovicu
           : i == 2 ? NacinIzracuna::Iskljuceno
                    : NacinIzracuna::Pdv;
}

// Wires the chain of derived amounts first, then the header fields. Each handler recomputes its
// result from the current fields instead of adding a difference, so repeated runs give the same
// totals.
void StranicaRedaka::povezi() {
    // The mark lines are not part of dio(), so writing a total never applies a rate to it. The
    // handlers keep the pointer r, which remains good because it leads into the table and not into
    // the temporary vector.
    for (const QString& d : {kDioII, kDioIII})
        for (const RedakPdv* r : t_.dio(d)) {
            if (r->osnovica)
                iznos(r->osnovica).setOnChange([this, r, d] { osnovicaPromijenjena(*r, d); });
            if (r->porez) iznos(r->porez).setOnChange([this, r, d] { porezPromijenjen(*r, d); });
        }
    std::vector<int> dioI;
    for (const RedakPdv* r : t_.dio(kDioI)) dioI.push_back(r->osnovica);
    const int zbrojI = t_.redak(kDioI).osnovica;
    const int osnovicaII = t_.redak(kDioII).osnovica;
    const int ukupno = t_.redak(QString()).osnovica;
    zbrajaj(dioI, zbrojI);
    const auto ukupnoI = [this, zbrojI, osnovicaII, ukupno] {
        iznos(ukupno).setValue(iznos(zbrojI).value() + iznos(osnovicaII).value());
    };
    iznos(zbrojI).setOnChange(ukupnoI);
    iznos(osnovicaII).setOnChange(ukupnoI);
    // Line IV depends on the tax totals of both parts, so either one recomputes it.
    iznos(t_.redak(kDioII).porez).setOnChange([this] { obveza(); });
    iznos(t_.redak(kDioIII).porez).setOnChange([this] { obveza(); });
    if (t_.razlikaVI) {
        const int iv = t_.redak(QStringLiteral("IV.")).porez;
        const auto razlika = [this, iv] {
            iznos(t_.razlikaVI).setValue(iznos(iv).value() + iznos(t_.prethodnoV).value());
        };
        iznos(iv).setOnChange(razlika);
        iznos(t_.prethodnoV).setOnChange(razlika);
    }

    for (const auto& [polje, druga] : t_.imena) iskljuci(polje, druga);

    kontrole_.get<ComboControl>(t_.podrucniUred).setOnChange([this] { podrucniUred(); });
    auto& ispostava = kontrole_.get<ComboControl>(t_.ispostava);
    // Two ways to the branch code. Here the combo writes name and code together; in the other case
    // it writes only the name, and the name field's own handler looks up the code, which then also
    // follows a name typed by hand.
    if (t_.ispostavaPiseSifru) {
        ispostava.setOnChange([this, &ispostava] {
            tekst(t_.poljeIspostave).setText(ispostava.text());
            tekst(t_.poljeSifre).setText(IspostavaSifra(ispostava.text()));
        });
    } else {
        ispostava.setOnChange(
            [this, &ispostava] { tekst(t_.poljeIspostave).setText(ispostava.text()); });
        tekst(t_.poljeIspostave).setOnChange([this] {
            tekst(t_.poljeSifre).setText(IspostavaSifra(tekst(t_.poljeIspostave).text()));
        });
    }
    kontrole_.get<ComboControl>(t_.godina).setOnChange([this] { godina(); });
    kontrole_.get<ComboControl>(t_.mjeseci).setOnChange([this] { mjesec(); });

    kontrole_.get<DateControl>(t_.datum).setOnChange([this] {
        const QDate d = kontrole_.get<DateControl>(t_.datum).date();
        // An invalid date leaves the words as they were, and vremenskaOznaka() likewise keeps the
        // old stamp.
        if (d.isValid()) tekst(t_.datumRijecima).setText(DatumRijecima(datumUTekst(d)));
        vremenskaOznaka();
    });
    // A new time keeps the date the stamp holds: an opened return keeps its
    // date of receipt, which the date picker does not bring back.
    if (t_.vrijemeMijenjaOznaku)
        kontrole_.get<DateControl>(t_.polje(t_.vrijeme)).setOnChange([this] {
            const QString nova = OznakaSNovimVremenom(
                tekst(t_.oznakaVremena).text(), kontrole_.get<DateControl>(t_.datum).date(),
                kontrole_.get<DateControl>(t_.polje(t_.vrijeme)).time());
            if (!nova.isEmpty()) tekst(t_.oznakaVremena).setText(nova);
        });
    const auto sastavio = [this] {
        tekst(t_.sastavio).setText(tekst(t_.ime).text() + u' ' + tekst(t_.prezime).text());
    };
    tekst(t_.ime).setOnChange(sastavio);
    tekst(t_.prezime).setOnChange(sastavio);

    for (int n : t_.povrat) iznos(n).setOnChange([this, n] { povratIliPredujam(n); });
}

// Every field of the group gets its own copy of the list, since the handlers outlive this call.
// The total must not be in the list, or it would be added to itself.
void StranicaRedaka::zbrajaj(std::vector<int> polja, int ukupno) {
    for (int n : polja)
        iznos(n).setOnChange([this, polja, ukupno] {
            long double zbroj = 0;
            for (int m : polja) zbroj += iznos(m).value();
            iznos(ukupno).setValue(zbroj);
        });
}

// With a base of 1250 and a rate of 25 the tax becomes 312.5. Writing the tax runs its handler in
// turn, but that one changes a base only in the Osnovicu mode, so the two cannot chase each other.
// The part is summed in every mode, and also for lines without a rate.
void StranicaRedaka::osnovicaPromijenjena(const RedakPdv& r, const QString& dio) {
    if (r.stopa && r.porez && nacin() == NacinIzracuna::Pdv)
        iznos(r.porez).setValue(zaokruzi(postotkom(iznos(r.osnovica).value(), r.stopa), 4));
    zbrojDijela(dio);
}

// The reverse of osnovicaPromijenjena(): a tax of 312.5 at 25 gives a base of 1250. The test of
// the rate also keeps a line without one from dividing by zero.
void StranicaRedaka::porezPromijenjen(const RedakPdv& r, const QString& dio) {
    if (r.stopa && r.osnovica && nacin() == NacinIzracuna::Osnovicu)
        iznos(r.osnovica).setValue(zaokruzi(iznos(r.porez).value() * 100.0L / r.stopa, 4));
    zbrojDijela(dio);
}

void StranicaRedaka::zbrojDijela(const QString& oznaka) {
    long double osnovice = 0, porezi = 0;
    for (const RedakPdv* r : t_.dio(oznaka)) {
        if (r->osnovica) osnovice += iznos(r->osnovica).value();
        if (r->porez) porezi += iznos(r->porez).value();
    }
    const RedakPdv& zbroj = t_.redak(oznaka);
    iznos(zbroj.osnovica).setValue(osnovice);
    iznos(zbroj.porez).setValue(porezi);
}

// Only totals are written. The base and tax of each line stay as entered or read, even where they
// do not agree with the rate.
void StranicaRedaka::Zbrojevi() {
    long double dioI = 0;
    for (const RedakPdv* r : t_.dio(kDioI)) dioI += iznos(r->osnovica).value();
    const int zbrojI = t_.redak(kDioI).osnovica;
    iznos(zbrojI).setValue(dioI);
    zbrojDijela(kDioII);
    zbrojDijela(kDioIII);
    iznos(t_.redak(QString()).osnovica)
        .setValue(iznos(zbrojI).value() + iznos(t_.redak(kDioII).osnovica).value());
    // Needs the tax totals of parts II and III, and line VI below needs the line IV that it sets.
    obveza();
    if (t_.razlikaVI)
        iznos(t_.razlikaVI)
            .setValue(iznos(t_.redak(QStringLiteral("IV.")).porez).value() +
                      iznos(t_.prethodnoV).value());
}

// Line IV is the tax of part II less the tax of part III. With 300 and 1250 it becomes -950 and
// the label puts the larger amount first: "[-(1.250,00-300,00)]". Equal amounts use the plain
// form.
void StranicaRedaka::obveza() {
    const AmountControl& izlazni = iznos(t_.redak(kDioII).porez);
    const AmountControl& ulazni = iznos(t_.redak(kDioIII).porez);
    iznos(t_.redak(QStringLiteral("IV.")).porez).setValue(izlazni.value() - ulazni.value());
    const QString oznaka = izlazni.value() >= ulazni.value()
                               ? QString(u'[' + izlazni.text() + u'-' + ulazni.text() + u']')
                               : QString(QStringLiteral("[-(") + ulazni.text() + u'-' +
                                         izlazni.text() + QStringLiteral(")]"));
    // The amount is already stored at this point; only the signal is held back when the label has
    // not changed.
    if (oznaka == lbIV_->text()) return;
    lbIV_->setText(oznaka);
    Q_EMIT prikazPromijenjen();
}

// A name of one kind empties the fields of the other. Only a field that
// holds a name does so: the emptied field must not empty the first in turn,
// which would wipe what the user has just typed.
void StranicaRedaka::iskljuci(int polje, std::vector<int> druga) {
    tekst(polje).setOnChange([this, polje, druga] {
        if (tekst(polje).text().isEmpty()) return;
        for (int n : druga) tekst(n).setText({});
    });
}

void StranicaRedaka::podrucniUred() {
    auto& ured = kontrole_.get<ComboControl>(t_.podrucniUred);
    auto& ispostava = kontrole_.get<ComboControl>(t_.ispostava);
    QStringList stavke;
    // The office index counts the prompt as 0, the same index PopuniKombinacijeRazdoblja() uses
    // for the first filling.
    IspostavePopuni(ured.itemIndex(), stavke);
    ispostava.setItems(stavke);
    // The old index belonged to the previous office's branches, so the new list starts again at
    // its first item.
    ispostava.setItemIndex(0);
    tekst(t_.poljeUreda).setText(ured.text());
}

namespace {

// The year of a year text such as "2014."; a text that is not a number
// raises a message.
int godinaIzTeksta(const QString& tekst) {
    QString bezTocke = tekst;
    // Removes every dot, not just a trailing one, before the text is read as a number.
    bezTocke.remove(u'.');
    bool ok = false;
    const int godina = bezTocke.trimmed().toInt(&ok);
    if (!ok) throw Error(QStringLiteral("'%1' nije ispravan broj.").arg(bezTocke));
    return godina;
}

}  // namespace

void StranicaRedaka::godina() {
    const auto& godine = kontrole_.get<ComboControl>(t_.godina);
    // Index 0 is the prompt "Godina ..." and a negative index means no selection; neither changes
    // the period.
    if (godine.itemIndex() <= 0) return;
    tekst(t_.poljeGodine).setText(godine.text());
    // A month chosen before the year moves into the year chosen after it.
    if (!t_.godinaCijela) {
        mjesec();
        return;
    }
    const int g = godinaIzTeksta(godine.text());
    kontrole_.get<DateControl>(t_.polje(t_.od)).setDate(QDate(g, 1, 1));
    kontrole_.get<DateControl>(t_.polje(t_.doDatuma)).setDate(QDate(g, 12, 31));
}

// The year comes from the text field and not from the combo, so a typed year or the starting one
// counts too. godina() must therefore write that field before it calls this.
void StranicaRedaka::mjesec() {
    const auto& mjeseci = kontrole_.get<ComboControl>(t_.mjeseci);
    const QString godinaTekst = tekst(t_.poljeGodine).text();
    if (mjeseci.itemIndex() <= 0 || godinaTekst.isEmpty()) return;
    const int godina = godinaIzTeksta(godinaTekst);
    // A year outside 2000 to 2050 leaves the period alone without a message, whereas text that is
    // no number has already raised an error.
    if (godina < 2000 || godina > 2050) return;
    // The prompt takes index 0, so the index is the month number. Index 2 with the year 2024 gives
    // 1 to 29 February.
    const int m = mjeseci.itemIndex();
    kontrole_.get<DateControl>(t_.polje(t_.od)).setDate(QDate(godina, m, 1));
    kontrole_.get<DateControl>(t_.polje(t_.doDatuma))
        .setDate(QDate(godina, m, DanaUMjesecu(m, godina)));
}

void StranicaRedaka::dokumentProcitan() {
    Zbrojevi();
    PredajaIzOznake(kontrole_, {t_.datum, t_.polje(t_.vrijeme), t_.polje(t_.datumRijecima),
                                t_.polje(t_.oznakaVremena)});
}

// The e-filing stamp: the date picked beside the date in words and the time
// of the time picker, whose own date plays no part.
void StranicaRedaka::vremenskaOznaka() {
    const QDate d = kontrole_.get<DateControl>(t_.datum).date();
    const QTime t = kontrole_.get<DateControl>(t_.polje(t_.vrijeme)).time();
    // Both parts are needed; if either is invalid, the previous stamp stays.
    if (!d.isValid() || !t.isValid()) return;
    // Gives text such as "2024-03-15T09:05:00", the same shape as the constructor's first stamp.
    tekst(t_.oznakaVremena)
        .setText(d.toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
                 t.toString(QStringLiteral("hh:mm:ss")));
}

// The field the user fills keeps its amount and the other two become zero.
// A field set to zero here does not in turn zero the others.
void StranicaRedaka::povratIliPredujam(int polje) {
    if (iznos(polje).value() == 0) return;
    for (int n : t_.povrat)
        if (n != polje) iznos(n).setValue(0);
}

void StranicaRedaka::obrisiPovrat() {
    kontrole_.get<RadioGroupControl>(t_.polje(t_.vrstaPovrata)).setItemIndex(-1);
}

// Goes through the field numbers and passes over those without a control. Dates, radio groups and
// other kinds keep their state. The kind is tested before each cast, which has no check of its
// own.
void StranicaRedaka::novi() {
    for (int n = 1; n <= t_.brojPolja; ++n) {
        Control* c = kontrole_.find(t_.polje(n));
        if (!c) continue;
        if (c->kind() == ControlKind::Edit)
            static_cast<EditControl*>(c)->setText({});
        else if (c->kind() == ControlKind::Amount)
            static_cast<AmountControl*>(c)->setValue(0);
    }
}

// The prompts at index 0 are part of the contract: mjesec() reads the index as the month, and
// godina() ignores index 0. Year items carry a dot, as in "2014.", which godinaIzTeksta() removes.
void PopuniKombinacijeRazdoblja(ControlRegistry& kontrole, const QString& ured,
                                const QString& ispostava, const QString& godine,
                                const QString& mjeseci) {
    QStringList uredi{QStringLiteral("Odaberite ...")};
    uredi << PodrucniUredi();
    kontrole.get<ComboControl>(ured).setItems(uredi);
    QStringList ispostave;
    IspostavePopuni(0, ispostave);
    kontrole.get<ComboControl>(ispostava).setItems(ispostave);
    QStringList godina{QStringLiteral("Godina ...")};
    for (int g : Godine(2010)) godina << QString::number(g) + u'.';
    kontrole.get<ComboControl>(godine).setItems(godina);
    QStringList mjesec{QStringLiteral("Mjesec ...")};
    for (int m = 1; m <= 12; ++m) mjesec << QString::number(m) + u'.';
    kontrole.get<ComboControl>(mjeseci).setItems(mjesec);
    for (const QString& c : {ured, ispostava, godine, mjeseci})
        kontrole.get<ComboControl>(c).setItemIndex(0);
}

}  // namespace veltrano::vat
