/*
 * Handles the JOPPD report as a whole document: it starts a blank one, loads one from disk, copies
 * a client into the header fields and fills page A's totals from the lines of page B. Controls are
 * reached by name through kontrole_, page A's as jpd_1_ plus a number. Loading hands NoviJoppd to
 * JoppdUcitaj as a callback, and both tell the window their result through statusAkcija_ and
 * statusPromijenjen.
 */
#include <QDir>

#include "common/klijent.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_dokument.h"
#include "forms/payroll/joppd/joppd_zbroj.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

namespace veltrano::joppd {

namespace {

QString poljeA(int broj) {
    return QStringLiteral("jpd_1_") + QString::number(broj);
}

// Where an imported client goes: the submitter's or the payer's fields.
struct PoljaKlijenta {
    int naziv, ime, prezime, mjesto, ulica, broj, posta, oib;
};
// The numbers follow the order of the struct's members: naziv 4 sends the name to jpd_1_4, oib 7
// sends the OIB to jpd_1_7.
constexpr PoljaKlijenta kPodnositelj{4, 72, 73, 5, 15, 16, 6, 7};
constexpr PoljaKlijenta kObveznik{9, 74, 75, 10, 17, 18, 11, 12};

}  // namespace

void Joppd2015::izgradiUvoz() {
    auto& uvoz = kontrole_.get<RadioGroupControl>(QStringLiteral("rg_uvoz"));
    uvoz.setItems({QStringLiteral("III.1 - pod."), QStringLiteral("III.2 - obv.")});
    uvoz.setColumns(2);
    // Index 0 is the submitter; klijentUvezi takes index 1 as the payer.
    uvoz.setItemIndex(0);
}

void Joppd2015::upisiZbrojeA() {
    const auto& pravila = pravilaZbroja();
    // zbrojA_ keeps the totals between calls and the lines are summed only while it is empty, so a
    // change to the lines has to empty it or page A shows the old totals.
    if (!zbrojA_) zbrojA_ = zbrojiRetke(tablicaB());
    const std::vector<long long>& zbroj = *zbrojA_;
    // zbroj runs parallel to pravila and holds whole hundredths: 123456 shows as 1234.56.
    for (size_t i = 0; i < pravila.size(); ++i)
        kontrole_.get<AmountControl>(poljeA(pravila[i].polje))
            .setValue(static_cast<long double>(zbroj[i]) / 100);
}

void Joppd2015::NoviJoppd() {
    // A number can belong to a text field or an amount, so both kinds are tried; one that matches
    // neither is passed over.
    for (int n = 1; n <= 86; ++n) {
        if (auto* e = kontrole_.find<EditControl>(poljeA(n)))
            e->setText({});
        else if (auto* a = kontrole_.find<AmountControl>(poljeA(n)))
            a->setValue(0);
    }
    PoljaBObrisi();
    TablicaBPocetak();
    statusAkcija_ = QStringLiteral("Otvoren je novi JOPPD obrazac.");
    Q_EMIT statusPromijenjen();
    auto& retci = kontrole_.get<ComboControl>(QStringLiteral("cb_B_primatelji"));
    retci.setItems(QStringList{});
    retci.setText({});
}

bool Joppd2015::otvoriDokument(const QString& putanja) {
    try {
        const QStringList retci = text::readCp1250Lines(putanja);
        JoppdUcitaj(kontrole_, retci, QDir::toNativeSeparators(putanja), [this] { NoviJoppd(); });
    } catch (const Error& e) {
        poruka(e.message());
        return false;
    }
    // The last line shows in the entry fields; a report without lines keeps
    // their defaults.
    const int zadnji = brojRedaka();
    if (zadnji > 0) RedakBOdaberi(zadnji);
    // Set after loading, because NoviJoppd writes a status text of its own when the loader calls
    // it.
    statusAkcija_ = QDir::toNativeSeparators(putanja);
    Q_EMIT statusPromijenjen();
    retciPromijenjeni();
    return true;
}

void Joppd2015::dokumentSpremljen(const QString& putanja) {
    statusAkcija_ = QDir::toNativeSeparators(putanja);
    Q_EMIT statusPromijenjen();
}

void Joppd2015::klijentUvezi(const TKlijent& k) {
    const bool obveznik =
        kontrole_.get<RadioGroupControl>(QStringLiteral("rg_uvoz")).itemIndex() == 1;
    const PoljaKlijenta& p = obveznik ? kObveznik : kPodnositelj;
    // The payer chosen is filled whatever the submitter's code; the rule on
    // that code is said beside it.
    if (obveznik)
        for (int n : {p.naziv, p.ime, p.prezime, p.mjesto, p.ulica, p.broj, p.posta, p.oib})
            kontrole_.get<EditControl>(poljeA(n)).setEnabled(true);
    if (k.osoba()) {
        upisi(poljeA(p.ime), k[TKlijent::Ime]);
        upisi(poljeA(p.prezime), k[TKlijent::Prezime]);
    } else {
        upisi(poljeA(p.naziv), k[TKlijent::Naziv]);
    }
    upisi(poljeA(p.mjesto), k[TKlijent::Mjesto]);
    upisi(poljeA(p.ulica), k[TKlijent::Ulica]);
    upisi(poljeA(p.broj), k[TKlijent::Broj]);
    upisi(poljeA(p.posta), k[TKlijent::Email]);
    upisi(poljeA(p.oib), k[TKlijent::Oib].trimmed());
    if (osvjeziKlijente_) osvjeziKlijente_();
    if (!obveznik) return;
    bool ok = false;
    // Text that is no number, empty included, leaves ok false and gets the same message as a code
    // outside the range: 5 is reported, 6 is not. The fields already filled stay filled.
    const int oznaka = tekst(poljeA(8)).toInt(&ok);
    if (!ok || oznaka < 6 || oznaka > 10)
        poruka(QStringLiteral("Obveznik plaćanja (III.2.) upisan je, a popunjava se samo uz "
                              "oznaku podnositelja 6-10; oznaka podnositelja (III.1.5.) je "
                              "%1.\n- šifra greške: RM_AIII21_1")
                   .arg(tekst(poljeA(8)).trimmed().isEmpty()
                            ? QStringLiteral("prazna")
                            : QStringLiteral("\"%1\"").arg(tekst(poljeA(8)).trimmed())));
}

}  // namespace veltrano::joppd
