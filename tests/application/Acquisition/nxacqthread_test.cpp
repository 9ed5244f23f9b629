/*
 * Drives the acquisition loop one poll at a time and checks which frames it delivers, which
 * messages it takes and what ends it. The loop calls a gate in place of poll() and parks there, so
 * the test can look at the results while the loop stands still. A hand-driven clock makes the
 * frames, a pipe carries the messages, and a direct signal connection records frames in the loop's
 * own thread. A test calls startLoop() first; TearDown() opens the gate and sends quit.
 */
#include "Acquisition/nxacq.h"
#include "Acquisition/nxacqthread.h"
#include "nxacqtestsupport.h"
#include "nxsimsoc.h"
#include "nxtestroot.h"

#include <QSemaphore>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

using NxAcquisition::NxAcq;
using NxAcquisition::NxAcqThread;

// Lets the loop poll one pass at a time; a scripted pass is a time-out.
class PollGate {
public:
    NxAcqThread::PollFunction function()
    {
        return [this](pollfd* fds, nfds_t count, int timeout) {
            m_waiting.release();
            m_go.acquire();
            // exchange() clears the flag as it reads it, so a single poll reports the error.
            if (m_deviceErrors.exchange(false)) {
                fds[0].revents = POLLERR;
                return 1;
            }
            // After pass(true) the counter goes from 1 to 0 and the poll returns 0, a time-out
            // without the wait. With none scripted it goes from 0 to -1 and is set back to 0
            // before the real poll.
            if (m_timeouts.fetch_sub(1) > 0)
                return 0;
            m_timeouts = 0;
            return ::poll(fds, count, timeout);
        };
    }
    // One more pass, then wait until the loop polls again (or ends).
    bool pass(bool timeout = false)
    {
        // Set before the permit is given, because the loop reads the counter as soon as it wakes.
        if (timeout)
            m_timeouts = 1;
        m_go.release();
        // False after 10 s without a new poll, which is also the result when the loop has ended.
        return m_waiting.tryAcquire(1, 10000);
    }
    bool polling() { return m_waiting.tryAcquire(1, 10000); }
    void deviceError() { m_deviceErrors = true; }
    void release() { m_go.release(100); }

private:
    QSemaphore m_go;
    QSemaphore m_waiting;
    std::atomic<int> m_timeouts{0};
    std::atomic<bool> m_deviceErrors{false};
};

class NxAcqThreadTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_clock = NxAcqTest::manualBoardClock();
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        m_read = fds[0];
        m_write = fds[1];
        NxAcquisition::debuglastFrameId = 0;
    }
    void TearDown() override
    {
        // The gate must open before the loop can get to the quit message, and the read end stays
        // open until the loop has ended.
        m_gate.release();
        if (m_write >= 0)
            send(1, 0);
        if (m_thread) {
            EXPECT_TRUE(m_thread->wait(10000));
        }
        // The thread was given a plain pointer to the acquisition, so it goes first.
        m_thread.reset();
        m_acq.reset();
        ::close(m_read);
        if (m_write >= 0)
            ::close(m_write);
        NxSim::Soc::setClock(nullptr);
    }
    // The acquisition running in its thread, stopped at its first poll.
    void startLoop()
    {
        m_acq = std::make_unique<NxAcq>(-1, m_read);
        ASSERT_EQ(m_acq->init(), 0);
        // Connected before the thread exists, so no frame is missed. The direct call runs inside
        // the emit, so the count is taken before the loop moves on to a message.
        QObject::connect(
            m_acq.get(), &NxAcq::nxAcqFrame, m_acq.get(),
            [this](void*, int type) {
                m_frames.push_back(type);
                const NxSim::SocCounts c = NxSim::Soc::localCounts();
                m_releasedAtFrame.push_back(c.total(c.released));
            },
            Qt::DirectConnection);
        m_thread = std::make_unique<NxAcqThread>(m_acq.get(), nullptr, m_gate.function());
        ASSERT_TRUE(g_semSyncAcq.tryAcquire(1, 10000));
        // Takes the permit of the first poll; left over, it would let the first pass() return
        // before its pass was done.
        ASSERT_TRUE(m_gate.polling());
        ASSERT_TRUE(m_clock->settle(10000));
    }
    void tick()
    {
        m_clock->advance(NxAcqTest::TICK_NS);
        ASSERT_TRUE(m_clock->settle(10000));
    }
    // Eight bytes: quit in 0 to 3, type in 4 and 5, the rest zero.
    void send(uint32_t quit, uint16_t type)
    {
        unsigned char m[8] = {};
        std::memcpy(m, &quit, 4);
        std::memcpy(m + 4, &type, 2);
        ASSERT_EQ(::write(m_write, m, 8), 8);
    }
    static long long released()
    {
        const NxSim::SocCounts c = NxSim::Soc::localCounts();
        return c.total(c.released);
    }

    std::shared_ptr<NxSim::ManualSocClock> m_clock;
    int m_read = -1;
    int m_write = -1;
    PollGate m_gate;
    std::unique_ptr<NxAcq> m_acq;
    std::unique_ptr<NxAcqThread> m_thread;
    std::vector<int> m_frames;
    std::vector<long long> m_releasedAtFrame;
};

