#include "common/ui/pomoc.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QUrl>

#include "common/ui/poruka.h"
#include "common/usluge.h"
#include "platform/base/error.h"
#include "platform/http/http.h"

namespace veltrano {
namespace {

// The balloon of one control: a tool-tip window shown while the mouse is over
// the control.
class Balon : public QFrame {
public:
    Balon(QWidget* kontrola, int ikona, const QString& naslov, const QString& tekst,
          const QColor& pozadina, const QColor& boja)
        : QFrame(kontrola, Qt::ToolTip | Qt::FramelessWindowHint), kontrola_(kontrola) {
        setObjectName(QStringLiteral("BalonSavjet"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFrameShape(QFrame::Box);
        QPalette p = palette();
        p.setColor(QPalette::Window, pozadina);
        p.setColor(QPalette::WindowText, boja);
        setPalette(p);
        setAutoFillBackground(true);

        auto* layout = new QGridLayout(this);
        static const QStyle::StandardPixmap kIkone[] = {
            QStyle::SP_CustomBase, QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
            QStyle::SP_MessageBoxCritical};
        const int vrsta = ((ikona % 4) + 4) % 4;
        if (vrsta != 0) {
            auto* slika = new QLabel(this);
            slika->setPixmap(style()->standardIcon(kIkone[vrsta]).pixmap(16, 16));
            layout->addWidget(slika, 0, 0);
        }
        auto* glava = new QLabel(naslov, this);
        glava->setTextFormat(Qt::PlainText);
        QFont f = glava->font();
        f.setBold(true);
        glava->setFont(f);
        layout->addWidget(glava, 0, 1);
        tekst_ = new QLabel(tekst, this);
        tekst_->setTextFormat(Qt::PlainText);
        layout->addWidget(tekst_, 1, 0, 1, 2);
        kontrola->installEventFilter(this);
    }

    QString tekst() const { return tekst_->text(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == kontrola_) {
            if (e->type() == QEvent::Enter) {
                adjustSize();
                const QPoint dolje =
                    kontrola_->mapToGlobal(QPoint(kontrola_->width() / 2, kontrola_->height()));
                move(dolje.x() - width() / 2, dolje.y());
                show();
            } else if (e->type() == QEvent::Leave || e->type() == QEvent::Hide) {
                hide();
            }
        }
        return QFrame::eventFilter(o, e);
    }

private:
    QWidget* kontrola_;
    QLabel* tekst_;
};

}  // namespace

namespace {
QString porukaNemaPosluzitelja(const QString& sto) {
    return sto +
           QStringLiteral(
               " se preuzimaju s poslužitelja za preuzimanje, a on nije postavljen. Adresu "
               "upišite u Osnovnim postavkama, na stranici \"Ostalo\", u polje \"Poslužitelj za "
               "preuzimanje\".");
}
}  // namespace

void UputeOtvori(QWidget* roditelj, const QString& vodic) {
    StranicaPosluziteljaOtvori(vodic, QStringLiteral("Upute"), roditelj);
}

void StranicaPosluziteljaOtvori(const QString& datoteka, const QString& sto, QWidget* roditelj) {
    // Without a server there is nothing to reach: the user is told where to set it.
    QString adresa;
    try {
        adresa = AdresaPreuzimanja(datoteka);
    } catch (...) {
    }
    if (adresa.isEmpty()) {
        prikaziPoruku(porukaNemaPosluzitelja(sto), roditelj);
        return;
    }
    try {
        if (ImaInterneta() && QDesktopServices::openUrl(QUrl(adresa))) return;
    } catch (...) {
    }
    prikaziPoruku(QStringLiteral("Ne mogu uspostaviti vezu s Internetom."), roditelj);
}

void BalonSavjet(QWidget* kontrola, int ikona, const QString& naslov, const QString& tekst,
                 const QColor& pozadina, const QColor& boja) {
    if (!kontrola) return;
    // One balloon per control, not a new window piled on every call.
    for (QFrame* stari :
         kontrola->findChildren<QFrame*>(QStringLiteral("BalonSavjet"), Qt::FindDirectChildrenOnly))
        delete stari;
    new Balon(kontrola, ikona, naslov, tekst, pozadina, boja);
}

bool PreuzmiSAutentikacijom(const QString& url, const QString& datoteka, QWidget* roditelj,
                            const std::function<bool(qint64, qint64)>& napredak) {
    // The password travels only over an encrypted connection.
    if (!SigurnaAdresa(url))
        throw Error(
            QStringLiteral("Preuzimanje s korisničkim imenom i lozinkom moguće je samo "
                           "sigurnom vezom (adresa koja počinje s \"https://\")."));
    http::Request zahtjev;
    zahtjev.url = url;
    zahtjev.httpsOnly = url.trimmed().startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
    zahtjev.user = postavkeUsluga().korisnikPreuzimanja;
    zahtjev.password = postavkeUsluga().lozinkaPreuzimanja;
    zahtjev.userAgent = QStringLiteral("Mozilla/5.0");
    zahtjev.readTimeoutMs = 30000;
    zahtjev.progress = napredak;
    http::download(zahtjev, datoteka);
    prikaziPoruku(QStringLiteral("Fajl uspešno preuzet: ") + datoteka, roditelj);
    return true;
}

}  // namespace veltrano
