/*
 * Runs NxProcessorTrend on a simulated SD card and checks the campaign files, the space reserved
 * on the card and the events sent to a sink. A test starts a trend with startTrend(), supplies
 * one-second records through process(), stops it with stopTrend() and waits in ended() before it
 * looks at the card. Events are posted, so they reach m_sink only when the helpers pump them, and
 * they add up there until a test clears them. The reservation shows as the card's offset in m_fs,
 * which has to return to zero whichever way the trend ends.
 */
#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Trend/nxprocessortrend.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxframetrend.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxsettingreader.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FrameRaw/nxframe.h"
#include "tools/Crc/nxcrc32.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace NxProcessorTrendTestCases {

using namespace NxAcquisition;

// Keeps a copy of each NxEvent, because Qt deletes a posted event once it has been delivered.
// Other event types go on to QObject.
class TrendEventSink : public QObject {
public:
    std::vector<Nx::NxEvent> events;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        events.push_back(*static_cast<Nx::NxEvent*>(e));
        return true;
    }
    // Searches everything received since the list was last cleared, so an event from an earlier
    // round still counts.
    bool has(Nx::NxSubMode subMode, int code) const
    {
        for (auto const& e : events)
            if (e.subMode() == subMode && e.first() == code)
                return true;
        return false;
    }
};

class ProcessorTrendTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        // Qt can carry a type through a queued connection only if it is registered under the name
        // used there.
        qRegisterMetaType<uint64_t>("uint64_t");
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_fs.resetOffset(NxFileSystem::SD_CARD);
        // 2^36 bytes, or 64 GiB, so space plays no part unless a test sets a lower limit.
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(1) << 36);
        // With these measures off, the record keeps the small fixed layout that frame() builds.
        // The loop goes by enum value, so a type outside GT_Hz to GT_UBINX keeps its setting.
        for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
            m_trend.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
        ASSERT_EQ(m_programmed.setAggregationPeriod(NxConf::AGGREGATION_1S), 0);
        // This is 14:07:09 UTC on 5 March 2024, the time in the m_campaign folder name below;
        // changing one means changing the other. The stop is an hour later, far beyond the records
        // that the tests feed.
        m_programmed.setStart(Nx::NxAdvancedTimeSpec(1709647629, 0));
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1709647629 + 3600, 0));
        ASSERT_TRUE(QDir().mkpath(sd("6103")));
        m_kind = sd("6103/Trend/");
        m_campaign = m_kind + "2024-03-05_14h07m09+00h00/";
        m_processor = std::make_unique<NxProcessorTrend>(nullptr, nullptr, &m_sink);
    }
    void TearDown() override
    {
        // The processor goes first, while the sink, the card and the configuration it was started
        // with are still there. The deferred deletes it may have left are then run before the card
        // settings are put back.
        m_processor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fs.resetOffset(NxFileSystem::SD_CARD);
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    // A 1 s trend frame (type 8): 8 bytes, then the record with its "Utc" end at offset 80.
    NxFrame frame(uint32_t second)
    {
        // calloc leaves everything but the time at zero, and the deleter given to the frame frees
        // the block.
        auto* data = static_cast<unsigned char*>(std::calloc(8 + 104, 1));
        // Record 0 ends at 1709647630, one second after the programmed start, so it covers the
        // first second of the campaign.
        const unsigned int seconds = 1709647630u + second;
        // 88 is the 8 leading bytes plus offset 80 in the record.
        std::memcpy(data + 88, &seconds, 4);
        return NxFrame(NxFrameRaw::FRAME_5, data, [](void* p) { std::free(p); });
    }
    // Returns a running total rather than the new writes, so a caller has to compare it with an
    // earlier value. The .trd~ ending is the name a record file has while it is being filled;
    // after a normal stop it is .trd.
    int recordWrites()
    {
        QCoreApplication::sendPostedEvents(&m_sink);
        int n = 0;
        for (auto const& e : m_sink.events)
            n += e.subMode() == Nx::SUBMODE_FILE_DONE && e.first() == FileWritten && e.name().endsWith(".trd~");
        return n;
    }
    // One record a second: each frame's write completes before the next, as on the card.
    void feed(uint32_t count)
    {
        for (uint32_t s = 0; s < count; ++s) {
            // The count is taken before process(), so that a write finishing very quickly is still
            // seen as an increase.
            const int before = recordWrites();
            NxFrame f = frame(s);
            m_processor->process(f);
            ASSERT_TRUE(waitFor([&] { return recordWrites() > before; })) << s;
        }
    }
    bool ended()
    {
        // Both conditions are needed: the idle state alone does not show that the stop has been
        // announced, and the event alone may date from an earlier round unless the list was
        // cleared.
        return waitFor([&] {
            QCoreApplication::sendPostedEvents(&m_sink);
            return m_processor->statusTrend() == RecIdle && m_sink.has(Nx::SUBMODE_STATUS, StatusRecordingStopped);
        });
    }
    // Gives an empty object when the text is not valid JSON, which lets a test poll a document
    // until it is complete.
    QJsonObject json(QString const& path) { return QJsonDocument::fromJson(readAll(path)).object(); }

    NxFileSystem::NxFileSystem m_fs;
    NxConf::NxConfTrend m_trend;
    NxConf::NxConfProgTrend m_programmed;
    TrendEventSink m_sink;
    QString m_kind;
    QString m_campaign;
    // Declared after m_sink, so it would be destroyed before the sink even without the reset in
    // TearDown().
    std::unique_ptr<NxProcessorTrend> m_processor;
};

