#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "nxpowercutseed.h"
#include "nxslowsync.h"
#include "nxtestprocess.h"
#include "nxtestroot.h"

#include "Acquisition/Trend/nxprocessortrend.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Campaign/Trend/nxcampaignreadertrend.h"
#include "Campaign/Trend/nxcampaigntrend.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxaggregationperiodtrend.h"
#include "Configuration/Trend/nxframetrend.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframe.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

#include "nxtestwait.h"
#include "nxtrendcampaignwalk.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>

namespace NxTrendPowerCutTestCases {

using namespace NxAcquisition;

const char* const tc_c_cutDirVar = "NX_TREND_POWERCUT_DIR";
const char* const tc_c_cutPeriodVar = "NX_TREND_POWERCUT_PERIOD";
const char* const tc_c_cutStopVar = "NX_TREND_POWERCUT_STOP_AT";

// One recorded period: the programmed period, the frame type recorded at it, its folder,
// the records a buffer gathers and how far into the campaign the cut may fall.
struct TrendCutCase {
    NxConf::AggregationPeriod programmed;
    NxFrameRaw::NxFrameType type;
    const char* folder;
    uint32_t perBuffer;
    uint32_t lastCut;
};

// Each reaches past the first files' ends: 30 s, 1 min and 5 min of records.
const TrendCutCase tc_c_cutCases[] = {
    {NxConf::AGGREGATION_1S, NxFrameRaw::FRAME_5, "1s", 1, 125},
    {NxConf::AGGREGATION_200MS, NxFrameRaw::FRAME_6, "0s2", 5, 500},
    {NxConf::AGGREGATION_3S, NxFrameRaw::FRAME_7, "3s", 1, 40},
};

class TrendCutSink : public QObject {
public:
    bool startWritten = false;
    bool stopped = false;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        startWritten = startWritten || (ev->subMode() == Nx::SUBMODE_FILE_DONE && ev->name().endsWith("_start.trs"));
        stopped = stopped || (ev->subMode() == Nx::SUBMODE_STATUS && ev->first() == StatusRecordingStopped);
        return true;
    }
};

// The records the child writes: the "Utc" stamp and the frequency, which holds the record's
// number; the number is also in the record's header, at byte 8.
struct CutLayout {
    explicit CutLayout(NxFrameRaw::NxFrameType type)
    {
        for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
            trend.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), g == NxConf::GT_Hz);
        layout.init(&trend, type);
        size = layout.m_sizeFrame;
        EXPECT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &utc, 1));
        EXPECT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Hz), &hz, 0));
    }
    NxConf::NxConfTrend trend;
    NxTools::NxTrend::NxFrameTrend layout;
    uint32_t size = 0;
    int utc = 0;
    int hz = 0;
};

// Records in the period folder's data files, open or closed, as the card holds them.
uint32_t cutRecordsOnCard(QString const& folder, uint32_t recordSize)
{
    uint32_t records = 0;
    for (QFileInfo const& f : QDir(folder).entryInfoList({"*.trd", "*.trd~"}, QDir::Files))
        if (f.size() >= 16)
            records += uint32_t((f.size() - 16) / recordSize);
    return records;
}

