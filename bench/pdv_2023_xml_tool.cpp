// The VAT return 2023's XML button from the command line, for the
// measurement beside xmllint (scripts/bench-peers.d/pdv_2023_xml.sh):
//   pdv_2023_xml_tool FILE N   fills a return, then N times makes its XML,
//                              checks it against the schema and writes FILE;
//                              prints the median seconds of one, a Tab and
//                              the schema's path
#include <QDate>
#include <QTime>
#include <memory>

#include "forms/vat/pdv_2023/pdv_2023.h"
#include "forms/vat/pdv_2023/pdv_2023_izvoz.h"
#include "forms/vat/pdv_stranica.h"
#include "platform/controls/controls.h"
#include "xml_alat.h"

using namespace veltrano;

namespace {

QString polje(int n) {
    return QStringLiteral("pdv_15_%1").arg(n);
}

// A return as the tests fill it: taxpayer, period, maker and every amount
// line of parts I to III.
void popuni(ControlRegistry& reg) {
    const auto tekst = [&](int n, const char* t) {
        reg.get<EditControl>(polje(n)).setText(QString::fromUtf8(t));
    };
    tekst(1, "Obrt Đurđević, Čakovec");
    tekst(4, "Čakovec");
    tekst(5, "Ulica 5/1");
    tekst(7, "69435151530");
    tekst(17, "0434");
    reg.get<DateControl>(polje(18)).setDate(QDate(2023, 7, 1));
    reg.get<DateControl>(polje(19)).setDate(QDate(2023, 7, 31));
    tekst(103, "Ana");
    tekst(104, "Kovačić");
    tekst(108, "31. srpnja 2023.");
    reg.get<DateControl>(polje(109)).setTime(QTime(10, 15, 0));
    tekst(110, "2023-08-01T10:15:00");
    reg.get<RadioGroupControl>(polje(112)).setItemIndex(0);
    for (const vat::RedakPdv2023& r : vat::RedciPdv2023())
        if (r.osnovica && r.osnovica != 21 && r.osnovica != 22 && r.osnovica != 33 &&
            r.osnovica != 65)
            reg.get<AmountControl>(polje(r.osnovica))
                .setTypedText(QStringLiteral("1.234,%1").arg(r.osnovica % 100));
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<ControlRegistry> reg;
    std::unique_ptr<vat::Pdv2023> pdv;
    return bench::mjeriXmlGumb(
        argc, argv, "pdv_2023_xml_tool",
        [&]() -> const ControlRegistry& {
            reg = std::make_unique<ControlRegistry>();
            pdv = std::make_unique<vat::Pdv2023>(*reg);
            popuni(*reg);
            return *reg;
        },
        [] {
            return izvozPdv(vat::Xml_pdv_15,
                            QStringLiteral("ObrazacPDV/v10-0/ObrazacPDV-v10-0.xsd"));
        });
}
