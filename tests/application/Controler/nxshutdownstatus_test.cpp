#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Controler/nxshutdownstatus.h"
#include "FileSystem/nxfilesystem.h"
#include "nxfaccess.h"
#include "nxtestroot.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace NxControler;

namespace {

const QString STATUS_DOC = QStringLiteral("/tmp/User_part/shutdownStatus.json");

class NxShutdownStatusTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp/User_part");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }

    QJsonObject onDisk() const
    {
        QFile f(m_root.host(STATUS_DOC));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    static void setTrendName(QString const& name)
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->progTrend(false)->setName(name);
    }
    static QString trendName() { return Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->progTrend(false)->getName(); }

    static Nx::NxAdvancedTimeSpec at(int seconds) { return Nx::NxAdvancedTimeSpec(seconds, 0); }
};

TEST_F(NxShutdownStatusTest, KindsWrittenWithTheirTexts)
{
    struct Case {
        ShutdownType type;
        const char* text;
    };
    const Case cases[] = {{SHUTDOWN_MANUAL, "Manual shutdown"},
                          {SHUTDOWN_AUTOMATIC_USER_NOT_AWARE, "Automatic shutdown user not aware"},
                          {SHUTDOWN_AUTOMATIC_USER_AWARE, "Automatic shutdown user aware"},
                          {SHUTDOWN_REBOOT, ""}};
    for (const Case& c : cases) {
        NxShutdownStatus status;
        status.set(NxShutdownType(c.type), at(1700000000), 0);
        ASSERT_TRUE(status.save()) << c.text;
        const QJsonObject json = onDisk();
        const QJsonObject kind = json.value("PowerOffStatus").toObject();
        EXPECT_EQ(kind.value("Value").toString(), QString(c.text));
        EXPECT_EQ(kind.value("Available_RO").toArray().size(), 5);
        EXPECT_EQ(kind.value("Available_RO").toArray().at(0).toString(), "Sudden shutdown");
        EXPECT_TRUE(json.value("PowerOffDateTime").toObject().contains("Value"));
        EXPECT_EQ(json.size(), 2) << "no programmed recording without a mask";

        NxShutdownStatus next;
        next.load();
        EXPECT_EQ(next.type(), c.type) << c.text;
        EXPECT_EQ(next.powerOffTime().toTimeSpec().seconds, 1700000000);
        EXPECT_FALSE(QFile::exists(m_root.host(STATUS_DOC))) << "deleted after reading";
    }
}

TEST_F(NxShutdownStatusTest, ManualWithTrendRestoresTheTrendProgramme)
{
    ASSERT_EQ(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->progTrend(false)->setName("BEFORE"), 0);
    NxShutdownStatus status;
    status.set(NxShutdownType(SHUTDOWN_MANUAL), at(1700000000), NxShutdownStatus::REC_TREND);
    ASSERT_TRUE(status.save());
    EXPECT_TRUE(onDisk().contains("TrendProgRec"));
    EXPECT_FALSE(onDisk().contains("AlarmProgRec"));

    setTrendName("CHANGED");
    NxShutdownStatus next;
    next.load();
    EXPECT_EQ(next.type(), SHUTDOWN_MANUAL);
    EXPECT_EQ(next.recordingsMask(), NxShutdownStatus::REC_TREND);
    EXPECT_EQ(trendName(), "BEFORE");
}

TEST_F(NxShutdownStatusTest, SuddenWhenAbsentOrUnreadableAndAlwaysDeleted)
{
    NxShutdownStatus missing;
    missing.setType(NxShutdownType(SHUTDOWN_MANUAL));
    missing.load();
    EXPECT_EQ(missing.type(), SHUTDOWN_SUDDEN);

    NxShutdownStatus valid;
    valid.set(NxShutdownType(SHUTDOWN_MANUAL), at(1700000000), NxShutdownStatus::REC_TREND);
    ASSERT_TRUE(valid.save());
    QJsonObject good = onDisk();

    auto withStatus = [&](QJsonValue v) {
        QJsonObject j = good;
        QJsonObject s = j.value("PowerOffStatus").toObject();
        s.insert("Value", v);
        j.insert("PowerOffStatus", s);
        return QJsonDocument(j).toJson();
    };
    QJsonObject badTime = good;
    badTime.insert("PowerOffDateTime", QJsonObject{{"Value", "not a date"}});
    QJsonObject noTime = good;
    noTime.remove("PowerOffDateTime");

    const QByteArray documents[] = {"{ not json",
                                    withStatus("Manual"),
                                    withStatus(3),
                                    QJsonDocument(badTime).toJson(),
                                    QJsonDocument(noTime).toJson(),
                                    ""};
    for (const QByteArray& text : documents) {
        m_root.writeFile(STATUS_DOC, text);
        NxShutdownStatus next;
        next.load();
        EXPECT_EQ(next.type(), SHUTDOWN_SUDDEN) << text.constData();
        EXPECT_EQ(next.recordingsMask(), 0) << "nothing restarted: " << text.constData();
        EXPECT_FALSE(QFile::exists(m_root.host(STATUS_DOC))) << text.constData();
    }

    // A document that cannot be opened is deleted too.
    m_root.writeFile(STATUS_DOC, QJsonDocument(good).toJson());
    QFile::setPermissions(m_root.host(STATUS_DOC), QFileDevice::Permissions());
    NxShutdownStatus locked;
    locked.load();
    if (::geteuid() != 0) {
        EXPECT_EQ(locked.type(), SHUTDOWN_SUDDEN);
    }
    EXPECT_FALSE(QFile::exists(m_root.host(STATUS_DOC)));
}

