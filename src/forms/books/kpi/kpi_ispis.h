#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace veltrano {

class ControlRegistry;

namespace report {
class Report;
}

namespace kpi {

class ObrazacKpi;

// The range options of the print panel `rb_ispis`, in their order.
enum OpcijaIspisa { Odabrani = 0, OdDo = 1, PoMjesecu = 2, CijelaGodina = 3, Filtrirano = 4 };
// The output options `rb_ispis_izlaz`: preview, printer, PDF printer.
enum NacinIspisa { SPregledom = 0, BezPregleda = 1, UPdf = 2 };

// Printing the open book: the print panel `pn_ispis` (range and output
// options, the report choice, the lines' tick boxes), the book report
// "KPI" `rp_obrasci` with its sums carried from page to page, the one-page
// summary "Sum KPI" `rp_kpi_suma`, and the spreadsheet copy of the book.
// The lines not printed are hidden from the grid while a print runs; every
// way out of a print shows the whole book and its sums again.
class IspisKpi : public QObject {
    Q_OBJECT
public:
    IspisKpi(ObrazacKpi& knjiga, ControlRegistry& kontrole, QObject* parent = nullptr);
    ~IspisKpi() override;

    // Where a print goes: the view prints the report with or without
    // preview, or to the PDF printer with the name on the clipboard, and
    // says whether anything was printed. Without one the report is only
    // laid out (tests read it).
    using Izlaz = std::function<bool(report::Report&, NacinIspisa, const QString& nazivPdf)>;
    void postaviIzlaz(Izlaz izlaz) { izlaz_ = std::move(izlaz); }

    // "Ispis": opens or closes the panel. Opening gives every line an
    // unticked box and locks saving and the line commands.
    void bt_ispisClick();
    bool panelPrikazan() const { return prikazan_; }
    // Closes the panel (tick boxes gone, locks as the filter panel needs).
    void ZatvoriPanel();
    // The month back to "1" and the range to 1 to 2.
    void PonistiIzbor();

    // Prints what the panel says; false when nothing was printed.
    bool bt_ispis_2Click();
    // The book as shown into the workbook of the data folder.
    void bt_excelClick();

    // "Obrazac KPI_" + business name + "_" + year.
    QString NazivPdf() const;
    report::Report& rp_obrasci() { return *obrasci_; }
    report::Report& rp_kpi_suma() { return *suma_; }

    // The sums of book columns 5 to 15 of the printed lines up to a record
    // (-1: none yet), as the page hooks put them.
    using Prijenos = std::array<qint64, 11>;
    Prijenos PrijenosDo(int zapis) const;

Q_SIGNALS:
    void panelIspisa(bool prikazan);
    // The wait cursor while a print runs.
    void cekanje(bool ukljuceno);

private:
    struct Vracanje;
    void napraviKontrole();
    void napraviIzvjestaj();
    void napraviSumu();
    void oznacen(int red, bool kvacica);
    void ponistiFilter();
    bool sakrijNeispisane(int opcija);
    void IspisLabele();
    void SumaPuni();
    void pripremiZapise();
    void javi(const QString& tekst);

    ObrazacKpi& knjiga_;
    ControlRegistry& kontrole_;
    std::unique_ptr<report::Report> obrasci_;
    std::unique_ptr<report::Report> suma_;
    Izlaz izlaz_;
    bool prikazan_ = false;
    int tiho_ = 0;
    // The grid rows of the printed lines, by record, and their running sums
    // (entry k: the sums of records 0 to k - 1).
    std::vector<int> redovi_;
    std::vector<Prijenos> kumulativ_;
};

}  // namespace kpi
}  // namespace veltrano
