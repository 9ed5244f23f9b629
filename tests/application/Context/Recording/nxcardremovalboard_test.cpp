// The card taken out and put back while each kind waits or records, alone and inside a
// monitoring session, on the simulated board: the recordings on it end, and once the card is
// back nothing of theirs waits on it to be finished.
#include "nxrecordingboard.h"

#include "Configuration/Sections/nxconfproginrush.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

namespace NxCardRemovalBoardTestCases {

using namespace NxCtx;
using namespace NxRecordingBoard;
using State = NxRecordingState* (NxContextStateMachines::*)();

struct RemovalCase {
    const char* name;
    // The kind's folder on the card, from the model's folder.
    const char* folder;
    State state;
    bool session;
    // Its start documents once it records (a session's with its three's).
    int startDocuments;
    std::function<int(NxContextMgr&)> start;
};

class CardRemovalBoardTest : public RecordingBoardTest {
protected:
    void SetUp() override
    {
        RecordingBoardTest::SetUp();
        followTheCard();
        ASSERT_TRUE(m_mgr->contextDevice()->sdcardIsMounted());
        m_root.writeFile("/tmp/User_part/monitor_profiles/Session.mup", NxTest::monitorProfile(setSessionAlarm));
        Live::get()->scanMonitorConfigFiles(false);
    }
    void TearDown() override
    {
        NxSim::Media::setInserted(NxFileSystem::SD_CARD, true);
        RecordingBoardTest::TearDown();
    }
    // Every kind's programme from `boardSeconds` for an hour.
    void programme(int64_t boardSeconds)
    {
        programFrom(boardSeconds);
        auto c = Live::get();
        c->progInrush(false)->setStart(c->progTrend(false)->getStart());
        c->progInrush(false)->setStopProgrammed(c->progTrend(false)->getStopProgrammed());
    }
    static QStringList entries(QString const& folder)
    {
        QStringList out;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next().mid(folder.size());
        return out;
    }
    static int startDocuments(QString const& folder)
    {
        int count = 0;
        for (QString const& path : found(folder, "*_start.*"))
            count += path.endsWith(".tmp") ? 0 : 1;
        return count;
    }
};

const RemovalCase tc_c_removalCases[] = {
    {"trend", "Trend", &NxContextStateMachines::trendState, false, 1,
     [](NxContextMgr& m) { return m.contextTrendRecording()->startTrend(); }},
    {"alarm", "Alarm", &NxContextStateMachines::alarmState, false, 2,
     [](NxContextMgr& m) { return m.contextAlarmRecording()->startAlarm(); }},
    {"inrush", "Inrush", &NxContextStateMachines::inrushState, false, 1,
     [](NxContextMgr& m) { return m.contextInrushRecording()->startInrush(); }},
    {"transient", "Transient", &NxContextStateMachines::transientState, false, 1,
     [](NxContextMgr& m) { return m.contextTransientRecording()->startTransient(); }},
    {"session", "Monitoring", &NxContextStateMachines::monitorState, true, 5,
     [](NxContextMgr& m) {
         const int loaded = m.contextProfile()->loadMonitorConfiguration(QStringLiteral("Session"));
         return loaded != 0 ? loaded : m.contextMonitorRecording()->startMonitor();
     }},
};

// The card out for six seconds, or back at once while the recordings still end (once their
// start documents are all on the card: what a start writes at its acceptance is in flight
// until then).
TEST_F(CardRemovalBoardTest, EveryKindWaitingOrRecordingEndsWithTheRemovalAndLeavesNothingPendingOnTheCard)
{
    for (const bool backAtOnce : {false, true}) {
        for (const bool recording : {false, true}) {
            for (RemovalCase const& k : tc_c_removalCases) {
                if (backAtOnce && !recording)
                    continue;
                SCOPED_TRACE(std::string(k.name) + (recording ? ", recording" : ", waiting") +
                             (backAtOnce ? ", card back at once" : ", card out 6 s"));
                programme(recording ? tc_c_boardT0 - 10 : tc_c_boardT0 + 600);
                requests.clear();
                ASSERT_EQ(k.start(*m_mgr), 0);
                const NxRecordingStatus expected = recording ? RECORDING_IN_PROGRESS : RECORDING_STANDBY;
                ASSERT_TRUE(runUntil([&] { return k.session ? sessionAt(expected) : status(k.state) == expected; }));
                // The storage thread writes the start documents in its own time.
                if (recording)
                    ASSERT_TRUE(runUntil([&] { return startDocuments(sd("6103/") + k.folder) == k.startDocuments; }));
                runTo(boardNow() + 2.0);

                ASSERT_NO_FATAL_FAILURE(setCardIn(false));
                if (backAtOnce) {
                    QCoreApplication::processEvents();
                } else {
                    // Six seconds out: the recordings have long ended when the card comes back.
                    runTo(boardNow() + 6.0);
                    ASSERT_TRUE(runUntil([] { return allIdle(); }));
                }
                ASSERT_NO_FATAL_FAILURE(setCardIn(true));
                ASSERT_TRUE(runUntil([] { return allIdle(); }));
                runTo(boardNow() + 1.0);
                if (!backAtOnce) {
                    EXPECT_TRUE(Machines::get()->recordAllowed()) << "the card back takes the next start";
                } else {
                    // A write's failure reported after the card's announcement raises its error again.
                    m_mgr->removeGlobalWarning(WARNING_SD_CARD_ERROR);
                }
                // Nothing held for documents still to come: a campaign stopped on an error
                // has none, and one stopped before it started leaves nothing.
                EXPECT_EQ(found(sd("6103"), "*.tmp").join(" ").toStdString(), "");
                const QString folder = sd("6103/") + k.folder;
                const QStringList campaigns = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
                ASSERT_EQ(campaigns.size(), recording ? 1 : 0) << qPrintable(entries(folder).join(' '));
                if (!recording)
                    continue;
                const QString campaign = folder + "/" + campaigns.front();
                EXPECT_EQ(startDocuments(campaign), k.startDocuments);
                // A session closes itself once its three have ended, on the card if it is back
                // by then, with the most severe of their stops.
                for (QString const& stop : found(campaign, "*_stop.*")) {
                    ASSERT_TRUE(k.session && QFileInfo(stop).fileName() == "MONIT01_stop.mss" &&
                                QFileInfo(stop).absolutePath() == QFileInfo(campaign).absoluteFilePath())
                        << qPrintable(stop) << ": a stop on an error writes none";
                    NxConf::NxConfProgMonitor session;
                    ASSERT_EQ(session.read(json(stop)), 0);
                    EXPECT_EQ(session.getStatusStop().value(), NxConf::STOP_TYPE_ERROR);
                }
                QDir(campaign).removeRecursively();
            }
        }
    }
}

} // namespace NxCardRemovalBoardTestCases

