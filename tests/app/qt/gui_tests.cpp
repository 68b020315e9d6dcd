// Runs one suite of the dialog tests (or all of them) under the program's own application
// object, so that the tests see Qt's French texts and the real routing of the help command.
//   lexigril_gui_tests [Suite] [QtTest options]
#include "app/qt/RuzodozuDor.h"

#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

std::unique_ptr<QObject> MakeDialogUnitsTest();
std::unique_ptr<QObject> MakeMainDialogTest();
std::unique_ptr<QObject> MakeAboutDialogTest();
std::unique_ptr<QObject> MakeApplicationTest();
std::unique_ptr<QObject> MakeHelpWindowTest();
std::unique_ptr<QObject> MakeMessageBoxTest();
std::unique_ptr<QObject> MakeAnswersListTest();

int main(int argc, char** argv)
{
    RuzodozuDor app(argc, argv);

    const std::pair<const char*, std::unique_ptr<QObject> (*)()> suites[] = {
        {"DialogUnitsTest", MakeDialogUnitsTest},
        {"MainDialogTest", MakeMainDialogTest},
        {"AboutDialogTest", MakeAboutDialogTest},
        {"ApplicationTest", MakeApplicationTest},
        {"HelpWindowTest", MakeHelpWindowTest},
        {"MessageBoxTest", MakeMessageBoxTest},
        {"AnswersListTest", MakeAnswersListTest},
    };
    const char* wanted = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    std::vector<char*> qtestArgs{argv[0]};
    for (int i = wanted ? 2 : 1; i < argc; ++i)
        qtestArgs.push_back(argv[i]);

    int status = 0;
    bool ran = false;
    for (const auto& [name, make] : suites) {
        if (wanted && std::strcmp(wanted, name) != 0)
            continue;
        ran = true;
        const std::unique_ptr<QObject> suite = make();
        status |= QTest::qExec(suite.get(), static_cast<int>(qtestArgs.size()), qtestArgs.data());
    }
    if (!ran) {
        std::fprintf(stderr, "unknown suite: %s\n", wanted);
        return 2;
    }
    return status;
}