TEST_F(ProcessorTrendTest, ManualStopWritesTheWholeCampaign)
{
    ASSERT_TRUE(m_processor->startTrend(m_programmed, m_trend, m_kind));
    // The trend waits until a record arrives; the state after feed() shows that the first ones set
    // it running.
    EXPECT_EQ(m_processor->statusTrend(), RecWaiting);
    EXPECT_GT(m_fs.getOffset(NxFileSystem::SD_CARD), 415550) << "the duration is reserved";
    // Forty records are enough to reach a second record file, 0002.trd, which is checked below
    // along with the first.
    feed(40);
    EXPECT_EQ(m_processor->statusTrend(), RecRunning);
    EXPECT_TRUE(m_processor->stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(ended());
    // The reservation made at the start is given back in full, although only 40 of the 3600
    // seconds were recorded.
    EXPECT_EQ(m_fs.getOffset(NxFileSystem::SD_CARD), 0);

    const QString n = m_campaign + "TREND01";
    for (QString const& path :
         {m_kind + "Trend.icp", n + ".icp", n + ".ssi", n + "_start.trs", n + ".trup", n + ".tred", n + "_stop.trs",
          n + ".tre", m_campaign + "1s/1s.trdd", m_campaign + "1s/0001.trd", m_campaign + "1s/0002.trd"})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // The last file was still open under its temporary name when the stop came, so the stop has to
    // rename it.
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "1s/0002.trd~"));
    EXPECT_EQ(json(n + "_stop.trs").value("StatusStop").toObject().value("Value").toString(), "Manual");

    const QByteArray tre = readAll(n + ".tre");
    // 24 bytes is the least a file can have: a 16-byte header and an 8-byte trailer around an
    // empty payload. The reads below depend on it.
    ASSERT_GE(tre.size(), 24);
    uint32_t magic = 0, payload = 0, crc = 0;
    std::memcpy(&magic, tre.constData(), 4);
    std::memcpy(&payload, tre.constData() + 8, 4);
    std::memcpy(&crc, tre.constData() + tre.size() - 4, 4);
    // Read as a little-endian number, the bytes 2E 74 72 65 are the characters of ".tre" in file
    // order.
    EXPECT_EQ(magic, 0x6572742Eu) << "\".tre\"";
    EXPECT_EQ(tre.size(), int(16 + payload + 8));
    // The checksum runs over the header and goes on over the payload, the first result being the
    // seed of the second call. The trailer, whose last four bytes hold the checksum, is left out.
    uint32_t expected = NxTools::NxCrc::NxCrc32::calculate(tre.constData(), 16, 0);
    expected = NxTools::NxCrc::NxCrc32::calculate(tre.constData() + 16, int(payload), expected);
    EXPECT_EQ(crc, expected);
}

