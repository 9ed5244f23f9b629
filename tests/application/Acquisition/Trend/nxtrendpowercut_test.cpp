#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "nxpowercutseed.h"
#include "nxtestprocess.h"

#include "Acquisition/FrameRaw/nxframe.h"
#include "Acquisition/Trend/nxprocessortrend.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxaggregationperiodtrend.h"
#include "Configuration/nxconfiguration.h"
#include "tools/Crc/nxcrc32.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>

namespace NxTrendPowerCutTestCases {

using namespace NxAcquisition;

constexpr uint32_t tc_c_cutRecord = 104; // "Utc" only
const char* const tc_c_cutDirVar = "NX_TREND_POWERCUT_DIR";
const char* const tc_c_cutPeriodVar = "NX_TREND_POWERCUT_PERIOD";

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
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        startWritten = startWritten || (ev->subMode() == Nx::SUBMODE_FILE_DONE && ev->name().endsWith("_start.trs"));
        return true;
    }
};

// Records in the period folder's data files, open or closed, as the card holds them.
uint32_t cutRecordsOnCard(QString const& folder)
{
    uint32_t records = 0;
    for (QFileInfo const& f : QDir(folder).entryInfoList({"*.trd", "*.trd~"}, QDir::Files))
        if (f.size() >= 16)
            records += uint32_t((f.size() - 16) / tc_c_cutRecord);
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
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, dir);
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    NxConf::NxConfTrend trend;
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        trend.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
    NxConf::NxConfProgTrend programmed;
    programmed.setAggregationPeriod(c.programmed);
    programmed.setStart(Nx::NxAdvancedTimeSpec(1709647629, 0));
    programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1709647629 + 36000, 0));
    TrendCutSink sink;
    NxProcessorTrend processor(nullptr, nullptr, &sink);
    ASSERT_TRUE(QDir().mkpath(dir + "/6103"));
    ASSERT_TRUE(processor.startTrend(programmed, trend, dir + "/6103/Trend/"));
    const long long step = NxConf::NxAggregationPeriodTrend::ToTimespec(
                               NxConf::NxAggregationPeriodTrend::toPeriodFromFrame(c.programmed, c.type))
                               .toNanoSeconds();
    QString folder;
    for (uint32_t i = 0; i < 100000; ++i) {
        std::vector<unsigned char> data(8 + tc_c_cutRecord, 0);
        const Nx::NxTimeSpec utc(1709647630LL * 1000000000LL + i * step);
        std::memcpy(data.data() + 88, &utc, sizeof utc);
        std::memcpy(data.data() + 8 + 8, &i, 4);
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
        while (cutRecordsOnCard(folder) < i + 1)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        std::printf("record %u\n", i);
        std::fflush(stdout);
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

long long cutUtcAt(QByteArray const& bytes, int offset)
{
    Nx::NxTimeSpec utc;
    std::memcpy(&utc, bytes.constData() + offset + 80, sizeof utc);
    return Nx::NxAdvancedTimeSpec(utc).toNanoSeconds();
}

TEST(TrendPowerCutTest, KilledCampaignLeavesValidFiles)
{
    const NxTest::PowerCutSeed seed;
    std::mt19937 random(seed.value());
    for (int row = 0; row < int(std::size(tc_c_cutCases)); ++row) {
        TrendCutCase const& c = tc_c_cutCases[row];
        const uint32_t killAt = 5 + random() % (c.lastCut - 4);
        SCOPED_TRACE(testing::Message() << "period " << c.folder << ", killed after record " << killAt);

        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString sd = root.path() + "/tmp/SD";
        ASSERT_TRUE(QDir().mkpath(sd));
        NxTest::CutChild child(root.path(), "TrendPowerCutChild.RecordsUntilKilled",
                               {{tc_c_cutDirVar, sd}, {tc_c_cutPeriodVar, QString::number(row)}});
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
                EXPECT_EQ(cutUtcAt(bytes, offset) - previousUtc, step) << "one period apart";
            }
            previousUtc = cutUtcAt(bytes, offset);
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
                whole = bytes.size() == int(24 + records * tc_c_cutRecord) && records == footerRecords && records > 0 &&
                        crc == expected;
            }
            if (name.endsWith(".trd")) {
                EXPECT_TRUE(whole) << name.toStdString();
            } else if (!whole) {
                ++unfinished;
                // Opened without allocation: nothing, or the placeholder and whole records,
                // then the footer when the cut came while the file was being closed.
                if (bytes.size() < 16)
                    continue;
                const int rest = (bytes.size() - 16) % int(tc_c_cutRecord);
                EXPECT_TRUE(rest == 0 || rest == 8) << rest;
                records = uint32_t((bytes.size() - 16) / int(tc_c_cutRecord));
            }
            for (uint32_t k = 0; k < records; ++k)
                follows(bytes, int(16 + k * tc_c_cutRecord));
        }
        EXPECT_LE(unfinished, 1) << "one file at most is being written";
        EXPECT_GE(next, last + 1) << "every record told is on the card";
    }
}

} // namespace NxTrendPowerCutTestCases
