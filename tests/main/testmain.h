#pragma once
// Several Qt Test classes share one test executable; each registers itself
// under its source file's name (tst_login.cpp -> "tst_login") and CTest runs
//   <executable> <test name> [Qt Test arguments]
// MIRTHEL_TEST_MAIN and MIRTHEL_TEST_GUILESS_MAIN stand where QTEST_MAIN and
// QTEST_GUILESS_MAIN would, and make the same application object.
#include <QTest>

namespace testmain {

enum class AppKind { Core, Gui, Widgets };
using RunFn = int (*)(int argc, char** argv);

// Registers a test class; file is its source file's path (__FILE__).
bool add(const char* file, AppKind kind, RunFn run);

} // namespace testmain

#ifdef QT_WIDGETS_LIB
#define MIRTHEL_TEST_APP_KIND testmain::AppKind::Widgets
#elif defined(QT_GUI_LIB)
#define MIRTHEL_TEST_APP_KIND testmain::AppKind::Gui
#else
#define MIRTHEL_TEST_APP_KIND testmain::AppKind::Core
#endif

#define MIRTHEL_TEST_REGISTER(TestObject, kind)                                                                    \
    namespace {                                                                                                     \
    const bool registered##TestObject = testmain::add(__FILE__, kind, [](int argc, char** argv) {                   \
        TestObject tc;                                                                                              \
        return QTest::qExec(&tc, argc, argv);                                                                       \
    });                                                                                                             \
    }

#define MIRTHEL_TEST_MAIN(TestObject) MIRTHEL_TEST_REGISTER(TestObject, MIRTHEL_TEST_APP_KIND)
#define MIRTHEL_TEST_GUILESS_MAIN(TestObject) MIRTHEL_TEST_REGISTER(TestObject, testmain::AppKind::Core)
