/*
 * Ties the controls of the annual VAT window together, so that an edit in one fills or empties
 * others, and leaves the arithmetic of the lines to RedciPdvStari, which works from the table in
 * redci(). The constructor prepares lists, handlers and starting values; the handlers then derive
 * fields such as the period, the office code and the time stamp. The data lives in the registry's
 * controls, reached by name, so the names here must match those on the pages.
 */
#include "forms/vat/pdvk_2012/pdvk_2012.h"

#include "common/datumi.h"
#include "common/identifikatori.h"
#include "common/okvir_obveznik.h"
#include "common/porezne_uprave.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/formati.h"

namespace veltrano::vat {
namespace {

using S = QString;

// Lines II.3 and III.3 to III.7 have one rate; II.1, II.2, III.1 and III.2
// come from their entries at two rates. Either field of a line runs the
// totals in every mode.
const RedciPdv& redci() {
    // A one-rate line is value field, tax field, percent: 61 and 62 at 25 % pair a value of 1000
    // with a tax of 250. A two-rate line names two entries, their rates and the line's own fields,
    // so pdvk15_5 and pdvk15_10 belong to 15 and 16. Sum 70 includes 51, itself a sum: 52 = 100
    // and 59 = 50 alone give 51 = 100 and 70 = 150.
    static const RedciPdv t{
        S("pdvk"),
        S("rgAutomat_PDVK"),
        {{61, 62, 25}, {63, 64, 25}, {29, 30, 25}, {43, 44, 10}, {31, 32, 23}, {65, 66, 25}},
        {{S("pdvk15_5"), S("pdvk15_10"), 5, 10, 15, 16},
         {S("ce_22p"), S("ce_23p"), 22, 23, 17, 18},
         {S("pdvk38_5"), S("pdvk38_10"), 5, 10, 38, 39},
         {S("ce_22_III_2"), S("ce_23_III_2"), 22, 23, 27, 28}},
        ZbrojeviPdvk(),
        {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
         21, 23, 24, 25, 26, 27, 28, 33, 34, 35, 36, 38, 39},
        PraviloNacina::UvijekZbraja,
        {{51, {52, 53, 54, 55, 57, 58}}, {70, {51, 59, 69}}},
        {52, 53, 54, 55, 57, 58, 59, 69, 70},
    };
    return t;
}

}  // namespace

// Index 0 is version 0 and every other index counts as version 1. cb_pdv_godinaChange() and the
// print repeat this rule, so the three must change together.
int VerzijaPdvk2012(const xml::ValueSource& polja) {
    return polja.control(S("cb_pdv_godina")).index == 0 ? 0 : 1;
}

Pdvk2012::Pdvk2012(ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole) {
    redci_ = new RedciPdvStari(redci(), kontrole_, this);

    auto& verzija = kontrole_.get<ComboControl>(S("cb_pdv_godina"));
    PripremiVerzijuPdv(verzija);
    verzija.setOnChange([this] { cb_pdv_godinaChange(); });
    // Called directly so that the captions fit the version before the user changes anything.
    cb_pdv_godinaChange();

    QStringList godine{S("Godina ...")};
    for (int g = 2010; g <= 2014; ++g) godine << QString::number(g) + u'.';
    auto& godina = kontrole_.get<ComboControl>(S("cb_pdvk_godina"));
    godina.setItems(godine);
    godina.setItemIndex(0);
    godina.setOnChange([this] { this->godina(); });

    PoljaObveznika p = ZaglavljePdvk().obveznik;
    // The office code is dropped from this copy; the handler on pdvk80 below derives pdvk85
    // instead.
    p.sifraIspostave.clear();
    PripremiUrede(kontrole_, p);
    tekst(S("pdvk80")).setOnChange([this] {
        tekst(S("pdvk85")).setText(IspostavaSifra(tekst(S("pdvk80")).text()));
    });

    iskljuci(S("pdvk74"), {S("pdvk75"), S("pdvk76")});
    iskljuci(S("pdvk75"), {S("pdvk74")});
    iskljuci(S("pdvk92"), {S("pdvk93"), S("pdvk94")});
    iskljuci(S("pdvk93"), {S("pdvk92")});
    iskljuci(S("pdvk94"), {S("pdvk92")});
    const auto sastavio = [this] {
        tekst(S("pdvk95")).setText(tekst(S("pdvk81")).text() + u' ' + tekst(S("pdvk82")).text());
    };
    tekst(S("pdvk81")).setOnChange(sastavio);
    tekst(S("pdvk82")).setOnChange(sastavio);
    // Reformatted on leaving the field, not while typing. The name is captured by value because
    // the list it comes from is gone when the handler runs.
    for (const QString& t : {S("pdvk83"), S("pdvk84")})
        tekst(t).setOnExit([this, t] { tekst(t).setText(TelefonZaXml(tekst(t).text())); });

    // One reading of the clock serves both date and time; two could fall on either side of
    // midnight.
    const QDateTime sada = Clock::now();
    auto& datum = kontrole_.get<DateControl>(S("DateTimePicker1"));
    datum.setDate(sada.date());
    auto& vrijeme = kontrole_.get<DateControl>(S("DateTimePicker2"));
    vrijeme.setShowsTime(true);
    vrijeme.setDate(sada.date());
    vrijeme.setTime(sada.time());
    datum.setOnChange([this] { oznakaVremena(); });
    vrijeme.setOnChange([this] { oznakaVremena(); });
    oznakaVremena();

    auto& djelatnost = kontrole_.get<DateControl>(S("pdvk90"));
    djelatnost.setOnChange([this, &djelatnost] {
        if (djelatnost.date().isValid())
            tekst(S("pdvk60")).setText(DatumRijecima(datumUTekst(djelatnost.date())));
    });
    for (const char* d : {"pdvk2", "pdvk3", "pdvk90"})
        kontrole_.get<DateControl>(S(d)).setDate(sada.date());

    auto& povrat = kontrole_.get<RadioGroupControl>(S("pdvk48"));
    // The order counts: the print ticks its boxes by this index, and -1 ticks none.
    povrat.setItems({S("POVRAT"), S("PREDUJAM"), S("USTUP POVRATA")});
    povrat.setColumns(3);
    povrat.setItemIndex(-1);
    kontrole_.get<AmountControl>(S("pdvk89")).setMaximum(99);
}

EditControl& Pdvk2012::tekst(const QString& ime) const {
    return kontrole_.get<EditControl>(ime);
}

void Pdvk2012::Izracun_pdvk_ukupno() {
    redci_->Zbrojevi();
}

// Lines read from a document ran their rules in number order; the totals
// then agree with every line, whatever the document held.
void Pdvk2012::dokumentProcitan() {
    redci_->Zbrojevi();
    redci_->OstaliPodaci();
}

void Pdvk2012::cb_pdv_godinaChange() {
    const int v = kontrole_.get<ComboControl>(S("cb_pdv_godina")).itemIndex() == 0 ? 0 : 1;
    kontrole_.get<LabelControl>(S("label_II_1")).setText(NatpisII1(v));
    kontrole_.get<LabelControl>(S("label_III_1")).setText(NatpisIII1(v));
}

// "2012." gives the year's text and its first and last day.
void Pdvk2012::godina() {
    const auto& c = kontrole_.get<ComboControl>(S("cb_pdvk_godina"));
    // Index 0 is the "Godina ..." prompt, so going back to it leaves the period alone.
    if (c.itemIndex() <= 0) return;
    bool ok = false;
    const int g = c.text().left(4).toInt(&ok);
    // Thrown before the first write, so a bad year leaves the text and both dates as they were.
    if (!ok)
        throw Error(S("'%1' nije ispravna godina. Razdoblje nije promijenjeno.").arg(c.text()));
    tekst(S("pdvk5")).setText(c.text());
    kontrole_.get<DateControl>(S("pdvk2")).setDate(QDate(g, 1, 1));
    kontrole_.get<DateControl>(S("pdvk3")).setDate(QDate(g, 12, 31));
}

void Pdvk2012::oznakaVremena() {
    const QDate d = kontrole_.get<DateControl>(S("DateTimePicker1")).date();
    const QTime t = kontrole_.get<DateControl>(S("DateTimePicker2")).time();
    // If either half is invalid the earlier stamp stays. 5 February 2013 and 14:30 give
    // 2013-02-05T14:30:00.
    if (!d.isValid() || !t.isValid()) return;
    tekst(S("pdvk96")).setText(d.toString(S("yyyy-MM-dd")) + u'T' + t.toString(S("hh:mm:ss")));
}

// Only a field that holds a name empties the others, so the emptied field
// does not in turn wipe what was just typed.
void Pdvk2012::iskljuci(const QString& polje, const QStringList& druga) {
    // The names are copied into the handler, which outlives the arguments of this call.
    tekst(polje).setOnChange([this, polje, druga] {
        if (tekst(polje).text().isEmpty()) return;
        for (const QString& d : druga) tekst(d).setText({});
    });
}

}  // namespace veltrano::vat
