/*
 * Drives an inrush campaign from start to stop with hand-built 50 Hz half-cycle frames and judges
 * it by its status, the events it posts and the files it leaves. The feeding helpers hand a frame
 * straight to the processor and then run the event loop; posted events gather in one receiver that
 * the waiting helpers search. Campaign time comes from the frame stamps, so a test can skip
 * minutes by jumping to a later frame number. A test that runs a second campaign clears the
 * collected events first, because the waits would otherwise be met by the events of the campaign
 * before.
 */
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "nxinrushtestsupport.h"

#include "Acquisition/Inrush/nxprocessorinrush.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "StateMachines/nxcontextstatemachines.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace NxProcessorInrushTestCases {

using namespace NxAcquisition;
using namespace NxInrushTest;

// Keeps a copy of each event, since Qt deletes a posted one after delivery.
class ProcessorInrushEvents : public QObject {
public:
    std::vector<Nx::NxEvent> events;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        events.push_back(*static_cast<Nx::NxEvent*>(e));
        return true;
    }
    int count(Nx::NxSubMode subMode, int code) const
    {
        int n = 0;
        for (auto const& e : events)
            n += e.subMode() == subMode && e.first() == code;
        return n;
    }
};

class ProcessorInrushRoot : public NxProcessorSrcBase {};

class ProcessorInrushTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        qRegisterMetaType<NxConf::NxCurrentFilter>("NxConf::NxCurrentFilter");
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        if (Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::isProvided())
            Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->inrushState()->setStatus(
                NxCtx::RECORDING_IN_PROGRESS);
        setSystem(NxConf::DISTRIBUTION_3P_4W);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->nominal(false)->setNominalFreq(NxConf::NOMINAL_FREQ_50HZ);
        m_programmed.setName("INRUSH01");
        // One second before INRUSH_TEST_T0_NS, so frame 0 already lies past the start; the
        // programmed stop is ten hours later, beyond the longest capture tried here.
        m_programmed.setStart(Nx::NxAdvancedTimeSpec(1709647629, 0));
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1709647629 + 36000, 0));
        m_programmed.setWaveform(false);
        m_programmed.setCount(5);
        // The 20 A threshold lies between the two levels the frames use, 1 A at rest and 60 A for
        // an inrush.
        m_settings.setThreshold(20, NxConf::MEASUREMENT_UNIT_A);
        m_settings.setHysteresis(NxConf::CURRENT_HYSTERESIS_10);
        m_settings.setCurrentFilter(NxConf::CURRENT_FILTER_A1);
        ASSERT_TRUE(QDir().mkpath(sd("6103")));
        m_kind = sd("6103/Inrush/");
        // The folder is named after the programmed start, 1709647629 = 14:07:09 UTC, so a change
        // of the start above has to be carried over here.
        m_campaign = m_kind + "2024-03-05_14h07m09+00h00/";
        m_processor = std::make_unique<NxProcessorInrush>(&m_root, nullptr, &m_events);
    }
    void TearDown() override
    {
        m_processor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    static void setSystem(NxConf::DistributionSystem system)
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->hookUp(false)->setDistributionSystem(system);
    }
    // Frame n with phase 1 at `amperes`, or at 60 A from slot `from` of frame `rise` on and
    // back to 1 A from slot `to` of frame `fall` on.
    void feed(int n, float amperes = 1.0f)
    {
        m_frames.push_back(inrushTestHalfCycles(n, 1.0f));
        float* a1 = m_frames.back()->Arms.L1;
        // At 50 Hz, 20 slots cover the 200 ms frame; the four after them get the same value. Only
        // phase 1 changes, the other phases stay at 1 A.
        for (int i = 0; i < 24; ++i)
            a1[i] = amperes;
        NxFrame f = inrushTestFrame(*m_frames.back());
        m_processor->process(f);
        QCoreApplication::processEvents();
    }
    // Both bounds are inclusive: feedShape(2, 5, 23, 60) leaves slots 0 to 4 of frame 2 at 1 A and
    // holds 60 A from slot 5 to slot 23.
    void feedShape(int n, int from, int to, float inside)
    {
        m_frames.push_back(inrushTestHalfCycles(n, 1.0f));
        for (int i = from; i <= to; ++i)
            m_frames.back()->Arms.L1[i] = inside;
        NxFrame f = inrushTestFrame(*m_frames.back());
        m_processor->process(f);
        QCoreApplication::processEvents();
    }
    // The processor can be idle before its stop event is delivered, so both are awaited. The event
    // count is cumulative: with an old stop event still in the list this would only test for idle.
    bool ended()
    {
        return waitFor([&] {
            QCoreApplication::sendPostedEvents(&m_events);
            return m_processor->statusInrush() == RecIdle &&
                   m_events.count(Nx::SUBMODE_STATUS, StatusRecordingStopped) > 0;
        });
    }
    // Frames until the campaign is idle or the frame count runs out.
    bool feedUntilIdle(int& n, int limit)
    {
        // Stop rules run on frames: frames keep coming while the files close.
        for (; n < limit && m_processor->statusInrush() != RecIdle; ++n) {
            // Fed at 1 A, so a capture still open sees its current fall back.
            feed(n);
            QElapsedTimer t;
            t.start();
            // Ten real milliseconds per 200 ms frame give the storage work time to finish; without
            // them the loop could use up its frames before a file closes.
            while (t.elapsed() < 10)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return ended();
    }
    // Bytes that do not parse give an empty object, and a missing key gives an empty string in
    // stopType(), so a broken file shows up as a failed comparison.
    QJsonObject json(QString const& path) { return QJsonDocument::fromJson(readAll(path)).object(); }
    QString stopType(QString const& path)
    {
        return json(path).value("StatusStop").toObject().value("Value").toString();
    }
    // Takes the .icwd file as the sign that the start documents are written. The ASSERT leaves
    // only this helper, not the calling test, and an event kept from an earlier campaign would
    // satisfy the wait at once.
    void waitForStartFiles()
    {
        ASSERT_TRUE(waitFor([&] {
            QCoreApplication::sendPostedEvents(&m_events);
            for (auto const& e : m_events.events)
                if (e.subMode() == Nx::SUBMODE_FILE_DONE && e.name().endsWith(".icwd"))
                    return true;
            return false;
        }));
    }

    ProcessorInrushRoot m_root;
    ProcessorInrushEvents m_events;
    NxConf::NxConfProgInrush m_programmed;
    NxConf::NxConfInrush m_settings;
    QString m_kind;
    QString m_campaign;
    // Owns the frames for the whole test, as the processor gets them with nofree. The unique_ptr
    // keeps each frame at its address when the vector grows.
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw1b>> m_frames;
    std::unique_ptr<NxProcessorInrush> m_processor;
};