// Run by the power-cut test in a child process of its own: records trend frames of the
// case's period until it is killed, telling each record once the card holds it.
TEST(TrendPowerCutChild, RecordsUntilKilled)
{
    const QString dir = qEnvironmentVariable(tc_c_cutDirVar);
    if (dir.isEmpty())
        GTEST_SKIP() << "run by TrendPowerCutTest only";
    const int row = qEnvironmentVariableIntValue(tc_c_cutPeriodVar);
    ASSERT_TRUE(row >= 0 && row < int(std::size(tc_c_cutCases)));
    TrendCutCase const& c = tc_c_cutCases[row];
    NxTest::SlowSync::fromEnvironment();
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, dir);
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    CutLayout record(c.type);
    ASSERT_GT(record.size, 16u);
    NxConf::NxConfProgTrend programmed;
    programmed.setAggregationPeriod(c.programmed);
    programmed.setStart(Nx::NxAdvancedTimeSpec(1709647629, 0));
    programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1709647629 + 36000, 0));
    TrendCutSink sink;
    NxProcessorTrend processor(nullptr, nullptr, &sink);
    ASSERT_TRUE(QDir().mkpath(dir + "/6103"));
    ASSERT_TRUE(processor.startTrend(programmed, record.trend, dir + "/6103/Trend/"));
    const long long step = NxConf::NxAggregationPeriodTrend::ToTimespec(
                               NxConf::NxAggregationPeriodTrend::toPeriodFromFrame(c.programmed, c.type))
                               .toNanoSeconds();
    QString folder;
    for (uint32_t i = 0; i < 100000; ++i) {
        std::vector<unsigned char> data(8 + record.size, 0);
        const Nx::NxTimeSpec utc(1709647630LL * 1000000000LL + i * step);
        const float hz = float(i);
        std::memcpy(data.data() + 8 + record.utc, &utc, sizeof utc);
        std::memcpy(data.data() + 8 + 8, &i, 4);
        std::memcpy(data.data() + 8 + record.hz, &hz, sizeof hz);
        NxFrame frame(c.type, data.data(), &NxFrame::nofree);
        processor.process(frame);
        // Records arrive once a period on the instrument: the start files are long written
        // before the card is busy with records.
        while (!sink.startWritten)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if ((i + 1) % c.perBuffer != 0)
            continue;
        // A full buffer goes at once to the idle card: told once it is there.
        if (folder.isEmpty()) {
            const QStringList campaigns = QDir(dir + "/6103/Trend").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            ASSERT_EQ(campaigns.size(), 1);
            folder = dir + "/6103/Trend/" + campaigns.first() + "/" + c.folder;
        }
        while (cutRecordsOnCard(folder, record.size) < i + 1)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        std::printf("record %u\n", i);
        std::fflush(stdout);
        // Stopped by hand after that record: killed while the stop is on its way.
        if (qEnvironmentVariableIsSet(tc_c_cutStopVar) && i == uint32_t(qEnvironmentVariableIntValue(tc_c_cutStopVar))) {
            processor.stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
            std::printf("stopping\n");
            std::fflush(stdout);
            NxTest::waitFor([&] { return sink.stopped; }, 60000);
            std::printf("stopped\n");
            std::fflush(stdout);
            NxTest::waitFor([] { return false; }, 60000);
        }
    }
    NxWriterReaderStorage::NxStorageManager::stop(thread);
}

QByteArray cutReadAll(QString const& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

uint32_t cutIndexAt(QByteArray const& bytes, int offset)
{
    uint32_t index = 0;
    std::memcpy(&index, bytes.constData() + offset + 8, 4);
    return index;
}

long long cutUtcAt(QByteArray const& bytes, int offset, int utcInRecord)
{
    Nx::NxTimeSpec utc;
    std::memcpy(&utc, bytes.constData() + offset + utcInRecord, sizeof utc);
    return Nx::NxAdvancedTimeSpec(utc).toNanoSeconds();
}

// After the restart, as the trend screens do: the list's walk judges the campaign cut short;
// opening it reads its data files, the one open at the cut among them; its curve, at the
// recorded period, ends at the last record on the card.
void cutCampaignOpens(QString const& sd, TrendCutCase const& c, uint32_t lastOnCard, long long lastUtcNs)
{
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, sd);
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    {
        NxTest::TrendCampaignWalk walk(sd);
        ASSERT_TRUE(walk.list("/6103/Trend"));
        ASSERT_EQ(walk.count(), 1);
        NxCamp::NxCampaignTrend* campaign = walk.campaign(0);
        ASSERT_NE(campaign, nullptr);
        EXPECT_TRUE(campaign->valid());
        EXPECT_EQ(campaign->state(), NxCamp::CampaignInProgress) << "no stop state on the card";
        EXPECT_TRUE(campaign->judgeCutShort(false));
        EXPECT_EQ(campaign->abort().value(), NxConf::STOP_TYPE_ERROR);

        ASSERT_TRUE(walk.open(0));
        EXPECT_EQ(walk.errors(), 0);
        EXPECT_EQ(campaign->getError(), NxCamp::CampaignNoError);
        EXPECT_EQ(Nx::NxAdvancedTimeSpec(campaign->lastUTC()).toNanoSeconds(), lastUtcNs);
        EXPECT_EQ(campaign->stop().toSecsSinceEpoch(), lastUtcNs / 1000000000) << "stopped at its last record";

        // The last 100 records' curve: one point a record, the last one the last record's.
        NxCamp::NxCampaignExtractorTrend extractor;
        int ends = 0, failures = 0;
        QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::newDataStatus, [&] { ++ends; });
        QObject::connect(&extractor, &NxCamp::NxCampaignExtractor::extractionError, [&] { ++failures; });
        NxCamp::NxMeasureStruct hz;
        hz.type = NxConf::NxGlobalType(NxConf::GT_Hz);
        const long long step = NxConf::NxAggregationPeriodTrend::ToTimespec(
                                   NxConf::NxAggregationPeriodTrend::toPeriodFromFrame(c.programmed, c.type))
                                   .toNanoSeconds();
        const uint32_t shown = std::min<uint32_t>(100, lastOnCard + 1);
        const auto start = static_cast<unsigned long long>(lastUtcNs - (long long)(shown - 1) * step);
        ASSERT_TRUE(extractor.getTrendData(campaign, hz, start, 121, campaign->period()));
        ASSERT_TRUE(NxTest::waitFor([&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            return ends + failures > 0 && extractor.status(false) != NxCamp::NxCampaignExtractor::Extracting;
        }));
        EXPECT_EQ(failures, 0);
        ASSERT_EQ(extractor.data().size(), int(shown)) << "the curve reaches the last record";
        for (uint32_t k = 0; k < shown; ++k)
            EXPECT_FLOAT_EQ(extractor.data().at(int(k)).at(0).at(0), float(lastOnCard + 1 - shown + k));
    }
    NxWriterReaderStorage::NxStorageManager::stop(thread);
}