TEST_F(NxAcqThreadTest, FrameFirstThenMessageOnePerPass)
{
    startLoop();
    EXPECT_EQ(m_thread->objectName(), "nxAcqThread");
    tick(); // seven frames wait
    ASSERT_TRUE(m_gate.pass());
    EXPECT_EQ(m_frames, (std::vector<int>{0})); // one frame per pass
    send(0, 0);
    ASSERT_TRUE(m_gate.pass());
    EXPECT_EQ(m_frames, (std::vector<int>{0, 1}));
    EXPECT_EQ(m_releasedAtFrame.back(), 0); // the frame came before the release
    EXPECT_EQ(released(), 1);
    EXPECT_EQ(NxSim::Soc::localCounts().released[1], 1); // type 0 is SoC type 1
    EXPECT_EQ(NxAcquisition::debuglastFrameId, 1);
}

TEST_F(NxAcqThreadTest, QuitEndsAtOnceAndLeavesLaterMessages)
{
    startLoop();
    tick();
    ASSERT_TRUE(m_gate.pass());
    // Sixteen bytes are written and quit takes the first eight, so eight remain and nothing is
    // released.
    send(1, 0);
    send(0, 0);
    m_gate.release();
    ASSERT_TRUE(m_thread->wait(10000));
    EXPECT_EQ(released(), 0);
    unsigned char behind[16];
    EXPECT_EQ(::read(m_read, behind, sizeof behind), 8); // not read by the loop
}

// No writer left: the loop ends instead of reading nothing for ever.
TEST_F(NxAcqThreadTest, ClosedWriteEndEndsTheLoop)
{
    NxAcqTest::LogLines lines("NxAcqThread");
    startLoop();
    ::close(m_write);
    // Keeps TearDown() from writing to the descriptor or closing it again.
    m_write = -1;
    m_gate.release();
    ASSERT_TRUE(m_thread->wait(10000));
    EXPECT_EQ(lines.count("ERROR read pipe"), 0);
    EXPECT_EQ(lines.count("release pipe closed"), 1);
}

TEST_F(NxAcqThreadTest, SilenceGivesOneLineNamingTheLastType)
{
    NxAcqTest::LogLines lines("NxAcqThread");
    startLoop();
    ASSERT_TRUE(m_gate.pass(true));
    EXPECT_EQ(lines.count("func virtual void NxAcquisition::NxAcqThread::run(),thread ID "), 1);
    EXPECT_EQ(lines.count("ERROR timeout poll no receive frame et dernière frame reçu est 0"), 1);
    tick();
    // One frame per pass, so seven passes take all that the tick made; the seventh frame has type
    // 5.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(m_gate.pass());
    EXPECT_EQ(m_frames.back(), 5);
    ASSERT_TRUE(m_gate.pass(true));
    EXPECT_EQ(lines.count("ERROR timeout poll"), 2);
    EXPECT_EQ(lines.count("ERROR timeout poll no receive frame et dernière frame reçu est 5"), 1);
    send(1, 0);
}

// An error on the device ends the loop instead of spinning on it.
TEST_F(NxAcqThreadTest, DeviceErrorEndsTheLoop)
{
    NxAcqTest::LogLines lines("NxAcqThread");
    startLoop();
    m_gate.deviceError();
    m_gate.release();
    ASSERT_TRUE(m_thread->wait(10000));
    EXPECT_EQ(lines.count("ERROR poll device revents"), 1);
    EXPECT_EQ(lines.count("ERROR timeout poll"), 0);
}

} // namespace