TEST_F(ProcessorInrushTest, CountOneStopsOnceTheCaptureFilesClose)
{
    m_programmed.setCount(1);
    EXPECT_EQ(m_processor->startInrush(m_programmed, m_settings, m_kind), 0);
    EXPECT_EQ(m_processor->statusInrush(), RecWaiting);
    feed(0);
    EXPECT_EQ(m_processor->statusInrush(), RecRunning);
    waitForStartFiles();
    feed(1);
    // The current rises in slot 5 of frame 2 and falls after slot 9 of frame 3: 15 + 10
    // half-cycles, a 250 ms inrush across a frame boundary.
    feedShape(2, 5, 23, 60.0f);
    EXPECT_EQ(m_processor->statusInrush(), RecEnding) << "a capture is in progress";
    feedShape(3, 0, 9, 60.0f);
    // A second inrush after the count is reached opens nothing.
    feedShape(4, 3, 8, 60.0f);
    int n = 5;
    ASSERT_TRUE(feedUntilIdle(n, 400));

    const QString name = m_campaign + "INRUSH01";
    for (QString const& path :
         {m_kind + "Inrush.icp", name + ".icp", name + ".ssi", name + "_start.iss", name + "_stop.iss", name + ".isup",
          name + ".icdd", name + ".icwd", m_campaign + "0001/RMS.icd"})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(name + "_stop.iss.tmp"));
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "0002"));
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "0001/L1.icw"));
    EXPECT_EQ(stopType(name + "_stop.iss"), "Max Number Campaign");
    EXPECT_FALSE(json(name + "_start.iss").isEmpty());
    EXPECT_EQ(m_events.count(Nx::SUBMODE_STATUS, StatusRecordingStarted), 1);
}

