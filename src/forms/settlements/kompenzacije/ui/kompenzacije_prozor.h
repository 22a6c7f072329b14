#pragma once

#include <array>
#include <functional>
#include <memory>

#include "common/ui/okvir_prozor.h"
#include "forms/settlements/kompenzacije/ispis.h"
#include "forms/settlements/kompenzacije/izjave.h"
#include "forms/settlements/kompenzacije/kompenzacije.h"
#include "forms/settlements/kompenzacije/lanac.h"
#include "forms/settlements/kompenzacije/ugovori.h"

class QPushButton;
class QTabWidget;

namespace veltrano {

class Prozor;

// The settlement window: the four kinds of document as pages without tabs,
// chosen in `cb_obrasci`, each with its tree and inner pages; no tool bar, no
// menu, closed with the window's close box, which writes the weekday archive.
class Tfr_kompenzacije : public ProzorObrasca {
    Q_OBJECT
public:
    explicit Tfr_kompenzacije(const OpisObrasca& opis, QWidget* parent = nullptr);
    ~Tfr_kompenzacije() override;

    void postaviStranicu(int stranica) override;
    QStringList stavkeObrazaca() const override;
    void postaviIndeksObrasca(int indeks) override;
    void pc_obrasciChange() override;

    komp::Kompenzacije& motor() { return *motor_; }
    komp::ListaIzjava& izjave() { return *izjave_; }
    komp::LanacIzjave& lanac() { return *lanac_; }
    komp::Ugovori& asignacije() { return *asignacije_; }
    komp::Ugovori& cesije() { return *cesije_; }
    komp::Ugovori& preuzimanja() { return *preuzimanja_; }
    komp::IspisCesije& ispisCesije() { return *ispisCesije_; }
    komp::IspisPreuzimanja& ispisPreuzimanja() { return *ispisPreuzimanja_; }
    komp::IspisIzjave& ispisIzjave() { return *ispisIzjave_; }
    komp::IspisAsignacije& ispisAsignacije() { return *ispisAsignacije_; }
    // A button of the window by its caption's name ("Nova", "Otvoriti").
    QPushButton* gumbIzjava(const QString& ime) const;
    QTabWidget* stranicaVrste() const { return vrste_; }
    QTabWidget* unutarnja(int vrsta) const { return unutarnje_[static_cast<size_t>(vrsta)]; }
    // The fill-in dialogs of the three contract kinds, made with the window.
    Prozor* fr_asignacije_popuni = nullptr;
    Prozor* fr_cesije_popuni = nullptr;
    Prozor* fr_preuzimanja_popuni = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void FormClose();
    // The statements page: its list and header, its chain and obligations.
    void izgradiIzjave();
    // A contract kind's pages: the year's list, the contract with its roles
    // and documents, the hidden working grid.
    void izgradiUgovore(int vrsta, komp::Ugovori& ugovori);
    // The fill-in dialog of a contract kind.
    Prozor* dijalogVrste(int vrsta) const;
    // Runs a step of the page; its message, if any, in a box.
    void korak(const std::function<void()>& k);

    std::unique_ptr<komp::Kompenzacije> motor_;
    std::unique_ptr<komp::ListaIzjava> izjave_;
    std::unique_ptr<komp::LanacIzjave> lanac_;
    std::unique_ptr<komp::Ugovori> asignacije_;
    std::unique_ptr<komp::IspisIzjave> ispisIzjave_;
    std::unique_ptr<komp::IspisAsignacije> ispisAsignacije_;
    std::unique_ptr<komp::Ugovori> cesije_;
    std::unique_ptr<komp::Ugovori> preuzimanja_;
    std::unique_ptr<komp::IspisCesije> ispisCesije_;
    std::unique_ptr<komp::IspisPreuzimanja> ispisPreuzimanja_;
    QTabWidget* vrste_ = nullptr;
    std::array<QTabWidget*, komp::kVrsta> unutarnje_{};
};

}  // namespace veltrano
