#include "common/xml/xml_shema.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace veltrano::xml;

namespace {

// A small schema with the kinds of rule the official ones use: a closed
// sequence, a length limit and patterns, one of them written with "^" and "$"
// as ObrazacPDV v10-0 writes its IBAN.
const char kShema[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:veltrano:proba"
           xmlns="urn:veltrano:proba" elementFormDefault="qualified">
  <xs:element name="Obrazac">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="Naziv">
          <xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="10"/></xs:restriction></xs:simpleType>
        </xs:element>
        <xs:element name="Oib" minOccurs="0">
          <xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{11}"/></xs:restriction></xs:simpleType>
        </xs:element>
        <xs:element name="PovratIBAN" minOccurs="0">
          <xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="^HR[0-9]{19}$"/></xs:restriction></xs:simpleType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

QByteArray dokument(const char* tijelo) {
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<Obrazac xmlns=\"urn:veltrano:proba\">\n") +
           tijelo + "\n</Obrazac>\n";
}

// What a call writes to the process's stderr.
template <typename F>
std::string stderrOd(F&& f) {
    std::fflush(stderr);
    char put[] = "/tmp/veltrano_stderr_XXXXXX";
    const int fd = mkstemp(put);
    const int staro = dup(2);
    dup2(fd, 2);
    f();
    std::fflush(stderr);
    dup2(staro, 2);
    close(staro);
    std::string procitano;
    lseek(fd, 0, SEEK_SET);
    char buf[512];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) procitano.append(buf, size_t(n));
    close(fd);
    unlink(put);
    return procitano;
}

struct XmlShema : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(mapa.isValid());
        QFile f(shema());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kShema);
        QFile losa(mapa.filePath(QStringLiteral("losa.xsd")));
        ASSERT_TRUE(losa.open(QIODevice::WriteOnly));
        losa.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element");
    }
    QString shema() const { return mapa.filePath(QStringLiteral("proba.xsd")); }

    QTemporaryDir mapa;
};

}  // namespace

TEST_F(XmlShema, FindingsNameTheElementAndLineInCroatian) {
    const struct {
        const char* opis;
        QByteArray dokument;
        const char* shema;  // in the test's folder
        const char* element;
        const char* facet;
        int redak;
        const char* tekst;  // the finding's text contains this; nullptr: valid
    } kSlucajevi[] = {
        {"valid", dokument("<Naziv>Čađa d.o.o</Naziv><Oib>12345678903</Oib>"), "proba.xsd", "", "",
         0, nullptr},
        {"wrong element", dokument("<Naziv>A</Naziv>\n<Ime>B</Ime>"), "proba.xsd", "Ime", "", 4,
         "Neispravan podatak u elementu 'Ime' (redak 4): Element 'Ime': This element is not "
         "expected."},
        {"too long", dokument("\n<Naziv>Čađa d.o.o.</Naziv>"), "proba.xsd", "Naziv", "maxLength", 4,
         "Neispravan podatak u elementu 'Naziv' (redak 4): Element 'Naziv': [facet 'maxLength']"},
        {"broken XML", dokument("<Naziv>A</Nazv>"), "proba.xsd", "", "", 3,
         "XML dokument nije ispravno napisan (redak 3): "},
        {"empty document", QByteArray(), "proba.xsd", "", "", 0,
         "XML dokument nije ispravno napisan"},
        {"missing schema", dokument("<Naziv>A</Naziv>"), "nema.xsd", "", "", 0,
         "nema.xsd\" ne može se pročitati: datoteka ne postoji."},
        {"broken schema", dokument("<Naziv>A</Naziv>"), "losa.xsd", "", "", 0,
         "losa.xsd\" ne može se pročitati: "},
    };
    for (const auto& s : kSlucajevi) {
        SCOPED_TRACE(s.opis);
        std::vector<NalazSheme> nalazi;
        const std::string ispis = stderrOd(
            [&] { nalazi = provjeriShemu(s.dokument, mapa.filePath(QLatin1String(s.shema))); });
        EXPECT_EQ(ispis, "");
        if (!s.tekst) {
            EXPECT_TRUE(nalazi.empty()) << nalazi.front().tekst.toStdString();
            continue;
        }
        ASSERT_FALSE(nalazi.empty());
        const NalazSheme& n = nalazi.front();
        EXPECT_EQ(n.element, QLatin1String(s.element));
        EXPECT_EQ(n.facet, QLatin1String(s.facet));
        EXPECT_EQ(n.redak, s.redak);
        EXPECT_TRUE(n.tekst.contains(QString::fromUtf8(s.tekst))) << n.tekst.toStdString();
        EXPECT_FALSE(n.tekst.contains(QStringLiteral("{urn:"))) << n.tekst.toStdString();
    }
}

