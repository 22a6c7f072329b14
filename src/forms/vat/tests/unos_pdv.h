#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "forms/vat/pdv_tablica.h"
#include "platform/controls/registry.h"

// What the tests of the VAT return pages share: a page's numbered fields as
// the user types into them, and the comparison of two saved documents.
namespace veltrano::vat {

// A page's controls in their registry; the page's engine is made by the
// fixture that derives from this one.
class UnosPdvTest : public ::testing::Test {
protected:
    // The page's field prefix ("pdv_13_") and its calculation mode group.
    UnosPdvTest(QString prefix, QString nacin)
        : prefix_(std::move(prefix)), nacin_(std::move(nacin)) {}

    QString polje(int n) const { return prefix_ + QString::number(n); }
    AmountControl& iznos(int n) { return reg.get<AmountControl>(polje(n)); }
    EditControl& tekst(int n) { return reg.get<EditControl>(polje(n)); }
    QString prikaz(int n) { return iznos(n).text(); }
    // An amount typed as the user types it.
    void upisi(int n, const QString& t) {
        ASSERT_TRUE(iznos(n).setTypedText(t)) << t.toStdString();
    }
    void nacin(NacinIzracuna n) {
        reg.get<RadioGroupControl>(nacin_).setItemIndex(static_cast<int>(n));
    }

    ControlRegistry reg;

private:
    QString prefix_;
    QString nacin_;
};

// A typed amount and what it computes in another field.
struct SlucajIzracuna {
    int upisano;
    const char* tekst;
    int izracunato;
    const char* ocekivano;
};

// The two documents hold the same lines, `redaka` of them when it is given.
inline void IstiRedci(const QString& ocekivano, const QString& dobiveno, qsizetype redaka = -1) {
    QFile a(ocekivano), b(dobiveno);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QList<QByteArray> prvi = a.readAll().split('\n'), drugi = b.readAll().split('\n');
    if (redaka >= 0) {
        ASSERT_EQ(prvi.size(), redaka);
    }
    ASSERT_EQ(drugi.size(), prvi.size());
    for (qsizetype i = 0; i < prvi.size(); ++i) EXPECT_EQ(drugi[i], prvi[i]) << "line " << i + 1;
}

}  // namespace veltrano::vat
