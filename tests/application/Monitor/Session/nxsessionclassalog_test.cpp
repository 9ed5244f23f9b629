// The class-A event logs of a session: where the card's log folder is found, which files of
// it cover the session's period, in what order they are read and what is kept of them. The
// folder itself is only read.
#include "../nxmonitortestfixture.h"
#include "FileSystem/nxfilesystem.h"
#include "Monitor/Session/nxsessionelement.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

using namespace NxMonit;

namespace NxSessionClassALogTestCases {

// 2024-03-05 10:00:00 UTC.
constexpr quint64 tc_c_logT0 = 1709632800u;

// Sets the UTC seconds alone; the other members keep their defaults, so two results compare equal
// when their seconds do.
NxTimeAndOffset logAt(quint64 seconds)
{
    NxTimeAndOffset t;
    t.nUTCSec = seconds;
    return t;
}

// The same text serves as the stamp in a log's file name and as the times inside it, so both go
// through the class's own formatter and cannot drift apart.
QString logStamp(quint64 seconds)
{
    QString s;
    logAt(seconds).SaveToJSONString(s);
    return s;
}

QJsonObject logValue(QJsonValue const& v)
{
    return QJsonObject{{"Value", v}};
}

// A log file holding one one-second dip from the given instant.
QByteArray logFileWithDipAt(quint64 seconds)
{
    // Each file yields exactly one event, which lets the tests compare the number of events with
    // the number of files kept.
    const QJsonObject dip{{"StartTime", logValue(logStamp(seconds))},
                          {"EndTime", logValue(logStamp(seconds + 1))},
                          {"Type", logValue(1)},
                          {"MeasureType", logValue(0)}};
    return QJsonDocument(QJsonObject{{"Disturbance1", dip}}).toJson();
}

// A monitoring session over a period, at a folder.
class PeriodSession : public NxSessionElement {
public:
    // Sets the path directly instead of loading a campaign, so no session documents are needed on
    // the disk. The period comes from the two overrides below.
    PeriodSession(QString const& path, quint64 start, quint64 end) : m_start(start), m_end(end) { pathName = path; }
    DataType GetDataType() const override { return DataTypeMonitoring; }
    NxTimeAndOffset GetStartTime() const override { return logAt(m_start); }
    NxTimeAndOffset GetEndTime() const override { return logAt(m_end); }

private:
    quint64 m_start;
    quint64 m_end;
};

class NxSessionClassALogTest : public NxTest::MonitorLogTest {
protected:
    void SetUp() override
    {
        MonitorLogTest::SetUp();
        // The probe is shared by the whole process and holds this fixture's address. It counts the
        // log files that are read.
        NxFileSystem::NxFileSystem::setWalkProbe([this] { ++m_feeds; });
    }
    void TearDown() override
    {
        // Must be cleared before the fixture is destroyed, or a later read would add to a counter
        // that no longer exists.
        NxFileSystem::NxFileSystem::setWalkProbe(nullptr);
        MonitorLogTest::TearDown();
    }
    // What the folder shows of each file.
    QStringList listing(QString const& folder) const
    {
        QStringList out;
        // Hidden files are included so that a stray temporary file would show too. Sorting by name
        // makes two listings comparable line by line.
        for (QFileInfo const& f : QDir(m_root.host(folder)).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            out << QStringLiteral("%1 %2 %3").arg(f.fileName()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
        return out;
    }
    int m_feeds = 0;
};

// The search climbs from the session's folder. From e/ the parents are d, c, b, a and deep, so the
// log folder beside a is reached at the fifth step; from f/ it would take a sixth. A trailing
// separator on the session path makes no difference, and a folder that is not found gives an empty
// string.
TEST_F(NxSessionClassALogTest, TheLogFolderIsTheCardsWithinFiveFoldersUp)
{
    m_root.writeFile("/tmp/SD/6103/Log/Class-A_Events/x.class", "{}");
    m_root.writeFile("/tmp/SD/deep/Log/Class-A_Events/x.class", "{}");
    m_root.makeDir("/tmp/SD/empty/Log/Class-A_Events");
    m_root.writeFile("/tmp/SD/other/Log/System_Events/System.log", "");
    const struct {
        const char* session;
        const char* found;
    } cases[] = {
        {"/tmp/SD/6103/Monitoring/S1/", "/tmp/SD/6103/Log/Class-A_Events"},
        {"/tmp/SD/6103/Monitoring/S1", "/tmp/SD/6103/Log/Class-A_Events"},
        {"/tmp/SD/deep/a/b/c/d/e/", "/tmp/SD/deep/Log/Class-A_Events"}, // five levels
        {"/tmp/SD/deep/a/b/c/d/e/f/", ""},                              // six
        {"/tmp/SD/empty/Monitoring/S1/", ""},                           // no file in it
        {"/tmp/SD/other/Monitoring/S1/", ""},                           // no class-A folder
        {"", ""},
    };
    for (auto const& c : cases) {
        PeriodSession s(QString::fromLatin1(c.session), tc_c_logT0, tc_c_logT0 + 60);
        EXPECT_EQ(s.FindLogClassADirectory(), QString::fromLatin1(c.found)) << c.session;
    }
}

TEST_F(NxSessionClassALogTest, OnlyTheFilesOfThePeriodAreReadAndKept)
{
    const quint64 h = 3600;
    struct File {
        const char* suffix; // after the stamp
        quint64 stamp;
        quint64 dip;
    };
    // Files stamped 10:00, 11:00 and 12:00, each with its dip 40 minutes later. A file is kept
    // when its dip falls in the period, so the number of reads and the number kept can differ.
    const std::vector<File> hourly = {
        {".class", tc_c_logT0, tc_c_logT0 + 40 * 60},
        {".class", tc_c_logT0 + h, tc_c_logT0 + h + 40 * 60},
        {".class", tc_c_logT0 + 2 * h, tc_c_logT0 + 2 * h + 40 * 60},
    };
    // Two files share the 11:00 stamp and differ only in suffix. By character code "B" comes
    // before "a", so the expected order, a first, shows that case is ignored. The .txt file has a
    // fitting stamp and dip but is neither read nor kept.
    const std::vector<File> tied = {
        {".B.class", tc_c_logT0 + h, tc_c_logT0 + h + 35 * 60},
        {".a.class", tc_c_logT0 + h, tc_c_logT0 + h + 40 * 60},
        {".class", tc_c_logT0, tc_c_logT0 + 40 * 60},
        {".txt", tc_c_logT0 + h, tc_c_logT0 + h + 41 * 60},
    };
    // In the third case the dips at 10:40 and 11:40 lie before 12:30, so those two files are read
    // and then dropped; only the one with the 12:40 dip stays.
    struct Case {
        const char* what;
        std::vector<File> files;
        quint64 start;
        quint64 end;
        int reads;
        std::vector<int> kept; // indices into files, in index order
        int events;
    } const cases[] = {
        {"11:30 to 11:45: the 11:00 file", hourly, tc_c_logT0 + h + 1800, tc_c_logT0 + h + 2700, 1, {1}, 1},
        {"09:00 to 09:30: before every file", hourly, tc_c_logT0 - h, tc_c_logT0 - 1800, 0, {}, 0},
        {"12:30 to 13:00: all read, the 12:00 file kept",
         hourly,
         tc_c_logT0 + 2 * h + 1800,
         tc_c_logT0 + 3 * h,
         3,
         {2},
         1},
        {"10:00 to 12:59: all kept", hourly, tc_c_logT0, tc_c_logT0 + 3 * h - 60, 3, {0, 1, 2}, 3},
        {"equal stamps: a before B", tied, tc_c_logT0 + h + 1800, tc_c_logT0 + h + 2700, 3, {1, 0}, 2},
    };
    int n = 0;
    for (Case const& c : cases) {
        // Each case has its own root folder, so the upward search cannot find the logs of an
        // earlier case.
        const QString medium = QStringLiteral("/tmp/SD/c%1/").arg(n++);
        const QString folder = medium + "Log/Class-A_Events";
        for (File const& f : c.files)
            m_root.writeFile(folder + "/" + logStamp(f.stamp) + f.suffix, logFileWithDipAt(f.dip));
        // Taken after the files are written and before indexing, so any difference at the end
        // comes from the session.
        const QStringList before = listing(folder);
        // Set back for each case, since the probe adds to the same counter throughout the test.
        m_feeds = 0;
        PeriodSession s(medium + "Monitoring/S1/", c.start, c.end);
        s.IndexLogFiles();
        EXPECT_EQ(m_feeds, c.reads) << c.what;
        NxLogFolderIndexInfo const& index = s.GetLogFolderIndex();
        EXPECT_EQ(index.strClassAFolder, folder) << c.what;
        // Has to stop the test on a mismatch, because the loop below uses the expected size to
        // index logFiles.
        ASSERT_EQ(index.logFiles.size(), c.kept.size()) << c.what;
        for (size_t i = 0; i < c.kept.size(); ++i) {
            File const& f = c.files[size_t(c.kept[i])];
            EXPECT_EQ(index.logFiles[i].strFileName, logStamp(f.stamp) + f.suffix) << c.what;
            EXPECT_EQ(index.logFiles[i].timeStamp, logAt(f.stamp)) << c.what;
            EXPECT_GT(index.logFiles[i].nSize, 0) << c.what;
        }
        ASSERT_EQ(s.GetNumEventsAll(ChanEnd), unsigned(c.events)) << c.what;
        // Events are ordered by start time, not by file. In the tied case a is indexed first with
        // its dip at 11:40, yet the 11:35 dip from B must come first. Writing the bound as e + 1
        // also skips the loop when there are no events.
        for (int e = 0; e + 1 < c.events; ++e)
            EXPECT_TRUE(s.GetEventAll(unsigned(e), ChanEnd).GetStartTime() <
                        s.GetEventAll(unsigned(e + 1), ChanEnd).GetStartTime())
                << c.what;
        EXPECT_EQ(listing(folder), before) << c.what;
    }
}

TEST_F(NxSessionClassALogTest, UnreadableAndEmptyFilesAreDroppedAndTheSessionStillHasItsEvents)
{
    const QString folder = "/tmp/SD/6103/Log/Class-A_Events/";
    m_root.writeFile(folder + logStamp(tc_c_logT0) + ".class", logFileWithDipAt(tc_c_logT0 + 10));
    // These eight bytes are dropped from the index but stay in nTotalSize, which is summed up
    // before the files are read. The empty file below adds nothing to it.
    m_root.writeFile(folder + logStamp(tc_c_logT0 + 20) + ".class", "not json");
    m_root.writeFile(folder + logStamp(tc_c_logT0 + 30) + ".class", "");
    m_root.makeDir(folder + logStamp(tc_c_logT0 + 40) + ".class");
    PeriodSession s("/tmp/SD/6103/Monitoring/S1/", tc_c_logT0, tc_c_logT0 + 3600);
    s.IndexLogFiles();
    EXPECT_EQ(m_feeds, 3) << "the folder named like a log is no file";
    ASSERT_EQ(s.GetLogFolderIndex().logFiles.size(), 1u);
    EXPECT_EQ(s.GetLogFolderIndex().logFiles[0].strFileName, logStamp(tc_c_logT0) + ".class");
    // The two bad files do not cost the session the event from the good one.
    EXPECT_EQ(s.GetNumEventsAll(ChanEnd), 1u);
    EXPECT_EQ(s.getClassAEvents(ChanEnd).size(), 1);
    // The files before reading: all three counted.
    EXPECT_EQ(s.GetLogFolderIndex().nTotalSize, quint64(logFileWithDipAt(tc_c_logT0 + 10).size() + 8));
}

TEST_F(NxSessionClassALogTest, TheRangeOfFilesCoveringAPeriod)
{
    NxLogFolderIndexInfo index;
    // Both start at 9 so that the zeros written for an empty index can be seen. Zeros alone would
    // also mean the first file, so a caller has to check the return value.
    unsigned first = 9, last = 9;
    EXPECT_FALSE(index.GetRangeOfLogFilesToGet(logAt(tc_c_logT0), logAt(tc_c_logT0 + 60), first, last));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 0u);
    for (quint64 k = 0; k < 3; ++k) {
        LogFileIndexType f;
        f.timeStamp = logAt(tc_c_logT0 + k * 3600);
        index.logFiles.push_back(f);
    }
    // The period is the single instant 11:00 with files at 10:00, 11:00 and 12:00. Both results
    // are inclusive indices, so 0 and 1 select the first two, and the 12:00 file begins too late.
    EXPECT_TRUE(index.GetRangeOfLogFilesToGet(logAt(tc_c_logT0 + 3600), logAt(tc_c_logT0 + 3600), first, last));
    EXPECT_EQ(first, 0u) << "the file before may hold the start";
    EXPECT_EQ(last, 1u);
    // Init empties a filled index as well as setting the root, so an index object can be used
    // again.
    index.Init("/tmp/SD");
    EXPECT_TRUE(index.logFiles.empty());
    EXPECT_EQ(index.strRootPath, "/tmp/SD");
}

} // namespace NxSessionClassALogTestCases
