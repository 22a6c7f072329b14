#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "forms/profit/pd_ipo/pd_ipo_kamate.h"

class QTabWidget;

namespace veltrano {

class SheetView;
class Tfr_pd_ipo;

// The interest calculator "Kamate": pages 'I.1.', 'I.2.' and 'Izračun
// kamata' in `PageControl1`, whose tabs are hidden; the window changes the
// page itself. Made at start-up and shown without blocking the report;
// closing it only hides it, and everything in it stays for the next showing.
class Tfr_kamate : public QWidget {
    Q_OBJECT
public:
    explicit Tfr_kamate(QWidget* parent = nullptr);
    ~Tfr_kamate() override;

    QTabWidget* PageControl1() const { return stranice_; }
    pd_ipo::Kamate& motor() { return *motor_; }
    SheetView* tablica() const { return tablica_; }
    // The report's button: page 0 (I.1) or 1 (I.2), shown for that report.
    void prikazi(int stranica, Tfr_pd_ipo* izvjesce);

    // "Ažuriraj" of page I.1 (Button2) or I.2 (Button4) into the report's
    // row selected there.
    void Azuriraj(int p);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    QWidget* stranicaZajma(int p);
    QWidget* stranicaIzracuna();
    void slijedi();
    void radnja(const std::function<void()>& korak);

    std::unique_ptr<pd_ipo::Kamate> motor_;
    QTabWidget* stranice_ = nullptr;
    SheetView* tablica_ = nullptr;
    QPointer<Tfr_pd_ipo> izvjesce_;
};

// The one calculator window, created when first needed.
Tfr_kamate& fr_kamate();

}  // namespace veltrano