// A quick start after a remote set-up that was refused records the set-up as it was: the
// descriptor on the card holds the ranks it had, never the refused ones.
TEST_F(ProcessorTrendTest, ASetUpRefusedForItsRanksRecordsTheRangesItHad)
{
    const NxConf::NxGlobalType ah(NxConf::GT_A_h);
    const NxConf::NxGlobalType vh(NxConf::GT_V_h);
    m_trend.setSelectedMeas(vh, true);
    // This valid range is the one that has to survive the refused document.
    ASSERT_EQ(m_trend.setHarmonicRange(vh, 2, 25), 0);
    // The remote document: A-h selected with 200..300, V-h 120..5.
    QJsonObject doc;
    m_trend.write(doc);
    // QJsonObject::value() returns copies, so each changed object has to be inserted again from
    // the inside out: A-h and V-h into Values, Values into Harmonic, Harmonic into the document.
    // Without these steps doc would keep its old contents.
    QJsonObject harmonic = doc.value("Harmonic").toObject();
    QJsonObject values = harmonic.value("Values").toObject();
    QJsonObject a = values.value("A-h").toObject();
    a.insert("HarmonicSelected", true);
    a.insert("FirstHarmonic", 200);
    a.insert("LastHarmonic", 300);
    values.insert("A-h", a);
    QJsonObject v = values.value("V-h").toObject();
    v.insert("FirstHarmonic", 120);
    v.insert("LastHarmonic", 5);
    values.insert("V-h", v);
    harmonic.insert("Values", values);
    doc.insert("Harmonic", harmonic);
    {
        // The braces end the life of the strict guard before the trend is started.
        NxConf::NxStrictReading strict;
        ASSERT_EQ(m_trend.read(doc), 2);
    }

    ASSERT_TRUE(m_processor->startTrend(m_programmed, m_trend, m_kind));
    // One 1 s record of the set-up's layout, its "Utc" end where the layout has it.
    NxTools::NxTrend::NxFrameTrend layout;
    // V-h is selected here, so the fixed record of frame() does not fit. The size and the place of
    // the time are taken from the layout that the settings give after the refusal.
    layout.init(&m_trend, NxFrameRaw::FRAME_5);
    int utcAt = -1;
    ASSERT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &utcAt, 1));
    auto* data = static_cast<unsigned char*>(std::calloc(8 + layout.m_sizeFrame, 1));
    const unsigned int seconds = 1709647630u;
    // The record starts after 8 leading bytes, as in frame(), so the offset in the layout is
    // shifted by 8.
    std::memcpy(data + 8 + utcAt, &seconds, 4);
    NxFrame frame1(NxFrameRaw::FRAME_5, data, [](void* p) { std::free(p); });
    m_processor->process(frame1);
    const QString descriptor = m_campaign + "1s/1s.trdd";
    // Waits for the descriptor itself, the document examined below, and not for a record write. An
    // absent or partly written file reads as empty and keeps the wait going.
    ASSERT_TRUE(waitFor([&] { return !json(descriptor).isEmpty(); }));
    EXPECT_TRUE(m_processor->stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(ended());

    const QJsonObject record = json(descriptor).value("Payload").toObject().value("Struct").toObject();
    ASSERT_TRUE(record.contains("Utc"));
    // The document asked for A-h to be selected, so its absence shows that the selection was
    // dropped along with the bad range.
    EXPECT_FALSE(record.contains("A-h"));
    const QJsonObject l1 = record.value("V-h").toObject().value("V-h").toObject().value("L1").toObject();
    EXPECT_EQ(l1.value("FirstHarm").toInt(), 2);
    EXPECT_EQ(l1.value("LastHarm").toInt(), 25);
    // Odd ranks only, 3 to 25.
    EXPECT_EQ(l1.value("Format").toString(), "float<12>");
}