// Records the case's period in a child, cuts it after a record drawn from `random` and
// checks what the card holds; `slow` names the documents whose sync the card makes slow.
void cutAndCheck(std::mt19937& random, int row, QString const& slow)
{
    {
        TrendCutCase const& c = tc_c_cutCases[row];
        const CutLayout record(c.type);
        const uint32_t size = record.size;
        const uint32_t killAt = 5 + random() % (c.lastCut - 4);
        SCOPED_TRACE(testing::Message() << "period " << c.folder << ", killed after record " << killAt
                                        << ", slow sync of " << slow.toStdString());

        // The child's instrument root is the restart's too: the card is the one its board
        // holds, whatever the machine's own simulated board says of its card.
        const NxTest::InstrumentRoot root;
        const QString sd = root.makeDir("/tmp/SD");
        NxTest::CutChild child(
            root.root(), "TrendPowerCutChild.RecordsUntilKilled",
            {{tc_c_cutDirVar, sd}, {tc_c_cutPeriodVar, QString::number(row)}, {NxTest::SlowSync::VARIABLE, slow}});
        uint32_t last = 0;
        ASSERT_TRUE(child.readUntil([&](QByteArray const& line) {
            if (line.startsWith("record "))
                last = line.mid(7).toUInt();
            return last >= killAt;
        })) << child.errors();
        child.cut();

        QStringList campaigns = QDir(sd + "/6103/Trend").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(campaigns.size(), 1);
        const QString campaign = sd + "/6103/Trend/" + campaigns.first() + "/";
        EXPECT_FALSE(QJsonDocument::fromJson(cutReadAll(campaign + "TREND01_start.trs")).isNull());

        const QDir period(campaign + c.folder);
        std::string listing;
        for (QFileInfo const& f : period.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            listing += f.fileName().toStdString() + " " + std::to_string(f.size()) + "; ";
        SCOPED_TRACE(listing);
        uint32_t next = 0;
        long long previousUtc = 0;
        const long long step = NxConf::NxAggregationPeriodTrend::ToTimespec(
                                   NxConf::NxAggregationPeriodTrend::toPeriodFromFrame(c.programmed, c.type))
                                   .toNanoSeconds();
        auto follows = [&](QByteArray const& bytes, int offset) {
            EXPECT_EQ(cutIndexAt(bytes, offset), next) << "records follow each other";
            if (next > 0) {
                EXPECT_EQ(cutUtcAt(bytes, offset, record.utc) - previousUtc, step) << "one period apart";
            }
            previousUtc = cutUtcAt(bytes, offset, record.utc);
            ++next;
        };
        // Files in their numbers' order; a closed one whole, its footer's CRC right. The cut
        // may fall between a file's close and its rename: whole under its open name.
        int unfinished = 0;
        const QStringList names = period.entryList({"*.trd", "*.trd~"}, QDir::Files, QDir::Name);
        for (QString const& name : names) {
            const QByteArray bytes = cutReadAll(period.filePath(name));
            uint32_t records = 0, footerRecords = 0, crc = 0;
            bool whole = bytes.size() >= 24;
            if (whole) {
                std::memcpy(&records, bytes.constData() + 12, 4);
                std::memcpy(&footerRecords, bytes.constData() + bytes.size() - 8, 4);
                std::memcpy(&crc, bytes.constData() + bytes.size() - 4, 4);
                uint32_t expected = NxTools::NxCrc::NxCrc32::calculate(bytes.constData() + 16, bytes.size() - 24, 0);
                expected = NxTools::NxCrc::NxCrc32::calculate(bytes.constData(), 16, expected);
                whole = bytes.size() == int(24 + records * size) && records == footerRecords && records > 0 &&
                        crc == expected;
            }
            if (name.endsWith(".trd")) {
                EXPECT_TRUE(whole) << name.toStdString();
            } else if (!whole) {
                ++unfinished;
                // Opened without allocation: nothing, or its opening header and whole records,
                // then the footer when the cut came while the file was being closed. The
                // opening header says all but the count, still unknown.
                if (bytes.size() < 16)
                    continue;
                NxTools::NxBinaryFiles::NxHeaderBinaryFile opening;
                ASSERT_TRUE(opening.fromByteArray(bytes.left(16)));
                EXPECT_EQ(opening.getMagicNumber(), NxTools::NxBinaryFiles::NxHeaderBinaryFile(".trd").getMagicNumber());
                EXPECT_EQ(opening.getPayloadOffset(), 16);
                EXPECT_EQ(opening.getPayloadSize(), size);
                EXPECT_EQ(opening.getPayloadNumber(), 0xFFFFFFFFu);
                const int rest = (bytes.size() - 16) % int(size);
                EXPECT_TRUE(rest == 0 || rest == 8) << rest;
                records = uint32_t((bytes.size() - 16) / int(size));
            }
            for (uint32_t k = 0; k < records; ++k)
                follows(bytes, int(16 + k * size));
        }
        EXPECT_LE(unfinished, 1) << "one file at most is being written";
        EXPECT_GE(next, last + 1) << "every record told is on the card";
        if (next > 0)
            cutCampaignOpens(sd, c, next - 1, previousUtc);
    }
}

// Records the case's period in a child, stops it by hand after a record drawn from `random`
// and cuts it at a time drawn too while the stop goes on, on a card slow to rename the
// closed data files: whatever the cut leaves, the campaign read after it holds every record.
void stopCutAndCheck(std::mt19937& random, int row, int cutFromMs, int cutToMs)
{
    TrendCutCase const& c = tc_c_cutCases[row];
    const CutLayout record(c.type);
    const uint32_t stopAt = 5 + random() % (c.lastCut - 4);
    const int cutAfterMs = cutFromMs + int(random() % uint32_t(cutToMs - cutFromMs));
    SCOPED_TRACE(testing::Message() << "period " << c.folder << ", stopped after record " << stopAt << ", cut "
                                    << cutAfterMs << " ms into the stop");
    const NxTest::InstrumentRoot root;
    const QString sd = root.makeDir("/tmp/SD");
    NxTest::CutChild child(root.root(), "TrendPowerCutChild.RecordsUntilKilled",
                           {{tc_c_cutDirVar, sd},
                            {tc_c_cutPeriodVar, QString::number(row)},
                            {tc_c_cutStopVar, QString::number(stopAt)},
                            {NxTest::SlowSync::RENAME_VARIABLE, ".trd~@800"},
                            {NxTest::SlowSync::VARIABLE, "_stop.trs,.tre@200"}});
    bool stopping = false;
    ASSERT_TRUE(child.readUntil([&](QByteArray const& line) { return stopping = stopping || line == "stopping"; }))
        << child.errors();
    QThread::msleep(static_cast<unsigned long>(cutAfterMs));
    child.cut();

    QStringList campaigns = QDir(sd + "/6103/Trend").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    const QString folder = sd + "/6103/Trend/" + campaigns.first() + "/";
    std::string listing;
    for (QString const& dir : {folder, folder + c.folder})
        for (QFileInfo const& f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            listing += f.fileName().toStdString() + " " + std::to_string(f.size()) + "; ";
    SCOPED_TRACE(listing);
    const bool stopWritten = QFileInfo::exists(folder + "TREND01_stop.trs");

    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, sd);
    // The next start-up's sweep leaves nothing of the stop document's reservation.
    NxAcquisition::NxRecordingCampaign::removeLeftReservations(sd + "/6103");
    EXPECT_TRUE(QDir(folder).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    {
        NxTest::TrendCampaignWalk walk(sd);
        ASSERT_TRUE(walk.list("/6103/Trend"));
        ASSERT_EQ(walk.count(), 1);
        NxCamp::NxCampaignTrend* campaign = walk.campaign(0);
        ASSERT_NE(campaign, nullptr);
        EXPECT_TRUE(campaign->valid());
        // Listed as ended only with its stop on the card, as stopped by hand; else cut short.
        EXPECT_EQ(campaign->state() == NxCamp::CampaignInProgress, !stopWritten);
        if (!stopWritten)
            EXPECT_TRUE(campaign->judgeCutShort(false));
        ASSERT_TRUE(walk.open(0));
        EXPECT_EQ(walk.errors(), 0);
        EXPECT_EQ(campaign->getError(), NxCamp::CampaignNoError);
        const long long step = NxConf::NxAggregationPeriodTrend::ToTimespec(
                                   NxConf::NxAggregationPeriodTrend::toPeriodFromFrame(c.programmed, c.type))
                                   .toNanoSeconds();
        EXPECT_EQ(Nx::NxAdvancedTimeSpec(campaign->lastUTC()).toNanoSeconds(),
                  1709647630LL * 1000000000LL + (long long)stopAt * step)
            << "every record told is read";
        if (stopWritten)
            EXPECT_EQ(campaign->abort().value(), NxConf::STOP_TYPE_MANUAL);
    }
    NxWriterReaderStorage::NxStorageManager::stop(thread);
}

class TrendPowerCutTest : public ::testing::Test {
protected:
    // The records' layout and the restart's reader read the instrument's settings.
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }
};

TEST_F(TrendPowerCutTest, KilledCampaignLeavesValidFiles)
{
    const NxTest::PowerCutSeed seed;
    std::mt19937 random(seed.value());
    for (int row = 0; row < int(std::size(tc_c_cutCases)); ++row)
        cutAndCheck(random, row, QString());
}

// A card slow to sync the period's descriptor or the campaign's extremes layout: the
// records that reach it before them could not be read after a cut.
TEST_F(TrendPowerCutTest, KilledOnACardSlowForTheDescriptorsLeavesEveryRecordReadable)
{
    const NxTest::PowerCutSeed seed;
    std::mt19937 random(seed.value());
    const std::pair<int, const char*> slowCases[] = {{0, ".trdd"}, {1, ".tred"}, {2, ".trdd,.tred"}};
    for (auto const& slow : slowCases)
        cutAndCheck(random, slow.first, QString::fromLatin1(slow.second));
}

// A stop cut short on a card slow to rename its closed data files: the stop goes on the
// card only once they are closed, so a campaign listed as ended never leaves one unread.
TEST_F(TrendPowerCutTest, StopCutOnACardSlowToRenameLeavesEveryRecordRead)
{
    const NxTest::PowerCutSeed seed;
    std::mt19937 random(seed.value());
    // Before the stop documents are synced, while the data file waits for its rename, after.
    const std::pair<int, int> windows[] = {{0, 200}, {300, 750}, {900, 1300}};
    for (auto const& window : windows)
        stopCutAndCheck(random, 2, window.first, window.second);
}

} // namespace NxTrendPowerCutTestCases
