#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>

#ifdef VELTRANO_TEST_UI
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

// Every test process gets its own data and configuration folders, so that
// nothing a test writes lands in the user's folders.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    setenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit().constData(),
           1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef VELTRANO_TEST_SCREEN
    // The offscreen screen of the view tests is the smallest an accountant
    // works on: 1366×768, less a desktop panel of 32 pixels.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELTRANO_TEST_SCREEN, 1);
#endif
    TestApp app(argc, argv);
    return RUN_ALL_TESTS();
}
