/*
 * Checks how the monitoring reader builds sessions from a folder tree on the test card.
 * makeSession() lays out state files, settings and sub-recording folders, leaving out what a test
 * names, and scan() walks them and waits for the reader's signals. Files are read while the walk
 * goes on, so some results appear only after a second scan that keeps the list. One test announces
 * the state files by hand instead, to fix their order. The fixture records the reader's signals in
 * statuses and errors, which the waits and checks rely on.
 */
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Campaign/Monitor/nxcampaignreadermonitor.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/nxconfiguration.h"
#include "nxtrendcardfixture.h"

#include <gtest/gtest.h>

using namespace NxCamp;

namespace {

// The folder name carries local time with its offset: 14:30:12+01:00 is 13:30:12 UTC, the start
// used in the state documents. The sub-recordings are named two seconds later, so the two folder
// levels cannot be confused.
const QString tc_c_monitorDir = QStringLiteral("2024-03-05_14h30m12+01h00");
const QString tc_c_monitorSub = QStringLiteral("2024-03-05_14h30m14+01h00");
const QString tc_c_monitorZone = QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris");
// 2024-03-05 13:30:12 UTC.
constexpr unsigned tc_c_monitorStart = 1709645412u;

class NxCampaignReaderMonitorTest : public NxTest::TrendCardTest {
protected:
    void SetUp() override
    {
        TrendCardTest::SetUp();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        parser = std::make_unique<NxCampaignParser>(m_root.host("/tmp/SD"));
        remover = std::make_unique<NxCampaignRemover>();
        reader = std::make_unique<NxCampaignReaderMonitor>(parser.get(), remover.get());
        // The lambdas write to members of the fixture. TearDown destroys the reader, and with it
        // these connections, while those members still exist.
        QObject::connect(reader.get(), &NxCampaignReader::newDataStatus, [this](bool s) { statuses << s; });
        QObject::connect(reader.get(), &NxCampaignReader::parsingError, [this] { ++errors; });
    }
    void TearDown() override
    {
        reader.reset();
        remover.reset();
        parser.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        TrendCardTest::TearDown();
    }
    QString sessionFile(QString const& name, QByteArray const& content) const
    {
        return cardFile("6103/Monitoring/" + tc_c_monitorDir + "/" + name, content);
    }
    // A state document of the session as the monitoring recording writes it.
    static QByteArray stateDocument(bool stopped)
    {
        NxConf::NxConfProgMonitor programme(nullptr);
        programme.setName("MONIT07");
        programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_monitorStart, 0)));
        programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_monitorStart + 86400, 0)));
        // The alarm part ends two seconds before the session and for another reason, so a test can
        // tell its values from the session's. The trend part ends with the session at 13:40:12
        // UTC. In a start document none of these setters is called.
        if (stopped) {
            programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_monitorStart + 600, 0)));
            programme.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
            programme.setAlarmStopTime(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_monitorStart + 598, 0)));
            programme.setAlarmStatusStop(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
            programme.setTrendStopTime(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_monitorStart + 600, 0)));
            programme.setTrendStatusStop(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        }
        QJsonObject o;
        programme.write(o);
        return json(o);
    }
    // Without the date and time section the result is an empty JSON object: it can be decoded but
    // lacks what the reader looks for.
    static QByteArray settingsDocument(bool withDateTime)
    {
        QJsonObject doc;
        if (withDateTime) {
            NxConf::NxConfDateTime dt;
            dt.setTimeZone(tc_c_monitorZone);
            dt.setDaylightSavingTime(true);
            QJsonObject section;
            dt.write(section);
            doc.insert(QStringLiteral("DateTime"), section);
        }
        return json(doc);
    }
    // A finished session with its three files and sub-recording folders, less what is named.
    void makeSession(QStringList const& without = {})
    {
        // Names in the list are compared whole, so a caller must pass exactly the strings used
        // here: "_stop.mss" leaves out the stop file, while the full file name would leave out
        // nothing.
        if (!without.contains("_start.mss"))
            sessionFile("MONIT07_start.mss", stateDocument(false));
        if (!without.contains("_stop.mss"))
            sessionFile("MONIT07_stop.mss", stateDocument(true));
        if (!without.contains(".msup"))
            sessionFile("MONIT07.msup", settingsDocument(true));
        // Each kind gets one dated folder with no files in it, enough for the reader to find a
        // path.
        for (QString kind : {"Alarm", "Transient", "Trend"})
            if (!without.contains(kind))
                cardDir("6103/Monitoring/" + tc_c_monitorDir + "/" + kind + "/" + tc_c_monitorSub);
    }
    // Walks the monitoring folder and returns true once the reader has settled. With flush false
    // the sessions already listed are kept and updated.
    bool scan(bool flush = true)
    {
        // A true left over from an earlier scan would satisfy the wait below before this one has
        // finished.
        statuses.clear();
        if (!reader->startParsing("/6103/Monitoring", 3, flush, true, false))
            return false;
        // Both conditions are needed: the last status must be true and no file may still be in the
        // parser.
        return waitFor([&] { return !statuses.isEmpty() && statuses.last() && !reader->isParsing(); });
    }
    NxCampaignMonitor* session(int i = 0) const { return qobject_cast<NxCampaignMonitor*>(reader->getCampaign(i)); }

    std::unique_ptr<NxCampaignParser> parser;
    std::unique_ptr<NxCampaignRemover> remover;
    std::unique_ptr<NxCampaignReaderMonitor> reader;
    // Values of newDataStatus in the order they came. scan() clears them but leaves errors alone,
    // so a test that counts errors for one walk resets that counter itself.
    QList<bool> statuses;
    int errors = 0;
};

} // namespace

