#include "common/obrazac/dodatni_obrazac.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/xml/value_source.h"
#include "platform/report/report.h"
#include "test_obrazac.h"

// The frame's test form as a form is made: a descriptor in its own folder,
// registered by its one build call. It has a form number and a catalogue row
// of its own, which only test programs have: form 99, code "TEST".
namespace veltrano {
namespace {

constexpr int kFormaTest = 99;

const QString kPredlozak = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<ObrazacTest><Naziv>to_1</Naziv><OIB>to_3</OIB><Osnovica>to_4</Osnovica>"
    "<Porez>to_5</Porez><Ukupno>to_6</Ukupno><Id>sguidubaci</Id></ObrazacTest>\r\n");

std::unique_ptr<report::Report> izvjestaj() {
    auto r = std::make_unique<report::Report>(QStringLiteral("rp_test"));
    report::Band& b = r->addSubReport(QStringLiteral("sr_test")).title;
    b.height = 30;
    b.label(QStringLiteral("lb_naslov"), 0, 0, 190, 8, QStringLiteral("OBRAZAC TEST"));
    b.label(QStringLiteral("lb_to_1"), 0, 10, 190, 6, {});
    b.label(QStringLiteral("lb_to_6"), 0, 18, 60, 6, {});
    return r;
}

}  // namespace

void registriraj_obrazac_test(RegistarObrazaca& r) {
    OpisStranice s;
    s.tabSheet = QStringLiteral("ts_test");
    s.naslov = QStringLiteral("Obrazac TEST");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        k.addFields(test::TestObrazac::fields());
        test::pripremiTestniObrazac(k);
        return nullptr;
    };
    s.paneli = {{QString(), QStringLiteral("pn_test"), {{QString(), test::TestObrazac::fields()}}}};
    s.dokument = test::TestObrazac::opis();
    s.dokument.forma = kFormaTest;
    s.dokument.kodArhive = QStringLiteral("TEST");
    ZaglavljeObveznika z;
    z.obveznik.naziv = QStringLiteral("to_1");
    z.obveznik.oib = QStringLiteral("to_3");
    s.zaglavlje = z;
    s.brisiIznose = brisiIznosePolja(QStringLiteral("to_"), 11);
    s.kontrola = KontrolaStranice{[](const xml::ValueSource& v) {
        QStringList nalazi;
        if (v.control(QStringLiteral("to_3")).text.isEmpty())
            nalazi << QStringLiteral("Nije upisan OIB.");
        return nalazi;
    }};
    s.xml = IzvozStranice{[](const xml::ValueSource& v) {
        xml::XmlPredlozak d(kPredlozak);
        d.fillFields(v, QStringLiteral("to_"), 1, 6);
        d.insertGuid();
        const QString naziv =
            QStringLiteral("Obrazac TEST_") + v.control(QStringLiteral("to_1")).text;
        return XmlDatoteka{std::move(d), naziv};
    }};
    IspisStranice ispis;
    ispis.izvjestaj = izvjestaj;
    ispis.pripremi = [](report::Report& rp, const ControlRegistry& k) {
        rp.setText(QStringLiteral("lb_to_1"), k.get<EditControl>(QStringLiteral("to_1")).text());
        rp.setText(QStringLiteral("lb_to_6"), k.get<AmountControl>(QStringLiteral("to_6")).text());
    };
    ispis.nazivPdf = [](const ControlRegistry& k) -> QString {
        return QStringLiteral("Obrazac TEST_") + k.get<EditControl>(QStringLiteral("to_1")).text();
    };
    s.ispis = std::move(ispis);

    dodajDodatniObrazac({{kFormaTest, u"Tfr_test", u"fr_test", OdabirStranice::NakonPrikaza},
                         u"TEST",
                         u"Obrazac TEST",
                         u"Ostalo"});
    OpisObrasca o;
    o.forma = kFormaTest;
    o.naslov = QStringLiteral("Obrazac TEST");
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
