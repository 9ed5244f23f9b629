/*
 * Runs the console's main loop: one line of operator input selects one device test, then the menu
 * is shown again. mainMenu() reads a choice, ends on a leaving choice and hands the letters from a
 * to s to runTest(), which builds the matching test object for the length of one call. The tests
 * share the one input and clock given to the constructor, so a submenu reads on from the line
 * where the main menu stopped.
 */
#include "testconsole/nxapptest.h"

#include "testconsole/nxboarddevicetest.h"
#include "testconsole/nxboardrevisiontest.h"
#include "testconsole/nxconsoleclock.h"
#include "testconsole/nxconsoleinput.h"
#include "testconsole/nxeepromtest.h"
#include "testconsole/nxfpgatest.h"
#include "testconsole/nxsensortest.h"
#include "testconsole/nxstoragetest.h"
#include "testconsole/nxtimemodetest.h"
#include "testconsole/nxtimetest.h"

#include <QDebug>

namespace NxTestConsole {

namespace {
// A new entry needs its line here, a case in runTest() and, past "s", a higher upper bound in
// mainMenu(). The leading line feed sets the menu off from the output before it.
const char* const tc_c_mainMenuLines[] = {"\na - Board Revision",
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
} // namespace

// Both are kept as references, so input and clock must outlive this object.
NxAppTest::NxAppTest(NxConsoleInput& input, NxConsoleClock& clock) : m_input(input), m_clock(clock) {}

void NxAppTest::printMainMenu()
{
    for (const char* line : tc_c_mainMenuLines)
        qDebug() << line;
}

int NxAppTest::mainMenu()
{
    qDebug() << "\r\nWelcome to NxAppTest ! Which feature do you want to test ?";
    printMainMenu();
    for (;;) {
        const NxConsoleChoice choice = m_input.readChoice();
        // The end of the input leaves as "x" does: no operator will answer any more.
        if (choice.leaves()) {
            qDebug() << "Leaving app...";
            return 0;
        }
        // The leaving choices are gone by now, so "x" never gets here. A typed "T" arrives as "t",
        // lies past "s" and runs no test.
        if (choice.kind == NxConsoleChoice::Letter && choice.letter >= 'a' && choice.letter <= 's') {
            runTest(choice.letter);
        } else if (choice.kind != NxConsoleChoice::Empty) {
            printMainMenu();
        }
        printMainMenu();
    }
}

void NxAppTest::runTest(char letter)
{
    // Each test is a temporary that is destroyed at the end of its statement, so nothing held in
    // it carries over to the next choice.
    switch (letter) {
    case 'a':
        NxBoardRevisionTest(m_input).menuBoardRevision();
        break;
    case 'b':
        NxBoardRevisionTest(m_input).menuProductType();
        break;
    case 'c':
        NxBoardDeviceTest(m_input, m_clock).menuBacklight();
        break;
    case 'd':
        // The entries "d", "e" and "f" share one menu and differ just in the storage device
        // passed.
        NxStorageTest(m_input).menuStorage(STORAGE_SD);
        break;
    case 'e':
        NxStorageTest(m_input).menuStorage(STORAGE_USB);
        break;
    case 'f':
        NxStorageTest(m_input).menuStorage(STORAGE_EMMC);
        break;
    case 'g':
        NxEepromTest(m_input).menuEeprom();
        break;
    case 'h':
        NxSensorTest(m_input, m_clock).testAmbientLight();
        break;
    case 'i':
        NxSensorTest(m_input, m_clock).testBatteryVoltage();
        break;
    case 'j':
        NxSensorTest(m_input, m_clock).testTemperatures();
        break;
    case 'k':
        NxTimeTest(m_input).menuTime();
        break;
    case 'l':
        NxSensorTest(m_input, m_clock).menuBatteryMonitor();
        break;
    case 'm':
        NxFpgaTest(m_clock).testFpgaRegisters();
        break;
    case 'n':
        NxFpgaTest(m_clock).menuFlashFpga();
        break;
    case 'o':
        NxFpgaTest(m_clock).testSocAcquisition();
        break;
    case 'p':
        NxBoardDeviceTest(m_input, m_clock).menuPowerManager();
        break;
    case 'q':
        NxTimeTest(m_input).testPps();
        break;
    case 'r':
        NxBoardDeviceTest(m_input, m_clock).testFpgaLeds();
        break;
    case 's':
        NxTimeModeTest(m_input, m_clock).menuTimeModeSimulation();
        break;
    // Not reached from mainMenu(), whose range check lets through just the letters that have a
    // case above.
    default:
        break;
    }
}

} // namespace NxTestConsole
