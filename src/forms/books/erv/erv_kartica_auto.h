#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "platform/controls/registry.h"

namespace veltrano::erv {

class ObrazacErv;

// The four weekly schedules of the settings, in list order.
QStringList TjedniRasporedi();

// The automatic-settings card `Tfr_unos_auto_erv`: the fields `auto_<n>`
// stand for column n of the current `sg_auto` row of the records window.
// Start and end of work give the total, the night part and (with shift
// work) the shifts; the toggles fill or empty an hours column from the
// working range `tm_od`-`tm_do`; "Promijeni" writes the row and saves.
class KarticaAuto : public QObject {
    Q_OBJECT
public:
    KarticaAuto(ObrazacErv& erv, ControlRegistry& kontrole, QObject* parent = nullptr);

    void postaviPoruke(std::function<void(const QString&)> poruka) { poruka_ = std::move(poruka); }
    const QStringList& poruke() const { return poruke_; }

    // The settings row shown.
    int red() const;
    void Iz_sg_auto_u_polja();
    // Checks the two times and the two lists first and says what is
    // missing, copying nothing; then writes the row and saves the file.
    // False when nothing was written.
    bool bt_promijeniClick();
    void bt_sljedeciClick();
    void bt_prethodniClick();
    // Start or end of work changed.
    void auto_2Change();
    // A toggle `bt_<n>` (4 to 25) clicked.
    void bt_Click(int n);
    // The group of a toggle (0 daily hours, 1 shifts, 2 sick leave, 3 leave
    // and strike) and the toggle last clicked in it, 0 for none.
    static int grupa(int n);
    int pritisnut(int grupa) const { return pritisnuti_[static_cast<size_t>(grupa)]; }
    // Whether a time field holds a time (a row without one leaves it empty).
    bool imaVrijeme(int n) const { return imaVremena_[static_cast<size_t>(n - 2)]; }

private:
    template <class T>
    T& k(const QString& ime) const {
        return kontrole_.get<T>(ime);
    }
    void javi(const QString& tekst);
    QString sifra() const;
    void idiNaRed(int red);

    ObrazacErv& erv_;
    ControlRegistry& kontrole_;
    std::array<int, 4> pritisnuti_{};
    std::array<bool, 2> imaVremena_{};
    int tiho_ = 0;
    std::function<void(const QString&)> poruka_;
    QStringList poruke_;
};

}  // namespace veltrano::erv
