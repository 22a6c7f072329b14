#include "platform/base/lazy_library.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/error.h"

namespace veltrano {
namespace {

using Kosinus = double (*)(double);

TEST(LazyLibrary, OpensTheLibraryOnFirstCallAndFindsItsFunction) {
    LazyLibrary libm("libm.so.6");
    const auto kosinus = libm.function<Kosinus>("cos");
    ASSERT_NE(kosinus, nullptr);
    EXPECT_DOUBLE_EQ(kosinus(0.0), 1.0);
    // A second function comes from the library already open.
    EXPECT_DOUBLE_EQ(libm.function<Kosinus>("sqrt")(2.25), 1.5);
}

// What the user reads when the program's installation lacks a library or
// holds a wrong version of it; the call fails every time, not just the first.
TEST(LazyLibrary, MissingLibraryOrFunctionIsAnErrorForTheUser) {
    struct Slucaj {
        const char* biblioteka;
        const char* funkcija;
        QStringList uPoruci;
    };
    const Slucaj slucajevi[] = {
        {"libveltrano-nema.so.9",
         "cos",
         {QStringLiteral("Biblioteka \"libveltrano-nema.so.9\" nije instalirana"),
          QStringLiteral("Ponovo instalirajte program.")}},
        {"libm.so.6",
         "veltrano_nema_funkcije",
         {QStringLiteral("U biblioteci \"libm.so.6\" nema funkcije \"veltrano_nema_funkcije\""),
          QStringLiteral("Ponovo instalirajte program.")}},
    };
    for (const Slucaj& s : slucajevi) {
        LazyLibrary biblioteka(s.biblioteka);
        for (int pokusaj = 0; pokusaj < 2; ++pokusaj) {
            try {
                biblioteka.function<Kosinus>(s.funkcija);
                ADD_FAILURE() << s.biblioteka << " " << s.funkcija << ": no error";
            } catch (const Error& e) {
                for (const QString& dio : s.uPoruci)
                    EXPECT_TRUE(e.message().contains(dio)) << e.message().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace veltrano