TEST_F(ProcessorInrushTest, ACaptureThatNeverFallsBackStopsAtTheLongestCapture)
{
    for (bool waveform : {false, true}) {
        SCOPED_TRACE(waveform ? "waveforms" : "RMS only");
        m_events.events.clear();
        m_programmed.setWaveform(waveform);
        m_settings.setHysteresis(NxConf::CURRENT_HYSTERESIS_100);
        const int longestFrames = (waveform ? 600 : 1800) * 5;
        ASSERT_EQ(m_processor->startInrush(m_programmed, m_settings, m_kind), 0);
        feed(0);
        waitForStartFiles();
        feed(1, 60.0f); // trigger on slot 0 of frame 1
        // The frames between are skipped. With waveforms the limit is 600 s, 3000 frames: frame
        // 2998 ends 599.59 s after the trigger at T0 + 0.21 s, still inside it, while frame 3002
        // below ends 600.39 s after the trigger.
        feed(longestFrames - 2, 60.0f);
        EXPECT_EQ(m_processor->statusInrush(), RecEnding);
        feed(longestFrames + 2, 60.0f);
        ASSERT_TRUE(ended());
        EXPECT_EQ(stopType(m_campaign + "INRUSH01_stop.iss"), "Date_Reached");
        // Both rounds use the same start and so the same folder; it is removed to keep the first
        // round's files from passing for the second's.
        QDir(m_campaign).removeRecursively();
    }
}

TEST_F(ProcessorInrushTest, WaveformWritersFollowTheDistributionSystem)
{
    // linked lists the frame types, cast from 0 to 3, that must have one writer attached; the
    // others must have none.
    struct Case {
        NxConf::DistributionSystem system;
        std::vector<int> linked;
    };
    const Case cases[] = {{NxConf::DISTRIBUTION_3P_3W, {0, 1, 2}},
                          {NxConf::DISTRIBUTION_1P_3W, {0, 3}},
                          {NxConf::DISTRIBUTION_3P_5W, {0, 1, 2, 3}}};
    m_programmed.setWaveform(true);
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.system));
        setSystem(c.system);
        ASSERT_EQ(m_processor->startInrush(m_programmed, m_settings, m_kind), 0);
        for (int type = 0; type < 4; ++type) {
            const bool expected = std::find(c.linked.begin(), c.linked.end(), type) != c.linked.end();
            EXPECT_EQ(m_root.sinks(NxFrameRaw::NxFrameType(type)).size(), expected ? 1 : 0) << type;
        }
        m_processor->stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        ASSERT_TRUE(ended());
        // The writers detach when they are destroyed, which happens through deferred deletion, so
        // the deletions have to run before the sinks are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int type = 0; type < 4; ++type)
            EXPECT_TRUE(m_root.sinks(NxFrameRaw::NxFrameType(type)).isEmpty()) << "unlinked once deleted";
        m_events.events.clear();
    }
}

// The second start asks for a higher threshold, another phase, waveforms, another system and
// another folder, so that a setting wrongly taken over would show.
TEST_F(ProcessorInrushTest, RefusedStartLeavesTheRunningCampaignAlone)
{
    ASSERT_EQ(m_processor->startInrush(m_programmed, m_settings, m_kind), 0);
    feed(0);
    waitForStartFiles();
    NxConf::NxConfProgInrush other;
    other.setName("OTHER");
    other.setCount(1);
    other.setWaveform(true);
    NxConf::NxConfInrush otherSettings;
    otherSettings.setThreshold(500, NxConf::MEASUREMENT_UNIT_A);
    otherSettings.setCurrentFilter(NxConf::CURRENT_FILTER_A3);
    setSystem(NxConf::DISTRIBUTION_1P_2W);
    // The refusal is not in the return value, which is 0 as for an accepted start; it arrives as
    // the ErrorBusy event.
    EXPECT_EQ(m_processor->startInrush(other, otherSettings, sd("6103/Elsewhere/")), 0);
    QCoreApplication::sendPostedEvents(&m_events);
    ASSERT_EQ(m_events.count(Nx::SUBMODE_ERROR, ErrorBusy), 1);
    for (auto const& e : m_events.events)
        if (e.first() == ErrorBusy) {
            EXPECT_TRUE(e.name().isEmpty());
        }
    // The running campaign has waveforms off, so a sink here could only come from the refused
    // start.
    EXPECT_TRUE(m_root.sinks(NxFrameRaw::FRAME_0A).isEmpty()) << "no waveform writer of the refused start";
    // Still the running campaign's threshold, filter and detector: 60 A on phase 1 captures.
    feedShape(1, 4, 10, 60.0f);
    feed(2);
    feed(3);
    EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(m_campaign + "0001/RMS.icd"); }));
    m_processor->stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    ASSERT_TRUE(ended());
    EXPECT_EQ(json(m_campaign + "INRUSH01_stop.iss").value("Name").toObject().value("Value").toString(), "INRUSH01");
    EXPECT_EQ(stopType(m_campaign + "INRUSH01_stop.iss"), "Manual");
    EXPECT_FALSE(QFileInfo::exists(sd("6103/Elsewhere")));
}

