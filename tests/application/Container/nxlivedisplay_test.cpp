/*
 * Checks the exchange that hands containers from a writer thread to a reader thread. A container
 * passes from the writer slot through a middle slot to the reader slot, and is parked in a
 * displayed slot once it has been shown. Each side works on its own slot and then swaps it with
 * the middle one, so the fate of a container depends on whether the reader marked it as displayed
 * before its next swap. The first tests walk through the cases in one thread; the last two run
 * both sides at once.
 */
#include "Container/nxcontainer.h"
#include "Container/nxlivedisplay.h"

#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using NxContainer::NxLiveDisplay;
using Container = NxContainer::NxContainer;
using namespace NxView::NxDisp;

namespace {

// The writer protocol of a display processor: take or make the writer container, fill, swap.
Container* produce(NxLiveDisplay& live, unsigned int seconds, NxDisplayId id = DISPLAY_HARMONIC)
{
    // The slot is empty at the start and whenever the exchange had nothing to give back, so a
    // container is made only then.
    Container* c = live.GetWriteContainer();
    if (!c)
        c = live.AddWriterContainer(id);
    c->setTimestamp(Nx::NxTimeSpec(seconds, 0));
    live.SwapWriterContainer();
    // After the swap the container belongs to the exchange; with a reader thread running, the
    // result serves only to compare pointers.
    return c;
}

} // namespace

TEST(NxLiveDisplay, StartsEmpty)
{
    NxLiveDisplay live;
    EXPECT_EQ(live.GetWriteContainer(), nullptr);
    EXPECT_EQ(live.GetReaderContainer(), nullptr);
    EXPECT_EQ(live.displayedContainer(), nullptr);
    live.SwapReaderContainer();
    EXPECT_EQ(live.GetReaderContainer(), nullptr);
}

TEST(NxLiveDisplay, ShownContainerIsParkedWhenTheNextArrives)
{
    NxLiveDisplay live;
    Container* a = produce(live, 1);
    // Nothing was waiting in the middle slot, so the writer gets nothing back.
    EXPECT_EQ(live.GetWriteContainer(), nullptr);
    live.SwapReaderContainer();
    ASSERT_EQ(live.GetReaderContainer(), a);
    EXPECT_TRUE(a->newData());
    // Without this mark the next reader exchange would treat a as unshown and give it back, not
    // park it.
    a->setAlreadyDisplayed();

    Container* b = produce(live, 2);
    EXPECT_NE(b, a);
    live.SwapReaderContainer();
    EXPECT_EQ(live.displayedContainer(), a);
    EXPECT_EQ(live.GetReaderContainer(), b);
    EXPECT_TRUE(b->newData());
    EXPECT_EQ(live.GetWriteContainer(), nullptr);
    // The middle slot is empty: the unshown b leaves the reader at the next exchange.
    live.SwapReaderContainer();
    EXPECT_EQ(live.GetReaderContainer(), nullptr);
    EXPECT_EQ(live.displayedContainer(), a);

    // getDisplayedContainer hands over ownership and empties the slot, while displayedContainer
    // only looks.
    std::unique_ptr<Container> taken(live.getDisplayedContainer());
    EXPECT_EQ(taken.get(), a);
    EXPECT_EQ(live.getDisplayedContainer(), nullptr);
    EXPECT_EQ(live.displayedContainer(), nullptr);
}

TEST(NxLiveDisplay, ReaderFasterThanWriterGivesTheUnshownContainerBack)
{
    NxLiveDisplay live;
    Container* a = produce(live, 5);
    live.SwapReaderContainer();
    ASSERT_EQ(live.GetReaderContainer(), a);
    // Nothing new and a not shown: it waits in the middle slot as discarded.
    live.SwapReaderContainer();
    EXPECT_EQ(live.GetReaderContainer(), nullptr);
    EXPECT_TRUE(a->discardedData());
    EXPECT_TRUE(a->getTimestamp() == Nx::NxTimeSpec(5, 0));
    // The next writer exchange returns it to the writer, unfilled.
    Container* b = produce(live, 6);
    EXPECT_EQ(live.GetWriteContainer(), a);
    // The old stamp 5 is gone: a container that returns to the writer is reset first.
    EXPECT_TRUE(a->getTimestamp() == Nx::DEFAULT_TIME);
    live.SwapReaderContainer();
    EXPECT_EQ(live.GetReaderContainer(), b);
    EXPECT_TRUE(b->newData());
}

TEST(NxLiveDisplay, WriterFasterThanReaderKeepsOnlyTheNewest)
{
    NxLiveDisplay live;
    Container* a = produce(live, 1);
    Container* b = produce(live, 2);
    // b took the middle slot from a, which no reader had fetched.
    EXPECT_EQ(live.GetWriteContainer(), a);
    EXPECT_TRUE(a->getTimestamp() == Nx::DEFAULT_TIME);
    Container* again = produce(live, 3);
    EXPECT_EQ(again, a);
    // Now a, with stamp 3, has pushed out b, so the reader skips stamps 1 and 2.
    EXPECT_EQ(live.GetWriteContainer(), b);
    live.SwapReaderContainer();
    ASSERT_EQ(live.GetReaderContainer(), a);
    EXPECT_TRUE(a->getTimestamp() == Nx::NxTimeSpec(3, 0));
    EXPECT_TRUE(a->newData());
}

