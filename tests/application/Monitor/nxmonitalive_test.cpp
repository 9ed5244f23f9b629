/*
 * Runs the real system log thread and checks that values rejected by the time classes end up as
 * INFO lines in the log file. The file is read only after stopLog() has waited for the thread to
 * end.
 */
#include "../SystemLog/nxsystemlogtestfixture.h"
#include "Monitor/Tools/nxmonittimestamp.h"
#include "Monitor/Tools/nxtimeandoffset.h"
#include "SystemLog/nxsystemloglib.h"
#include "SystemLog/nxsystemlogmanager.h"
#include "SystemLog/nxsystemlogthread.h"

#include <QThread>

namespace {

// The core's log thread on a test root: what the library rejects ends up in the system
// log file of the internal memory.
class NxMonitAliveTest : public NxTest::SystemLogTest {
protected:
    void startLog()
    {
        m_manager = new NxSystemLog::NxSystemLogManager(nullptr, nullptr, nullptr);
        NxSystemLog::setSystemLogManager(m_manager);
        m_thread = new NxSystemLog::NxSystemLogThread(nullptr);
        m_thread->setObjectName(QStringLiteral("nxSystemLogThread"));
        m_manager->moveToThread(m_thread);
        // Blocks until the semaphore is released, so the test logs nothing before that.
        g_semSyncLog.acquire();
    }
    void stopLog()
    {
        NxSystemLog::NxSystemLogManager* manager = m_manager;
        QThread* thread = m_thread;
        // The manager lives in the log thread, so the queued call runs quitLog() there and not in
        // the test's thread.
        QMetaObject::invokeMethod(
            manager, [manager, thread] { manager->quitLog(thread); }, Qt::QueuedConnection);
        // On a timeout the assertion leaves before the delete, as Qt aborts when a running QThread
        // is destroyed.
        ASSERT_TRUE(m_thread->wait(30000));
        delete m_thread;
    }
    NxSystemLog::NxSystemLogManager* m_manager = nullptr;
    NxSystemLog::NxSystemLogThread* m_thread = nullptr;
};

} // namespace

TEST_F(NxMonitAliveTest, RejectedValuesAreInfoLinesOfTheSystemLog)
{
    startLog();
    const NxMonit::NxTimespec tooLate(5000000000ll, 0); // beyond 32-bit seconds
    EXPECT_EQ(tooLate.nSec, 0u);
    EXPECT_EQ(NxMonit::NxTimeAndOffset::GetRoundedULONGLONGFromFloat(-2.5), 0u);
    stopLog();

    const QList<QByteArray> lines = readAll(systemLog()).split('\n');
    ASSERT_EQ(lines.size(), 3) << "two lines and the final line feed";
    // Only the end is compared, because the bracketed start of the line varies.
    EXPECT_TRUE(lines[0].endsWith("] INFO - invalid number of seconds 5000000000")) << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith("] INFO - invalid negative float value -2.5")) << lines[1].constData();
    EXPECT_TRUE(lines[0].startsWith('[')) << lines[0].constData();
}
