#include "common/zapis_polja/zapis_kontrole.h"

#include <gtest/gtest.h>

#include "platform/controls/controls.h"
#include "platform/controls/registry.h"

using namespace veltrano;
namespace zp = veltrano::zapis_polja;

// Each kind of control: the kind and value its record holds, and the value
// read back by the control's own kind; a value that does not fit is refused
// and the control keeps what it had.
TEST(ZapisKontrole, EachKindWritesItsValueAndReadsItBack) {
    ControlRegistry k;
    auto& edit = k.add<EditControl>(QStringLiteral("ob_1"));
    auto& iznos = k.add<AmountControl>(QStringLiteral("ob_2"));
    auto& spin = k.add<SpinEditControl>(QStringLiteral("ob_3"));
    auto& kvacica = k.add<CheckBoxControl>(QStringLiteral("ob_4"));
    auto& datum = k.add<DateControl>(QStringLiteral("ob_5"));
    auto& vrijeme = k.add<DateControl>(QStringLiteral("ob_6"));
    vrijeme.setShowsTime(true);
    k.add<ComboControl>(QStringLiteral("ob_7"));
    struct Slucaj {
        Control* c;
        const char* vrsta;
        const char* vrijednost;
    };
    for (const Slucaj& s :
         {Slucaj{&edit, "TEDIT", "Čačić"}, Slucaj{&iznos, "TCURRENCYEDIT", "1.234,56"},
          Slucaj{&spin, "TRXSPINEDIT", "12"}, Slucaj{&kvacica, "TCHECKBOX", "DA"},
          Slucaj{&datum, "TDATEEDIT", "31.01.2019"},
          Slucaj{&vrijeme, "TDATETIMEPICKER", "14:05:09"}}) {
        EXPECT_TRUE(zp::postaviKontrolu(*s.c, QString::fromUtf8(s.vrijednost))) << s.vrsta;
        const auto z = zp::zapisKontrole(*s.c, zp::kIzgledKnjigaUra);
        ASSERT_TRUE(z.has_value()) << s.vrsta;
        EXPECT_EQ(z->Vrsta, QString::fromUtf8(s.vrsta));
        EXPECT_EQ(z->Vrijednost, QString::fromUtf8(s.vrijednost));
        EXPECT_EQ(z->Izgled, 23);
    }
    EXPECT_FALSE(zp::zapisKontrole(k.get(QStringLiteral("ob_7")), 23).has_value());
    EXPECT_TRUE(zp::postaviKontrolu(kvacica, QStringLiteral("NE")));
    EXPECT_FALSE(kvacica.checked());
    for (const auto& [c, los] : {std::pair<Control*, const char*>{&spin, "12a"},
                                 {&iznos, "abc"},
                                 {&datum, "32.01.2019"},
                                 {&vrijeme, "25:00:00"}}) {
        const QString prije = zp::vrijednostKontrole(*c);
        EXPECT_FALSE(zp::postaviKontrolu(*c, QString::fromUtf8(los))) << los;
        EXPECT_EQ(zp::vrijednostKontrole(*c), prije) << los;
    }
}
