#pragma once

#include <QString>
#include <array>
#include <memory>

namespace veltrano {

namespace report {
class Report;
}

namespace erv {

class ObrazacErv;

// The month of every printout: "6./2010.".
QString OznakaMjeseca(int mjesec, int godina);
// An hours cell as the month record prints it: empty for an empty cell, else
// its hours as a plain number ("8", "7,5"); a cell that holds no hours prints
// its first line as it is.
QString SatiZaIspis(const QString& celija);
// A sum of the "Ukupno" row as its printed line shows it: thousands ".", at
// most two decimals after ",", nothing for 0 ("1.234,5", "168").
QString ZbrojZaIspis(const QString& zbroj);

// The worker's data sheet: each row's label and the workers' column it prints.
struct PodatakRadnika {
    int stupac;
    const char16_t* naziv;
};
const std::array<PodatakRadnika, 23>& PodaciRadnika();

// The records' three printouts, each read from its layout at first use and
// filled from the window's tables by its before-print hook: the worker of the
// workers table's current row (`rp_radnik`), the month record as shown
// (`rp_evidencija`) and the monthly totals (`rp_ukupno`).
class IspisErv {
public:
    explicit IspisErv(const ObrazacErv& evidencija);
    ~IspisErv();
    IspisErv(const IspisErv&) = delete;
    IspisErv& operator=(const IspisErv&) = delete;

    // "Potpis (ispis):" "DA" (a signature box on every worker's line of the
    // totals) or "NE".
    bool potpis() const { return potpis_; }
    void postaviPotpis(bool da) { potpis_ = da; }

    // Throw veltrano::Error when the layout cannot be read.
    report::Report& rp_radnik();
    report::Report& rp_evidencija();
    report::Report& rp_ukupno();

    // What stops a printout, empty when it may print: no company chosen, or
    // no month record open.
    QString ProvjeraRadnika() const;
    QString ProvjeraEvidencije() const;
    QString ProvjeraUkupno() const;

    // The workers' row the data sheet prints: the current one, else the first.
    int RedRadnikaZaIspis() const;
    // Field values of a record (a shown row of the month record, a row of the
    // totals); names compared in lower case, any other name empty.
    QString GetFieldValue_Evidencija(int zapis, const QString& polje) const;
    QString GetFieldValue_Ukupno(int zapis, const QString& polje) const;
    // The look of a day's line: a holiday's number and its "Blagdan ili
    // neradni dan" hours bold, a Saturday's or Sunday's number and label white
    // on grey.
    void IspisRedaOboji(report::Report& r, int zapis) const;

    void rp_radnikBeforePrint(report::Report& r) const;
    void rp_evidencijaBeforePrint(report::Report& r) const;
    void rp_ukupnoBeforePrint(report::Report& r) const;

private:
    const ObrazacErv& m_;
    bool potpis_ = true;
    std::unique_ptr<report::Report> radnik_, evidencija_, ukupno_;
};

}  // namespace erv
}  // namespace veltrano
