#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/controls/registry.h"

namespace veltrano {
class Grid;
struct TKlijent;
}  // namespace veltrano

namespace veltrano::joppd {

class Joppd2015;

// The smaller tools of the payroll report window around its entry fields:
// page B's quick calculations, the municipality and country codes, the combo
// of page-B lines, the client combos of page A, the name and number rules of
// a few fields, the payee quick list's own buttons and the reference pages
// "Literatura", "Upute" and "Primjeri". It works on the report's controls and
// makes the few it adds; the report keeps it for its whole life.
class AlatiJoppd {
public:
    // A quick calculation that adds and subtracts entry fields into one:
    // target := the sum of the fields, each with its sign.
    struct Zbroj {
        const char* gumb;
        int cilj;
        std::vector<std::pair<int, int>> pribrojnici;  // {sign, entry field}
    };
    static const std::vector<Zbroj>& zbrojevi();

    // An address the reference pages may hand to the shell: http or https
    // with a host; anything else (a file, a program) is refused.
    static bool WebAdresa(const QString& adresa);
    // A name of "Primjeri.txt" that stays a file name in the examples' folder:
    // not empty, no path separator, no "..".
    static bool ImePrimjeraIspravno(const QString& ime);

    // The literature page's sixteen rows: source, title, web address.
    struct Literatura {
        const char* izvor;
        const char* naziv;
        const char* adresa;
    };
    static const std::vector<Literatura>& literatura();
    // What the page "Upute" says about working with the window.
    static QStringList upute();
    // The hint of the reference grids over their header row.
    static QString savjetSortiranja();

    // The rows the window shows beside the existing ones: page A's first tab
    // (client combos), page B's tab 1 (municipality and country pickers) and
    // tab 5 (the quick list's save), under page B's tabs, and the reference
    // pages "Literatura" (3), "Upute" (4) and "Primjeri" (5).
    static FieldTable poljaA();
    static FieldTable poljaB(int tab);
    static FieldTable ispodB();
    static FieldTable referentna(int stranica);

    explicit AlatiJoppd(Joppd2015& joppd);

    // Where the reference data come from. The countries' table
    // (`sg_drzave_sifre`: name, code) and the annex lists (pages 0 to 2:
    // annexes 1 to 3) are asked for when needed; nullptr when missing.
    // The folder "VK" holds "Primjeri.txt" and the examples; empty: the
    // program's.
    void postaviDrzave(std::function<const Grid*()> f) { drzave_ = std::move(f); }
    void postaviPriloge(std::function<const Grid*(int)> f) { prilozi_ = std::move(f); }
    void postaviMapuVK(const QString& mapa) { mapaVK_ = mapa; }
    // The report's document opening, which reads an example like a report;
    // false when it did not open. Without it the window says the opening is
    // not there yet.
    void postaviOtvoriPrimjer(std::function<bool(const QString&)> f) {
        otvoriPrimjer_ = std::move(f);
    }
    // The shell that opens a web address (false when it could not), and the
    // check of the internet connection; the view gives the first, the second
    // is ImaInterneta unless a test gives its own.
    void postaviOtvoriAdresu(std::function<bool(const QString&)> f) {
        otvoriAdresu_ = std::move(f);
    }
    void postaviImaInterneta(std::function<bool()> f) { imaInterneta_ = std::move(f); }

    // The creation steps of the tools: the reference pages, the client
    // combos and the country combo.
    void FormCreate();

    // The quick calculations; 12.1 to 12.5 (Button8) and 14.1 and 14.2
    // (Button6) by the rules of the year of point 10.1 (joppd_godine.h).
    void zbroji(const Zbroj& z);
    void bt_13_2Click();
    void Button6Click();
    void Button8Click();
    void oznakaNula(int polje);

    // The municipality code of the picker's row into point 2 (1) or point 3 (2).
    void sifraOpcine(int polje, const QString& sifra);

    void UbaciDrzavaSifra();
    void cb_sifra_drzavaChange();

    // The page-B line combo, built from the page-B table.
    void cb_B_primateljiPuni();
    // The item of one updated line, in its place.
    void cb_B_primateljiRedak(int redak);
    ComboItem stavkaRetka(int redak);
    void cb_B_primateljiChange();

    // The client combos: filled at creation and after every client import.
    void KlijentiPuni();
    void cb_bazaChange(int broj);

    void SpeedButton5Click();
    void SpeedButton6Click();

    void LiteraturaPuni();
    void PrimjeriPuni();
    void sg_primjeriSelectCell(int redak);
    void bt_primjeri_jpdClick();
    void bt_primjeri_pdfClick();
    // A web address of the reference grids, clicked: opened by the shell.
    void otvoriPoveznicu(const QString& adresa);
    QString mapaVK() const;

private:
    ControlRegistry& k();
    long double iznos(int polje);
    void postavi(int polje, long double vrijednost);
    QString opisPriloga(int stranica, const QString& oznaka) const;

    Joppd2015& joppd_;
    std::function<const Grid*()> drzave_;
    std::function<const Grid*(int)> prilozi_;
    std::function<bool(const QString&)> otvoriPrimjer_;
    std::function<bool(const QString&)> otvoriAdresu_;
    std::function<bool()> imaInterneta_;
    QString mapaVK_;
};

}  // namespace veltrano::joppd
