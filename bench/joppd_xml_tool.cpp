// The payroll report's XML button from the command line, for the measurement
// beside xmllint (scripts/bench-peers.d/joppd_xml.sh):
//   joppd_xml_tool FILE N   makes a report of 10,000 page-B lines, then N times
//                           makes its XML, checks it against the schema and
//                           writes FILE; prints the median seconds of one, a
//                           Tab and the schema's path
#include <memory>

#include "forms/payroll/joppd/joppd_xml.h"
#include "joppd_data.h"
#include "xml_alat.h"

using namespace veltrano;

int main(int argc, char** argv) {
    std::unique_ptr<bench::Izvjesce> i;
    return bench::mjeriXmlGumb(
        argc, argv, "joppd_xml_tool",
        [&]() -> const ControlRegistry& {
            i = std::make_unique<bench::Izvjesce>();
            return i->j.kontrole();
        },
        [] { return joppd::IzvozJoppd(); });
}
