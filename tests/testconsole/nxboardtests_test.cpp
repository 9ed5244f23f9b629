// Board revisions, product types, brand and model, backlight, LEDs and power manager on
// the simulated board.
#include "nxconsoletestsupport.h"
#include "testconsole/nxboarddevicetest.h"
#include "testconsole/nxboardrevisiontest.h"

#include "nxsimboard.h"
#include "nxsimfpga.h"

using namespace NxConsoleTest;
using NxTestConsole::NxBoardDeviceTest;
using NxTestConsole::NxBoardRevisionTest;
using NxTestConsole::NxConsoleInput;

namespace {

// Each helper runs one menu or test on a new object with its own input and returns the transcript.
// The state of the simulated board carries over between calls within a test, which several tests
// rely on.
class BoardTests : public ConsoleTest {
protected:
    QStringList revision(const QByteArray& input)
    {
        return run(input, [](NxConsoleInput& in) { NxBoardRevisionTest(in).menuBoardRevision(); });
    }
    QStringList productType(const QByteArray& input)
    {
        return run(input, [](NxConsoleInput& in) { NxBoardRevisionTest(in).menuProductType(); });
    }
    // Takes the menu or test as a member pointer, so one helper serves backlight, LEDs and power
    // manager, all on the fixture's clock.
    QStringList devices(const QByteArray& input, void (NxBoardDeviceTest::*test)())
    {
        return run(input, [this, test](NxConsoleInput& in) { (NxBoardDeviceTest(in, m_clock).*test)(); });
    }
    static void setModelBrand(unsigned brand, unsigned model)
    {
        // The brand sits above the low byte that holds the model: brand 2 with model 1 is 0x0201.
        NxSim::Fpga::current()->poke(NxSim::Reg::VERS_MODEL_BRAND, (brand << 8) | model);
    }
    static uint32_t modelBrand() { return NxSim::Fpga::current()->peek(NxSim::Reg::VERS_MODEL_BRAND); }
};

TEST_F(BoardTests, RevisionsAndLettersWithoutAChoice)
{
    const QStringList out = revision("a\nb\nc\nd\ng\n\nx\n");
    EXPECT_EQ(results(out), (QStringList{"Measure card revision is 0x2", "FPGA revision is 0x10005",
                                         "HPS revision is 0x1", "Base board revision is 0x4", "Error..."}));
    // Seven lines are read (a, b, c, d, g, the empty one and x), each after one menu. The empty
    // line adds no result, while g adds "Error...".
    EXPECT_EQ(out.count() - results(out).count(), 7); // the menu before each line read
    NxSim::board().setValue("boardrev", "fpga", "fail");
    NxSim::board().setValue("boardrev", "som", "0x2a");
    // There is no x in this input: the end of input leaves the menu. The capital B works like b.
    EXPECT_EQ(results(revision("B\nd\n")), (QStringList{"Failed to get FPGA revision", "Base board revision is 0x2a"}));
}

TEST_F(BoardTests, SetBrandAndModelWriteEveryValueEvenAfterAFailure)
{
    // Starting from model 1 lets the check after the brand writes show that they leave the model
    // alone.
    setModelBrand(0, 1);
    // Makes the middle one of the three brand writes fail; the last must still be carried out.
    NxSim::board().setInt("boardrev", "fail_brand", 1);
    EXPECT_EQ(results(revision("e\nx\n")),
              (QStringList{"Set brand 0x0 into FPGA register", "Failed to set brand into FPGA registers",
                           "Set brand 0x2 into FPGA register"}));
    // Brand 2 was written last and model 1 is untouched.
    EXPECT_EQ(modelBrand(), 0x0201u);
    EXPECT_EQ(results(revision("f\nx\n")),
              (QStringList{"Set model 0x0 into FPGA register", "Set model 0x1 into FPGA register",
                           "Set model 0x2 into FPGA register"}));
    // Models 0, 1 and 2 are written in turn, so 2 remains, below the brand 2 left by the previous
    // menu run.
    EXPECT_EQ(modelBrand(), 0x0202u);
    NxSim::Fpga::current()->setFailWrites(true);
    EXPECT_EQ(results(revision("f\nx\n")),
              (QStringList{"Failed to set model 0x0 into FPGA registers", "Failed to set model 0x1 into FPGA registers",
                           "Failed to set model 0x2 into FPGA registers"}));
    NxSim::Fpga::current()->setFailWrites(false);
}

TEST_F(BoardTests, ProductTypesByModel)
{
    struct Case {
        unsigned model;
        const char* measureCard;
        const char* baseBoard;
    };
    // The measure card only tells model 0 from the rest, while the base board also separates 1
    // from 2 and has no type for 3.
    const Case cases[] = {{0, "Product type is BLIND", "Product type is BLIND"},
                          {1, "Product type is EXPERT_STANDARD", "Product type is STANDARD"},
                          {2, "Product type is EXPERT_STANDARD", "Product type is EXPERT"},
                          {3, "Product type is EXPERT_STANDARD", "Error..."}};
    for (const Case& c : cases) {
        setModelBrand(0, c.model);
        // A letter without a choice and an empty line print nothing here.
        const QStringList out = productType("a\ng\n\nb\nx\n");
        EXPECT_EQ(results(out), (QStringList{c.measureCard, c.baseBoard})) << c.model;
        // Five lines read give five menus, and the two results make seven.
        EXPECT_EQ(out.count(), 7) << c.model;
    }
    NxSim::Fpga::current()->setFailReads(true);
    EXPECT_EQ(results(productType("a\nb\n")), (QStringList{"Error...", "Error..."}));
    NxSim::Fpga::current()->setFailReads(false);
}

TEST_F(BoardTests, BrandAndModelTheLibraryReports)
{
    setModelBrand(1, 2);
    EXPECT_EQ(run("", [](NxConsoleInput&) { NxBoardRevisionTest::readBrandModel(); }),
              (QStringList{"Brand: Brelco", "Model: 6107"}));
    // The reported brand number is not the stored one: 2 in the register comes out as 3.
    setModelBrand(2, 0);
    EXPECT_EQ(run("", [](NxConsoleInput&) { NxBoardRevisionTest::readBrandModel(); }),
              (QStringList{"Brand: 3 (not used for now)", "Model: 6101"}));
}

TEST_F(BoardTests, BrightnessSweepEndsAt99)
{
    QStringList expected{"\n Brightness should be changing for 10s ..."};
    // The values 0, 11, 22 and so on up to 99 make ten steps, each followed by a one-second wait,
    // which gives the 10 s announced.
    for (int v = 0; v <= 99; v += 11)
        expected << QStringLiteral("\n Current brightness is:  %1").arg(v) << "[sleep 1]";
    EXPECT_EQ(results(devices("a\nx\n", &NxBoardDeviceTest::menuBacklight)), expected);
    EXPECT_EQ(NxSim::board().intValue("backlight", "brightness", -1), 99);
}

TEST_F(BoardTests, BlinkingStartsOffAndEndsOnEachRun)
{
    QStringList states;
    // The hook samples the display state at each wait, because the transcript does not show
    // whether the display was on.
    m_clock.m_sleepHook = [&states](int) {
        states << QString::number(NxSim::board().intValue("backlight", "enabled", -1));
    };
    const QStringList out = devices("b\nz\n\nb\nx\n", &NxBoardDeviceTest::menuBacklight);
    const QStringList once{"0", "1", "0", "1", "0", "1", "0", "1", "0", "1"};
    // Ten waits per run, alternating from off to on. The second run starts at off again although
    // the first ended on.
    EXPECT_EQ(states, once + once);
    EXPECT_EQ(results(out).count(QStringLiteral("\n Display should be blinking for 10s ...")), 2);
    // Two runs of ten waits add up to 20, so each wait is one second; z and the empty line add
    // none.
    EXPECT_EQ(m_clock.m_sleptSeconds, 20);
}

TEST_F(BoardTests, LedTestSetsEveryStateOfEveryLed)
{
    // LED 8 already holds state 3 before the test, yet it must give the same lines as the others
    // and end at 0.
    NxSim::board().setInt("leds", "8", 3);
    QStringList expected{"This test lasts about 2 minutes, it will test all states for all 14 LEDs ..."};
    // The LEDs have even numbers, so 0 to 26 in steps of 2 gives 14. Each goes through states 3,
    // 2, 1 and 0, with a wait before every state but the first.
    for (int led = 0; led <= 26; led += 2) {
        expected << QStringLiteral("set LED %1 to state 3 -> getLedState gave => 3").arg(led);
        for (int s : {2, 1, 0})
            expected << "[sleep 2]"
                     << QStringLiteral("set LED %1 to state %2 -> getLedState gave => %2").arg(led).arg(s);
    }
    const QStringList out = devices("", &NxBoardDeviceTest::testFpgaLeds);
    EXPECT_EQ(out, expected);
    // One opening line and four lines for each of 14 LEDs: 1 + 14 * 4 = 57.
    EXPECT_EQ(out.count() - out.count(QStringLiteral("[sleep 2]")), 57);
    for (int led = 0; led <= 26; led += 2)
        EXPECT_EQ(NxSim::board().intValue("leds", std::to_string(led), -1), 0) << led;
}

TEST_F(BoardTests, PowerManagerAnnouncesAndWaitsBeforeEachCall)
{
    // What the board had done when each 5 s wait began.
    QStringList atSleep;
    // Records state, reboot mode and watchdog as one text; "on", "-" and "0" are the fallbacks for
    // entries not set yet, so an untouched board reads "on/-/0".
    m_clock.m_sleepHook = [&atSleep](int) {
        atSleep << QString::fromStdString(NxSim::board().value("power", "state", "on") + "/" +
                                          NxSim::board().value("power", "reboot_mode", "-") + "/" +
                                          NxSim::board().value("power", "watchdog_acknowledged", "0"));
    };
    NxSim::board().setInt("power", "startup_type", 0);
    QStringList out = results(devices("a\nb\n", &NxBoardDeviceTest::menuPowerManager));
    EXPECT_EQ(out,
              (QStringList{"Startup type is START_AUTO",
                           "The device will reboot in 5s, GPIO121 will be set high during 100ms ...", "[sleep 5]"}));
    EXPECT_EQ(NxSim::board().value("power", "state"), "reboot");
    EXPECT_EQ(NxSim::board().value("power", "reboot_mode"), "0");
    out = results(devices("c\nd\ne\nx\n", &NxBoardDeviceTest::menuPowerManager));
    EXPECT_EQ(out, (QStringList{
                       "The device will reboot on Recovery mode in 5s, GPIO121 will be set high during 100ms ...",
                       "[sleep 5]", "The device will shutdown in 5s, GPIO121 will be set high during at least 5s ...",
                       "[sleep 5]", "In 5s, GPIO121 will be set low during 50ms ...", "[sleep 5]"}));
    // Each entry shows what the earlier choices left behind, which proves that the wait comes
    // before the call. The recovery reboot (c), for instance, still sees mode 0 from b, and the
    // shutdown (d) sees mode 1 from c. The watchdog is still 0 in the last entry and becomes 1
    // only after that wait.
    EXPECT_EQ(atSleep, (QStringList{"on/-/0", "reboot/0/0", "reboot/1/0", "off/1/0"}));
    EXPECT_EQ(NxSim::board().value("power", "watchdog_acknowledged"), "1");
    // Type 7 has no name in the menu, so it gives the fallback text, for the small and the capital
    // letter alike.
    NxSim::board().setInt("power", "startup_type", 7);
    EXPECT_EQ(results(devices("a\nA\n", &NxBoardDeviceTest::menuPowerManager)),
              (QStringList{"Startup type is error or unknown", "Startup type is error or unknown"}));
}

} // namespace
