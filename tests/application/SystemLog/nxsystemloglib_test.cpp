#include "SystemLog/nxsystemloglib.h"
#include "nxsystemlogtestfixture.h"
#include "nxtestsystemlog.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace NxSystemLog;

namespace {
// 2019-03-04 10:15:42.999 UTC, as the entry call stamps it.
Nx::NxAdvancedTimeSpec stamp()
{
    Nx::NxAdvancedTimeSpec t(Nx::NxTimeSpec(1551694542u, 999000000u), 0);
    t.setSeparatorSubSeconds(QString());
    return t;
}
} // namespace

TEST(NxSystemLogLib, LineFormatPerLevel)
{
    struct Case {
        int level;
        std::string expected;
    };
    const std::string head = "[2019-03-04_10h15m42+00h00] ";
    for (const Case& c : {Case{0, head + "TRACE - x\n"}, Case{1, head + "DEBUG - x\n"}, Case{2, head + "INFO - x\n"},
                          Case{3, head + "WARN - x\n"}, Case{4, head + "ERROR - x\n"}, Case{5, head + "FATAL - x\n"},
                          Case{6, head + "x\n"}, Case{-1, head + "x\n"}})
        EXPECT_EQ(formatLogLine(NxSystemLogType(c.level), "x", stamp()), c.expected) << c.level;
    EXPECT_EQ(formatLogLine(SYSTEM_LOG_ERROR, "Snapshot ERROR: No SDCARD or SDCARD write protected", stamp()),
              "[2019-03-04_10h15m42+00h00] ERROR - Snapshot ERROR: No SDCARD or SDCARD write protected\n");
    EXPECT_EQ(formatLogLine(SYSTEM_LOG_INFO, "end\n", stamp()), head + "INFO - end\n\n");
}

TEST(NxSystemLogLib, NowHasNoSubSecondsAndUtcSuffix)
{
    const std::string line = formatLogLine(SYSTEM_LOG_INFO, "t", logTimeNow());
    ASSERT_EQ(line.size(), std::string("[2019-03-04_10h15m42+00h00] INFO - t\n").size()) << line;
    EXPECT_EQ(line.substr(20, 8), "+00h00] ") << line;
}

TEST(NxSystemLogLib, SecretsNeverReachTheLine)
{
    const char* cases[] = {
        "Wi-Fi settings changed: SSID=Home, PassPhrase=hunter2",
        "access point pass phrase: hunter2 set",
        "{\"Password\": \"hunter2\"}",
        "relay key=hunter2; e-mail password = hunter2",
        "WPA_KEY: hunter2",
        "secret key = hunter2, then more",
        "Api-Key:\"hunter2\" sent",
        "rows=3 mypwd=hunter2 end",
    };
    for (const char* text : cases) {
        const std::string line = formatLogLine(SYSTEM_LOG_INFO, text, stamp());
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_NE(line.find("***"), std::string::npos) << line;
    }
    // A quoted secret is hidden up to its closing quote, blanks and commas included.
    const char* quoted[] = {
        "{\"Password\": \"open sesame, hunter2\"}",
        "pass phrase='my hunter2; really'",
    };
    for (const char* text : quoted) {
        const std::string line = formatLogLine(SYSTEM_LOG_INFO, text, stamp());
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find("sesame"), std::string::npos) << line;
        EXPECT_EQ(line.find("really"), std::string::npos) << line;
        EXPECT_NE(line.find("***"), std::string::npos) << line;
    }
    // A long value is hidden too, and does not bring the logging thread down.
    const std::string longValue = "password=" + std::string(200000, 'a') + " end";
    EXPECT_EQ(hideSecrets(longValue), "password=*** end");
    // Ordinary texts stay as they are, separators and key words included.
    for (const std::string plain : {"Key_Left pressed, keyboard mode 2, SSID=Home", "key pressed: 26",
                                    "password changed", "ratio=3:1, psk mode on", ""})
        EXPECT_EQ(formatLogLine(SYSTEM_LOG_INFO, plain, stamp()), "[2019-03-04_10h15m42+00h00] INFO - " + plain + "\n");
    EXPECT_EQ(hideSecrets("a=1 password:x b=2 Pwd = y;"), "a=1 password:*** b=2 Pwd = ***;");
}

class NxSystemLogLibTest : public NxTest::SystemLogTest {};

// A line reaches the manager that is set when it is logged, and no other: one logged while
// none is set is gone, not kept for a manager that comes later.
TEST_F(NxSystemLogLibTest, WithoutManagerLinesAreDropped)
{
    NxTest::SystemLogLines seen;
    NxSystemLogLib(SYSTEM_LOG_INFO, "first");
    setSystemLogManager(nullptr);
    NxSystemLogLib(SYSTEM_LOG_INFO, "nobody listens"); // must neither fail nor block
    QCoreApplication::processEvents();
    NxSystemLog::NxSystemLogManager* const manager = systemLogManager();
    EXPECT_EQ(manager, nullptr);
    NxTest::SystemLogLines later;
    NxSystemLogLib(SYSTEM_LOG_WARN, "second");
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.lines, std::vector<std::string>{"INFO - first\n"});
    EXPECT_EQ(later.lines, std::vector<std::string>{"WARN - second\n"});
}
