#include "SystemLog/nxsystemloglib.h"
#include "SystemLog/nxsystemlogmanager.h"
#include "SystemLog/nxsystemlogthread.h"
#include "nxsystemlogtestfixture.h"

#include <QRegularExpression>
#include <QThread>

#include <set>

using namespace NxSystemLog;

namespace {

class LoggingThread : public QThread {
public:
    explicit LoggingThread(int id) : m_id(id) {}
    void run() override
    {
        for (int i = 0; i < 300; ++i)
            NxSystemLogLib(SYSTEM_LOG_INFO, "thread " + std::to_string(m_id) + " line " + std::to_string(i) + " " +
                                                std::string(40, char('a' + m_id)));
    }

private:
    int m_id;
};

class SystemLogManagerTest : public NxTest::SystemLogTest {
protected:
    // The core's start: manager in the GUI thread, then moved into the log thread.
    void startLog()
    {
        m_manager = new NxSystemLogManager(nullptr, nullptr, nullptr);
        setSystemLogManager(m_manager);
        m_thread = new NxSystemLogThread(nullptr);
        m_thread->setObjectName(QStringLiteral("nxSystemLogThread"));
        m_manager->moveToThread(m_thread);
        g_semSyncLog.acquire();
    }
    // The core's stop: both writers flush and close, then the thread ends.
    void stopLog()
    {
        NxSystemLogManager* manager = m_manager;
        QThread* thread = m_thread;
        QMetaObject::invokeMethod(
            manager, [manager, thread] { manager->quitLog(thread); }, Qt::QueuedConnection);
        ASSERT_TRUE(m_thread->wait(30000));
        delete m_thread;
        EXPECT_EQ(systemLogManager(), nullptr) << "the manager is gone and says so";
    }
    NxSystemLogManager* m_manager = nullptr;
    NxSystemLogThread* m_thread = nullptr;
};

} // namespace

TEST_F(SystemLogManagerTest, LinesOfSeveralThreadsAllArriveWhole)
{
    startLog();
    NxSystemLogLib(SYSTEM_LOG_INFO, "Wi-Fi settings changed: SSID=Home, PassPhrase=hunter2");
    std::vector<std::unique_ptr<LoggingThread>> threads;
    for (int i = 0; i < 4; ++i) {
        threads.push_back(std::make_unique<LoggingThread>(i));
        threads.back()->start();
    }
    for (auto& t : threads)
        t->wait();
    stopLog();
    NxSystemLogLib(SYSTEM_LOG_INFO, "after the stop"); // dropped

    const QByteArray text = readAll(systemLog());
    EXPECT_FALSE(text.contains("hunter2"));
    EXPECT_TRUE(text.contains("PassPhrase=***"));
    EXPECT_FALSE(text.contains("after the stop"));
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 1 + 4 * 300 + 1) << "one per call, then the final line feed";
    const QRegularExpression shape(QStringLiteral(
        "^\\[\\d{4}-\\d\\d-\\d\\d_\\d\\dh\\d\\dm\\d\\d\\+00h00\\] INFO - thread (\\d) line (\\d+) ([a-d]{40})$"));
    std::set<std::pair<int, int>> seen;
    int last[4] = {-1, -1, -1, -1};
    for (int i = 1; i < lines.size() - 1; ++i) {
        const auto m = shape.match(QString::fromUtf8(lines[i]));
        ASSERT_TRUE(m.hasMatch()) << lines[i].constData();
        const int id = m.captured(1).toInt(), n = m.captured(2).toInt();
        EXPECT_EQ(m.captured(3), QString(40, QChar('a' + id)));
        EXPECT_GT(n, last[id]) << "a thread's lines keep their order";
        last[id] = n;
        seen.insert({id, n});
    }
    EXPECT_EQ(seen.size(), 1200u);
}

TEST_F(SystemLogManagerTest, StopWithIdleWritersEndsAtOnce)
{
    startLog();
    stopLog();
    EXPECT_FALSE(QFileInfo::exists(systemLog()));
}