// A long list, as a payroll report of thousands of lines makes, is read in
// pieces: letters of two bytes fall across their edges, and a fault deep
// inside is still found on its line.
TEST_F(XmlShema, ALongDocumentIsCheckedWholeAndAFaultDeepInsideIsFoundOnItsLine) {
    const QString popis = mapa.filePath(QStringLiteral("popis.xsd"));
    QFile f(popis);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:veltrano:popis"
           xmlns="urn:veltrano:popis" elementFormDefault="qualified">
  <xs:element name="Popis">
    <xs:complexType><xs:sequence>
      <xs:element name="Stavka" maxOccurs="unbounded">
        <xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="9"/></xs:restriction></xs:simpleType>
      </xs:element>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>
)");
    f.close();
    constexpr int kStavki = 30000;
    const auto dugi = [](int los, const QByteArray& stavka) {
        QByteArray d =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Popis xmlns=\"urn:veltrano:popis\">\n";
        for (int i = 1; i <= kStavki; ++i) {
            if (i == los)
                d += stavka;
            else
                d += "<Stavka>" + QByteArray::number(i % 7) + " Čađa ž</Stavka>\n";
        }
        d += "</Popis>\n";
        return d;
    };
    EXPECT_TRUE(provjeriShemu(dugi(0, {}), popis).empty());

    const struct {
        const char* opis;
        QByteArray stavka;
        const char* element;
        const char* tekst;
    } kSlucajevi[] = {
        {"too long", "<Stavka>Čađa Čađa ž</Stavka>\n", "Stavka",
         "Neispravan podatak u elementu 'Stavka' (redak 25002)"},
        {"broken XML", "<Stavka>Čađa</Stavk>\n", "",
         "XML dokument nije ispravno napisan (redak 25002)"},
    };
    for (const auto& s : kSlucajevi) {
        SCOPED_TRACE(s.opis);
        const std::vector<NalazSheme> nalazi = provjeriShemu(dugi(25000, s.stavka), popis);
        ASSERT_EQ(nalazi.size(), 1u);
        EXPECT_EQ(nalazi.front().element, QLatin1String(s.element));
        EXPECT_EQ(nalazi.front().redak, 25002);
        EXPECT_TRUE(nalazi.front().tekst.startsWith(QString::fromUtf8(s.tekst)))
            << nalazi.front().tekst.toStdString();
    }
}

TEST_F(XmlShema, AnExcuseCoversOnlyItsElementBreakingItsFacet) {
    const QByteArray iban = "<PovratIBAN>HR1210010051863000160</PovratIBAN>";
    const QByteArray losOib = "<Oib>123</Oib>";
    const QByteArray ibanSDijelom = "<PovratIBAN><Broj/></PovratIBAN>";
    const std::vector<IzuzetakSheme> izuzeci = {
        {QStringLiteral("PovratIBAN"), QStringLiteral("pattern")}};
    const struct {
        QByteArray tijelo;
        QStringList elementi;  // those still found
    } kSlucajevi[] = {
        {"<Naziv>A</Naziv>" + iban, {}},
        {"<Naziv>A</Naziv>" + losOib + iban, {"Oib"}},
        {"<Naziv>A</Naziv>" + ibanSDijelom, {"PovratIBAN"}},
    };
    for (const auto& s : kSlucajevi) {
        const QByteArray d = dokument(s.tijelo.constData());
        SCOPED_TRACE(d.toStdString());
        ASSERT_FALSE(provjeriShemu(d, shema()).empty()) << "the schema itself refuses the IBAN";
        const QStringList nalazi = NalaziSheme(d, shema(), izuzeci);
        ASSERT_EQ(nalazi.size(), s.elementi.size()) << nalazi.join(u'\n').toStdString();
        for (int i = 0; i < nalazi.size(); ++i)
            EXPECT_TRUE(nalazi[i].startsWith(
                QStringLiteral("Neispravan podatak u elementu '%1'").arg(s.elementi[i])))
                << nalazi[i].toStdString();
    }
}
