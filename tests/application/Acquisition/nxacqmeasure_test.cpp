/*
 * Feeds frames to the measurement object and reads back, through a pipe, the messages with which
 * it returns their buffers. A buffer is held while its use count, raised by useFrame() and lowered
 * by unuseFrame(), is above zero; a frame that no sink takes goes back at once. Releases of one
 * type leave in arrival order, and the object's end releases what is still held and then writes
 * the quit message {1,0}. KeepingSink stands in for a slow consumer, so that each test chooses the
 * moment of release.
 */
#include "Acquisition/nxacqmeasure.h"
#include "Acquisition/nxacqmeasurethread.h"
#include "Acquisition/nxprocessorsinkbase.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframe.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxacqtestsupport.h"

#include <QThread>
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

using NxAcquisition::NxAcqMeasure;
using NxAcquisition::NxFrame;

// Keeps every frame it gets until told to let one go.
class KeepingSink : public NxAcquisition::NxProcessorSinkBase {
public:
    explicit KeepingSink(NxAcquisition::NxProcessorSrcBase* source) : NxProcessorSinkBase(source) {}
    // The use is announced during the push; without it the buffer would count as unused and go
    // back as soon as the push ended.
    bool process(NxFrame& frame) override
    {
        emitUseFrame(frame);
        kept.push_back(frame);
        return true;
    }
    // The frame stays in the vector, so later indices keep their meaning. The index must be below
    // kept.size(), and each frame is let go once, as every call takes one use away.
    void letGo(size_t i) { emitUnuseFrame(kept[i]); }
    std::vector<NxFrame> kept;
};

struct Message {
    uint32_t quit;
    uint16_t type;
    bool operator==(Message const& o) const { return quit == o.quit && type == o.type; }
};

// Lets GoogleTest print the messages readably when two lists differ.
std::ostream& operator<<(std::ostream& out, Message const& m)
{
    return out << "{" << m.quit << "," << m.type << "}";
}

// Frame types 16 to 18 have no sink in the graph until a recording starts.
class NxAcqMeasureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        // The class-A event log follows the recording states.
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        // Non-blocking, so that reading an empty pipe returns at once and messages() can end.
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
        m_read = fds[0];
        m_write = fds[1];
    }
    void TearDown() override
    {
        ::close(m_read);
        ::close(m_write);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    // Drains the pipe: each call returns only what was written since the previous one, and an
    // empty result means nothing was released in between.
    std::vector<Message> messages()
    {
        std::vector<Message> out;
        unsigned char m[8];
        while (::read(m_read, m, 8) == 8) {
            // Four bytes of quit flag, then two of type; the last two bytes are not looked at.
            // Copying avoids reading integers from a byte array that may not be aligned for them.
            Message msg{};
            std::memcpy(&msg.quit, m, 4);
            std::memcpy(&msg.type, m + 4, 2);
            out.push_back(msg);
        }
        return out;
    }

    int m_read = -1;
    int m_write = -1;
    char m_buffers[8][16] = {};
};

TEST_F(NxAcqMeasureTest, UnlinkedTypeGoesBackRightAfterItsPush)
{
    NxAcqMeasure measure(m_write, nullptr, nullptr, nullptr);
    measure.receiveFrame(m_buffers[0], 17);
    measure.receiveFrame(m_buffers[1], 16);
    EXPECT_EQ(messages(), (std::vector<Message>{{0, 17}, {0, 16}}));
}

TEST_F(NxAcqMeasureTest, LastUserReleasesTheBuffer)
{
    NxAcqMeasure measure(m_write, nullptr, nullptr, nullptr);
    NxFrame frame(NxFrameRaw::FRAME_1A, m_buffers[0], &NxFrame::nofree);
    // The count goes to 2 here, then to 1 with nothing written, and to 0 with the one message for
    // type 4.
    measure.useFrame(frame);
    measure.useFrame(frame);
    measure.unuseFrame(frame);
    EXPECT_TRUE(messages().empty());
    measure.unuseFrame(frame);
    EXPECT_EQ(messages(), (std::vector<Message>{{0, 4}}));
    measure.unuseFrame(frame); // no longer listed: nothing written
    EXPECT_TRUE(messages().empty());
}