TEST_F(ProcessorTrendTest, RefusedStartLeavesTheRunningCampaignIntact)
{
    ASSERT_TRUE(m_processor->startTrend(m_programmed, m_trend, m_kind));
    // Records have to be flowing before the second start, so that it meets a running campaign and
    // not a waiting one.
    feed(3);
    NxConf::NxConfProgTrend other;
    other.setName("OTHER");
    other.setStart(Nx::NxAdvancedTimeSpec(1800000000, 0));
    other.setStopProgrammed(Nx::NxAdvancedTimeSpec(1800003600, 0));
    EXPECT_FALSE(m_processor->startTrend(other, m_trend, m_kind));
    QCoreApplication::sendPostedEvents(&m_sink);
    // Without this check the loop below would pass even if no busy error had been sent.
    ASSERT_TRUE(m_sink.has(Nx::SUBMODE_ERROR, ErrorBusy));
    for (auto const& e : m_sink.events) {
        if (e.first() == ErrorBusy) {
            // The error carries no campaign name, so a receiver cannot take it for an error of the
            // running one.
            EXPECT_TRUE(e.name().isEmpty());
        }
    }
    EXPECT_EQ(m_processor->statusTrend(), RecRunning);
    EXPECT_TRUE(m_processor->stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(ended());
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "TREND01_stop.trs")) << "the running campaign's own stop";
    // The name is still that of the first campaign and not OTHER, so the refused start did not
    // overwrite it.
    EXPECT_EQ(json(m_campaign + "TREND01_stop.trs").value("Name").toObject().value("Value").toString(), "TREND01");
}

// A trend stopped before its first record leaves nothing of the campaign, stopped at once or
// once the room for its documents is held.
TEST_F(ProcessorTrendTest, AStopBeforeTheFirstRecordLeavesNothingOfTheCampaign)
{
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        // Removes the stop event of the first round, which ended() would otherwise accept in the
        // second.
        m_sink.events.clear();
        ASSERT_TRUE(m_processor->startTrend(m_programmed, m_trend, m_kind));
        // The two temporary files lie in the trend folder and not in the campaign folder. Waiting
        // for both puts the stop after the room is held, while the other round stops without
        // waiting.
        if (held)
            ASSERT_TRUE(waitFor([&] { return QDir(m_kind).entryList({"*.trs.tmp"}, QDir::Files).size() == 2; }));
        // The result is false when there is no record yet, unlike the manual stop of a running
        // campaign, which returns true.
        EXPECT_FALSE(m_processor->stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
        ASSERT_TRUE(ended());
        EXPECT_FALSE(QFileInfo::exists(m_campaign));
        EXPECT_TRUE(QDir(m_kind).entryList({"*.tmp"}, QDir::Files).isEmpty());
        // The set-up copy in the trend folder is not part of the campaign and stays.
        EXPECT_TRUE(QFileInfo::exists(m_kind + "Trend.icp"));
        EXPECT_EQ(m_fs.getOffset(NxFileSystem::SD_CARD), 0);
    }
}

TEST_F(ProcessorTrendTest, ErrorStopWritesNoStopFilesAndClearsTheReservation)
{
    ASSERT_TRUE(m_processor->startTrend(m_programmed, m_trend, m_kind));
    feed(3);
    // An error stop returns false even though records exist. The record file is kept under its
    // final name, but the stop documents and the .tre file are not written.
    EXPECT_FALSE(m_processor->stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_ERROR)));
    ASSERT_TRUE(ended());
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "TREND01_stop.trs"));
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "TREND01.tre"));
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "1s/0001.trd"));
    EXPECT_EQ(m_fs.getOffset(NxFileSystem::SD_CARD), 0);
}

