#include "testconsole/nxapptest.h"
#include "testconsole/nxconsoleclock.h"
#include "testconsole/nxconsoleinput.h"

#include <QCoreApplication>

// Factory test console: exercises each board device. Takes no options.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    NxTestConsole::NxConsoleInput input;
    NxTestConsole::NxConsoleClock clock;
    return NxTestConsole::NxAppTest(input, clock).mainMenu();
}
