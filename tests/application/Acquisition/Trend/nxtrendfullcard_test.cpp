/*
 * These tests record a 3 s trend on a simulated SD card that runs out of room, then read the
 * campaign back. The fixture installs a room hook that compares the bytes under the card's folder
 * with `m_capacity`, and a test fills the card by setting that capacity to the bytes already used.
 * Frames go in one at a time, and the loop waits until the record is on the card or an error
 * reaches the sink. The test then stops the trend itself, waits for the stopped status, inspects
 * the files and lifts the limit before the reader opens the campaign.
 */
#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Trend/nxprocessortrend.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxframetrend.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "nxtestroot.h"
#include "nxtestwait.h"
#include "nxtrendcampaignwalk.h"

#include <atomic>
#include <cstring>

namespace NxTrendFullCardTestCases {

using namespace NxAcquisition;

// What the recording controller is told: the campaign's errors and its end.
class FullCardSink : public QObject {
public:
    // Grows together with `errorPaths`, so the same index in both describes one error.
    QList<int> errors;
    QStringList errorPaths;
    // Counts finished writes to data files still under their open name, `.trd~`; a test compares
    // it before and after a record.
    int dataWrites = 0;
    bool startWritten = false;
    bool stopped = false;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        if (ev->subMode() == Nx::SUBMODE_ERROR) {
            errors << ev->first();
            errorPaths << ev->name();
        }
        // The flags latch: later events never set them back to false, so a wait cannot miss a
        // short-lived state.
        startWritten = startWritten || (ev->subMode() == Nx::SUBMODE_FILE_DONE && ev->name().endsWith("_start.trs"));
        dataWrites += ev->subMode() == Nx::SUBMODE_FILE_DONE && ev->name().endsWith(".trd~") ? 1 : 0;
        stopped = stopped || (ev->subMode() == Nx::SUBMODE_STATUS && ev->first() == StatusRecordingStopped);
        return true;
    }
};

