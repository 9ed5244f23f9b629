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

TEST(TRingBufferTest, ChannelRingsHold16383Bytes)
{
    const std::string big(20000, 'x');
    fifoHrx_id.Clear();
    EXPECT_EQ(fifoHrx_id.Put(big.data(), static_cast<long>(big.size())), 16383);
    fifoHrx_id.Clear();
}

} // namespace NxControlPanel
