// NxAppTest run as the operator runs it: its standard input a pipe or a terminal, its
// messages read from standard error.
#include "nxtestroot.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Same order as the program prints them, since the tests compare the joined text and not single
// lines.
const char* const tc_c_progMenuLines[] = {"a - Board Revision",
                                          "b - Product type",
                                          "c - Backlight",
                                          "d - Storage SD Card",
                                          "e - Storage USB",
                                          "f - Storage EMMC",
                                          "g - EEPROM",
                                          "h - ALS",
                                          "i - Battery Voltage",
                                          "j - Temperature",
                                          "k - Time",
                                          "l - Battery Monitor",
                                          "m - FPGA SPI register access and time synchronization",
                                          "n - Flash FPGA config via SPI bus",
                                          "o - NxSoc driver test [TEST FPGA CODE NEEDED]",
                                          "p - Power manager test",
                                          "q - 1PPS",
                                          "r - FPGA Leds",
                                          "s - proto 3 NxApp Modes Test",
                                          "x - Quit"};

// Builds the menu as one string, so that counting its occurrences counts complete menus. The
// newline in front belongs to the first menu message; the one after each line ends that message on
// standard error.
QString progMainMenu()
{
    QString menu = QStringLiteral("\n");
    for (const char* line : tc_c_progMenuLines)
        menu += QString::fromUtf8(line) + QLatin1Char('\n');
    return menu;
}

const QString tc_c_progBanner = QStringLiteral("\r\nWelcome to NxAppTest ! Which feature do you want to test ?\n");
const QString tc_c_progRevisionMenu = QStringLiteral("\n getRevision:\n");

// An exitCode of -1 stands for a program that did not start, did not finish in time or crashed. In
// the first two cases err stays empty as well.
struct ProgramRun {
    int exitCode = -1;
    QString err;
};

// The console with the given standard input file (a terminal) or bytes (a pipe).
ProgramRun runConsole(const QByteArray& input, const QString& inputFile = QString(),
                      const std::function<void()>& started = nullptr)
{
    QProcess p;
    // With a file as standard input there is no pipe to write to, so the input bytes are ignored
    // and the text has to come from the started callback.
    if (!inputFile.isEmpty())
        p.setStandardInputFile(inputFile);
    p.start(QStringLiteral(NX_APPTEST_BIN), QStringList());
    ProgramRun r;
    if (!p.waitForStarted(10000))
        return r;
    if (inputFile.isEmpty()) {
        p.write(input);
        // Closing the channel gives the console its end of input after the last byte; without it,
        // inputs that lack a final x, such as "a\n", would leave it waiting.
        p.closeWriteChannel();
    } else if (started) {
        started();
    }
    // A console still waiting for input after 20 seconds is killed and reported with exitCode -1,
    // so the test fails instead of hanging.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // QProcess's exit code means nothing after a crash, hence the check of the exit status first.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The fixture sets NX_ROOT in the test's environment, which the started program inherits.
class AppTestProgram : public NxTest::InstrumentRootTest {};

TEST_F(AppTestProgram, BannerThenTheTwentyMenuLines)
{
    const ProgramRun r = runConsole("x\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, tc_c_progBanner + progMainMenu() + QStringLiteral("Leaving app...\n"));
}

TEST_F(AppTestProgram, ChoicesThroughAPipe)
{
    struct Case {
        const char* input;
        int revisionMenus;
        int mainMenus; // the first one included
    };
    // The first menu counts as one. An empty line prints it once more, so "\n\n\n" gives 4; a
    // letter without a choice adds two, so "t\nx\n" gives 3. Only the first character of a line
    // decides: "abc" acts as a, while " a" is no choice. A two-byte or three-byte UTF-8 character
    // counts as one wrong letter. In "a\n" the end of input leaves the revision menu, then the
    // main menu that was printed again.
    const Case cases[] = {
        {"a\nx\nx\n", 1, 2}, {"A\nx\nX\n", 1, 2}, {"abc\nx\nx\n", 1, 2},   {" a\nx\n", 0, 3},
        {"\nx\n", 0, 2},     {"X\n", 0, 1},       {"t\nx\n", 0, 3},        {"", 0, 1}, // end of input leaves
        {"\n\n\n", 0, 4},    {"a\n", 1, 2},       {"\xc3\xa9\nx\n", 0, 3}, {"\xe2\x82\xac\nx\n", 0, 3},
    };
    for (const Case& c : cases) {
        const ProgramRun r = runConsole(c.input);
        SCOPED_TRACE(c.input);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.err.startsWith(tc_c_progBanner + progMainMenu()));
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("Leaving app...\n")));
        EXPECT_EQ(r.err.count(QStringLiteral("Leaving app...")), 1);
        EXPECT_EQ(r.err.count(tc_c_progRevisionMenu), c.revisionMenus);
        EXPECT_EQ(r.err.count(progMainMenu()), c.mainMenus);
    }
}

TEST_F(AppTestProgram, ChoicesThroughATerminal)
{
    // O_NOCTTY keeps this terminal from becoming the controlling terminal of the test itself. The
    // slave side can be opened only after grantpt and unlockpt.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // ptsname returns a static buffer that a later call may overwrite, so the name is copied at
    // once.
    const QString slave = QString::fromLocal8Bit(::ptsname(master));
    // An ASSERT returns without a value, so it needs a function returning void, which this lambda
    // is.
    auto type = [master](const char* text) {
        const size_t n = std::strlen(text);
        ASSERT_EQ(::write(master, text, n), ssize_t(n));
    };
    // "A" opens the revision menu, "b" reads the FPGA revision, "x" and "X" leave both.
    ProgramRun r = runConsole(QByteArray(), slave, [&] { type("A\nb\nx\nX\n"); });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.startsWith(tc_c_progBanner + progMainMenu()));
    // The revision menu is printed before each line read in it, once before "b" and once before
    // "x".
    EXPECT_EQ(r.err.count(tc_c_progRevisionMenu), 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("\nFPGA revision is 0x10005\n")));
    EXPECT_TRUE(r.err.endsWith(progMainMenu() + QStringLiteral("Leaving app...\n")));
    // The end of input typed at the terminal leaves too.
    r = runConsole(QByteArray(), slave, [&] { type("\x04"); });
    // Byte 0x04 is Ctrl-D, which the terminal turns into end of input when the line is empty, so
    // the main menu appears just once. The master stays open across both runs because closing it
    // would hang up the terminal.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, tc_c_progBanner + progMainMenu() + QStringLiteral("Leaving app...\n"));
    ::close(master);
}

} // namespace