class TrendFullCardTest : public ::testing::Test {
protected:
    // The mount folder, the configuration and the room hook are all in place before the storage
    // thread starts, so its first request already meets them.
    void SetUp() override
    {
        m_sd = m_root.makeDir("/tmp/SD");
        ASSERT_TRUE(QDir().mkpath(m_sd + "/6103"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_sd);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_capacity = -1;
        // A request passes when the bytes used plus the bytes asked for stay within the capacity.
        // With 1000 bytes used and a capacity of 1000, a request for 1 byte is refused. A negative
        // capacity means no limit, and other devices are never refused. The capacity is loaded
        // once, so both comparisons see the same value even if a test changes it in between.
        NxFileSystem::NxFileSystem::setRoomHook([this](e_storagedevice device, int64_t bytes) {
            const int64_t capacity = m_capacity;
            return device != NxFileSystem::SD_CARD || capacity < 0 || NxTest::bytesUnder(m_sd) + bytes <= capacity;
        });
        m_thread = NxWriterReaderStorage::NxStorageManager::start();
    }
    void TearDown() override
    {
        // The thread stops before the hook and the configuration are taken away. The hook captures
        // this fixture, so it must not stay installed after the test.
        NxWriterReaderStorage::NxStorageManager::stop(m_thread);
        NxFileSystem::NxFileSystem::setRoomHook(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    // The card is the one of this root's board, never the machine's own simulated card.
    NxTest::InstrumentRoot m_root;
    QString m_sd;
    // Atomic because a test changes it while the storage thread is running.
    std::atomic<int64_t> m_capacity{-1};
    NxWriterReaderStorage::NxStorageManagerThread* m_thread = nullptr;
};

// Another file fills the card after `fillAfter` records of a 3 s trend, whose first file
// holds 10: mid-file, or just as the second file opens.
class TrendFullCardFill : public TrendFullCardTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(TrendFullCardFill, StopsAsFullWithEveryRecordOnTheCardReadable)
{
    const uint32_t fillAfter = GetParam();
    NxConf::NxConfTrend trend;
    // Every quantity in the range is set explicitly, and only the frequency ends up selected.
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        trend.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), g == NxConf::GT_Hz);
    // Built from the same selection as the recording, so `size` is also the length of a record in
    // the data files and can be used to count them.
    NxTools::NxTrend::NxFrameTrend layout;
    layout.init(&trend, NxFrameRaw::FRAME_7);
    const uint32_t size = layout.m_sizeFrame;
    int utcAt = 0;
    ASSERT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &utcAt, 1));

    NxConf::NxConfProgTrend programmed;
    programmed.setAggregationPeriod(NxConf::AGGREGATION_3S);
    programmed.setStart(Nx::NxAdvancedTimeSpec(1709647629, 0));
    // The programmed end is ten hours away, whereas at most 16 records of 3 s, or 48 s, are fed.
    // The trend can therefore not end by its schedule.
    programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1709647629 + 36000, 0));
    FullCardSink sink;
    NxProcessorTrend processor(nullptr, nullptr, &sink);
    ASSERT_TRUE(processor.startTrend(programmed, trend, m_sd + "/6103/Trend/"));

    const long long step = 3000000000LL;
    QString folder;
    uint32_t told = 0;
    // The six extra rounds only bound the loop; the first error ends it.
    for (uint32_t i = 0; i < fillAfter + 6 && sink.errors.isEmpty(); ++i) {
        // Frozen before the record is processed: with `fillAfter` at 4, records 0 to 3 are on the
        // card and record 4 is the first to find no room.
        if (i == fillAfter)
            m_capacity = NxTest::bytesUnder(m_sd);
        // The record starts 8 bytes into the frame's data, so offsets from the layout are shifted
        // by 8.
        std::vector<unsigned char> data(8 + size, 0);
        const Nx::NxTimeSpec utc(1709647630LL * 1000000000LL + i * step);
        std::memcpy(data.data() + 8 + utcAt, &utc, sizeof utc);
        // `data` owns the bytes and lasts until the end of the round, after the wait below.
        NxFrame frame(NxFrameRaw::FRAME_7, data.data(), &NxFrame::nofree);
        processor.process(frame);
        // The campaign folder is looked up just below, so its start document must have been
        // written first.
        ASSERT_TRUE(NxTest::waitFor([&] { return sink.startWritten; }));
        if (folder.isEmpty()) {
            const QStringList campaigns = QDir(m_sd + "/6103/Trend").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            ASSERT_EQ(campaigns.size(), 1);
            folder = m_sd + "/6103/Trend/" + campaigns.first() + "/";
        }
        // Each record is on the card before the next comes, or the card refused it.
        ASSERT_TRUE(NxTest::waitFor([&] {
            uint32_t records = 0;
            // Both the open and the closed name count, as a file is renamed when it closes. The 16
            // bytes are the file's header, and the division drops a footer or a partial record:
            // with records of 100 bytes, a file of 424 bytes gives 408 / 100 = 4. Files shorter
            // than the header count as none, which keeps the unsigned sum from wrapping.
            for (QFileInfo const& f : QDir(folder + "3s").entryInfoList({"*.trd", "*.trd~"}, QDir::Files))
                records += f.size() >= 16 ? uint32_t((f.size() - 16) / size) : 0;
            return records >= i + 1 || !sink.errors.isEmpty();
        }));
        if (sink.errors.isEmpty())
            told = i + 1;
    }
    ASSERT_FALSE(sink.errors.isEmpty()) << "the full card is told";
    EXPECT_EQ(sink.errors.first(), int(ErrorMemoryFull));
    EXPECT_EQ(told, fillAfter);
    // As the recording controller does on it.
    processor.stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
    ASSERT_TRUE(NxTest::waitFor([&] { return sink.stopped; }));
    // The error may be told more than once, but no other kind may come with it.
    for (int error : sink.errors)
        EXPECT_EQ(error, int(ErrorMemoryFull));

    // No empty record file, nothing of the reservation left, the stop said.
    std::string listing;
    for (QFileInfo const& f : QDir(folder + "3s").entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        listing += f.fileName().toStdString() + " " + std::to_string(f.size()) + "; ";
        // Matches the open name as well as the closed one, and asks for the header plus at least
        // one record.
        if (f.fileName().contains(".trd"))
            EXPECT_GE(f.size(), 16 + size) << f.fileName().toStdString();
    }
    SCOPED_TRACE(listing);
    EXPECT_TRUE(QDir(folder).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    QFile stop(folder + "TREND01_stop.trs");
    ASSERT_TRUE(stop.open(QIODevice::ReadOnly));
    // A missing key or an unreadable document gives an empty string here, so the comparison fails
    // cleanly.
    EXPECT_EQ(QJsonDocument::fromJson(stop.readAll()).object().value("StatusStop").toObject().value("Value").toString(),
              "Memory Full");

    // The reader lists it stopped as full and reads every record the card took.
    m_capacity = -1;
    NxTest::TrendCampaignWalk walk(m_sd);
    ASSERT_TRUE(walk.list("/6103/Trend"));
    ASSERT_EQ(walk.count(), 1);
    NxCamp::NxCampaignTrend* campaign = walk.campaign(0);
    ASSERT_NE(campaign, nullptr);
    EXPECT_TRUE(campaign->valid());
    EXPECT_EQ(campaign->state(), NxCamp::CampaignStopped);
    EXPECT_FALSE(campaign->cutShort());
    EXPECT_EQ(campaign->abort().value(), NxConf::STOP_TYPE_MEMORY_FULL);
    // Listing alone does not read the data files; the last stamp checked below depends on this
    // step.
    ASSERT_TRUE(walk.open(0));
    EXPECT_EQ(walk.errors(), 0);
    EXPECT_EQ(campaign->getError(), NxCamp::CampaignNoError);
    // With 4 records told, the last one is number 3, stamped 9 s after the first: 1709647639 s.
    EXPECT_EQ(Nx::NxAdvancedTimeSpec(campaign->lastUTC()).toNanoSeconds(),
              1709647630LL * 1000000000LL + (told - 1) * step)
        << "read up to its last record on the card";
}

