#include "Acquisition/Tools/nxfifoframe.h"

#include <gtest/gtest.h>

namespace NxFifoFrameTestCases {

using NxAcquisition::NxFrame;

NxFrame sampleFrame()
{
    return NxFrame(NxFrameRaw::FRAME_0A, new unsigned char[16](),
                   [](void* p) { delete[] static_cast<unsigned char*>(p); });
}

TEST(NxFifoFrameTest, AFullRingOverwritesTheOldestAndKeepsItsOrder)
{
    NxTools::NxFifoFrame ring(3);
    NxFrame a = sampleFrame(), b = sampleFrame(), c = sampleFrame(), d = sampleFrame();
    ring.push(a);
    ring.push(b);
    ring.push(c);
    EXPECT_EQ(ring.getNb(), 3);
    EXPECT_EQ(ring.indexLast(), 2);
    EXPECT_EQ(ring.beforeLast().data(), b.data());
    ring.push(d);
    EXPECT_EQ(ring.getNb(), 3);
    EXPECT_EQ(a.useCount(), 1); // the ring let the oldest go
    EXPECT_EQ(ring.last().data(), d.data());
    EXPECT_EQ(ring.indexLast(), 0);
    EXPECT_EQ(ring.beforeLast().data(), c.data()); // write index 1: slot 2
    EXPECT_EQ(ring.pop().data(), b.data());
    EXPECT_EQ(ring.pop().data(), c.data());
    EXPECT_EQ(ring.pop().data(), d.data());
    EXPECT_EQ(ring.getNb(), 0);
    // Emptied: the frames still held by the slots are not handed out again.
    EXPECT_TRUE(ring.pop().isNull());
    EXPECT_EQ(ring.getNb(), 0);
}

TEST(NxFifoFrameTest, AnEmptyRingGivesTheNullFrame)
{
    NxTools::NxFifoFrame ring(3);
    NxFrame& popped = ring.pop();
    EXPECT_TRUE(popped.isNull());
    EXPECT_EQ(popped.frameType(), NxFrameRaw::FRAME_NONE);
    EXPECT_EQ(ring.indexTop(), 0);
    EXPECT_EQ(ring.getNb(), 0);
    EXPECT_EQ(ring.getNbMax(), 3);
    // Write index 0: the slot before the last is slot 1, after the top slot 1.
    NxFrame a = sampleFrame();
    EXPECT_EQ(&ring.beforeLast(), &ring.getValueAtIndex(1));
    EXPECT_EQ(ring.indexAfterTop(), 1);
    ring.push(a);
    EXPECT_EQ(&ring.beforeLast(), &ring.getValueAtIndex(2));
    EXPECT_EQ(a.useCount(), 2);
    EXPECT_EQ(ring.pop().data(), a.data());
    EXPECT_EQ(ring.indexTop(), 1);
}

TEST(NxFifoFrameTest, TheRingReleasesItsFramesWhenDestroyed)
{
    NxFrame a = sampleFrame();
    {
        NxTools::NxFifoFrame ring(2);
        ring.push(a);
        ring.push(a);
        EXPECT_EQ(a.useCount(), 3);
    }
    EXPECT_EQ(a.useCount(), 1);
}

} // namespace NxFifoFrameTestCases
