#pragma once

#include "common/okvir_dokument.h"
#include "common/ui/okvir_prozor.h"
#include "forms/gfi/odluke/odluke.h"

class QComboBox;
class QPushButton;
class QTextEdit;

namespace veltrano {

class Tfr_ucitavam;

// The decisions window "Odluke": the template combo with its "Otvori" and
// "Popuni", the rich-text editor of the decision, and the tool bar's open,
// save, print and PDF. The editor holds the text while the user works; the
// engine takes it over for every command and gives it back.
class Tfr_odluke : public ProzorObrasca {
    Q_OBJECT
public:
    explicit Tfr_odluke(const OpisObrasca& opis, QWidget* parent = nullptr);
    ~Tfr_odluke() override;

    odluke::Odluke& motor() { return motor_; }

    void bt_otvoriClick() override;
    void bt_spremiClick() override;
    void bt_spremi_kaoClick() override;
    void bt_ispisClick() override;
    void bt_pdfClick() override;
    void bt_otvori_tempClick();
    void bt_popuniClick();
    // The import dialog, the statements file read and the decision filled.
    void OtvoriFileXlsGfi();

    QComboBox* cb_odluke = nullptr;
    QPushButton* bt_otvori_temp = nullptr;
    QPushButton* bt_popuni = nullptr;
    QTextEdit* re_odluke = nullptr;
    DatotecniDijalog sd_spremi;
    DatotecniDijalog od_otvori_rtf;

protected:
    // The decision as its save writes it, from the editor.
    QByteArray sadrzajAktivne() const override;

private:
    // The engine's text into the editor, the caret at the start.
    void uEditor();
    // The editor's text and caret into the engine.
    void izEditora();

    odluke::Odluke motor_;
    Tfr_ucitavam* cekanje_ = nullptr;
};

}  // namespace veltrano