INSTANTIATE_TEST_SUITE_P(Fills, TrendFullCardFill, ::testing::Values(4u, 10u));

} // namespace NxTrendFullCardTestCases

namespace NxTrendFullCardTestCases {

// Another file fills the card between the trend's start and its first record: the room
// held at the start takes the campaign's documents, and its records while it lasts.
TEST_F(TrendFullCardTest, FullBeforeTheFirstRecordStopsAsFullWithTheCampaignListed)
{
    NxConf::NxConfTrend trend;
    // With every quantity selected a record is larger than in the test above, so the room held
    // lasts for fewer of them.
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        trend.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), true);
    NxTools::NxTrend::NxFrameTrend layout;
    layout.init(&trend, NxFrameRaw::FRAME_7);
    const uint32_t size = layout.m_sizeFrame;
    int utcAt = 0;
    ASSERT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &utcAt, 1));

    NxConf::NxConfProgTrend programmed;
    programmed.setAggregationPeriod(NxConf::AGGREGATION_3S);
    programmed.setStart(Nx::NxAdvancedTimeSpec(1709647629, 0));
    programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1709647629 + 36000, 0));
    FullCardSink sink;
    NxProcessorTrend processor(nullptr, nullptr, &sink);
    ASSERT_TRUE(processor.startTrend(programmed, trend, m_sd + "/6103/Trend/"));
    // The room for the stop and the start documents is held before the first record.
    const QString kind = m_sd + "/6103/Trend/";
    // The folder name follows from the programmed start, so it can be spelled out before any
    // record has come.
    const QString folder = kind + "2024-03-05_14h07m09+00h00/";
    // The size of a missing file is 0, so this waits for both reservations to exist and to hold
    // bytes.
    ASSERT_TRUE(NxTest::waitFor([&] {
        return QFileInfo(kind + "2024-03-05_14h07m09+00h00_stop.trs.tmp").size() > 0 &&
               QFileInfo(kind + "2024-03-05_14h07m09+00h00_start.trs.tmp").size() > 0;
    }));
    // This file must be on the card before the capacity is frozen, or its own bytes would find no
    // room.
    ASSERT_TRUE(NxTest::waitFor([&] { return QFileInfo(m_sd + "/6103/Trend/Trend.icp").size() > 0; }));
    // The reservations are part of the bytes counted, so from here on something can be written
    // only as far as other bytes are given up.
    m_capacity = NxTest::bytesUnder(m_sd);

    const long long step = 3000000000LL;
    uint32_t told = 0;
    for (uint32_t i = 0; i < 80 && sink.errors.isEmpty(); ++i) {
        std::vector<unsigned char> data(8 + size, 0);
        const Nx::NxTimeSpec utc(1709647630LL * 1000000000LL + i * step);
        std::memcpy(data.data() + 8 + utcAt, &utc, sizeof utc);
        NxFrame frame(NxFrameRaw::FRAME_7, data.data(), &NxFrame::nofree);
        // Each record fills a buffer of its own: the next comes once one of them is back.
        const int writes = sink.dataWrites;
        processor.process(frame);
        // The file can have grown before the notice of the write arrives, so both are awaited.
        // `writes` is taken before `process`, so that this record's own notice is the one that
        // counts.
        ASSERT_TRUE(NxTest::waitFor([&] {
            uint32_t records = 0;
            for (QFileInfo const& f : QDir(folder + "3s").entryInfoList({"*.trd", "*.trd~"}, QDir::Files))
                records += f.size() >= 16 ? uint32_t((f.size() - 16) / size) : 0;
            return (records >= i + 1 && sink.dataWrites > writes) || !sink.errors.isEmpty();
        }));
        if (sink.errors.isEmpty())
            told = i + 1;
    }
    // Also fails if all 80 records fit, since the card would then never have filled.
    ASSERT_FALSE(sink.errors.isEmpty()) << "the full card is told";
    processor.stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
    ASSERT_TRUE(NxTest::waitFor([&] { return sink.stopped; }));
    for (int i = 0; i < sink.errors.size(); ++i)
        EXPECT_EQ(sink.errors[i], int(ErrorMemoryFull)) << sink.errorPaths[i].toStdString();

    // Every file whole: no empty one, nothing of the reservations left, the stop said.
    std::string listing;
    // Walks the whole campaign, subfolders and hidden files included, so a leftover in any of them
    // is found.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        listing +=
            files.filePath().mid(folder.size()).toStdString() + " " + std::to_string(files.fileInfo().size()) + "; ";
        EXPECT_GT(files.fileInfo().size(), 0) << files.filePath().toStdString();
        EXPECT_FALSE(files.fileName().endsWith(".tmp")) << files.filePath().toStdString();
    }
    SCOPED_TRACE(listing);
    // The reservations were made beside the campaign folder, not in it, so the walk above would
    // not see them.
    EXPECT_TRUE(QDir(kind).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    QFile stop(folder + "TREND01_stop.trs");
    ASSERT_TRUE(stop.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(stop.readAll()).object().value("StatusStop").toObject().value("Value").toString(),
              "Memory Full");

    // Listed as stopped full, and it opens with what the card took.
    m_capacity = -1;
    NxTest::TrendCampaignWalk walk(m_sd);
    ASSERT_TRUE(walk.list("/6103/Trend"));
    ASSERT_EQ(walk.count(), 1);
    NxCamp::NxCampaignTrend* campaign = walk.campaign(0);
    ASSERT_NE(campaign, nullptr);
    EXPECT_TRUE(campaign->valid());
    EXPECT_EQ(campaign->state(), NxCamp::CampaignStopped);
    EXPECT_EQ(campaign->abort().value(), NxConf::STOP_TYPE_MEMORY_FULL);
    ASSERT_TRUE(walk.open(0));
    EXPECT_EQ(walk.errors(), 0);
    EXPECT_EQ(campaign->getError(), NxCamp::CampaignNoError);
    // The room held may not take a single record. With `told` at 0 there is no last stamp to
    // compare, and the unsigned `told - 1` would wrap to 4294967295.
    if (told > 0)
        EXPECT_EQ(Nx::NxAdvancedTimeSpec(campaign->lastUTC()).toNanoSeconds(),
                  1709647630LL * 1000000000LL + (told - 1) * step);
}

} // namespace NxTrendFullCardTestCases
