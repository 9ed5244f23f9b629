/*
 * Checks the way from the logging call through the manager, living in its own thread, to
 * System.log. Four threads log at once between the fixture's startLog and stopLog, and the file
 * read back must hold their lines whole and in order per thread. A line logged after stopLog is
 * dropped, and a session without lines leaves no file.
 */
#include "SystemLog/nxsystemloglib.h"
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

class SystemLogManagerTest : public NxTest::SystemLogTest {};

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
    // The threads must end before stopLog, which leaves no manager set: a line logged after it
    // would be missing from the count.
    for (auto& t : threads)
        t->wait();
    stopLog();
    NxSystemLogLib(SYSTEM_LOG_INFO, "after the stop"); // dropped

    const QByteArray text = readAll(systemLog());
    EXPECT_FALSE(text.contains("hunter2"));
    EXPECT_TRUE(text.contains("PassPhrase=***"));
    EXPECT_FALSE(text.contains("after the stop"));
    const QList<QByteArray> lines = text.split('\n');
    // Splitting gives 1 settings line, 4 * 300 thread lines and the empty piece behind the last
    // line feed, 1202 in all. The loop below skips the first and the last.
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
    // Distinct pairs: a doubled line cannot stand in for a lost one.
    EXPECT_EQ(seen.size(), 1200u);
}

TEST_F(SystemLogManagerTest, StopWithIdleWritersEndsAtOnce)
{
    startLog();
    stopLog();
    EXPECT_FALSE(QFileInfo::exists(systemLog()));
}