// The document scripts/run puts on a root made afresh: an orderly power-off without
// recordings, read as such (and deleted) by the instrument's own reader.
TEST_F(NxShutdownStatusTest, FactoryDocumentIsAnOrderlyPowerOff)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(NX_FACTORY_SHUTDOWN_STATUS), m_root.host(STATUS_DOC)));
    NxShutdownStatus factory;
    factory.set(NxShutdownType(SHUTDOWN_SUDDEN), at(1), NxShutdownStatus::REC_TREND);
    factory.load();
    EXPECT_EQ(factory.type().value(), SHUTDOWN_MANUAL);
    EXPECT_EQ(factory.recordingsMask(), 0);
    EXPECT_TRUE(factory.powerOffTime().isValid());
    EXPECT_FALSE(QFile::exists(m_root.host(STATUS_DOC)));
}

TEST_F(NxShutdownStatusTest, ReadCodes)
{
    NxShutdownStatus s;
    QJsonObject time;
    at(1700000000).write(time);
    EXPECT_EQ(s.read(QJsonObject{{"PowerOffDateTime", time}}), 1);
    EXPECT_EQ(s.read(QJsonObject{{"PowerOffStatus", 1}, {"PowerOffDateTime", time}}), 4);
    EXPECT_EQ(s.read(QJsonObject{{"PowerOffStatus", QJsonObject()}, {"PowerOffDateTime", time}}), 1);
    EXPECT_EQ(s.read(QJsonObject{{"PowerOffStatus", QJsonObject{{"Value", true}}}, {"PowerOffDateTime", time}}), 4);
    EXPECT_EQ(
        s.read(QJsonObject{{"PowerOffStatus", QJsonObject{{"Value", "manual shutdown"}}}, {"PowerOffDateTime", time}}),
        2);
    EXPECT_EQ(s.read(QJsonObject{{"PowerOffStatus", QJsonObject{{"Value", "Manual shutdown"}}},
                                 {"PowerOffDateTime", QJsonObject()}}),
              3);
    EXPECT_EQ(
        s.read(QJsonObject{{"PowerOffStatus", QJsonObject{{"Value", "Manual shutdown"}}}, {"PowerOffDateTime", time}}),
        0);
    EXPECT_EQ(s.type(), SHUTDOWN_MANUAL);
}

TEST_F(NxShutdownStatusTest, ReplacedWholeAndNeverWrittenOnAProtectedMedium)
{
    NxShutdownStatus first;
    first.set(NxShutdownType(SHUTDOWN_MANUAL), at(1700000000), 0);
    ASSERT_TRUE(first.save());
    NxShutdownStatus second;
    second.set(NxShutdownType(SHUTDOWN_REBOOT), at(1700000100), 0);
    ASSERT_TRUE(second.save());
    EXPECT_EQ(onDisk().value("PowerOffStatus").toObject().value("Value").toString(), "");
    EXPECT_FALSE(QFile::exists(m_root.host(STATUS_DOC + ".tmp")));

    NxSim::Media::setWriteProtected(NxFileSystem::USER_PART, true);
    NxShutdownStatus third;
    third.set(NxShutdownType(SHUTDOWN_MANUAL), at(1700000200), 0);
    EXPECT_FALSE(third.save());
    EXPECT_EQ(onDisk().value("PowerOffStatus").toObject().value("Value").toString(), "")
        << "the old document stays whole";
}

TEST_F(NxShutdownStatusTest, SavedThroughAFreshTemporaryNeverThroughWhatLiesBesideIt)
{
    const QString victim = m_root.writeFile("/tmp/User_part/victim", "untouched");
    ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                        QFile::encodeName(m_root.host(STATUS_DOC + ".tmp")).constData()),
              0);
    NxShutdownStatus s;
    s.set(NxShutdownType(SHUTDOWN_MANUAL), at(1700000000), 0);
    ASSERT_TRUE(s.save());
    EXPECT_EQ(onDisk().value("PowerOffStatus").toObject().value("Value").toString(), "Manual shutdown");
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("untouched"));
    EXPECT_TRUE(QDir(m_root.host("/tmp/User_part"))
                    .entryList({".shutdownStatus.json.*"}, QDir::Hidden | QDir::Files)
                    .isEmpty());
}

TEST_F(NxShutdownStatusTest, LeftoverTemporaryIsNeverRead)
{
    m_root.writeFile(STATUS_DOC + ".tmp", "{\"PowerOff");
    NxShutdownStatus s;
    s.load();
    EXPECT_EQ(s.type(), SHUTDOWN_SUDDEN);
    EXPECT_FALSE(QFile::exists(m_root.host(STATUS_DOC + ".tmp")));
}

} // namespace
