#include "common/xml/provjera_zaglavlja.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace veltrano;
using namespace veltrano::xml;

namespace {

// A header with every checked element right, and one element's value put in.
QByteArray dokument(const QString& element = {}, const QString& vrijednost = {},
                    const QString& prostor = QStringLiteral(
                        "http://e-porezna.porezna-uprava.hr/sheme/zahtjevi/ObrazacX/v1-0")) {
    QString zaglavlje = QStringLiteral(
        "<Obveznik><Naziv>Obrt Čačić</Naziv><OIB>94577403194</OIB><Adresa>"
        "<SifraOpcine>047</SifraOpcine><Mjesto>Žminj</Mjesto><Ulica>Ulica</Ulica>"
        "<Broj>5/1</Broj></Adresa><SifraDjelatnosti>5510</SifraDjelatnosti></Obveznik>"
        "<Razdoblje><DatumOd>2024-02-01</DatumOd><DatumDo>2024-02-29</DatumDo></Razdoblje>"
        "<Ispostava>0418</Ispostava>");
    if (!element.isEmpty()) {
        const QString od = u'<' + element + u'>';
        const qsizetype a = zaglavlje.indexOf(od) + od.size();
        const qsizetype b = zaglavlje.indexOf(QStringLiteral("</") + element + u'>');
        zaglavlje.replace(a, b - a, vrijednost);
    }
    // The body's elements of the same names are no header's.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ObrazacX xmlns=\"") +
            prostor + QStringLiteral("\"><Zaglavlje>") + zaglavlje +
            QStringLiteral("</Zaglavlje>\n<Tijelo><Naziv></Naziv><OIB>1</OIB></Tijelo></ObrazacX>"))
        .toUtf8();
}

}  // namespace

TEST(ProvjeraZaglavlja, EachBasicTypeIsCheckedInTheHeaderOnly) {
    EXPECT_TRUE(provjeriZaglavlje(dokument()).empty());
    const struct {
        const char* element;
        QString vrijednost;
        VrstaNalaza vrsta;  // Ostalo: no finding
    } slucajevi[] = {
        {"OIB", {}, VrstaNalaza::Obavezan},
        {"OIB", QStringLiteral("9457740319"), VrstaNalaza::Oblik},
        {"OIB", QStringLiteral("9457740319a"), VrstaNalaza::Oblik},
        {"Naziv", QStringLiteral(" "), VrstaNalaza::Obavezan},
        {"Naziv", QStringLiteral("X"), VrstaNalaza::Oblik},
        {"Naziv", QString(128, u'x'), VrstaNalaza::Ostalo},
        {"Naziv", QString(129, u'x'), VrstaNalaza::Predugacak},
        {"Ulica", QString(2000, u'x'), VrstaNalaza::Predugacak},
        {"Broj", {}, VrstaNalaza::Ostalo},
        {"Broj", QStringLiteral("12345678901"), VrstaNalaza::Predugacak},
        {"SifraOpcine", QStringLiteral("47"), VrstaNalaza::Oblik},
        {"Ispostava", QStringLiteral("418a"), VrstaNalaza::Oblik},
        {"SifraDjelatnosti", QStringLiteral("55.10"), VrstaNalaza::Oblik},
        {"DatumOd", {}, VrstaNalaza::Obavezan},
        {"DatumDo", QStringLiteral("2023-02-29"), VrstaNalaza::Oblik},
        {"DatumDo", QStringLiteral("29.02.2024"), VrstaNalaza::Oblik},
        {"DatumDo", QStringLiteral("2024-02-29"), VrstaNalaza::Ostalo},
    };
    for (const auto& c : slucajevi) {
        const QString element = QString::fromLatin1(c.element);
        const auto nalazi = provjeriZaglavlje(dokument(element, c.vrijednost));
        SCOPED_TRACE(element.toStdString() + " = " + c.vrijednost.left(20).toStdString());
        if (c.vrsta == VrstaNalaza::Ostalo) {
            EXPECT_TRUE(nalazi.empty());
            continue;
        }
        ASSERT_EQ(nalazi.size(), 1u);
        EXPECT_EQ(nalazi[0].element, element);
        EXPECT_EQ(nalazi[0].vrsta, c.vrsta);
        EXPECT_TRUE(nalazi[0].put.startsWith(QStringLiteral("ObrazacX/Zaglavlje/")));
        EXPECT_TRUE(nalazi[0].put.endsWith(u'/' + element));
        EXPECT_EQ(nalazi[0].redak, 2);
    }
}

TEST(ProvjeraZaglavlja, ADocumentOfTheProgramsOwnLayoutIsNotChecked) {
    EXPECT_TRUE(
        provjeriZaglavlje(dokument(QStringLiteral("OIB"), {}, QStringLiteral("urn:x"))).empty());
}

TEST(ProvjeraZaglavlja, ADocumentThatIsNoXmlIsOneFault) {
    const auto nalazi = provjeriZaglavlje(
        "<ObrazacX xmlns=\"http://e-porezna.porezna-uprava.hr/x\"><Zaglavlje><OIB>1</Zaglavlje>");
    ASSERT_FALSE(nalazi.empty());
    EXPECT_TRUE(nalazi.back().tekst.startsWith(QStringLiteral("XML dokument nije ispravan")));
}
