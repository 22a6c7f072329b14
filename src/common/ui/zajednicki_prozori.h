#pragma once

#include "common/ui/prozor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QWidget;

namespace veltrano {

class Nalazi;
class Napredak;

// The progress window of long jobs (backups, restores): the gauge of the
// whole job, the current file with its gauge, and Cancel.
class TfrmProgress : public Prozor {
    Q_OBJECT
public:
    explicit TfrmProgress(Napredak* napredak, QWidget* parent = nullptr);
    void FormCreate() override;
    void btCancelClick();

    QWidget* pn_glavni = nullptr;
    QWidget* pn_drugi = nullptr;
    QProgressBar* gOverall = nullptr;
    QProgressBar* gFile = nullptr;
    QLabel* lbFile = nullptr;
    QPushButton* btCancel = nullptr;

private:
    void osvjezi();
    Napredak* napredak_;
};

// The wait window shown during longer loads, with a tip in its middle.
class Tfr_ucitavam : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_ucitavam(QWidget* parent = nullptr);
    // Shows the window and paints it at once, so that it is seen before the work.
    void FormShow();
    // Sets the bar to 0 and the label back, then hides.
    void FormHide();
    void postaviPostotak(int posto);
    void postaviSavjet(const QString& html);

    // Shows the window from 0 % for as long as it lives: the window goes
    // however the work ends, an error included.
    class Prikaz {
    public:
        explicit Prikaz(Tfr_ucitavam& cekanje) : cekanje_(cekanje) {
            cekanje_.postaviPostotak(0);
            cekanje_.FormShow();
        }
        ~Prikaz() { cekanje_.FormHide(); }
        Prikaz(const Prikaz&) = delete;
        Prikaz& operator=(const Prikaz&) = delete;

    private:
        Tfr_ucitavam& cekanje_;
    };

    QLabel* lbUcitavam = nullptr;
    QProgressBar* pbUcitavam = nullptr;
    QTextBrowser* sg_ucitavam = nullptr;
    QPushButton* fcShapeBtn1 = nullptr;
};

// The message-list window: the findings of a check, beside the form.
class Tfr_joppd_kontrole : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_joppd_kontrole(Nalazi* nalazi, QWidget* parent = nullptr);
    // Shows the findings without waiting; while a modal window is open, in
    // front of it and not blocked by it.
    void prikazi();

    QPlainTextEdit* mm_kontrole = nullptr;

private:
    Nalazi* nalazi_;
};

// The one message-list window over the shared findings: the one made at
// start-up, else one made now (a form window opened on its own).
Tfr_joppd_kontrole& fr_joppd_kontrole();

// The find dialog of the tables.
class Tfinddlg : public Prozor {
    Q_OBJECT
public:
    // Find options as flags.
    enum Opcija {
        Slova = 1,
        CijelaCelija = 2,
        Uzorak = 4,
        LijevoDesno = 8,
        TekuciRed = 32,
        TekuciStupac = 64
    };

    explicit Tfinddlg(QWidget* parent = nullptr);
    int opcije() const;
    QString trazeniTekst() const;

    QLineEdit* findtext = nullptr;
    QCheckBox* chkcase = nullptr;
    QCheckBox* chkfull = nullptr;
    QCheckBox* chkregular = nullptr;
    QComboBox* dir = nullptr;
    QComboBox* where = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
};

class Grid;

// The find of the tables: the dialog, then the first matching cell becomes
// the grid's current cell, or "Tekst nije nađen". Cancel changes nothing.
void TraziUTablici(Grid& grid, QWidget* roditelj = nullptr);

}  // namespace veltrano
