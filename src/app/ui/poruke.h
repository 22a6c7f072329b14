#pragma once

#include <QUrl>
#include <functional>

#include "common/ui/prozor.h"

class QPlainTextEdit;
class QPushButton;

namespace veltrano {

// The Yes/No window of the new-version notice.
class Tfr_poruke : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_poruke(QWidget* parent = nullptr);

    // When the version check found a new version: the notice, modally; true
    // when the user chose "&Da".
    bool PrikaziObavijest();

    QPlainTextEdit* mm_poruka = nullptr;
    QPushButton* bt_da = nullptr;
    QPushButton* bt_ne = nullptr;
};

// Opens a web page with the desktop's handler; only http and https
// addresses, anything else is refused. False when nothing was opened.
bool BrowseURL(const QString& url);
// Tests watch the pages opened; nullptr puts back the desktop's handler.
void postaviOtvaranjeStranice(std::function<bool(const QUrl&)> otvori);

}  // namespace veltrano
