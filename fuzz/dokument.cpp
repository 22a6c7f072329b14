// The reader of the forms' documents over any bytes, in every line style: a
// document opens, or is refused with the damaged-line message and the form
// keeps what it had; what opened is written and read back without a fault.
// The first byte chooses the style, the rest is the file.
#include "common/dokument/dokument.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/base/error.h"
#include "platform/text/text.h"
#include "test_obrazac.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    using dokument::LineStyle;
    using dokument::MemoJoin;
    static const struct {
        LineStyle style;
        MemoJoin join;
    } kStyles[] = {
        {LineStyle::RedakKosa, MemoJoin::ZarezniTekst},
        {LineStyle::RedakKosa, MemoJoin::Zagrade},
        {LineStyle::RedakZarez, MemoJoin::TockaZarez},
        {LineStyle::RedakZarez, MemoJoin::Zagrade},
        {LineStyle::GridBrRd, MemoJoin::Zagrade},
        {LineStyle::RedakDolar, MemoJoin::ZarezniTekst},
    };
    const auto& s = kStyles[size > 0 ? data[0] % std::size(kStyles) : 0];
    const QByteArray bytes = size > 1 ? QByteArray(reinterpret_cast<const char*>(data) + 1,
                                                   static_cast<qsizetype>(size - 1))
                                      : QByteArray();
    const dokument::DocumentLayout layout = test::TestObrazac::layout(s.style, s.join);

    test::TestObrazac form;
    try {
        layout.read(form.reg, text::splitLines(text::fromCp1250(bytes)), QStringLiteral("f.din"));
    } catch (const Error& e) {
        if (e.message().contains(QStringLiteral("je oštećen u"))) return 0;
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
    const QStringList lines = layout.write(form.reg);
    test::TestObrazac again;
    try {
        layout.read(again.reg, lines, QStringLiteral("g.din"));
    } catch (const Error& e) {
        // The program's own document refused.
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.message()), qPrintable(lines.join(u'\n')));
        std::abort();
    }
    return 0;
}