TEST_F(ProcessorInrushTest, StopWhileTheStartDocumentsAreBuiltLeavesNoStrayReservation)
{
    ASSERT_EQ(m_processor->startInrush(m_programmed, m_settings, m_kind), 0);
    // Processed directly instead of through feed(), which would run the event loop and could let
    // the worker's documents come back before the stop.
    NxFrame f = inrushTestFrame(*(m_frames.emplace_back(inrushTestHalfCycles(0))));
    m_processor->process(f);
    ASSERT_EQ(m_processor->statusInrush(), RecRunning);
    // The worker has not handed the documents back yet.
    m_processor->stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    ASSERT_TRUE(ended());
    const QString name = m_campaign + "INRUSH01";
    EXPECT_FALSE(QFileInfo::exists(name + "_stop.iss.tmp"));
    EXPECT_EQ(stopType(name + "_stop.iss"), "Manual");
    EXPECT_FALSE(json(name + "_start.iss").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(name + ".icwd"));
}

TEST_F(ProcessorInrushTest, StopsWithoutStopFile)
{
    // Before the programmed start, and with the stop type "Error".
    m_programmed.setStart(Nx::NxAdvancedTimeSpec(1809647629, 0));
    // Start and stop move 100,000,000 s ahead, so frame 0 finds the campaign still waiting, and a
    // stop in that state must leave no campaign folder.
    m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1809647629 + 3600, 0));
    ASSERT_EQ(m_processor->startInrush(m_programmed, m_settings, m_kind), 0);
    feed(0);
    EXPECT_EQ(m_processor->statusInrush(), RecWaiting);
    m_processor->stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    ASSERT_TRUE(ended());
    EXPECT_TRUE(QDir(m_kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    m_events.events.clear();
    m_programmed.setStart(Nx::NxAdvancedTimeSpec(1709647629, 0));
    m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1709647629 + 3600, 0));
    ASSERT_EQ(m_processor->startInrush(m_programmed, m_settings, m_kind), 0);
    feed(1);
    waitForStartFiles();
    m_processor->stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_ERROR));
    ASSERT_TRUE(ended());
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "INRUSH01_stop.iss"));
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "INRUSH01_start.iss"));
}

// The marker lies in the folder shared by the campaigns of this kind, so a later start must leave
// an existing one untouched. The foreign content "kept" would reveal a rewrite.
TEST_F(ProcessorInrushTest, KindMarkerIsWrittenOnlyWhenMissing)
{
    ASSERT_TRUE(QDir().mkpath(m_kind));
    QFile marker(m_kind + "Inrush.icp");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("kept");
    marker.close();
    ASSERT_EQ(m_processor->startInrush(m_programmed, m_settings, m_kind), 0);
    m_processor->stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    ASSERT_TRUE(ended());
    EXPECT_EQ(readAll(m_kind + "Inrush.icp"), QByteArray("kept"));
}

} // namespace NxProcessorInrushTestCases

namespace NxProcessorInrushTestCases {

// The programmed stop moves while the campaign waits, records or holds a capture in progress;
// the capture then ends first and the campaign at the moved stop.
TEST_F(ProcessorInrushTest, ProgrammedStopMovesAlsoDuringACapture)
{
    // T0 lies after the programmed start and before the end of each frame fed below, so the next
    // frame already finds the stop passed.
    const Nx::NxTimeSpec past = inrushTestTime(inrushTestFrameStart(0));
    ASSERT_EQ(m_processor->startInrush(m_programmed, m_settings, m_kind), 0);
    feed(0);
    waitForStartFiles();
    m_processor->moveStopProgrammed(past);
    feed(1);
    ASSERT_TRUE(ended());
    EXPECT_EQ(stopType(m_campaign + "INRUSH01_stop.iss"), "Date_Reached");

    QDir(m_campaign).removeRecursively();
    m_events.events.clear();
    ASSERT_EQ(m_processor->startInrush(m_programmed, m_settings, m_kind), 0);
    feed(2);
    waitForStartFiles();
    feed(3, 60.0f);
    ASSERT_EQ(m_processor->statusInrush(), RecEnding);
    m_processor->moveStopProgrammed(past);
    // Still capturing: the campaign waits for the capture's end.
    feed(4, 60.0f);
    EXPECT_EQ(m_processor->statusInrush(), RecEnding);
    // The current falls back: the capture ends, and the campaign at the moved stop.
    int n = 5;
    // The frames at 1 A end the capture; the limit allows frames 5 to 29, which is 5 s of campaign
    // time.
    ASSERT_TRUE(feedUntilIdle(n, 30));
    EXPECT_EQ(stopType(m_campaign + "INRUSH01_stop.iss"), "Date_Reached");
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "0001/RMS.icd"));
}

} // namespace NxProcessorInrushTestCases
