#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace veltrano {
class ControlRegistry;
class Grid;
class Nalazi;
}  // namespace veltrano

namespace veltrano::joppd {

class Joppd2015;

// "dd.mm.yyyy" by shape alone: ten characters with dots as the 3rd and 6th.
bool OblikDatuma(const QString& tekst);

// The formal checks of the payroll report: each field of page A, and each
// entry field of the payee being edited on page B, tested for presence and
// form. The findings in order, without their dashes; none for a clean page.
// `gradovi` is the municipality table of the code-list picker (codes in its
// column 2), read whatever rows its filter shows; without it point 2 is
// tested by its form only and the first finding says why.
struct SifrarnikGradova {
    const Grid* grid = nullptr;
    QString greska;  // why there is no table
};
QStringList FormalnaKontrolaB(const ControlRegistry& kontrole, const SifrarnikGradova& gradovi);
// `danas` bounds the report date. The payer's points run only while its
// fields are open (submitter codes 6 to 10).
QStringList FormalnaKontrolaA(const ControlRegistry& kontrole, const QDate& danas);

// The two check buttons of the report window ("Formalna kontrola stranice A",
// "Formalna kontrola tekućeg primatelja"): the list is emptied, each finding
// goes in under 24 dashes, or "Kontrola nije našla pogrešku." alone, and the
// list window is shown beside the report.
class FormalnaKontrola {
public:
    FormalnaKontrola(Joppd2015& motor, Nalazi& popis);

    // The municipality table, asked for at each run of page B's check; it
    // throws veltrano::Error when the table cannot be read.
    void postaviSifrarnik(std::function<const Grid&()> sifrarnik) {
        sifrarnik_ = std::move(sifrarnik);
    }
    void postaviPrikaz(std::function<void()> prikaz) { prikaz_ = std::move(prikaz); }

    void bt_A_kont_frClick();
    void bt_kontrola_1_formalna_BClick();

private:
    void prikazi(const QStringList& nalazi);

    Joppd2015& motor_;
    Nalazi& popis_;
    std::function<const Grid&()> sifrarnik_;
    std::function<void()> prikaz_;
};

}  // namespace veltrano::joppd
