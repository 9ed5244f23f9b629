#include "controlpanel/tringbuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace NxControlPanel {

TEST(TRingBufferTest, HoldsSizeLessOneAndWrapsInOrder)
{
    TRingBuffer ring(8);
    EXPECT_EQ(ring.Put("abcdefghij", 10), 7);
    EXPECT_EQ(ring.Put("z", 1), 0);
    EXPECT_EQ(ring.NBytes(), 7);
    char out[16] = {};
    EXPECT_EQ(ring.Get(out, 5), 5);
    EXPECT_EQ(std::string(out, 5), "abcde");
    EXPECT_EQ(ring.Put("klmno", 5), 5);
    EXPECT_EQ(ring.Get(out, 16), 7);
    EXPECT_EQ(std::string(out, 7), "fgklmno");
    EXPECT_EQ(ring.Get(out, 16), 0);
    EXPECT_EQ(ring.Put("pq", 2), 2);
    ring.Clear();
    EXPECT_EQ(ring.NBytes(), 0);
    EXPECT_EQ(ring.Put("r", -3), 0);
}

// A whole command line is there once an end of line is, until it has been taken, or once the
// ring is full.
TEST(TRingBufferTest, HoldsALineFromItsEndUntilItIsTakenOrWhenFull)
{
    TRingBuffer ring(8);
    EXPECT_FALSE(ring.HoldsLine());
    EXPECT_EQ(ring.Put("*id", 3), 3);
    EXPECT_FALSE(ring.HoldsLine());
    EXPECT_EQ(ring.Put("n\r\n", 3), 3);
    EXPECT_TRUE(ring.HoldsLine());
    char out[16] = {};
    EXPECT_EQ(ring.Get(out, 5), 5);
    EXPECT_TRUE(ring.HoldsLine()); // the LF after the CR
    EXPECT_EQ(ring.Get(out, 1), 1);
    EXPECT_FALSE(ring.HoldsLine());
    // Wrapped round the end: the line end is counted in either run.
    EXPECT_EQ(ring.Put("abcde\n", 6), 6);
    EXPECT_TRUE(ring.HoldsLine());
    EXPECT_EQ(ring.Get(out, 6), 6);
    EXPECT_FALSE(ring.HoldsLine());
    // Full without an end: a longer line goes on only once its start is taken.
    EXPECT_EQ(ring.Put("abcdefghij", 10), 7);
    EXPECT_TRUE(ring.HoldsLine());
    EXPECT_EQ(ring.Get(out, 1), 1);
    EXPECT_FALSE(ring.HoldsLine());
    EXPECT_EQ(ring.Put("\n", 1), 1);
    ring.Clear();
    EXPECT_FALSE(ring.HoldsLine());
}

TEST(TRingBufferTest, ChannelRingsHold16383Bytes)
{
    const std::string big(20000, 'x');
    fifoHrx_id.Clear();
    EXPECT_EQ(fifoHrx_id.Put(big.data(), static_cast<long>(big.size())), 16383);
    fifoHrx_id.Clear();
}

} // namespace NxControlPanel
