#include "Controler/nxlostdisplay.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using NxControler::NxLostDisplay;

// Qt's last word before its exit(1) runs the power-off, once even when the power-off reports
// the same again, and then ends the process with status 1; the other messages pass on as before.
TEST(NxLostDisplayTest, TheBrokenConnectionPowersOffOnceThenEnds)
{
    EXPECT_EXIT(
        {
            static int powerOffs = 0;
            NxLostDisplay::install([] {
                if (++powerOffs > 1)
                    std::abort();
                std::fputs("powered off\n", stderr);
                qWarning("The X11 connection broke (error 2). Did the X11 server die?");
            });
            qWarning("another warning");
            std::fputs("went on\n", stderr);
            qWarning("The X11 connection broke (error 1). Did the X11 server die?");
            std::exit(0); // Qt's own exit, never reached
        },
        ::testing::ExitedWithCode(1),
        "another warning.*went on.*\\(error 1\\).*powered off.*\\(error 2\\)");
}

// Once the power-off is under way below, a lost display ends the process at once.
TEST(NxLostDisplayTest, WithoutAPowerOffTheProcessEndsAtOnce)
{
    EXPECT_EXIT(
        {
            NxLostDisplay::install([] { std::abort(); });
            NxLostDisplay::install(nullptr);
            qWarning("The X11 connection broke (error 1). Did the X11 server die?");
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "\\(error 1\\)");
}

TEST(NxLostDisplayTest, OnlyTheBrokenConnectionReportsALostDisplay)
{
    struct Case {
        const char* message;
        bool lost;
    };
    const Case cases[] = {
        {"The X11 connection broke (error 1). Did the X11 server die?", true},
        {"The X11 connection broke: I/O error (code 1)", true},
        {"QXcbConnection: XCB error: 3 (BadWindow)", false},
        {"qt.qpa.xcb: X server does not support XInput 2", false},
        {"", false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(NxLostDisplay::reportsLostDisplay(QString::fromLatin1(c.message)), c.lost) << c.message;
}

} // namespace
