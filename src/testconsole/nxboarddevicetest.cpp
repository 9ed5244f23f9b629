/*
 * Drives the backlight, the LEDs and the power manager so that the operator can watch the board
 * react. Each method makes its own driver object, which lives until the method returns, and paces
 * its steps through the shared clock. The two menus loop until a leaving choice, while the LED
 * test runs straight through without reading input. Nothing here judges the outcome: values read
 * back are just printed.
 */
#include "testconsole/nxboarddevicetest.h"

#include "testconsole/nxconsoleclock.h"
#include "testconsole/nxconsoleinput.h"

#include "nxbacklight.h"
#include "nxleds.h"
#include "nxpowerman.h"

#include <QDebug>

namespace NxTestConsole {

namespace {
// Just printed: the LED loop takes its bounds from the enumerators, so this number has to be kept
// in step by hand.
constexpr int tc_c_ledCount = 14;
// The line the power manager drives; only printed.
constexpr int tc_c_powerGpio = 121;
} // namespace

NxBoardDeviceTest::NxBoardDeviceTest(NxConsoleInput& input, NxConsoleClock& clock) : m_input(input), m_clock(clock) {}

void NxBoardDeviceTest::menuBacklight()
{
    NxBacklight backlight;
    // Kept outside the menu loop. A blink run starts by passing false; its ten steps, an even
    // number, end by passing true (i = 9) and leave this false again for the next run.
    bool on = false;
    for (;;) {
        qDebug() << "\n=> a - Brightness\n=> b - Power\n=> x - Quit";
        const NxConsoleChoice choice = m_input.readChoice();
        if (choice.leaves())
            return;
        if (choice.is('a')) {
            qDebug() << "\n Brightness should be changing for 10s ...";
            // Gives 0, 11, 22 and so on up to 99: ten values at one second each, which makes the
            // 10 s announced.
            for (int v = 0; v < 100; v += 11) {
                backlight.setBrightness(static_cast<unsigned char>(v));
                qDebug() << "\n Current brightness is: " << backlight.getBrightness();
                m_clock.sleepSeconds(1);
            }
        } else if (choice.is('b')) {
            qDebug() << "\n Display should be blinking for 10s ...";
            for (int i = 0; i < 10; ++i) {
                backlight.enableBacklight(on);
                on = !on;
                m_clock.sleepSeconds(1);
            }
        }
    }
}

void NxBoardDeviceTest::testFpgaLeds()
{
    NxLeds leds;
    qDebug("This test lasts about 2 minutes, it will test all states for all %d LEDs ...", tc_c_ledCount);
    for (int led = LED_BAT_RS1; led <= LED_SD_STATUS; led += 2) {
        for (int s : {int(LED_ON), int(LED_BLINK_3HZ), int(LED_BLINK_1HZ), int(LED_OFF)}) {
            // The wait stands before the change, so on and both blink states can be seen for 2 s
            // each, while off moves straight on to the next LED: 6 s per LED.
            if (s != LED_ON)
                m_clock.sleepSeconds(2);
            leds.setLedState(e_leds(led), e_led_state(s));
            e_led_state state = LED_OFF;
            leds.getLedState(e_leds(led), &state);
            qDebug("set LED %d to state %d -> getLedState gave => %d", led, s, int(state));
        }
    }
}

void NxBoardDeviceTest::menuPowerManager()
{
    NxPowerman powerman;
    for (;;) {
        qDebug() << "\n=> a - Get startup type\n=> b - System reboot\n=> c - Reboot in Recovery mode\n=> d - Standard "
                    "shutdown \n=> e - Acknowledge Watchdog \n=> x - Quit";
        const NxConsoleChoice choice = m_input.readChoice();
        if (choice.leaves())
            return;
        if (choice.is('a')) {
            const int type = powerman.getStartupType();
            if (type == START_AUTO)
                qDebug() << "Startup type is START_AUTO";
            else if (type == START_USER)
                qDebug() << "Startup type is START_USER";
            else
                qDebug() << "Startup type is error or unknown";
        } else if (choice.is('b')) {
            qDebug("The device will reboot in 5s, GPIO%d will be set high during 100ms ...", tc_c_powerGpio);
            // The announcement comes before the wait and the action last, since the process may
            // not survive the reboot to print anything more.
            m_clock.sleepSeconds(5);
            powerman.reboot(REBOOT_NORMAL);
        } else if (choice.is('c')) {
            qDebug("The device will reboot on Recovery mode in 5s, GPIO%d will be set high during 100ms ...",
                   tc_c_powerGpio);
            m_clock.sleepSeconds(5);
            powerman.reboot(REBOOT_RECOVERY);
        } else if (choice.is('d')) {
            qDebug("The device will shutdown in 5s, GPIO%d will be set high during at least 5s ...", tc_c_powerGpio);
            m_clock.sleepSeconds(5);
            powerman.shutdown();
        } else if (choice.is('e')) {
            qDebug("In 5s, GPIO%d will be set low during 50ms ...", tc_c_powerGpio);
            m_clock.sleepSeconds(5);
            powerman.setAckWatchdog();
        }
    }
}

} // namespace NxTestConsole
