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

// A message may begin once an end of line is there, until it has been taken.
TEST(TRingBufferTest, HoldsAMessageFromItsLineEndUntilItIsTaken)
{
    TRingBuffer ring(8);
    EXPECT_FALSE(ring.HoldsMessage());
    EXPECT_EQ(ring.Put("*id", 3), 3);
    EXPECT_FALSE(ring.HoldsMessage());
    EXPECT_EQ(ring.Put("n\r\n", 3), 3);
    EXPECT_TRUE(ring.HoldsMessage());
    char out[16] = {};
    EXPECT_EQ(ring.Get(out, 5), 5);
    EXPECT_TRUE(ring.HoldsMessage()); // the LF after the CR
    EXPECT_EQ(ring.Get(out, 1), 1);
    EXPECT_FALSE(ring.HoldsMessage());
    // Wrapped round the end.
    EXPECT_EQ(ring.Put("abcde\n", 6), 6);
    EXPECT_TRUE(ring.HoldsMessage());
    EXPECT_EQ(ring.Get(out, 6), 6);
    EXPECT_FALSE(ring.HoldsMessage());
    EXPECT_EQ(ring.Put("\n", 1), 1);
    ring.Clear();
    EXPECT_FALSE(ring.HoldsMessage());
}

// Full without an end: a longer line goes on only once its start is taken.
TEST(TRingBufferTest, AFullRingHoldsTheStartOfALongerMessage)
{
    TRingBuffer ring(8);
    EXPECT_EQ(ring.Put("abcdefghij", 10), 7);
    EXPECT_TRUE(ring.HoldsMessage());
    char out[16] = {};
    EXPECT_EQ(ring.Get(out, 1), 1);
    EXPECT_FALSE(ring.HoldsMessage());
}

// NUL ends a message as a line end does: NULs are taken one after the other at once, not a
// byte each time the sender fills the ring again.
TEST(TRingBufferTest, EachNulEndsAMessage)
{
    TRingBuffer ring(8);
    EXPECT_EQ(ring.Put(std::string(10, '\0').data(), 10), 7);
    char out[16] = {};
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(ring.HoldsMessage()) << i;
        EXPECT_EQ(ring.Get(out, 1), 1);
    }
    EXPECT_FALSE(ring.HoldsMessage());
    EXPECT_EQ(ring.Put("*idn?", 5), 5);
    EXPECT_FALSE(ring.HoldsMessage());
    const char nul = '\0';
    EXPECT_EQ(ring.Put(&nul, 1), 1);
    EXPECT_TRUE(ring.HoldsMessage());
}

// A definite-length block ends its message with its last byte, whatever its bytes and with no
// line end after it; "#0" is a block of none. Numbers in "#" forms end nothing.
TEST(TRingBufferTest, ABlockCompleteByItsLengthEndsAMessage)
{
    struct Case {
        const char* name;
        std::string before; // no message may begin yet
        std::string last;   // with it, one may
    };
    const Case cases[] = {
        {"one digit of length", "MMEM:DATA \"x.txt\",#15hell", "o"},
        {"line ends in the block count", "D #3004\r\n", "\n"},
        {"any byte", "D #14\x01\xff#", "\x7f"},
        {"several digits of length", "D #210" + std::string(9, 'y'), "y"},
        {"empty block", "D #", "0"},
        {"empty block of a long length", "D #3", "000"},
        {"after a hexadecimal number", "*ESE #H1F;D #11", "x"},
        {"a block header in the data is data", "D #15#11x", "y"},
        {"a block after a cut length", "D #2x;D #12a", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRingBuffer ring(64);
        const std::string bytes = c.before + c.last;
        for (size_t i = 0; i < c.before.size(); ++i) {
            ASSERT_EQ(ring.Put(&c.before[i], 1), 1);
            // A line end in the data may end a message (the block's length may be a number).
            const bool lineEnd = c.before.find_first_of(std::string("\r\n\0", 3)) <= i;
            EXPECT_EQ(ring.HoldsMessage(), lineEnd) << i;
        }
        ASSERT_EQ(ring.Put(c.last.data(), long(c.last.size())), long(c.last.size()));
        EXPECT_TRUE(ring.HoldsMessage());
        char out[64];
        ASSERT_EQ(ring.Get(out, long(bytes.size())), long(bytes.size()));
        EXPECT_FALSE(ring.HoldsMessage());
    }
    // Back to back: each block ends a message.
    TRingBuffer ring(64);
    EXPECT_EQ(ring.Put("D #11aD #12b", 12), 12);
    char out[64];
    EXPECT_EQ(ring.Get(out, 6), 6);
    EXPECT_FALSE(ring.HoldsMessage());
    EXPECT_EQ(ring.Put("c", 1), 1);
    EXPECT_TRUE(ring.HoldsMessage());
}

// The sender's last byte ends what it left; the next session starts afresh.
TEST(TRingBufferTest, TheEndOfTheStreamEndsItsLastMessage)
{
    TRingBuffer ring(64);
    EXPECT_EQ(ring.Put("MMEM:DATA \"x\",#15he", 19), 19);
    EXPECT_FALSE(ring.HoldsMessage());
    ring.EndOfStream();
    EXPECT_TRUE(ring.HoldsMessage());
    ring.Clear();
    EXPECT_FALSE(ring.HoldsMessage());
    // The cut block's length is not carried over into the next session's bytes.
    EXPECT_EQ(ring.Put("llo", 3), 3);
    EXPECT_FALSE(ring.HoldsMessage());
    EXPECT_EQ(ring.Put("D #11z", 6), 6);
    EXPECT_TRUE(ring.HoldsMessage());
}

TEST(TRingBufferTest, ChannelRingsHold16383Bytes)
{
    const std::string big(20000, 'x');
    fifoHrx_id.Clear();
    EXPECT_EQ(fifoHrx_id.Put(big.data(), static_cast<long>(big.size())), 16383);
    fifoHrx_id.Clear();
}

} // namespace NxControlPanel
