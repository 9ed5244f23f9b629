/*
 * Lets an operator query and change the GNSS receiver and the sources of the time daemon, and
 * reads the 1PPS input. The menu initialises one NxTime object and uses it for all its choices, so
 * a server added or an antenna switched off stays so for the choices that follow. Numeric codes
 * from the library pass through small static functions that check the range before they index a
 * text table. The PPS test is independent of the menu and opens its own device object.
 */
#include "testconsole/nxtimetest.h"

#include "testconsole/nxconsoleinput.h"

#include "nxpps.h"
#include "nxtime.h"

#include <QDebug>

#include <cstring>

namespace NxTestConsole {

// The extern declaration in the header gives this constant external linkage. Without that include,
// a const pointer at namespace scope would be private to this file and the time mode test could
// not link to it.
const char* const tc_c_ntpPoolHost = "pool.ntp.org";

namespace {
// Indexed directly by the quality code, so the order of the entries matters, and the upper limit
// in qualityText must grow with the table.
const char* const tc_c_qualityTexts[] = {
    "SYNCHRONIZED", "UNREACHABLE", "FALSETICKER", "JITTERED", "CANDIDATE", "Chrony daemon com error", "OUTLIER"};
// Starts with the error text, one place before "no fix", so fixText adds one to the mode to find
// its entry.
const char* const tc_c_fixTexts[] = {"error", "no fix", "time only fix", "2D-fix", "3D-fix"};
// Follows the order of the source types from SRC_GPS to SRC_NTP, which index it directly.
const char* const tc_c_sourceTypeTexts[] = {"GPS", "PPS", "NTP"};
// 365 days in seconds: a fix older than that is shown as never made.
constexpr unsigned long tc_c_lastFixLimit = 31536001;
constexpr int tc_c_gnssDumps = 30;
constexpr int tc_c_ppsReadings = 10;
constexpr int tc_c_pvtTimeoutMs = 2000;
constexpr unsigned tc_c_rtcTextLength = 6;
} // namespace

NxTimeTest::NxTimeTest(NxConsoleInput& input) : m_input(input) {}

QString NxTimeTest::qualityText(int quality)
{
    // Codes 0 to 6 have an entry: 4 gives "CANDIDATE", while -1 or 7 gives "ERROR" without
    // touching the table.
    return quality >= 0 && quality <= 6 ? QString(tc_c_qualityTexts[quality]) : QString("ERROR");
}

// The limit itself is excluded: an age of 31536000 still prints as "31536000 s ago", and 31536001
// prints as "never". A negative age such as -1 becomes a very large unsigned number, so one
// comparison covers both cases.
QString NxTimeTest::lastFixText(long lastFixAge)
{
    // Taken as unsigned, a negative age is never.
    return static_cast<unsigned long>(lastFixAge) < tc_c_lastFixLimit ? QString("%1 s ago").arg(lastFixAge)
                                                                      : QString("never");
}

QString NxTimeTest::fixText(int mode)
{
    // Mode 2 reads entry 3, "2D-fix", and mode 3 reads entry 4, "3D-fix". Values outside the two
    // limits never reach the table.
    return mode >= GPS_MODE_ERROR && mode <= GPS_MODE_3D ? QString(tc_c_fixTexts[mode + 1]) : QString("unknow");
}

// Fills one entry for the "k" choice. The call returns the quality code and delivers the name and
// both ages through its arguments; the code and the fix age are then turned into texts.
void NxTimeTest::appendSourceQuality(NxTime& time, unsigned int index, SourceQuality& out)
{
    out.quality.clear();
    out.lastFix.clear();
    long lastFixAge = 0;
    const int quality = time.getSrcQuality(index, out.name, sizeof out.name, &out.lastMeasure, &lastFixAge);
    // The last byte is forced to zero, so at most 24 characters of a longer name are shown.
    out.name[sizeof out.name - 1] = '\0';
    out.lastFix = lastFixText(lastFixAge);
    out.quality = qualityText(quality);
}

// Shared by the "j" and "k" choices; withType changes the wording and adds the source type, not
// the query. A result of 0 means no source and 1 a synchronised one; everything else is reported
// as an error.
void NxTimeTest::synchronizedSource(NxTime& time, bool withType)
{
    e_src_type type = SRC_GPS;
    char name[25] = {};
    // Starts at a value that no source has, so an index the call did not set can be recognised in
    // the output.
    int index = -1;
    const int rc = time.OLD_getSynchronizedSrc(&type, name, int(sizeof name), &index);
    name[sizeof name - 1] = '\0';
    if (rc == 0) {
        qDebug() << "\n -> There is no time source on which to synchronize !";
    } else if (rc == 1 && !withType) {
        qDebug() << "\n -> Currently synchronized on time source(" << index << ") =" << name;
    } else if (rc == 1) {
        // The type comes from the library, so it is checked against both ends before it indexes
        // the table.
        const QString typeText =
            type >= SRC_GPS && type <= SRC_NTP ? QString(tc_c_sourceTypeTexts[type]) : QString("unknown");
        qDebug() << "\n -> Currently synchronized on time source(" << index << ") which is of type "
                 << "(" << typeText << ") and named " << name;
    } else {
        qDebug() << (withType ? "\n -> getSynchronizedSrc returned an error !"
                              : "getSynchronizedSrc returned TIME_SRC_ERROR !");
    }
}

void NxTimeTest::menuTime()
{
    NxTime time;
    time.init();
    for (;;) {
        qDebug() << "\n=> a - Enable antenna\n=> b - Disable antenna\n=> c - Dump data\n=> d - Get connection "
                    "mode\n=> e - Enable PPS (when no GPS)\n=> f - Add server\n=> g - Remove server\n=> h - Is GNSS "
                    "RTC time valid ?\n=> i - Force GNSS RTC date - time to 07/04/1999 - 05:05:05 and 222ns\n=> j - "
                    "Get data about current synchronization time source\n=> k - Get source quality of time "
                    "reference clocks\n=> l - Get accuracy of current synchronized time source\n=> m - Wait and get "
                    "NAV-PVT informations\n=> n - Disable main GPS NMEA and BINAY frame\n=> x - Quit";
        const NxConsoleChoice choice = m_input.readChoice();
        if (choice.leaves())
            return;
        // The letter is used only when the choice is of the Letter kind; other entries show the
        // menu again.
        if (choice.kind != NxConsoleChoice::Letter)
            continue;
        switch (choice.letter) {
        case 'a':
        case 'b':
            // Both letters share this call: "a" passes true and switches the antenna on, "b"
            // passes false.
            qDebug() << (NxTime::gpsEnableAntenna(choice.letter == 'a') == 0 ? "Operation done with success !"
                                                                             : "Failed to set antenna status");
            break;
        case 'c':
            for (int i = 0; i < tc_c_gnssDumps; ++i)
                time.gpsDumpData();
            break;
        case 'd':
            switch (time.gpsGetMode()) {
            case 0:
                qDebug() << "Gps is NOT connected";
                break;
            case 2:
                qDebug() << "Gps is connected in mode GPS 2D";
                break;
            case 3:
                qDebug() << "Gps is connected in mode GPS 3D";
                break;
            // Other modes, a failed query among them, print nothing.
            default:
                break;
            }
            break;
        case 'e':
            qDebug() << (NxTime::gpsEnablePPS(true, true) == 0 ? "Operation done with success !"
                                                               : "Failed to enable PPS");
            break;
        case 'f':
            time.addNTPserver(tc_c_ntpPoolHost, 1, 6, 25, false);
            break;
        case 'g':
            time.removeNTPserver(tc_c_ntpPoolHost);
            break;
        case 'h': {
            // Asked first, because without a satellite the receiver's time is not worth judging;
            // the choice then ends before reading it.
            const int satellites = time.gpsGetNbSat();
            if (satellites == 0) {
                qDebug() << "GNSS RTC not synchronized on any satellite !";
                break;
            }
            char text[64] = {};
            time.getGnssRtcTime(text);
            // Keeps the first six characters of the text and drops the rest, so both messages
            // below show the shortened form.
            text[tc_c_rtcTextLength] = '\0';
            if (time.gpsIsValidRTC())
                qDebug() << "Actual GNSS RTC UTC time (" << text << ") is valid \n (" << satellites
                         << "satellites in view )";
            else
                qDebug() << "Actual GNSS RTC UTC time (" << text << ") may be invalid (not yet enough accurate) \n ("
                         << satellites << "satellites in view )";
            break;
        }
        case 'i': {
            // Zeroed, and terminated again after each read, because the same buffer holds the time
            // before and after the change.
            char text[64] = {};
            time.getGnssRtcTime(text);
            text[sizeof text - 1] = '\0';
            qDebug() << "\nBefore setting GNSS RTC : " << text;
            // The arguments run year, month, day, hour, minute, second and nanoseconds, so this is
            // 4 July 1999, 05:05:05 and 222 ns. On failure the second reading is skipped, as there
            // is no change to show.
            if (time.gpsSetGnssRTC(1999, 7, 4, 5, 5, 5, 222) != 0) {
                qDebug() << "Error when setting GNSS RTC time and date !";
                break;
            }
            time.getGnssRtcTime(text);
            text[sizeof text - 1] = '\0';
            qDebug() << "GNSS RTC set to (1999/07/04), 05h05min05s 222ns";
            qDebug() << "After setting GNSS RTC  : " << text;
            break;
        }
        case 'j':
            synchronizedSource(time, false);
            break;
        case 'k':
            synchronizedSource(time, true);
            // The number of sources is asked again on every pass, so the loop follows a list that
            // changes while it is printed.
            for (int i = 0; i < time.get_nb_sources(); ++i) {
                // Made anew for each source, so no name or age is carried over from the one
                // before.
                SourceQuality source;
                appendSourceQuality(time, unsigned(i), source);
                qDebug() << "Time source(" << i << ") ->" << source.name << ": quality =" << source.quality
                         << " last measure" << source.lastMeasure << "s ago"
                         << " last fix :" << source.lastFix;
            }
            break;
        case 'l': {
            double accuracy = 0;
            const int rc = time.getSyncAccuracy(&accuracy);
            // Only a result of 1 makes the accuracy meaningful. Negative results are errors, and
            // the remaining ones, 0 included, mean not synchronised.
            if (rc == 1)
                qDebug() << "\n -> Current synchronized time source has a " << QString::number(accuracy, 'g', 6)
                         << "s accuracy";
            else if (rc < 0)
                qDebug() << "\n -> getSyncAccuracy returned an error !";
            else
                qDebug() << "\n -> Not synchronized !";
            break;
        }
        case 'm': {
            bool valid = false;
            // Starts outside the modes that have a text, so a mode the call left unset is shown as
            // "unknow" and not as a real fix.
            auto mode = e_gpsmode(-2);
            unsigned char count = 0;
            const int rc = time.gpsWaitPvtInfo(&valid, &mode, &count, tc_c_pvtTimeoutMs);
            // The timeout has its own code and is told apart from other failures, since it only
            // means that no message came within 2000 ms.
            if (rc == -9)
                qDebug() << "\n gpsWaitPvtInfo timeout !";
            else if (rc != 0)
                qDebug() << "\n gpsWaitPvtInfo returned an error !";
            else
                qDebug() << "\n GPS mode" << fixText(mode) << ", time is" << QString(valid ? "valide" : "no valide")
                         << ", and there is/are " << int(count) << " satellites used in Nav Solution.";
            break;
        }
        case 'n':
            qDebug() << (time.gpsDisableFrames() == 0 ? "\n NMEA and BINARY GPS frames Disabled !"
                                                      : "\n Error to disable NMEA and BINARY GPS frames !");
            break;
        default:
            break;
        }
    }
}

void NxTimeTest::testPps()
{
    NxPPS pps;
    qDebug() << "This will get 1PPS signal for 10 secondes ...\n";
    // A failed initialisation is reported but does not end the test; the ten readings are still
    // attempted and each prints its own result.
    if (pps.initDevice() < 0)
        qDebug() << "Failed to initialize PPS device !";
    for (int i = 0; i < tc_c_ppsReadings; ++i) {
        qDebug() << (pps.getSignal() >= 0 ? "Got a tick !" : "Cannot fetch pps signal ...");
        // Zeroed for each reading, so a timestamp of the previous pulse cannot appear again. It is
        // printed whether or not a tick was received.
        pps_fdata data{};
        pps.getSignalTimeStamp(&data);
        qDebug() << "assert(" << qint64(data.info.assert_tu.sec) << "s ; " << data.info.assert_tu.nsec << "ns) clear("
                 << qint64(data.info.clear_tu.sec) << "s ; " << data.info.clear_tu.nsec << "ns)";
    }
}

} // namespace NxTestConsole
