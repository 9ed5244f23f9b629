#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "nxconfiguration.h"
#include "nxconfprogtrend.h"
#include "nxconftrend.h"
#include "nxcrc32.h"
#include "nxevent.h"
#include "nxframe.h"
#include "nxprocessortrend.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

namespace NxTrendPowerCutTestCases {

using namespace NxAcquisition;

constexpr uint32_t tc_c_cutRecord = 104; // "Utc" only
const char* const tc_c_cutDirVar = "NX_TREND_POWERCUT_DIR";

class TrendCutSink : public QObject {
public:
    int writes = 0;
    bool startWritten = false;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        startWritten = startWritten || (ev->subMode() == Nx::SUBMODE_FILE_DONE && ev->name().endsWith("_start.trs"));
        writes += ev->subMode() == Nx::SUBMODE_FILE_DONE && ev->first() == FileWritten && ev->name().endsWith(".trd~");
        return true;
    }
};

// Run by the power-cut test in a child process of its own: records 1 s trend frames until
// it is killed, telling each completed record on stdout.
TEST(TrendPowerCutChild, RecordsUntilKilled)
{
    const QString dir = qEnvironmentVariable(tc_c_cutDirVar);
    if (dir.isEmpty())
        GTEST_SKIP() << "run by TrendPowerCutTest only";
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, dir);
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    NxConf::NxConfTrend trend;
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
        trend.setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
    NxConf::NxConfProgTrend programmed;
    programmed.setAggregationPeriod(NxConf::AGGREGATION_1S);
    programmed.setStart(Nx::NxAdvancedTimeSpec(1709647629, 0));
    programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1709647629 + 36000, 0));
    TrendCutSink sink;
    NxProcessorTrend processor(nullptr, nullptr, &sink);
    ASSERT_TRUE(QDir().mkpath(dir + "/6103"));
    ASSERT_TRUE(processor.startTrend(programmed, trend, dir + "/6103/Trend/"));
    for (uint32_t i = 0; i < 100000; ++i) {
        std::vector<unsigned char> data(8 + tc_c_cutRecord, 0);
        const unsigned int seconds = 1709647630u + i;
        std::memcpy(data.data() + 88, &seconds, 4);
        std::memcpy(data.data() + 8 + 8, &i, 4);
        NxFrame frame(NxFrameRaw::FRAME_5, data.data(), &NxFrame::nofree);
        const int before = sink.writes;
        processor.process(frame);
        while (sink.writes == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // Records arrive once a second on the instrument: the start files are long written
        // before the card is busy with records.
        while (!sink.startWritten)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // Requests complete in order: every record before this frame's is on the card.
        if (i > 0) {
            std::printf("record %u\n", i - 1);
            std::fflush(stdout);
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

TEST(TrendPowerCutTest, KilledCampaignLeavesValidFiles)
{
    const unsigned seed = std::random_device{}();
    std::printf("power-cut seed %u\n", seed);
    std::mt19937 random(seed);
    const uint32_t killAt = 5 + random() % 120;
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", killed after record " << killAt);

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString sd = root.path() + "/tmp/SD";
    ASSERT_TRUE(QDir().mkpath(sd));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(tc_c_cutDirVar, sd);
    env.insert("NX_ROOT", root.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TrendPowerCutChild.RecordsUntilKilled"});
    ASSERT_TRUE(child.waitForStarted());
    uint32_t last = 0;
    bool reached = false;
    QElapsedTimer timer;
    timer.start();
    while (!reached && timer.elapsed() < 60000 && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("record ")) {
                last = line.mid(7).toUInt();
                reached = last >= killAt;
            }
        }
    }
    ASSERT_TRUE(reached) << child.readAllStandardError().toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();

    QStringList campaigns = QDir(sd + "/6103/Trend").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    const QString campaign = sd + "/6103/Trend/" + campaigns.first() + "/";
    EXPECT_FALSE(QJsonDocument::fromJson(cutReadAll(campaign + "TREND01_start.trs")).isNull());

    const QDir period(campaign + "1s");
    const QStringList closed = period.entryList({"*.trd"}, QDir::Files, QDir::Name);
    const QStringList open = period.entryList({"*.trd~"}, QDir::Files, QDir::Name);
    EXPECT_LE(open.size(), 1);
    uint32_t next = 0;
    for (QString const& name : closed) {
        const QByteArray bytes = cutReadAll(period.filePath(name));
        ASSERT_GE(bytes.size(), 24) << name.toStdString();
        uint32_t records = 0, footerRecords = 0, crc = 0;
        std::memcpy(&records, bytes.constData() + 12, 4);
        std::memcpy(&footerRecords, bytes.constData() + bytes.size() - 8, 4);
        std::memcpy(&crc, bytes.constData() + bytes.size() - 4, 4);
        EXPECT_EQ(bytes.size(), int(24 + records * tc_c_cutRecord)) << name.toStdString();
        EXPECT_EQ(records, footerRecords);
        uint32_t expected = NxTools::NxCrc::NxCrc32::calculate(bytes.constData() + 16, bytes.size() - 24, 0);
        expected = NxTools::NxCrc::NxCrc32::calculate(bytes.constData(), 16, expected);
        EXPECT_EQ(crc, expected) << name.toStdString();
        for (uint32_t k = 0; k < records; ++k)
            EXPECT_EQ(cutIndexAt(bytes, int(16 + k * tc_c_cutRecord)), next++);
    }
    if (!open.isEmpty()) {
        const QByteArray bytes = cutReadAll(period.filePath(open.first()));
        ASSERT_GE(bytes.size(), 16);
        const int records = (bytes.size() - 16) / int(tc_c_cutRecord);
        for (int k = 0; k < records; ++k)
            EXPECT_EQ(cutIndexAt(bytes, 16 + k * int(tc_c_cutRecord)), next++) << "records follow the last closed file";
    }
    EXPECT_GE(next, last + 1) << "every completed record is on the card";
}

} // namespace NxTrendPowerCutTestCases