TEST_F(NxCampaignReaderMonitorTest, AFinishedSessionWithItsSubRecordings)
{
    makeSession();
    ASSERT_TRUE(scan());
    ASSERT_EQ(reader->getCampaignCount(), 1);
    NxCampaignMonitor* s = session();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(s->getError(), CampaignNoError);
    EXPECT_EQ(s->state(), CampaignStopped);
    EXPECT_TRUE(s->valid());
    EXPECT_EQ(s->name(), "MONIT07");
    EXPECT_EQ(s->start(), QDateTime::fromSecsSinceEpoch(tc_c_monitorStart, Qt::UTC));
    EXPECT_EQ(s->stop(), QDateTime::fromSecsSinceEpoch(tc_c_monitorStart + 600, Qt::UTC));
    EXPECT_EQ(s->stopProgramed(), QDateTime::fromSecsSinceEpoch(tc_c_monitorStart + 86400, Qt::UTC));
    EXPECT_EQ(s->abort().value(), NxConf::STOP_TYPE_MANUAL);
    // The alarm keeps its own reason and time, memory full at 13:40:10, although the session was
    // stopped by hand at 13:40:12.
    EXPECT_EQ(s->alarmAbort().value(), NxConf::STOP_TYPE_MEMORY_FULL);
    EXPECT_EQ(s->alarmStop(), QDateTime::fromSecsSinceEpoch(tc_c_monitorStart + 598, Qt::UTC));
    EXPECT_EQ(s->trendAbort().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(s->timeZone(), tc_c_monitorZone);
    EXPECT_TRUE(s->daylightSavingTime());
    const QString dir = sd("6103/Monitoring/" + tc_c_monitorDir + "/");
    EXPECT_EQ(s->campaignAlarmPath(), dir + "Alarm/" + tc_c_monitorSub);
    EXPECT_EQ(s->campaignTransientPath(), dir + "Transient/" + tc_c_monitorSub);
    EXPECT_EQ(s->campaignTrendPath(), dir + "Trend/" + tc_c_monitorSub);
    // The session offers no data entries of its own, and asking for entry 0 of an empty list gives
    // null.
    EXPECT_EQ(reader->getCampaignDataCount(0), 0);
    EXPECT_EQ(reader->getCampaignData(0, 0), nullptr);
}

// With a start file and no stop file the session is valid and running. Its programmed end, one day
// after the start, is known already, while the real ends of its parts must stay invalid dates.
TEST_F(NxCampaignReaderMonitorTest, AStartFileAloneIsASessionInProgress)
{
    makeSession({"_stop.mss"});
    ASSERT_TRUE(scan());
    NxCampaignMonitor* s = session();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->valid());
    EXPECT_EQ(s->state(), CampaignInProgress);
    EXPECT_EQ(s->getError(), CampaignNoError) << "only finished sessions are checked";
    EXPECT_EQ(s->stopProgramed(), QDateTime::fromSecsSinceEpoch(tc_c_monitorStart + 86400, Qt::UTC));
    // Its parts have not stopped as far as the state says: no end, not the default's date.
    EXPECT_FALSE(s->alarmStop().isValid());
    EXPECT_FALSE(s->transientStop().isValid());
    EXPECT_FALSE(s->trendStop().isValid());
}