TEST(NxLiveDisplay, NothingNewAfterAShownContainer)
{
    NxLiveDisplay live;
    Container* a = produce(live, 1);
    live.SwapReaderContainer();
    a->setAlreadyDisplayed();
    live.SwapReaderContainer();
    // Even with nothing to fetch, the shown container is parked and the reader slot becomes empty.
    EXPECT_EQ(live.GetReaderContainer(), nullptr);
    EXPECT_EQ(live.displayedContainer(), a);
    EXPECT_TRUE(a->alreadyDisplayed());
}

TEST(NxLiveDisplay, AddWriterContainerReplacesAndRejectsUnknownScreens)
{
    NxLiveDisplay live;
    Container* power = live.AddWriterContainer(DISPLAY_POWER);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->type(), DISPLAY_POWER);
    Container* signage = live.AddWriterContainer(DISPLAY_SIGNAGE);
    ASSERT_NE(signage, nullptr);
    EXPECT_EQ(live.GetWriteContainer(), signage);
    // A refused screen still gives up the container held before, so the writer slot ends empty.
    EXPECT_EQ(live.AddWriterContainer(DISPLAY_HOME), nullptr);
    EXPECT_EQ(live.GetWriteContainer(), nullptr);
}

TEST(NxLiveDisplay, WriterSwapWithoutContainerChangesNothing)
{
    NxLiveDisplay live;
    Container* a = produce(live, 1);
    // The writer slot is empty here; a swap that went ahead would pull a out of the middle slot
    // before the reader saw it.
    live.SwapWriterContainer();
    live.SwapReaderContainer();
    EXPECT_EQ(live.GetReaderContainer(), a);
    EXPECT_TRUE(a->getTimestamp() == Nx::NxTimeSpec(1, 0));
}

namespace {

// With both semaphores the writer works in step with the reader, one container per turn; with null
// ones it runs freely. The exchange is held by reference and must outlive the thread.
class Writer : public QThread {
public:
    Writer(NxLiveDisplay& live, unsigned int count, QSemaphore* produced, QSemaphore* consumed)
        : m_live(live), m_count(count), m_produced(produced), m_consumed(consumed)
    {
    }

protected:
    void run() override
    {
        for (unsigned int i = 1; i <= m_count; ++i) {
            produce(m_live, i);
            if (m_produced)
                m_produced->release();
            if (m_consumed)
                m_consumed->acquire();
        }
    }

private:
    NxLiveDisplay& m_live;
    unsigned int m_count;
    QSemaphore* m_produced;
    QSemaphore* m_consumed;
};

// The reader protocol of the main window; returns the stamp shown, 0 when nothing was new.
unsigned int readOnce(NxLiveDisplay& live)
{
    live.SwapReaderContainer();
    Container* c = live.GetReaderContainer();
    if (!c || c->type() != DISPLAY_HARMONIC || !c->newData())
        return 0;
    c->setAlreadyDisplayed();
    // Stamps start at 1, which leaves 0 free to mean that nothing was new.
    return c->getTimestamp().seconds;
}

} // namespace

TEST(NxLiveDisplay, EachContainerFilledInOneThreadIsShownOnceInAnother)
{
    NxLiveDisplay live;
    QSemaphore produced;
    QSemaphore consumed;
    const unsigned int count = 200;
    Writer writer(live, count, &produced, &consumed);
    writer.start();
    for (unsigned int i = 1; i <= count; ++i) {
        // The timeout turns a stuck writer into a failure and not a hang.
        ASSERT_TRUE(produced.tryAcquire(1, 5000));
        EXPECT_EQ(readOnce(live), i);
        // The writer is still waiting for consumed, so a second read finds nothing new.
        EXPECT_EQ(readOnce(live), 0u);
        consumed.release();
    }
    ASSERT_TRUE(writer.wait(5000));
}

TEST(NxLiveDisplay, FreeRunningWriterNeverShowsAContainerTwice)
{
    NxLiveDisplay live;
    const unsigned int count = 20000;
    Writer writer(live, count, nullptr, nullptr);
    std::vector<unsigned int> shown;
    writer.start();
    while (!writer.isFinished()) {
        if (const unsigned int s = readOnce(live))
            shown.push_back(s);
    }
    ASSERT_TRUE(writer.wait(5000));
    // The writer can deliver between the last read of the loop and its own end, so one more read
    // is needed to catch the final container.
    if (const unsigned int s = readOnce(live))
        shown.push_back(s);
    ASSERT_FALSE(shown.empty());
    // Stamps may be skipped, but the newest must arrive, and a strictly rising list rules out
    // repeats.
    EXPECT_EQ(shown.back(), count);
    for (size_t i = 1; i < shown.size(); ++i)
        ASSERT_LT(shown[i - 1], shown[i]);
}
