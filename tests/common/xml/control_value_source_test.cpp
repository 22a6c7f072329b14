#include "common/xml/control_value_source.h"

#include <gtest/gtest.h>

#include "common/xml/xml_predlozak.h"
#include "platform/controls/registry.h"

using namespace veltrano;
using namespace veltrano::xml;

TEST(ControlValueSource, EachControlGivesItsKindAndOnlyValuesFillAPlaceholder) {
    ControlRegistry reg;
    reg.add<EditControl>(QStringLiteral("p_1")).setText(QStringLiteral("10:20:30"));
    reg.add<AmountControl>(QStringLiteral("p_2")).setText(QStringLiteral("1.234,5"));
    reg.add<LabelControl>(QStringLiteral("p_3")).setText(QStringLiteral("Vrijeme izrade"));
    reg.add<ButtonControl>(QStringLiteral("p_4"));
    reg.add<PageControl>(QStringLiteral("p_5"));
    const ControlValueSource source(reg);

    const struct {
        const char* name;
        std::optional<ControlKind> kind;
        std::optional<QString> value;
    } cases[] = {
        {"p_1", ControlKind::Edit, QStringLiteral("10:20:30")},
        {"p_2", ControlKind::Amount, QStringLiteral("1234.50")},
        {"p_3", ControlKind::Label, std::nullopt},
        {"p_4", ControlKind::Button, std::nullopt},
        {"p_5", ControlKind::PageControl, std::nullopt},
        {"p_9", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(source.control(name).kind, c.kind) << c.name;
        EXPECT_EQ(fieldValue(source, name), c.value) << c.name;
    }
}