// A card with a byte more than the trend's estimate asks takes the campaign whole: its
// reservation, its stop documents' room and its start documents find their place, and it
// stops with its stop documents.
TEST_F(ProcessorTrendTest, ACardAByteAboveTheEstimateTakesTheCampaignWhole)
{
    uint64_t size = 0;
    // The first call is only after the size, so its result is not used. The second one, under the
    // new limit, checks that the estimate fits with one byte to spare.
    NxProcessorTrend::DuringToSize(m_programmed, m_trend, &size, nullptr);
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(size) + 1);
    ASSERT_TRUE(NxProcessorTrend::DuringToSize(m_programmed, m_trend, nullptr, nullptr));
    ASSERT_TRUE(m_processor->startTrend(m_programmed, m_trend, m_kind));
    feed(3);
    EXPECT_EQ(m_processor->statusTrend(), RecRunning);
    EXPECT_TRUE(m_processor->stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(ended());
    QCoreApplication::sendPostedEvents(&m_sink);
    // Goes through every event from start to stop, so an error that did not prevent the campaign
    // from ending would still show.
    for (auto const& e : m_sink.events)
        EXPECT_NE(e.subMode(), Nx::SUBMODE_ERROR) << e.first() << " " << e.name().toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "TREND01_start.trs"));
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "TREND01_stop.trs"));
}

TEST_F(ProcessorTrendTest, TooLittleSpaceIsRefusedWithTheAchievableDuration)
{
    uint64_t size = 0;
    NxProcessorTrend::DuringToSize(m_programmed, m_trend, &size, nullptr);
    // Room for the fixed part and the descriptors, and some records, but not for all the
    // campaign holds on the card.
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD,
                               int64_t(size - NxProcessorTrend::startBytes(m_programmed, m_trend)) - 100000);
    Nx::NxTimeSpec achievable;
    EXPECT_FALSE(NxProcessorTrend::DuringToSize(m_programmed, m_trend, nullptr, &achievable));
    ASSERT_GT(achievable.seconds, 0u);

    EXPECT_FALSE(m_processor->startTrend(m_programmed, m_trend, m_kind));
    QCoreApplication::sendPostedEvents(&m_sink);
    bool found = false;
    for (auto const& e : m_sink.events) {
        if (e.subMode() == Nx::SUBMODE_ERROR && e.first() == ErrorSize) {
            found = true;
            EXPECT_EQ(e.name(), "TREND01");
            // The refusal reports the same duration as the direct call above, so both have to be
            // worked out from the same free space.
            EXPECT_EQ(e.time(), achievable);
        }
    }
    EXPECT_TRUE(found);
    // A refused start must not leave a reservation behind.
    EXPECT_EQ(m_fs.getOffset(NxFileSystem::SD_CARD), 0);
    // The controller's stop ends the refused campaign without any campaign file.
    m_processor->stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    ASSERT_TRUE(ended());
    EXPECT_FALSE(QFileInfo::exists(m_campaign));
}


// Stopped at once: before its first record, with its first record still on its way, or
// with the campaign's start documents not yet built. No temporary is left on the card.
TEST_F(ProcessorTrendTest, AStopAtOnceLeavesNoReservation)
{
    for (int frames : {0, 1}) {
        SCOPED_TRACE(frames);
        ASSERT_TRUE(m_processor->startTrend(m_programmed, m_trend, m_kind));
        for (int s = 0; s < frames; ++s) {
            NxFrame f = frame(uint32_t(s));
            // Unlike feed(), this does not wait for the write, so the stop can arrive while the
            // record is still being handled.
            m_processor->process(f);
        }
        m_processor->stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        ASSERT_TRUE(ended());
        // Clears the stop event, so that ended() in the next round waits for a new one.
        m_sink.events.clear();
        std::string listing;
        // Looks at hidden files and subfolders too, so a temporary left inside the campaign folder
        // is also found.
        QDirIterator it(m_kind, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            listing += it.next().toStdString() + "; ";
        EXPECT_EQ(listing.find(".tmp"), std::string::npos) << listing;
    }
}

} // namespace NxProcessorTrendTestCases
