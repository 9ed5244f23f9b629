#include "Acquisition/Alarm/nxprocessoralarm.h"
#include "Acquisition/Alarm/nxserializeralarm.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxalarmtestsupport.h"
#include "nxpowercutseed.h"
#include "nxslowsync.h"
#include "nxtestprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <random>

namespace NxAlarmPowerCutTestCases {

using namespace NxAcquisition;
using namespace NxAlarmTest;

const char* const tc_c_alarmCutDirVar = "NX_ALARM_POWERCUT_DIR";

// Run by the power-cut test in a child process of its own: one alarm every two frames until
// it is killed, telling each completed write of the event log on stdout.
TEST(AlarmPowerCutChild, RecordsUntilKilled)
{
    const QString dir = qEnvironmentVariable(tc_c_alarmCutDirVar);
    if (dir.isEmpty())
        GTEST_SKIP() << "run by AlarmPowerCutTest only";
    NxTest::SlowSync::fromEnvironment();
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, dir);
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->hookUp(false)->setDistributionSystem(
        NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
    AlarmEventSink sink;
    NxProcessorAlarm processor(nullptr, nullptr, &sink);
    processor.setAlarmConf(
        0, alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C), NxConf::ALARM_COMPARATOR_GREATER, 250.0f));
    NxConf::NxConfProgAlarm programmed;
    programmed.setName("ALARM01");
    programmed.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(ALARM_T0 - 10, 0), 0));
    programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(ALARM_T0 + 36000, 0), 0));
    programmed.setNumMaxAlarm(20000);
    ASSERT_TRUE(QDir().mkpath(dir + "/6103"));
    ASSERT_TRUE(processor.startAlarm(programmed, dir + "/6103/Alarm/"));
    auto logWrites = [&] {
        int n = 0;
        for (auto const& e : sink.events)
            n += e.subMode() == Nx::SUBMODE_FILE_DONE && e.first() == FileWritten && e.name().endsWith(".kx");
        return n;
    };
    long long ms = 0;
    for (int alarm = 1; alarm < 100000; ++alarm) {
        NxFrame high = alarmFrame1a(ms += 200, 260.0f + float(alarm % 7));
        processor.process(high);
        NxFrame low = alarmFrame1a(ms += 200, 230.0f);
        processor.process(low);
        const int before = logWrites();
        while (logWrites() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        std::printf("written %d\n", alarm);
        std::fflush(stdout);
    }
    NxWriterReaderStorage::NxStorageManager::stop(thread);
}

QByteArray alarmCutReadAll(QString const& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the alarm campaign in a child, cuts it after a write of its log and checks the card;
// `slow` names the documents whose sync the card makes slow.
void alarmCutAndCheck(QString const& slow)
{
    const NxTest::PowerCutSeed seed;
    std::mt19937 random(seed.value());
    const int killAfter = 1 + int(random() % 3);
    const int delayMs = int(random() % 400);
    SCOPED_TRACE(testing::Message() << "killed " << delayMs << " ms after write " << killAfter << ", slow sync of "
                                    << slow.toStdString());

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString sd = root.path() + "/tmp/SD";
    ASSERT_TRUE(QDir().mkpath(sd));
    NxTest::CutChild child(root.path(), "AlarmPowerCutChild.RecordsUntilKilled",
                           {{tc_c_alarmCutDirVar, sd}, {NxTest::SlowSync::VARIABLE, slow}});
    int written = 0;
    ASSERT_TRUE(child.readUntil([&](QByteArray const& line) {
        if (line.startsWith("written "))
            written = line.mid(8).toInt();
        return written >= killAfter;
    })) << child.errors();
    QThread::msleep(unsigned(delayMs));
    child.cut();

    const QStringList campaigns = QDir(sd + "/6103/Alarm").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    const QString campaign = sd + "/6103/Alarm/" + campaigns.first() + "/ALARM01";
    for (char const* document : {".ssi", "_start.acs", "_start.acup"})
        EXPECT_TRUE(QJsonDocument::fromJson(alarmCutReadAll(campaign + document)).isObject()) << document;

    // The log up to its last complete member, closed, is one JSON object.
    QByteArray text = alarmCutReadAll(campaign + ".kx");
    const int end = text.lastIndexOf("\n    }");
    ASSERT_GT(end, 0) << text.toStdString();
    text = text.left(end + 6) + "\n}\n";
    QJsonParseError error{};
    const QJsonObject log = QJsonDocument::fromJson(text, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_TRUE(log.contains("AlarmDescription_RO"));
    int records = 0;
    for (; log.contains(QStringLiteral("AlarmNum%1").arg(records + 1, 5, 10, QLatin1Char('0'))); ++records) {
        NxSerializerAlarm reader;
        EXPECT_EQ(
            reader.read(log.value(QStringLiteral("AlarmNum%1").arg(records + 1, 5, 10, QLatin1Char('0'))).toObject()),
            0)
            << records + 1;
        EXPECT_EQ(int(reader.alarm().TypeOfEnding.value()), 1);
    }
    EXPECT_EQ(records + 1, log.size());
    EXPECT_GE(records, written) << "every reported write is on the card";
}

TEST(AlarmPowerCutTest, KilledCampaignLeavesReadableDocumentsAndRecords)
{
    alarmCutAndCheck(QString());
}

// A card slow to sync the start documents: a log written before them could not be read.
TEST(AlarmPowerCutTest, KilledOnACardSlowForTheStartDocumentsLeavesThemBeforeTheLog)
{
    alarmCutAndCheck(QStringLiteral("_start.acup,.ssi@2000"));
}

} // namespace NxAlarmPowerCutTestCases