TEST_F(NxCampaignReaderMonitorTest, TheStartFileIsReadOnlyWhenAnnouncedBeforeTheStopFile)
{
    // With an undecodable stop file, what the start file gave shows whether it was read.
    for (bool goodStop : {true, false}) {
        // Four passes cover a good and an undecodable stop file, each announced after and before
        // the start file.
        for (bool startFirst : {true, false}) {
            SCOPED_TRACE(std::to_string(goodStop) + std::to_string(startFirst));
            QDir(sd("6103")).removeRecursively();
            // The first scan lists the session without any state file. They are written afterwards
            // and announced by hand, because a walk would choose the order itself.
            makeSession({"_start.mss", "_stop.mss"});
            ASSERT_TRUE(scan());
            NxCampaignMonitor* s = session();
            ASSERT_NE(s, nullptr);
            QByteArray startDoc = stateDocument(false);
            // The start document carries another name than the stop document, so the session's
            // name tells which of the two was applied last.
            startDoc.replace("MONIT07", "MONITST");
            const QString start = sessionFile("MONIT07_start.mss", startDoc);
            const QString stop = sessionFile("MONIT07_stop.mss", goodStop ? stateDocument(true) : QByteArray("{}"));
            statuses.clear();
            for (QString const& path : startFirst ? QStringList{start, stop} : QStringList{stop, start}) {
                reader->onNewFileDiscover(path);
                reader->onNewJsonFileReading(path);
            }
            ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last() && !reader->isParsing(); }));
            if (goodStop) {
                EXPECT_EQ(s->state(), CampaignStopped);
                // A good stop file wins in both orders: its name replaces MONITST if the start was
                // read first, and the start is not applied after it.
                EXPECT_EQ(s->name(), "MONIT07");
                EXPECT_EQ(s->stop(), QDateTime::fromSecsSinceEpoch(tc_c_monitorStart + 600, Qt::UTC));
            } else {
                EXPECT_EQ(s->getError(), CampaignContentError);
                EXPECT_EQ(s->state(), CampaignInProgress);
                // The bad stop file gives no name. MONITST shows that the start was read before
                // it; the placeholder shows that a start announced after the stop was skipped,
                // even though that stop failed.
                EXPECT_EQ(s->name(), startFirst ? "MONITST" : "---");
            }
        }
    }
}

TEST_F(NxCampaignReaderMonitorTest, MissingPiecesOfAFinishedSession)
{
    struct Case {
        QString without;
        NxCampaignErr error;
    };
    const Case cases[] = {{"Trend", CampaignPropertyFilesMissing},
                          {"Alarm", CampaignPropertyFilesMissing},
                          {".msup", CampaignPropertyFilesMissing}};
    for (Case const& k : cases) {
        SCOPED_TRACE(k.without.toStdString());
        QDir(sd("6103")).removeRecursively();
        makeSession({k.without});
        // The state files are read while the folders are walked: a session is known to be
        // finished, and then checked, at the end of the walk after the one that read its stop.
        ASSERT_TRUE(scan());
        // Resetting the counter between the two scans makes the last check prove that the second
        // walk reported the error. That walk keeps the list, so it starts with a session already
        // known to be stopped.
        errors = 0;
        ASSERT_TRUE(scan(false));
        ASSERT_NE(session(), nullptr);
        EXPECT_EQ(session()->getError(), k.error);
        EXPECT_GT(errors, 0);
    }
}

TEST_F(NxCampaignReaderMonitorTest, SettingsWithoutDateAndTimeAreAContentError)
{
    // The helper's settings file is left out and one with the same name but no date and time
    // section takes its place. The file is there, so the error concerns its content, and the time
    // zone keeps its default.
    makeSession({".msup"});
    sessionFile("MONIT07.msup", settingsDocument(false));
    ASSERT_TRUE(scan());
    ASSERT_NE(session(), nullptr);
    EXPECT_EQ(session()->getError(), CampaignContentError);
    EXPECT_EQ(session()->timeZone(), "(GMT) Coordinated Universal Time");
    EXPECT_EQ(session()->state(), CampaignStopped) << "the state files were read";
}

TEST_F(NxCampaignReaderMonitorTest, OnlyPatternFoldersInTheirPlacesCount)
{
    makeSession({"Alarm"});
    // The Alarm folder exists, but its only child does not follow the dated pattern, so the alarm
    // path stays empty while the trend path is found.
    cardDir("6103/Monitoring/" + tc_c_monitorDir + "/Alarm/not-a-campaign");
    // A folder named like a session, but not in the monitoring folder itself.
    cardDir("6103/Monitoring/Old/2024-01-01_00h00m00+00h00");
    // The folder under Old has a valid session name but lies one level too deep, so the count
    // stays at one.
    ASSERT_TRUE(scan());
    ASSERT_EQ(reader->getCampaignCount(), 1);
    EXPECT_TRUE(session()->campaignAlarmPath().isEmpty());
    EXPECT_FALSE(session()->campaignTrendPath().isEmpty());
}

TEST_F(NxCampaignReaderMonitorTest, ASessionCutShortStaysAnErrorStopOverRescansThatKeepTheList)
{
    makeSession({"_stop.mss"});
    ASSERT_TRUE(scan());
    NxCampaignMonitor* s = session();
    ASSERT_NE(s, nullptr);
    // The session has a start file and no stop file. This call turns it from in progress into
    // stopped with an error as the reason.
    ASSERT_TRUE(s->judgeCutShort(false));
    for (int rescan = 0; rescan < 3; ++rescan) {
        SCOPED_TRACE(rescan);
        // The start file is still on the card, and on its own it means a session in progress. A
        // rescan must not let it undo the verdict.
        ASSERT_TRUE(scan(false));
        // The same pointer proves that the object was kept; a new one would have lost the verdict.
        ASSERT_EQ(session(), s) << "the list is kept";
        EXPECT_EQ(s->state(), CampaignStopped);
        EXPECT_EQ(s->abort().value(), NxConf::STOP_TYPE_ERROR);
        EXPECT_TRUE(s->judgeCutShort(false)) << "judged the same every time";
    }
}
