#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Alarm/nxserializeralarm.h"
#include "Acquisition/Alarm/nxwriteralarm.h"
#include "Acquisition/nxstatusrec.h"
#include "Configuration/nxconfiguration.h"
#include "nxalarmtestsupport.h"
#include "nxfaccess.h"

#include <QDir>
#include <QJsonDocument>
#include <QPointer>

#include <gtest/gtest.h>

namespace NxWriterAlarmTestCases {

using namespace NxAcquisition;
using namespace NxAlarmTest;

class WriterAlarmTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_folder = sd("6103/Alarm/2024-03-05_14h07m09+00h00/");
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    static NxAlarmTarget ended(int slot, long long endMs, NxConf::Channel channel = NxConf::CHANNEL_L1)
    {
        NxAlarmTarget a;
        a.AlarmType = NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS);
        a.Period = NxConf::NxPeriod(NxConf::PERIOD_10_12C);
        a.InequalityDirection = NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER);
        a.Channel = NxConf::NxChannel(channel);
        a.StartTime = alarmAt(endMs - 1000);
        a.ExtremumTime = alarmAt(endMs - 500);
        a.EndTime = alarmAt(endMs);
        a.ExtremumValue = 260.0f;
        a.AlarmConfNum = uint8_t(slot);
        return a;
    }
    // Asks the writer to finish and waits for it to be gone.
    bool finish(NxWriterAlarm* writer)
    {
        QPointer<NxWriterAlarm> alive(writer);
        writer->connectFinished();
        return waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return alive.isNull();
        });
    }

    AlarmEventSink m_owner;
    QString m_folder;
};

TEST_F(WriterAlarmTest, TwoAlarmsMakeOneJsonObject)
{
    auto* writer = new NxWriterAlarm(&m_owner, m_folder, "ALARM01");
    writer->newAlarm(ended(0, 1000));
    writer->newAlarm(ended(4, 2000, NxConf::CHANNEL_L3));
    ASSERT_TRUE(finish(writer));

    const QStringList files = QDir(m_folder).entryList(QDir::Files);
    ASSERT_EQ(files, QStringList{"ALARM01.kx"});
    const QByteArray text = readAll(m_folder + "ALARM01.kx");
    EXPECT_TRUE(text.startsWith("{\n    \"AlarmDescription_RO\": {\n"));
    EXPECT_TRUE(text.contains("\n    },\n    \"AlarmNum00001\": {\n"));
    EXPECT_TRUE(text.contains("\n    },\n    \"AlarmNum00002\": {\n"));
    EXPECT_TRUE(text.endsWith("\n    }\n}\n"));
    QJsonParseError error{};
    const QJsonObject doc = QJsonDocument::fromJson(text, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    EXPECT_EQ(doc.size(), 3);
    EXPECT_TRUE(doc.contains("AlarmDescription_RO"));
    NxSerializerAlarm s;
    ASSERT_EQ(s.read(doc.value("AlarmNum00002").toObject()), 0);
    EXPECT_EQ(s.alarm().AlarmConfNum, 4);
    EXPECT_EQ(int(s.alarm().Channel.value()), 3);
    EXPECT_EQ(s.alarm().EndTime, alarmAt(2000));

    QCoreApplication::sendPostedEvents(&m_owner);
    EXPECT_GE(m_owner.count(Nx::SUBMODE_FILE_DONE, FileWritten), 1);
    for (auto const& e : m_owner.events) {
        EXPECT_EQ(e.mode(), Nx::MODE_ALARM);
        EXPECT_EQ(e.name(), m_folder + "ALARM01.kx");
    }
    EXPECT_FALSE(m_owner.has(Nx::SUBMODE_ERROR, ErrorWrite));
}

TEST_F(WriterAlarmTest, NoAlarmNoFile)
{
    auto* writer = new NxWriterAlarm(&m_owner, m_folder, "ALARM01");
    EXPECT_EQ(writer->getStatusSystemLog(), NxSystemLog::STATUS_STOPPED);
    ASSERT_TRUE(finish(writer));
    EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty());
    QCoreApplication::sendPostedEvents(&m_owner);
    EXPECT_TRUE(m_owner.events.empty());
}

// The log lies in the given folder under the SD card's mount point, whatever that is.
TEST_F(WriterAlarmTest, FolderIsTakenUnderTheMountPoint)
{
    const QString deeper = sd("6103/Alarm/extra/2024-03-05_14h07m09+00h00/");
    ASSERT_TRUE(QDir().mkpath(deeper));
    auto* writer = new NxWriterAlarm(&m_owner, deeper, "DEEP");
    EXPECT_EQ(writer->getMainDirectory(), "Alarm/extra");
    EXPECT_EQ(writer->getSubDirectory(), "2024-03-05_14h07m09+00h00");
    writer->newAlarm(ended(0, 1000));
    ASSERT_TRUE(finish(writer));
    EXPECT_TRUE(QFileInfo(deeper + "DEEP.kx").isFile());
}

// The first failed write closes the log in order and tells the campaign it lost records: a
// write the card has no room for, once, as a full card.
TEST_F(WriterAlarmTest, FailedWriteEndsTheLogAndIsReported)
{
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 2000);
    auto* writer = new NxWriterAlarm(&m_owner, m_folder, "ALARM01");
    writer->newAlarm(ended(0, 1000));
    writer->setPeriodWrite(0);
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(&m_owner);
        return m_owner.has(Nx::SUBMODE_ERROR, ErrorMemoryFull);
    }));
    EXPECT_EQ(m_owner.count(Nx::SUBMODE_ERROR, ErrorMemoryFull), 1);
    EXPECT_EQ(m_owner.count(Nx::SUBMODE_ERROR, ErrorWrite), 0);
    QPointer<NxWriterAlarm> alive(writer);
    ASSERT_TRUE(waitFor([&] { return writer->getStatusSystemLog() == NxSystemLog::STATUS_STOPPED; }));
    writer->newAlarm(ended(1, 2000)); // dropped: the log has ended
    ASSERT_TRUE(finish(writer));
    EXPECT_LE(QFileInfo(m_folder + "ALARM01.kx").size(), 16);
}

} // namespace NxWriterAlarmTestCases
