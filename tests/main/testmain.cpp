/*
 * Holds a registry of test classes and runs the one chosen on the command line. The registration
 * macros call add() while static objects are initialised, so the registry is filled before main()
 * looks at it. main() then picks an entry, removes the test's name from the arguments, creates the
 * application object the entry asks for and calls its function.
 */
#include "testmain.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace testmain {
namespace {

struct Entry {
    std::string file;
    AppKind kind;
    RunFn run;
};

std::map<std::string, Entry>& registry()
{
    // Created on the first call, so add() works from any source file's static initialisers, in
    // whatever order they run.
    static std::map<std::string, Entry> tests;
    return tests;
}

std::string baseName(const char* path)
{
    // "tests/x/tst_login.cpp" gives "tst_login". The cut is at the first dot, so "tst_a.b.cpp"
    // gives "tst_a".
    std::string name(path);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s TEST [Qt Test arguments]\ntests here:\n", program);
    for (const auto& [name, entry] : registry())
        std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
}

} // namespace

bool add(const char* file, AppKind kind, RunFn run)
{
    // emplace() keeps an existing entry, so a second file with the same base name is detected here
    // and stops the program before main().
    const auto [it, added] = registry().emplace(baseName(file), Entry{file, kind, run});
    if (!added) {
        std::fprintf(stderr, "two test classes named %s\n", it->first.c_str());
        std::abort();
    }
    return true;
}

} // namespace testmain

int main(int argc, char** argv)
{
    using testmain::AppKind;
    const auto& tests = testmain::registry();
    // One test class in the executable needs no name.
    auto chosen = tests.end();
    // Index of the first argument passed on to Qt Test: 2 when argv[1] named a test, otherwise 1.
    int first = 1;
    if (argc > 1)
        chosen = tests.find(argv[1]);
    if (chosen != tests.end())
        first = 2;
    else if (tests.size() == 1 && (argc < 2 || argv[1][0] == '-'))
        chosen = tests.begin();
    if (chosen == tests.end())
        return testmain::usage(argv[0]);

    // Qt Test sees the program and its own arguments only.
    int testArgc = 1 + argc - first;
    // Qt's application object keeps referring to the count and the array, so both are declared
    // before it and outlive it.
    std::unique_ptr<char*[]> testArgv(new char*[testArgc + 1]);
    testArgv[0] = argv[0];
    for (int i = first; i < argc; ++i)
        testArgv[1 + i - first] = argv[i];
    testArgv[testArgc] = nullptr;

    const testmain::Entry& test = chosen->second;
    std::unique_ptr<QCoreApplication> app;
    switch (test.kind) {
    case AppKind::Core:
        app = std::make_unique<QCoreApplication>(testArgc, testArgv.get());
        break;
    case AppKind::Gui:
        app = std::make_unique<QGuiApplication>(testArgc, testArgv.get());
        break;
    case AppKind::Widgets:
        app = std::make_unique<QApplication>(testArgc, testArgv.get());
        break;
    }
    app->setAttribute(Qt::AA_Use96Dpi, true);
    // QFINDTESTDATA looks beside the test's own source, as with QTEST_MAIN.
    QTest::setMainSourcePath(test.file.c_str());
    return test.run(testArgc, testArgv.get());
}
