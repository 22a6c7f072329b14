#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "forms/income/doh_2024/doh_2024.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano::doh {

// The calculation window "Izračun" of the income-tax return of 2024 without
// its widgets. Page '9.6.4.' spreads the employment income over the periods
// of disability of a Croatian war invalid (HRVI) of line 1.6 and writes lines
// 4.1.8 and 9.6.4; page '9.5.10.' works out an average rate without the
// shares of pensions and of salary in assisted areas; page '9.5.3.' shows the
// increase of the tax base with worked examples. It serves the one return
// window it is given and keeps its figures between showings; nothing of it
// is saved.
class Izracun2 : public QObject {
    Q_OBJECT
public:
    explicit Izracun2(QObject* parent = nullptr);
    ~Izracun2() override;

    // The limit of the increase on page '9.5.3.'.
    static constexpr long double kGranica953 = 1659.05L;

    ControlRegistry& kontrole() { return *kontrole_; }
    SheetGrid& sg_964() { return *sg964_; }
    SheetGrid& sg_953() { return *sg953_; }

    // The return the window reads and writes; none: its buttons do nothing.
    void postaviObrazac(Dohodak2024* obrazac);
    Dohodak2024* obrazac() const { return obrazac_.data(); }

    // Page '9.6.4.'. "Popuni": the HRVI periods of line 1.6 with the
    // return's figures, then the arithmetic. "Ubaci u obrazac": the rows into
    // 4.1.8, their reductions into 9.6.4, then the whole return. Both do
    // nothing while the return is being created. A date that is not a date
    // throws veltrano::Error naming the cell.
    void sbPopuniClick();
    void sbUbaciUClick();
    void sg_964_puni();
    void Izracunaj_umanjenje();
    // The Delete key on a row from 2 on empties the cell; false elsewhere.
    bool tipkaDelete(int stupac, int red);

    // Page '9.5.10.'. "Popuni" takes A, C, E and F from the return; "Ubaci u
    // obrazac" writes the rate G into row 10 of 9.5, below the lines the grid
    // shows, where the return keeps and prints it; "Obriši 4.1.6. i 4.1.4."
    // empties C and E. The fields follow each other by their change events.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    static QString formula_9_5_10();
    static QString napomena_9_5_10();

    // Page '9.5.3.': the difference D of its two bases and the increase.
    void izracun_953();

private:
    long double polje(const char* ime) const;
    void postavi(const char* ime, long double vrijednost);
    void izracunX();
    void izracunY();
    void izracunH();
    void izracunI();
    void izracunG();
    void upisi(int stupac, int red, double vrijednost);
    long double iznos(int stupac, int red) const;
    bool ObrazacSePuni() const;

    std::unique_ptr<ControlRegistry> kontrole_;
    std::unique_ptr<SheetGrid> sg964_, sg953_;
    QPointer<Dohodak2024> obrazac_;
};

}  // namespace veltrano::doh
