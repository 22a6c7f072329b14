#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/tablice/misljenja.h"
#include "common/ui/prozor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTextEdit;

namespace veltrano {

class GridView;
class Tfr_ucitavam;

// "Mišljenje": one opinion, read-only, with "Kopiraj".
class Tfr_misljenje : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_misljenje(QWidget* parent = nullptr);
    void prikazi(const rtf::Document& misljenje);
    // The text from its second character to the end, as plain text.
    QString tekstZaKopiranje() const;
    void KopirajClick();

    QTextEdit* re_misljenje = nullptr;
    QPushButton* bt_kopiraj = nullptr;
};

// The page "Mišljenja" of the reference tables: the index with its filter,
// the opening of an opinion and the search window.
class MisljenjaStranica : public QWidget {
    Q_OBJECT
public:
    explicit MisljenjaStranica(QWidget* parent = nullptr);
    ~MisljenjaStranica() override;

    Misljenja& misljenja() { return misljenja_; }
    // Each opening of the page: the server's versions the first time, then
    // the local versions, the update, the index and the group texts.
    void otvori();
    void sb_otvoriClick();
    // Opens an opinion of a loaded group in the viewer (modal, not blocking).
    void prikaziMisljenje(int grupa, int broj);
    void sb_traziClick();
    void cb_misljenjaClick();
    // The address of the opinions guide; empty without a download server.
    static QString adresaUputa();

    QString status() const { return misljenja_.status(); }
    // The hint of a column header.
    QString hintZaglavlja(int stupac) const;
    Tfr_misljenje* preglednik() const { return preglednik_; }
    class Tfr_mslj_pretraz* pretrazivanje() const {
        return pretrazivanje_;
    }
    Tfr_ucitavam* cekanje() const { return cekanje_; }

    GridView* sg_misljenja = nullptr;
    QComboBox* cb_msl_1 = nullptr;
    QComboBox* cb_msl_2 = nullptr;
    QLineEdit* ed_msl_2 = nullptr;
    QComboBox* cb_msl_3 = nullptr;
    QLineEdit* ed_msl_3 = nullptr;
    QCheckBox* cb_misljenja = nullptr;
    QPushButton* sb_otvori = nullptr;
    QPushButton* sb_trazi = nullptr;
    QLabel* lb_upute = nullptr;
    QProgressBar* pb_misljenja = nullptr;

Q_SIGNALS:
    void statusPromijenjen(const QString& tekst);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void filterPromijenjen();
    void javiStatus();

    Misljenja misljenja_;
    Tfr_ucitavam* cekanje_ = nullptr;
    Tfr_misljenje* preglednik_ = nullptr;
    QPointer<class Tfr_mslj_pretraz> pretrazivanje_;
    QStringList hintoviZaglavlja_;
    bool verzijeProcitane_ = false;
    bool puni_ = false;
};

// "Pretraživanje mišljenja": the paragraphs of a group holding the terms.
class Tfr_mslj_pretraz : public Prozor {
    Q_OBJECT
public:
    Tfr_mslj_pretraz(MisljenjaStranica& stranica, QWidget* parent = nullptr);

    void bt_traziClick();
    void sb_otvoriClick();
    Grid& rezultati() { return rezultati_; }

    QComboBox* cb_rtf = nullptr;
    QLineEdit* ed_trz_tks = nullptr;
    QComboBox* cb_brj_ndn_pjm = nullptr;
    QCheckBox* cb_Aa = nullptr;
    GridView* sg_mslj_pretr = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* statusPanel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* bt_trazi = nullptr;
    QPushButton* sb_otvori = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    MisljenjaStranica& stranica_;
    Grid rezultati_;
};

}  // namespace veltrano