// A buffer done early waits for the older ones of its type; other types go on.
TEST_F(NxAcqMeasureTest, ReleasesOfOneTypeKeepTheirArrivalOrder)
{
    NxAcqMeasure measure(m_write, nullptr, nullptr, nullptr);
    KeepingSink sink(&measure);
    measure.link(NxFrameRaw::FRAME_13, sink);
    measure.link(NxFrameRaw::FRAME_14, sink);
    measure.receiveFrame(m_buffers[0], 16); // kept[0]
    measure.receiveFrame(m_buffers[1], 16); // kept[1]
    measure.receiveFrame(m_buffers[2], 17); // kept[2]
    measure.receiveFrame(m_buffers[3], 16); // kept[3]
    EXPECT_TRUE(messages().empty());
    // Type 16 arrived as kept[0], kept[1] and kept[3]. Letting 1 and 3 go only marks them done;
    // letting 0 go at the end frees all three at once.
    sink.letGo(1);
    sink.letGo(3);
    EXPECT_TRUE(messages().empty()); // the oldest of type 0 is still in use
    sink.letGo(2);
    EXPECT_EQ(messages(), (std::vector<Message>{{0, 17}}));
    sink.letGo(0);
    EXPECT_EQ(messages(), (std::vector<Message>{{0, 16}, {0, 16}, {0, 16}}));
}

TEST_F(NxAcqMeasureTest, DestructionReleasesWhatIsHeldThenQuits)
{
    // On the heap, so that the test picks the moment of destruction while the pipe is still open
    // to read the result.
    auto* measure = new NxAcqMeasure(m_write, nullptr, nullptr, nullptr);
    KeepingSink sink(measure);
    measure->link(NxFrameRaw::FRAME_13, sink);
    measure->link(NxFrameRaw::FRAME_14, sink);
    measure->receiveFrame(m_buffers[0], 16);
    measure->receiveFrame(m_buffers[1], 17);
    measure->receiveFrame(m_buffers[2], 16);
    measure->receiveFrame(m_buffers[3], 18); // not kept: released at once
    EXPECT_EQ(messages(), (std::vector<Message>{{0, 18}}));
    delete measure;
    // What is held goes back in arrival order across the types, 16, 17, 16, and the quit message
    // comes last.
    EXPECT_EQ(messages(), (std::vector<Message>{{0, 16}, {0, 17}, {0, 16}, {1, 0}}));
}

TEST_F(NxAcqMeasureTest, ListWarnings)
{
    NxAcqTest::LogLines lines("NxAcqMeasure");
    NxAcqMeasure measure(-1, nullptr, nullptr, nullptr); // no pipe: nothing is written
    NxFrame frame(NxFrameRaw::FRAME_0A, m_buffers[0], &NxFrame::nofree);
    measure.unuseFrame(frame); // empty list
    EXPECT_EQ(lines.count("^^^^^^func virtual void NxAcquisition::NxAcqMeasure::unuseFrame("), 1);
    EXPECT_EQ(lines.count(" warning the list is empty"), 1);
    measure.useFrame(frame);
    // Same buffer as the listed frame but another type: the buffer address alone must not be
    // enough to find an entry.
    NxFrame other(NxFrameRaw::FRAME_0B, m_buffers[0], &NxFrame::nofree);
    measure.unuseFrame(other); // not listed
    EXPECT_EQ(lines.count("warning the list is empty  buffer "), 1);
    EXPECT_EQ(lines.count(" and frame type Frame0B"), 1);
    measure.unuseFrame(frame);
    EXPECT_TRUE(messages().empty());
}

// The idle workers finish at once; the last one gone ends the thread, whose end deletes
// the object, which writes its quit message.
TEST_F(NxAcqMeasureTest, QuitEndsTheThreadOnceTheWorkersAreGone)
{
    auto* measure = new NxAcqMeasure(m_write, nullptr, nullptr, nullptr);
    NxAcquisition::NxAcqMeasureThread thread(measure);
    // The thread signals through this semaphore that it is up; the limit of 10 s turns a thread
    // that never starts into a failure.
    ASSERT_TRUE(g_semSyncAcqMeasure.tryAcquire(1, 10000));
    EXPECT_EQ(thread.objectName(), "nxAcqMeasureThread");
    measure->moveGraphToThread(&thread);
    // Queued calls run in the thread's event loop in the order they were posted, so the frame is
    // handled, and its buffer returned, before the quit request.
    QMetaObject::invokeMethod(measure, "receiveFrame", Qt::QueuedConnection, Q_ARG(void*, m_buffers[0]),
                              Q_ARG(int, 18));
    QMetaObject::invokeMethod(
        measure, "quitAcqMeasure", Qt::QueuedConnection, Q_ARG(QThread*, &thread),
        Q_ARG(NxControler::NxShutdownType, NxControler::NxShutdownType(NxControler::SHUTDOWN_MANUAL)));
    // The pipe is read only after the thread has ended, because the quit message is written during
    // that end.
    ASSERT_TRUE(thread.wait(10000));
    EXPECT_EQ(messages(), (std::vector<Message>{{0, 18}, {1, 0}}));
}

} // namespace
