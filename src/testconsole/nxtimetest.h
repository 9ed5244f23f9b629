#pragma once

#include <QString>

class NxTime;

namespace NxTestConsole {

class NxConsoleInput;

// The public NTP pool of the time menus, given to the time library as it is.
extern const char* const tc_c_ntpPoolHost;

// GNSS receiver and the time daemon's sources, and the 1PPS input.
class NxTimeTest {
public:
    explicit NxTimeTest(NxConsoleInput& input);

    void menuTime();
    void testPps();

    // Texts of a source quality code, of a last-fix age in seconds and of a fix mode.
    static QString qualityText(int quality);
    static QString lastFixText(long lastFixAge);
    static QString fixText(int mode);

private:
    // The source name and the quality and last-fix texts of one source.
    struct SourceQuality {
        char name[25] = {};
        unsigned long lastMeasure = 0;
        QString quality;
        QString lastFix;
    };
    static void appendSourceQuality(NxTime& time, unsigned int index, SourceQuality& out);
    static void synchronizedSource(NxTime& time, bool withType);

    NxConsoleInput& m_input;
};

} // namespace NxTestConsole
