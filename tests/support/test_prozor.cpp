#include "test_prozor.h"

namespace veltrano::test {

TestProzor::TestProzor(const QString& instanca)
    : ProzorObrasca({instanca, QStringLiteral("Obrazac TEST"), {}}) {
    kontrole().addFields(TestObrazac::fields());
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

}  // namespace veltrano::test
