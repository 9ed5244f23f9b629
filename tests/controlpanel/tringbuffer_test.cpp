#include "controlpanel/tringbuffer.h"

#include "controlpanel/arbre.h"
#include "controlpanel/nxcpgrammar.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <string>

namespace NxControlPanel {

TEST(TRingBufferTest, HoldsSizeLessOneAndWrapsInOrder)
{
    TRingBuffer ring(8, tree());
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
    TRingBuffer ring(8, tree());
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
    TRingBuffer ring(8, tree());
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
    TRingBuffer ring(8, tree());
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

// A message may begin where the interpreter's parser ends one: at a line end or NUL outside a
// block, with the last byte of a block where the command takes one, and nowhere else ('#' in a
// number or a text opens no block).
TEST(TRingBufferTest, AMessageEndsWhereTheParserEndsIt)
{
    struct Case {
        const char* name;
        std::string bytes;
        size_t end; // bytes of the first message; 0: none ends among them
    };
    const std::string nul(1, '\0');
    const Case cases[] = {
        {"unknown header then NUL", "FOO" + nul + "*IDN", 4},
        {"text cut by a NUL", "*ESE \"abc" + nul + "x", 10},
        {"quote at the start, NUL", "\"abc" + nul, 5},
        {"a block where a number goes is taken whole", "*ESE #15\n*IDN\n", 14},
        {"# in a text", "MMEM:DEL \"Lot #12345\"\n", 22},
        {"a name refused for its #: to the line end", "MMEM:DATA \"a#2999.txt\",#15hello\n", 32},
        {"a name refused for its #, no line end", "MMEM:DATA \"a#2999.txt\",#15hello", 0},
        {"block whole", "MMEM:DATA \"a2999.txt\",#15hello", 30},
        {"line ends in a block", "MMEM:DATA \"x.txt\",#15a\r\nbc*IDN?", 26},
        {"block unfinished", "MMEM:DATA \"x.txt\",#15hel", 0},
        {"empty block", "MMEM:DATA \"x\",#0;", 16},
        {"a block after a failed command", "*ESE 999;MMEM:DATA \"x\",#13\n\nxy", 29},
        {"unknown header with a block", "FOO #15\nabc\n\n", 13},
        {"refused name, its block whole", "MMEM:DATA \"a b\",#15x\n*E\n\n", 25},
        {"a # in a text after an error opens no block", "FOO \"a(#13\",#18\n*ESE 8\n\n", 24},
        {"line without end", "*IDN?", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRingBuffer ring(64, tree());
        for (size_t i = 0; i < c.bytes.size(); ++i) {
            ASSERT_EQ(ring.Put(&c.bytes[i], 1), 1);
            EXPECT_EQ(ring.HoldsMessage(), c.end != 0 && i + 1 >= c.end) << i;
        }
        if (c.end == 0)
            continue;
        char out[64];
        ASSERT_EQ(ring.Get(out, long(c.end)), long(c.end));
        EXPECT_FALSE(ring.HoldsMessage() && c.bytes.size() == c.end);
    }
    // Back to back: each block ends a message; the interpreter takes one at a time.
    TRingBuffer ring(64, tree());
    const std::string two = "MMEM:DATA \"a\",#11aMMEM:DATA \"b\",#12b";
    EXPECT_EQ(ring.Put(two.data(), long(two.size())), long(two.size()));
    EXPECT_TRUE(ring.HoldsMessage());
    char out[64];
    EXPECT_EQ(ring.Get(out, 18), 18);
    EXPECT_FALSE(ring.HoldsMessage());
    EXPECT_EQ(ring.Put("c", 1), 1);
    EXPECT_TRUE(ring.HoldsMessage());
}

// A message begun in a full ring: its end is found as every other, by reading on over each byte
// put, whatever the interpreter has taken of it.
TEST(TRingBufferTest, AMessageTakenFromAFullRingEndsWhereTheGrammarEndsIt)
{
    TRingBuffer ring(8, tree());
    EXPECT_EQ(ring.Put("*ESE 12", 7), 7);
    EXPECT_TRUE(ring.HoldsMessage()); // full
    char out[16];
    EXPECT_EQ(ring.Get(out, 7), 7);
    EXPECT_FALSE(ring.HoldsMessage());
    EXPECT_EQ(ring.Put("3\n*ID", 5), 5);
    EXPECT_TRUE(ring.HoldsMessage()); // its end, two bytes on
    EXPECT_EQ(ring.Get(out, 2), 2);
    EXPECT_FALSE(ring.HoldsMessage());
    EXPECT_EQ(ring.Put("N?\n", 3), 3);
    EXPECT_TRUE(ring.HoldsMessage());
    // A block longer than the ring, its length a plain number ("0040." is the integer 40, and
    // the character after it the number's): its line ends are data, taken as they come.
    TRingBuffer big(16, tree());
    const std::string upload = "MMEM:DATA \"x\",  0040.\n" + std::string(40, '\n');
    for (size_t i = 0; i < upload.size(); ++i) {
        ASSERT_EQ(big.Put(&upload[i], 1), 1);
        EXPECT_EQ(big.HoldsMessage(), i + 1 == upload.size()) << i;
        EXPECT_EQ(big.Get(out, 16), 1);
    }
    EXPECT_EQ(big.Put("*IDN?", 5), 5);
    EXPECT_FALSE(big.HoldsMessage());
    EXPECT_EQ(big.Put("\n", 1), 1);
    EXPECT_TRUE(big.HoldsMessage());
}

// What a session left unfinished never begins a message, a block whole by its length does; the
// next session starts afresh.
TEST(TRingBufferTest, AnUnfinishedMessageNeverBeginsAndGoesWithItsSession)
{
    TRingBuffer ring(64, tree());
    EXPECT_EQ(ring.Put("MMEM:DATA \"x\",#15he", 19), 19);
    EXPECT_FALSE(ring.HoldsMessage());
    ring.Clear();
    EXPECT_FALSE(ring.HoldsMessage());
    // The cut block's length is not carried over into the next session's bytes.
    EXPECT_EQ(ring.Put("llo", 3), 3);
    EXPECT_FALSE(ring.HoldsMessage());
    EXPECT_EQ(ring.Put("\n", 1), 1);
    EXPECT_TRUE(ring.HoldsMessage());
    ring.Clear();
    EXPECT_EQ(ring.Put("MMEM:DATA \"x\",#15hello", 22), 22);
    EXPECT_TRUE(ring.HoldsMessage());
}

// A session ended inside a message: what its client still sends of it is dropped up to the
// message's end, however it comes in pieces (every way of cutting the rest in two), and the byte
// after that end begins the next message. Where the cut left it: in a block (its bytes counted,
// line ends among them), in a block's length, in a text (a '#' in it opens no block), in a line,
// or after a '#' that opens no block.
// The grammar read straight through the bytes, one step after the other with nothing kept
// between pieces (as the interpreter reads them): where the first message ends, 0 when it does
// not end among them.
size_t straightEnd(const std::string& bytes)
{
    struct End {};
    class Source : public NxCharSource {
    public:
        explicit Source(const std::string& bytes) : m_bytes(bytes) {}
        int read(unsigned char* buffer, int count) override
        {
            if (m_at >= m_bytes.size())
                throw End{};
            int n = 0;
            while (n < count && m_at < m_bytes.size())
                buffer[n++] = static_cast<unsigned char>(m_bytes[m_at++]);
            return n;
        }
        size_t m_at = 0;

    private:
        const std::string& m_bytes;
    } source(bytes);
    setThreadCharSource(&source);
    announceBlock(0);
    size_t end = 0;
    try {
        NxCpGrammar reader(tree());
        for (bool first = true;; first = false) {
            if (!first && reader.state() == STATE_MESSAGE_START) {
                end = source.m_at;
                break;
            }
            reader.step();
        }
    } catch (const End&) {
    }
    setThreadCharSource(nullptr);
    announceBlock(0);
    return end;
}

// Puts the bytes in pieces of the size given, taking what the ring holds as the interpreter
// would; returns what was taken.
std::string feed(TRingBuffer& ring, const std::string& bytes, size_t piece)
{
    std::string taken;
    char out[256];
    for (size_t at = 0; at < bytes.size();) {
        at += size_t(ring.Put(bytes.data() + at, long(std::min(piece, bytes.size() - at))));
        for (long n = ring.Get(out, sizeof out); n > 0; n = ring.Get(out, sizeof out))
            taken.append(out, size_t(n));
    }
    return taken;
}

// An upload cut anywhere (before the interpreter took a byte of it or after, the ring holding
// part of it or none) in every spelling the number reader takes for its block's length, and in
// those it refuses: what the client sends after the cut is dropped up to where the grammar, read
// straight through, ends the message, however the bytes before and after come in pieces; a block
// longer than the ring included. What follows that end, a command right after a block without a
// line end between among it, is the next message.
TEST(TRingBufferTest, AnUploadCutAnywhereEndsWhereTheGrammarEndsItInEveryLengthSpelling)
{
    const std::string lines = "\nMMEM:DEL \"victim.txt\"\n*ESE 36\n";
    std::string data;
    while (data.size() < 100)
        data += lines;
    data.resize(100);
    const struct {
        std::string spelling;
        bool block; // the block is data; else the message ends at the first line end
    } cases[] = {
        {std::string(300, ' ') + "100", true},  {std::string(400, '0') + "100.", true},
        {"100" + std::string(300, ' '), true},
        {"100", true},           {"100.", true},        {"0000000000100", true}, {"+100", true},
        {"  \t100", true},       {"100  ", true},       {"100 \t ", true},       {"#H64", true},
        {"#h064", true},         {"#B1100100", true},   {"#3100", true},         {"000000000000100.", true},
        {"+ 100", false},        {"1.E2", false},       {"1E2", false},          {"100.0", false},
        {"-100", false},         {"#Q144", false},      {"4294967396", false},   {"2147483748", false},
        {"\"100\"", false},      {"#H", false},         {"100e", false},         {"#", false},
    };
    const std::string next = "*IDN?\n";
    for (const auto& c : cases) {
        // The character after a plain number is the number reader's; a '#' form's data follows
        // it directly.
        const bool hashBlock = c.spelling[0] == '#' && c.spelling.size() > 1 && c.spelling[1] >= '0' && c.spelling[1] <= '9';
        const std::string message = "MMEM:DATA \"keep.bin\"," + c.spelling + (hashBlock ? "" : "X") + data;
        const size_t end = straightEnd(message);
        const size_t lineEnd = message.find('\n') + 1;
        SCOPED_TRACE("length \"" + c.spelling.substr(0, 40) + "\"");
        ASSERT_EQ(end, c.block ? message.size() : lineEnd);
        const std::string after = message.substr(end) + next;
        for (size_t cut = 1; cut < end; ++cut) {
            for (const size_t piece : {size_t(1), size_t(7), message.size()}) {
                SCOPED_TRACE("cut at " + std::to_string(cut) + ", pieces of " + std::to_string(piece));
                TRingBuffer ring(64, tree());
                // Before the cut the ring holds what the interpreter has not taken: all of it, or
                // none when it took every byte as it came.
                const std::string before = message.substr(0, cut);
                if (piece == message.size() && cut <= 63)
                    ASSERT_EQ(ring.Put(before.data(), long(before.size())), long(before.size()));
                else
                    feed(ring, before, piece);
                ring.EndSession();
                EXPECT_EQ(ring.NBytes(), 0);
                ASSERT_EQ(feed(ring, message.substr(cut) + next, piece), after);
                EXPECT_FALSE(ring.RestPending());
            }
        }
    }
}

// One step of the grammar longer than a follower keeps (a number of countless digits among a
// query's parameters): a cut inside it is followed on as a discarded message's rest, and still
// ends where the grammar ends it, a block after it taken whole.
TEST(TRingBufferTest, ACutInsideAStepTooLongToKeepEndsWhereTheGrammarEndsIt)
{
    std::string tokens;
    for (int i = 0; tokens.size() < 5000; ++i)
        tokens += std::to_string(i % 7) + (i % 3 == 0 ? " " : ",");
    std::string digits = "1";
    while (digits.size() < 15000)
        digits += "21";
    // A text after them, whose '#' would open a block if it were read as tokens.
    const std::string message = "MMEM:DATA? \"a\"," + tokens + digits + ",\"x#19\";*ESE 1\n*CLS\n*IDN?\n";
    const size_t end = straightEnd(message);
    ASSERT_EQ(end, message.size() - 11);
    const size_t text = message.find("\"x");
    for (const size_t cut : {size_t(3000), size_t(9000), size_t(18000), text, text + 1, text + 5, message.rfind(";*ESE"), end - 3}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        TRingBuffer ring(65536, tree());
        ASSERT_EQ(ring.Put(message.data(), long(cut)), long(cut));
        ring.EndSession();
        EXPECT_EQ(feed(ring, message.substr(cut), 1000), message.substr(end));
    }
}

TEST(TRingBufferTest, BlanksAndTabsTakingTurnsBeforeABlockLengthAreOneRun)
{
    std::string blanks;
    while (blanks.size() < 3000)
        blanks += " \t";
    std::string data;
    while (data.size() < 100)
        data += "\nMMEM:DEL \"victim.txt\"\n";
    data.resize(100);
    const std::string next = "*IDN?\n";
    for (const std::string& head : {"MMEM:DATA \"keep.bin\"," + blanks + "100X", "MMEM:DATA \"keep.bin\"" + blanks + ",100X",
                                    "MMEM:DATA \"keep.bin\",100" + blanks + "X"}) {
        const std::string message = head + data;
        ASSERT_EQ(straightEnd(message), message.size());
        const size_t after = head.size();
        for (const size_t cut : {size_t(40), size_t(1500), after - 5, after - 1, after + 3, message.size() - 1}) {
            for (const size_t piece : {size_t(1), size_t(7), size_t(500)}) {
                SCOPED_TRACE("cut at " + std::to_string(cut) + ", pieces of " + std::to_string(piece));
                TRingBuffer ring(RING_SIZE, tree());
                feed(ring, message.substr(0, cut), piece);
                ring.EndSession();
                EXPECT_EQ(feed(ring, message.substr(cut) + next, piece), next);
            }
        }
    }
}

// A query's countless parameters, and an upload after it in the same message: a cut anywhere,
// however the bytes come in pieces, has the upload's block dropped as data, never run.
TEST(TRingBufferTest, AnUploadAfterAQuerysCountlessParametersIsFollowedToItsBlocksEnd)
{
    std::string tokens;
    for (int i = 0; tokens.size() < 5000; ++i)
        tokens += std::to_string(i % 7) + (i % 3 == 0 ? " " : ",");
    std::string data;
    while (data.size() < 100)
        data += "\nMMEM:DEL \"victim.txt\"\n";
    data.resize(100);
    // Numbers of countless digits among them, whose digits past those that count change nothing.
    std::string digits;
    while (digits.size() < 3000)
        digits += "21";
    for (const std::string& number : {std::string("1"), "1." + digits, "1" + digits + ".5", "1.5E+99999" + digits}) {
        const std::string message = "MMEM:DATA? \"a\"," + tokens + number + ";:MMEM:DATA \"keep.bin\",100X" + data;
        ASSERT_EQ(straightEnd(message), message.size());
        const std::string next = "*IDN?\n";
        for (const size_t cut : {size_t(3000), message.size() - number.size() - 130, message.size() - 2000,
                                 message.size() - 120, message.size() - 50}) {
            for (const size_t piece : {size_t(1), size_t(700)}) {
                SCOPED_TRACE("number of " + std::to_string(number.size()) + " characters, cut at " + std::to_string(cut) +
                             ", pieces of " + std::to_string(piece));
                TRingBuffer ring(RING_SIZE, tree());
                feed(ring, message.substr(0, cut), piece);
                ring.EndSession();
                EXPECT_EQ(feed(ring, message.substr(cut) + next, piece), next);
            }
        }
    }
}

TEST(TRingBufferTest, TheRestOfAMessageCutOffIsDroppedUpToItsEndInAnyPieces)
{
    const struct {
        const char* name;
        std::string begun; // what the session sent before it ended
        std::string rest;  // what it sends of that message after
    } cases[] = {
        {"in a block", "*ESE #16ab", "c\nd\r;\n"},
        {"in a block's length", "*ESE #21", "2ab\"\ncdefghij\"x\r"},
        {"in a block, then a text after it", "*ESE #13a", "\n\"\n"},
        {"in a text", "*ESE \"ab", "c#15\";*ESE 36\n"},
        {"in a line", "*ESE 3", "6;*ESE 37\r"},
        {"after '#' and no block", "*ESE #", "H12;\"x\"\n"},
        {"after \"#0\"", "*ESE #0", "1\n"},
    };
    const std::string next = "*IDN?\n";
    for (auto const& c : cases) {
        for (size_t split = 0; split <= c.rest.size(); ++split) {
            SCOPED_TRACE(std::string(c.name) + ", split at " + std::to_string(split));
            TRingBuffer ring(64, tree());
            ASSERT_EQ(ring.Put(c.begun.data(), long(c.begun.size())), long(c.begun.size()));
            ring.EndSession();
            EXPECT_EQ(ring.NBytes(), 0);
            EXPECT_TRUE(ring.RestPending());
            const std::string after = c.rest + next;
            EXPECT_EQ(ring.Put(after.data(), long(split)), long(split));
            EXPECT_EQ(ring.Put(after.data() + split, long(after.size() - split)), long(after.size() - split));
            EXPECT_FALSE(ring.RestPending());
            char out[64] = {};
            EXPECT_EQ(std::string(out, size_t(ring.Get(out, 64))), next);
        }
    }
    // Ended between messages, nothing is owed: the next bytes are the next message.
    TRingBuffer ring(64, tree());
    ring.Put("*IDN?\n*ESE 1", 12);
    ring.EndSession();
    ring.ForgetRest();
    EXPECT_FALSE(ring.RestPending());
    ring.Put("*IDN?\n", 6);
    EXPECT_EQ(ring.NBytes(), 6);
    ring.Put("*ESE", 4);
    ring.Clear();
    ring.EndSession();
    EXPECT_FALSE(ring.RestPending());
}

TEST(TRingBufferTest, ChannelRingsHold16383Bytes)
{
    const std::string big(20000, 'x');
    fifoHrx_id.Clear();
    EXPECT_EQ(fifoHrx_id.Put(big.data(), static_cast<long>(big.size())), 16383);
    fifoHrx_id.Clear();
}

} // namespace NxControlPanel
