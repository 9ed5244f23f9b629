/*
 * Runs the console tests of the measuring hardware and prints what the device libraries answer.
 * Each test builds its own library object on the stack, so the tests share only the input and
 * clock references. The light test keeps a window around the last reading, waits for the interrupt
 * line, reads again and moves the window. The battery monitor test asks for the supply state
 * first, because the monitor is updated with it before its data is read.
 */
#include "testconsole/nxsensortest.h"

#include "testconsole/nxconsoleclock.h"
#include "testconsole/nxconsoleinput.h"

#include "nxals.h"
#include "nxbatmonitor.h"
#include "nxtemperature.h"
#include "nxvoltage.h"

#include <QDebug>

#include <unistd.h>

namespace NxTestConsole {

namespace {
constexpr int tc_c_alsPollMs = 2000;
constexpr int tc_c_alsEndCount = 30;

// The window runs from half to one and a half times the given value: 200 lux gives an upper
// threshold of 300 and a lower one of 100. It has to be set again after each new reading, or later
// changes would still be compared with the old level.
void armAlsThresholds(NxAls& als, float lux)
{
    als.setThresholds(als.convLuxInExponentMantissaByte(lux * 1.5f), als.convLuxInExponentMantissaByte(lux * 0.5f));
}
} // namespace

// Both references are kept, so the input and the clock must outlive this object.
NxSensorTest::NxSensorTest(NxConsoleInput& input, NxConsoleClock& clock) : m_input(input), m_clock(clock) {}

void NxSensorTest::testAmbientLight()
{
    NxAls als;
    qDebug() << "This test displays luminosity variations for 30 seconds:";
    als.init();
    float lux = 0;
    als.readLux(&lux);
    qDebug() << "Lux value = " << lux;
    armAlsThresholds(als, lux);
    als.setThresholdsTimer(10);
    als.interruptEnable(true);
    const int fd = als.getinterruptHandler();
    char value[2];
    if (::read(fd, value, sizeof value) < 0) {
        // Nothing pending yet: the value is discarded anyway.
    }
    // The count stands for elapsed seconds only while the line is quiet: a timeout of 2000 ms adds
    // 2, so 15 silent rounds make 30 seconds. An interrupt adds 1 however soon it comes, so 30
    // quick ones end the test earlier.
    int count = 0;
    while (count < tc_c_alsEndCount) {
        bool pending = false;
        als.interruptRead(&pending);
        pollfd p{fd, POLLPRI, 0};
        int rc = 0;
        // An event without priority data is polled again; an error on the line counts as a
        // failed poll rather than waking this loop for ever.
        do {
            // Flags of the previous round must not decide this one. Each repeat also starts a full
            // timeout again.
            p.revents = 0;
            rc = m_clock.poll(&p, 1, tc_c_alsPollMs);
        } while (rc > 0 && !(p.revents & (POLLPRI | POLLERR | POLLHUP | POLLNVAL)));
        // A positive result without POLLPRI can only be an error flag here, since the inner loop
        // repeats on anything else.
        if (rc < 0 || (rc > 0 && !(p.revents & POLLPRI))) {
            qDebug() << "Failed to poll GPIO ALS interruption";
            count += 2;
        } else if (rc == 0) {
            count += 2;
        } else {
            // Back to the start of the line's value (a no-op where the line is no file).
            ::lseek(fd, 0, SEEK_SET);
            if (::read(fd, value, sizeof value) < 0) {
                qDebug() << "Error reading ALS interruption value!";
            } else {
                als.readLux(&lux);
                qDebug() << "Interruption: new lux value = " << lux;
                armAlsThresholds(als, lux);
            }
            count += 1;
        }
    }
}

void NxSensorTest::testBatteryVoltage()
{
    NxVoltage voltage;
    qDebug() << "Default ADC voltage reference is " << voltage.GetAdcVoltageReference() << "mV";
    qDebug() << "Setting ADC voltage reference to 3.3V ...";
    voltage.SetAdcVoltageReference(3300);
    qDebug() << "SoM voltage is " << voltage.GetBatteryVoltage() << "mV";
}

void NxSensorTest::testTemperatures()
{
    NxTemperature temperature;
    int celsius = 0;
    // The variable serves both readings, so it is printed only after a call that returned 0; a
    // failed second reading cannot show the first one's value.
    if (temperature.getTemperature(TEMP_SOM, &celsius) == 0)
        qDebug() << "SoM temperature is :" << celsius << "Celsius\n";
    else
        qDebug() << "Failed to get SoM chain temperature !\n";
    if (temperature.getTemperature(TEMP_ANALOG_CHAIN, &celsius) == 0)
        qDebug() << "Analog Chain temperature is :" << celsius << "Celsius\n";
    else
        qDebug() << "Failed to get analog chain temperature !";
}

void NxSensorTest::menuBatteryMonitor()
{
    NxConsoleChoice choice;
    for (;;) {
        qDebug() << "\n=> a - Sector connected\n=> b - Sector not connected\n=> x - Quit";
        choice = m_input.readChoice();
        if (choice.leaves())
            return;
        if (choice.is('a') || choice.is('b'))
            break;
    }
    const bool charger = choice.is('a');
    NxBatmonitor monitor;
    switch (monitor.getCmeterType()) {
    case CMETER_NONE:
        qDebug() << "NO CMETER";
        break;
    case CMETER_BQ2018:
        qDebug() << "BQ2018";
        break;
    case CMETER_BQ34Z100:
        qDebug() << "BQ34Z100";
        break;
    // An unknown meter type ends the test without readings, whereas CMETER_NONE is only reported
    // and the readings follow.
    default:
        return;
    }
    monitor.update(charger);
    cmeter_data data{};
    monitor.getBatteryInfo(&data);
    qDebug() << (data.full ? "Battery is full" : "Battery is not full");
    qDebug() << (data.empty ? "Battery is empty" : "Battery is not empty");
    qDebug() << "Battery level is " << data.level;
    qDebug() << "Battery voltage is " << data.voltage;
    qDebug() << "Battery current is " << data.current;
    qDebug() << "Battery temperature is " << data.temperature;
}

} // namespace NxTestConsole