namespace NxCardRemovalBoardTestCases {

// The card back before the measurement side has ended what its removal stopped: each kind stays
// ending until its end is reported, so no start goes to a recording still ending (whose end
// would then set the new one idle) and nothing is swept while it still writes.
TEST_F(CardRemovalBoardTest, AKindStillEndingWhenTheCardIsBackStaysEndingUntilItsEndIsReported)
{
    for (RemovalCase const& k : tc_c_removalCases) {
        SCOPED_TRACE(k.name);
        programme(tc_c_boardT0 - 10);
        ASSERT_EQ(k.start(*m_mgr), 0);
        ASSERT_TRUE(runUntil([&] { return k.session ? sessionAt(RECORDING_IN_PROGRESS) : status(k.state) == RECORDING_IN_PROGRESS; }));
        ASSERT_TRUE(runUntil([&] { return startDocuments(sd("6103/") + k.folder) == k.startDocuments; }));
        runTo(boardNow() + 2.0);

        // The measurement side is held: the stops the removal asks wait.
        QObject::disconnect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest, m_measure.get(),
                            &NxAcquisition::NxAcqMeasure::newAcquisitionRequest);
        requests.clear();
        ASSERT_NO_FATAL_FAILURE(setCardIn(false));
        QCoreApplication::processEvents();
        ASSERT_FALSE(requests.empty());
        ASSERT_NO_FATAL_FAILURE(setCardIn(true));
        QCoreApplication::processEvents();
        const QStringList held = found(sd("6103"), "*.tmp");

        EXPECT_EQ(status(k.state), RECORDING_STOPPING) << "still ending on the measurement side";
        EXPECT_NE(k.start(*m_mgr), 0) << "a start beside a recording of its kind still ending";
        EXPECT_EQ(found(sd("6103"), "*.tmp"), held) << "nothing swept while the recordings still end";

        // The measurement side goes on: the stops reach it, their ends come back.
        QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest, m_measure.get(),
                         &NxAcquisition::NxAcqMeasure::newAcquisitionRequest, Qt::QueuedConnection);
        for (auto const& r : requests)
            m_measure->newAcquisitionRequest(NxAcquisitionRequest(r.first), NxConf::NxStopType(NxConf::StopType(r.second)));
        ASSERT_TRUE(runUntil([] { return allIdle(); }));
        runTo(boardNow() + 1.0);
        EXPECT_EQ(found(sd("6103"), "*.tmp").join(" ").toStdString(), "");
        m_mgr->removeGlobalWarning(WARNING_SD_CARD_ERROR);
        ASSERT_EQ(k.start(*m_mgr), 0) << "the next start once every kind has ended";
        ASSERT_TRUE(runUntil([&] { return k.session ? sessionAt(RECORDING_IN_PROGRESS) : status(k.state) == RECORDING_IN_PROGRESS; }));
        m_mgr->stopAllRecInprogress();
        ASSERT_TRUE(runUntil([] { return allIdle(); }));
        QDir(sd("6103/") + k.folder).removeRecursively();
    }
}

} // namespace NxCardRemovalBoardTestCases
