#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/nxconfiguration.h"
#include "nxcpsession.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

using NxCpTest::Session;

const std::string c_conflict = "-221,Settings conflict\n\r";
const std::string c_sysNoError = "0,No error \n\r";

// The live configuration, and the commands' clock at 2024-03-07 12:34:56 UTC.
class SystemCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->system(false)->setClock([this] { return m_monotonicMs.load(); });
        NxControlPanel::NxControlPanelOptions options;
        options.clock = std::make_shared<NxCpTest::CommandsClock>(1709814896);
        m_session = std::make_unique<Session>(options);
        ASSERT_TRUE(m_session->connected());
    }
    void TearDown() override
    {
        m_session.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    std::string errors(int count)
    {
        std::string all;
        for (int i = 0; i < count; ++i)
            all += "SYST:ERR?\n";
        m_session->send(all);
        return m_session->receive(size_t(count) * c_conflict.size(), 3000);
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::atomic<qint64> m_monotonicMs{100000};
    std::unique_ptr<Session> m_session;
};

TEST_F(SystemCommands, PasswordLocksAndTheSameTextUnlocks)
{
    EXPECT_EQ(m_session->ask("SYST:PASS:STAT?\n", 3), "0\n\r");
    EXPECT_EQ(m_session->ask("SYST:PASS \"Abc-1\"\nSYST:PASS:STAT?\n", 3), "1\n\r");
    {
        // Only a verifier is kept, never the text.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        EXPECT_FALSE(configuration->system(false)->getPassword().contains(QStringLiteral("Abc-1")));
    }
    EXPECT_EQ(m_session->ask("SYST:PASS \"Abc-1\"\nSYST:PASS:STAT?\nSYST:ERR?\n", 3 + c_sysNoError.size()), "0\n\r" + c_sysNoError);
}

TEST_F(SystemCommands, ThreeMissesLockOutForThirtySeconds)
{
    m_session->send("SYST:PASS \"right\"\n");
    for (int i = 0; i < 3; ++i)
        m_session->send("SYST:PASS \"wrong\"\n");
    m_session->send("SYST:PASS \"right\"\n");
    EXPECT_EQ(errors(4), c_conflict + c_conflict + c_conflict + c_conflict);
    EXPECT_EQ(m_session->ask("SYST:PASS:STAT?\n", 3), "1\n\r");

    m_monotonicMs += NxConf::NxConfSystem::LOCKOUT_MS;
    EXPECT_EQ(m_session->ask("SYST:PASS \"right\"\nSYST:PASS:STAT?\nSYST:ERR?\n", 3 + c_sysNoError.size()), "0\n\r" + c_sysNoError);
}

TEST_F(SystemCommands, PasswordWithoutTextOnALockedInstrumentIsAMiss)
{
    m_session->send("SYST:PASS \"right\"\nSYST:PASS\n");
    EXPECT_EQ(errors(1), c_conflict);
    EXPECT_EQ(m_session->ask("SYST:PASS:STAT?\n", 3), "1\n\r");
    // Two more misses make three: the right text is refused now.
    m_session->send("SYST:PASS \"x\"\nSYST:PASS \"y\"\nSYST:PASS \"right\"\n");
    EXPECT_EQ(errors(3), c_conflict + c_conflict + c_conflict);
}

// The zone of the answers, three hours ahead of UTC, for the test's lifetime.
class SystemClockCommands : public SystemCommands {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        m_hadZone = zone != nullptr;
        if (m_hadZone)
            m_zone = zone;
        setenv("TZ", "NXT-3", 1);
        tzset();
        SystemCommands::SetUp();
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        QObject::connect(
            configuration->dateTime(false), &NxConf::NxConfDateTime::newDateTime, &m_context,
            [this](QDateTime dateTime) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_set.push_back(dateTime.toSecsSinceEpoch());
            },
            Qt::DirectConnection);
    }
    void TearDown() override
    {
        SystemCommands::TearDown();
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::vector<qint64> set()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_set;
    }
    static qint64 utc(int y, int mo, int d, int h, int mi, int s)
    {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
    }

    QObject m_context;
    std::mutex m_mutex;
    std::vector<qint64> m_set;
    bool m_hadZone = false;
    std::string m_zone;
};

TEST_F(SystemClockCommands, QueriesAnswerLocalTime)
{
    EXPECT_EQ(m_session->ask("SYST:DATE?\n", 12), "2024,03,07\n\r");
    EXPECT_EQ(m_session->ask("SYST:TIME?\n", 10), "15,34,56\n\r");
}

TEST_F(SystemClockCommands, SetFormsTakeTheQueriesZone)
{
    m_session->send("SYST:TIME 10,0,0\nSYST:DATE 2024,2,29\nSYST:DATE 2024,2,30\n");
    EXPECT_EQ(m_session->ask("SYST:ERR?\nSYST:ERR?\n", 30 + c_sysNoError.size()), "-224,Illegal parameter value\n\r" + c_sysNoError);
    // 10:00 there is 07:00 UTC; the date keeps the local time of day, 15:34:56.
    EXPECT_EQ(set(), (std::vector<qint64>{utc(2024, 3, 7, 7, 0, 0), utc(2024, 2, 29, 12, 34, 56)}));
}

} // namespace
