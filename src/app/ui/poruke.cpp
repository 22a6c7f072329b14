#include "app/ui/poruke.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/verzija.h"

namespace veltrano {
namespace {
std::function<bool(const QUrl&)>& otvaranje() {
    static std::function<bool(const QUrl&)> o;
    return o;
}
}  // namespace

Tfr_poruke::Tfr_poruke(QWidget* parent)
    : Prozor(QStringLiteral("fr_poruke"), QStringLiteral("Poruke"), parent) {
    auto* glavni = new QVBoxLayout(this);
    mm_poruka = new QPlainTextEdit(this);
    mm_poruka->setObjectName(QStringLiteral("mm_poruka"));
    mm_poruka->setReadOnly(true);
    glavni->addWidget(mm_poruka, 1);
    auto* gumbi = new QHBoxLayout;
    bt_da = new QPushButton(QStringLiteral("&Da"), this);
    bt_da->setObjectName(QStringLiteral("bt_da"));
    bt_da->setDefault(true);
    bt_ne = new QPushButton(QStringLiteral("&Ne"), this);
    bt_ne->setObjectName(QStringLiteral("bt_ne"));
    gumbi->addStretch();
    gumbi->addWidget(bt_da);
    gumbi->addWidget(bt_ne);
    glavni->addLayout(gumbi);
    connect(bt_da, &QPushButton::clicked, this, &QDialog::accept);
    connect(bt_ne, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 360);
}

bool Tfr_poruke::PrikaziObavijest() {
    if (!NovaVerzija) return false;
    // The notice's lone carriage returns break lines as in the Windows memo.
    QString tekst = PorukaVerzija;
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    mm_poruka->setPlainText(tekst);
    return FormModal();
}

bool BrowseURL(const QString& url) {
    const QUrl adresa(url.trimmed(), QUrl::StrictMode);
    const QString shema = adresa.scheme().toLower();
    if (!adresa.isValid() || adresa.host().isEmpty() ||
        (shema != QLatin1String("http") && shema != QLatin1String("https")))
        return false;
    return otvaranje() ? otvaranje()(adresa) : QDesktopServices::openUrl(adresa);
}

void postaviOtvaranjeStranice(std::function<bool(const QUrl&)> otvori) {
    otvaranje() = std::move(otvori);
}

}  // namespace veltrano
