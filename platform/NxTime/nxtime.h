#pragma once

enum e_src_type : int { SRC_GPS = 0, SRC_PPS = 1, SRC_NTP = 2 };
enum e_gpsmode : int {
    GPS_MODE_ERROR = -1,
    GPS_MODE_NO_FIX = 0,
    GPS_MODE_TIME_ONLY = 1,
    GPS_MODE_2D = 2,
    GPS_MODE_3D = 3
};

// GNSS receiver, time sources and the time daemon of the simulated board.
//
// The receiver is the board's "gnss" group (connected, mode, satellites, valid,
// period_ms between navigation frames, fail). The time daemon is simulated too: it is
// never started on the host and the host clock is never changed. The daemon's state is
// the board's "time" group; once it synchronises, the board's own clock offset is reset
// (the board clock is then right), which is what the SoC time update copies.
//
// Source names: "PPS" for the 1PPS source, "GPPS" for the GNSS source, the server's
// host name for NTP.
class NxTime {
public:
    NxTime();
    ~NxTime();

    int init();

    static int gpsEnableAntenna(bool on);
    static int gpsEnablePPS(bool enable, bool gnssLocked);
    static int gpsSetPMconfig(bool a, bool b, bool c);

    int gpsDisableFrames();
    int gpsDumpData();
    // 0 not connected, otherwise the fix mode (1 time only, 2 2D, 3 3D; 0 also without fix).
    int gpsGetMode();
    int gpsGetNbSat();
    bool gpsIsValidRTC();
    // Writes "YYYY/MM/DD HH:MM:SS" and its terminating zero (20 bytes).
    int getGnssRtcTime(char* text);
    int gpsSetGnssRTC(unsigned short year, unsigned char month, unsigned char day, unsigned char hours,
                      unsigned char minutes, unsigned char seconds, unsigned int nanoseconds);
    // Waits for the next navigation frame: 0 with the outputs set, -9 on time-out, -1 on failure.
    int gpsWaitPvtInfo(bool* valid, e_gpsmode* mode, unsigned char* satellites, int timeoutMs);

    int addNTPserver(const char* host, unsigned int minPoll, unsigned int maxPoll, unsigned int maxSources, bool pool);
    int removeNTPserver(const char* host);
    int chronyTerminate(int timeoutMs);
    int chronyStartGPS();
    int chronyStartNTP();
    int chronyStartPPS();
    // Refuses a host name that is empty, longer than 253 characters or not made of
    // letters, digits, '.', '-' and ':'.
    int chronySetNTPserver(const char* host, unsigned int minPoll, unsigned int maxPoll, bool pool);

    // 1 synchronised (name written), 0 not yet, -1 daemon not running.
    int getSynchronizedSrc(char* name, unsigned int size);
    int OLD_getSynchronizedSrc(e_src_type* type, char* name, int size, int* index);
    int get_nb_sources();
    // Quality 0 synchronised, 1 unreachable, 4 candidate; -1 for an unknown index.
    int getSrcQuality(unsigned int index, char* name, unsigned int size, unsigned long* lastMeasure, long* lastFixAge);
    // 1 with the accuracy in seconds, 0 not synchronised, -1 daemon not running.
    int getSyncAccuracy(double* accuracy);
};
