// The main menu in-process: each letter reaches its test, which returns to the menu.
#include "nxconsoletestsupport.h"
#include "testconsole/nxapptest.h"

#include "nxsimboard.h"

using namespace NxConsoleTest;
using NxTestConsole::NxAppTest;
using NxTestConsole::NxConsoleInput;

namespace {

class MainMenuTests : public ConsoleTest {};

TEST_F(MainMenuTests, EveryLetterRunsItsTestAndComesBack)
{
    NxSim::board().setInt("pps", "period_ms", 1);
    struct Case {
        char letter;
        const char* firstMessage; // what the test prints first
    };
    const Case cases[] = {
        {'a', "\n getRevision:"},
        {'b', "\n=> a - Measure Card\n=> b - Base Board"},
        {'c', "\n=> a - Brightness"},
        {'d', "Device is inserted"},
        {'e', "Device not inserted"},
        {'f', "Device is inserted"},
        {'g', "\n=> a - Read / Write"},
        {'h', "This test displays luminosity variations for 30 seconds:"},
        {'i', "Default ADC voltage reference is "},
        {'j', "SoM temperature is :"},
        {'k', "\n=> a - Enable antenna"},
        {'l', "\n=> a - Sector connected"},
        {'m', "Read FPGA_REG_VERS_FPGA_MEASCARD"},
        {'n', "\r\nMSEL and BOOTSEL configuration seems OK"},
        {'o', "Wait for start acquisition..."},
        {'p', "\n=> a - Get startup type"},
        {'q', "This will get 1PPS signal for 10 secondes ..."},
        {'r', "This test lasts about 2 minutes"},
        {'s', "\n=> a - Simu GPS mode"},
    };
    for (const Case& c : cases) {
        int status = -1;
        // The storage menus answer "a" (detection); every menu leaves on "x".
        const bool storage = c.letter >= 'd' && c.letter <= 'f';
        // For d this gives "d\na\nx\nx\n": choose the test, detect, leave the storage menu, quit.
        // For g it gives "g\nx\nx\n". A test that reads no input leaves both x lines to the main
        // menu, which quits on the first.
        const QByteArray input = QByteArray(1, c.letter) + (storage ? "\na\nx\n" : "\nx\n") + "x\n";
        QStringList out =
            run(input, [this, &status](NxConsoleInput& in) { status = NxAppTest(in, m_clock).mainMenu(); });
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(status, 0);
        // The sum is the banner, 20 menu lines, at least one message of the test, 20 menu lines
        // again and the leaving line, 43 in all. It is an ASSERT because the fixed indexes below
        // would run past the end of a shorter list.
        ASSERT_GE(out.count(), 1 + 20 + 1 + 20 + 1);
        EXPECT_EQ(out.at(0), "\r\nWelcome to NxAppTest ! Which feature do you want to test ?");
        EXPECT_EQ(out.at(1), "\na - Board Revision");
        EXPECT_EQ(out.at(20), "x - Quit");
        // Drops the banner and the first main menu, so that index 0 is the first message of the
        // chosen test.
        out = out.mid(21);
        // The storage menu comes before the detection result and is filtered out here; for other
        // letters a submenu may itself be the expected first message.
        if (storage)
            out = results(out);
        EXPECT_TRUE(out.at(0).startsWith(QString::fromUtf8(c.firstMessage))) << out.at(0).toStdString();
        // Back in the main menu: printed once, then the leaving line.
        EXPECT_EQ(out.at(out.count() - 21), "\na - Board Revision");
        // Counting back from the end, the leaving line is last, "x - Quit" is second to last, and
        // the first of the 20 menu lines is at count - 21.
        EXPECT_EQ(out.at(out.count() - 2), "x - Quit");
        EXPECT_EQ(out.last(), "Leaving app...");
    }
}

} // namespace
