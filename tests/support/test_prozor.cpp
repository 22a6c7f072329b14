#include "test_prozor.h"

#include <QToolButton>

#include "korisnik_obrasca.h"
#include "platform/controls/ui/widget_factory.h"

namespace veltrano::test {

TestProzor::TestProzor(const QString& instanca)
    : ProzorObrasca({instanca, QStringLiteral("Obrazac TEST"), {}}) {
    kontrole().addFields(TestObrazac::fields());
    dodajStranicu(buildPage(kontrole(), TestObrazac::fields()), QStringLiteral("TEST"));
    opis.datotekaUNaslovu = true;
}

EditControl& TestProzor::naziv() {
    return kontrole().get<EditControl>(QStringLiteral("to_1"));
}

AmountControl& TestProzor::osnovica() {
    return kontrole().get<AmountControl>(QStringLiteral("to_4"));
}

DateControl& TestProzor::datum() {
    return kontrole().get<DateControl>(QStringLiteral("to_7"));
}

void TestProzor::upisi(const QString& polje, const QString& tekst) {
    if (!isVisible()) show();
    QWidget* w = findChild<QWidget*>(polje);
    test::upisi(w, tekst);
    // An emptied field: what was selected goes.
    if (tekst.isEmpty()) test::tipka(w, Qt::Key_Delete);
}

void TestProzor::klikni(Radnja radnja) {
    if (!isVisible()) show();
    test::klikniRadnju(this, radnja);
}

}  // namespace veltrano::test
