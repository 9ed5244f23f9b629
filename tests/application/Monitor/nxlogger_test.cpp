/*
 * Checks that one call to info() reaches two places: the log4cplus logger of the given name, whose
 * records LogLines collects, and the system log, whose lines come from the fixture's
 * systemLines(). The usual path is to set up the capture, register the name with appendLog(), log,
 * and compare both ends. Every test uses a logger name of its own, so that records do not mix. The
 * last test covers the lifetime of the shared instance.
 */
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/pubnxlogger.h"
#include "nxmonitortestfixture.h"
#include "nxtestlog.h"

#include <QPointer>

#include <log4cplus/logger.h>

#include <string>
#include <vector>

using namespace NxMonit;

namespace {

class NxLoggerTest : public NxTest::MonitorLogTest {};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(NxLoggerTest, RegisteredClassLogsOneRecordAndOneSystemLine)
{
    NxTest::LogLines records("NxSessionTrendElement");
    NxLogger::instance()->appendLog(QStringLiteral("NxSessionTrendElement"));
    NxLogger::instance()->appendLog(QStringLiteral("NxSessionTrendElement")); // one entry all the same
    NxLogger::instance()->info(QStringLiteral("NxSessionTrendElement"), "invalid taft {}", 9);

    EXPECT_EQ(records.all(), Lines{"invalid taft 9"});
    EXPECT_EQ(systemLines(), Lines{"INFO - invalid taft 9\n"});
}

TEST_F(NxLoggerTest, LevelAboveInfoStillWritesTheSystemLog)
{
    NxTest::LogLines records("NxMonitWarnOnly");
    // The WARN threshold makes log4cplus drop the INFO record, so only the system log line is
    // left. The two outputs are thus filtered separately.
    log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("NxMonitWarnOnly")).setLogLevel(log4cplus::WARN_LOG_LEVEL);
    NxLogger::instance()->appendLog(QStringLiteral("NxMonitWarnOnly"));
    NxLogger::instance()->info(QStringLiteral("NxMonitWarnOnly"), "invalid taft {}", 9);

    EXPECT_TRUE(records.all().empty());
    EXPECT_EQ(systemLines(), Lines{"INFO - invalid taft 9\n"});
}

TEST_F(NxLoggerTest, NameUnknownEverywhereLogsNothing)
{
    const char* name = "NxMonitNeverConfiguredAnywhere";
    // log4cplus keeps its loggers by name for the whole process, so a name used elsewhere would
    // already exist and the test would prove nothing.
    ASSERT_FALSE(log4cplus::Logger::exists(name));
    NxLogger::instance()->info(QString::fromLatin1(name), "invalid taft {}", 9);

    EXPECT_TRUE(systemLines().empty());
    EXPECT_FALSE(log4cplus::Logger::exists(name)) << "asking does not make the logger";
}

// A logger that the configuration made but no class registered: log4cplus knows it, so
// the message is logged through it (and the registry is not needed).
TEST_F(NxLoggerTest, ConfiguredButUnregisteredNameLogs)
{
    NxTest::LogLines records("NxMonitConfiguredOnly");
    NxLogger::destroy(); // a fresh registry that has never heard of the name
    NxLogger::instance()->info(QStringLiteral("NxMonitConfiguredOnly"), "invalid index {}", -4);

    EXPECT_EQ(records.all(), Lines{"invalid index -4"});
    EXPECT_EQ(systemLines(), Lines{"INFO - invalid index -4\n"});
}

TEST_F(NxLoggerTest, TextsAndDoublesAreFormattedAsWhatTheyAre)
{
    NxTest::LogLines records("NxMonitFormats");
    NxLogger::instance()->appendLog(QStringLiteral("NxMonitFormats"));
    NxLogger::instance()->info(QStringLiteral("NxMonitFormats"), "invalid hex string {}", QStringLiteral("12a"));
    NxLogger::instance()->info(QStringLiteral("NxMonitFormats"), "invalid float value {}", 5e9);
    NxLogger::instance()->info(QStringLiteral("NxMonitFormats"), "nothing to place", 1);
    NxLogger::instance()->info(QStringLiteral("NxMonitFormats"), "two places {} {}", 1); // no throw

    const Lines got = records.all();
    // Stops here on a wrong count, because the lines below index got[0] to got[3].
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "invalid hex string 12a");
    const std::string prefix = "invalid float value ";
    ASSERT_EQ(got[1].compare(0, prefix.size(), prefix), 0) << got[1];
    // The number is parsed back instead of compared as text, so both 5e+09 and 5000000000 would
    // pass.
    EXPECT_EQ(std::stod(got[1].substr(prefix.size())), 5e9) << got[1];
    EXPECT_EQ(got[2], "nothing to place");
    EXPECT_EQ(got[3], "two places {} {}") << "a wrong format still says what was rejected";
    EXPECT_EQ(systemLines().front(), "INFO - invalid hex string 12a\n");
}

TEST_F(NxLoggerTest, DestroyEndsTheRegistryAndTheNextOneStartsAfresh)
{
    // QPointer turns null when its QObject is deleted, which lets the test see the deletion
    // without touching a dangling pointer.
    QPointer<PubNxLogger> first = NxLogger::instance();
    first->appendLog(QStringLiteral("NxMonitDestroyed"));
    EXPECT_EQ(NxLogger::instance(), first.data()) << "one instance while it lives";
    NxLogger::destroy();
    EXPECT_TRUE(first.isNull()) << "deleted";
    NxLogger::destroy(); // nothing left to delete

    NxTest::LogLines records("NxMonitDestroyed");
    PubNxLogger* second = NxLogger::instance();
    // The new instance may get the old one's address, so the test checks that it works and not
    // that the pointers differ.
    ASSERT_NE(second, nullptr);
    second->appendLog(QStringLiteral("NxMonitDestroyed"));
    second->info(QStringLiteral("NxMonitDestroyed"), "invalid taft {}", 3);
    EXPECT_EQ(records.all(), Lines{"invalid taft 3"});
}
