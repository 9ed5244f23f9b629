/*
 * Plays through the application's time modes by stopping chronyd, starting it again with another
 * configuration where the mode needs it, and passing the result on to the FPGA. One NxTime object
 * is initialised when the menu opens and lent to every mode. The GPS and NTP modes share
 * waitForTimeSync and touch the FPGA only once it reports success. The manual mode has no daemon
 * to wait for and uses a fixed pause. The calls block, so the menu returns only when a mode has
 * ended.
 */
#include "testconsole/nxtimemodetest.h"

#include "testconsole/nxconsoleclock.h"
#include "testconsole/nxconsoleinput.h"
#include "testconsole/nxfpgatest.h"
#include "testconsole/nxtimetest.h"

#include "nxsocmanager.h"
#include "nxtime.h"

#include <QDebug>
#include <QString>

#include <cstring>

namespace NxTestConsole {

namespace {
// With these values a mode waits at most 11 periods of 6 seconds, 66 seconds in all, before it
// gives up.
constexpr int tc_c_syncRetries = 10;
constexpr int tc_c_syncPeriodSeconds = 6;
constexpr int tc_c_manualWaitSeconds = 2;
} // namespace

NxTimeModeTest::NxTimeModeTest(NxConsoleInput& input, NxConsoleClock& clock) : m_input(input), m_clock(clock) {}

void NxTimeModeTest::menuTimeModeSimulation()
{
    NxSocManager manager;
    NxTime time;
    time.init();
    for (;;) {
        qDebug() << "\n=> a - Simu GPS mode\n=> b - Simu NTP mode with a specific server\n=> c - Simu NTP mode with "
                    "a specific pool of servers\n=> d - Simu Manual mode\n=> x - Quit";
        const NxConsoleChoice choice = m_input.readChoice();
        if (choice.leaves())
            return;
        // An empty entry shows the menu again without the closing line below.
        if (choice.kind == NxConsoleChoice::Empty)
            continue;
        if (choice.is('a'))
            gpsMode(time);
        else if (choice.is('b'))
            ntpMode(time, false);
        else if (choice.is('c'))
            ntpMode(time, true);
        else if (choice.is('d'))
            manualMode(time);
        qDebug() << "End of lumetra2 modes simulation\n";
    }
}

// Polls the daemon once per period, sleeping before each check, so even an immediate success takes
// one period. Any answer other than 1, errors included, counts as not yet synchronised. The given
// source is used only in the failure text; the success text names the source the daemon reports.
int NxTimeModeTest::waitForTimeSync(NxTime& time, const char* source, int retries, int periodSeconds)
{
    // One check more than the retries: with 10 retries the lines count 1/10 to 10/10, and the
    // eleventh check goes straight to the failure text.
    for (int n = 1; n <= retries + 1; ++n) {
        m_clock.sleepSeconds(periodSeconds);
        char name[50] = {};
        if (time.getSynchronizedSrc(name, sizeof name) == 1) {
            // Ends the text within the buffer even if the library filled all 50 bytes.
            name[sizeof name - 1] = '\0';
            qDebug() << QString("   Successfully synchronised with %1").arg(QString::fromLocal8Bit(name));
            return 1;
        }
        if (n <= retries)
            qDebug()
                << QString("   not yet synchronized, retry(%1/%2) in %3s ...").arg(n).arg(retries).arg(periodSeconds);
    }
    qDebug() << QString("   Unable to synchronize with %1 after %2s, aborting !")
                    .arg(QString::fromLocal8Bit(source))
                    .arg(periodSeconds * (retries + 1));
    return 0;
}

void NxTimeModeTest::gpsMode(NxTime& time)
{
    qDebug() << "\nSimu GPS mode : NxApp shall not set system time neither RTC time";
    qDebug() << "   killing chronyd ...";
    // The running daemon is stopped before another is started, so that the new one reads the GPS
    // configuration.
    time.chronyTerminate(0);
    qDebug() << "   Starting chronyd with the GPS configuration file ...";
    time.chronyStartGPS();
    qDebug() << "   Waitting for time synchronization with GPS ...";
    // Without a synchronised source the FPGA is left alone, as it would otherwise be given an
    // unconfirmed time.
    if (waitForTimeSync(time, "GPS", tc_c_syncRetries, tc_c_syncPeriodSeconds) == 1)
        NxFpgaTest::synchronizeFpgaTime(false, false);
}

void NxTimeModeTest::ntpMode(NxTime& time, bool pool)
{
    char server[64] = {};
    // Copies at most 63 characters into a zeroed buffer, so the text stays terminated even for a
    // longer host name.
    std::strncpy(server, tc_c_ntpPoolHost, sizeof server - 1);
    qDebug() << (pool ? "\nSimu NTP mode with a specific pool of servers : NxApp shall not set system time neither RTC "
                        "time"
                      : "\nSimu NTP mode with a specific server : NxApp shall not set system time neither RTC time");
    qDebug() << "   killing chronyd ...";
    time.chronyTerminate(0);
    qDebug() << (pool ? "   Modifying chrony configuration with a specific server pool ..."
                      : "   Modifying chrony configuration with a specific server ...");
    // The configuration is changed while the daemon is stopped, so the start below picks it up.
    // Both NTP modes pass the same host name; the pool flag alone tells them apart.
    time.chronySetNTPserver(server, 1, 6, pool);
    qDebug() << "   Starting chronyd with the NTP configuration file ...";
    time.chronyStartNTP();
    qDebug() << "   Waitting for time synchronization with NTP ...";
    // The first argument tells synchronizeFpgaTime that the time comes from NTP; the GPS and
    // manual modes pass false.
    if (waitForTimeSync(time, "NTP", tc_c_syncRetries, tc_c_syncPeriodSeconds) == 1)
        NxFpgaTest::synchronizeFpgaTime(true, false);
}

void NxTimeModeTest::manualMode(NxTime& time)
{
    qDebug() << "\nSimu Manual mode : ";
    qDebug() << "   killing chronyd ...";
    time.chronyTerminate(0);
    qDebug() << "   NxApp must update regularly system time according to RTC time ...";
    // With chronyd stopped there is no source to poll, so a short fixed wait takes the place of
    // waitForTimeSync.
    m_clock.sleepSeconds(tc_c_manualWaitSeconds);
    qDebug() << "   Once system time is up to date, FPGA can be synchronised ...";
    NxFpgaTest::synchronizeFpgaTime(false, false);
}

} // namespace NxTestConsole
