/*
 * Feeds strings to the message tokenizer and checks what each call returns and how much input is
 * left. Successive lexic calls share one lex object, which carries the character read ahead from
 * one call to the next, and skip starts from that same state to drop the rest of a message. The
 * last two tests go below the tokens, to GetCharacter, which takes bytes from the global channel
 * rings.
 */
#include "controlpanel/memdat.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "nxcptestsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace NxControlPanel {

TEST(LexTest, TokensOfAMessage)
{
    NxCpTest::StringSource source("SYST:ERR? \t;*ese 12,-3.5E1\"x(\r\n");
    lex token{};
    // The character that ends a word is already in token.separator when the keyword is returned,
    // yet the next call still gives it as a token of its own.
    EXPECT_EQ(lexic(&token), TOKEN_KEYWORD);
    EXPECT_STREQ(token.word, "syst");
    EXPECT_EQ(token.separator, ':');
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(token.separator, ':');
    EXPECT_EQ(lexic(&token), TOKEN_KEYWORD);
    EXPECT_STREQ(token.word, "err");
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(token.separator, '?');
    // The blank and the tab come back as one separator, ' ', so the next token is already the ';'.
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(token.separator, ' ');
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(token.separator, ';');
    EXPECT_EQ(lexic(&token), TOKEN_KEYWORD);
    EXPECT_STREQ(token.word, "*ese");
    EXPECT_EQ(token.separator, ' ');
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(lexic(&token), TOKEN_INTEGER);
    EXPECT_EQ(token.intValue, 12);
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(token.separator, ',');
    EXPECT_EQ(lexic(&token), TOKEN_REAL);
    EXPECT_FLOAT_EQ(token.realValue, -35.0f);
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(token.separator, '"');
    // A text no reader took is no tokens: the next token is what follows it, here the line
    // end inside it, which ends the message.
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    // The CR ends the message with separator 0 and the LF stays unread, so the following call
    // returns a second, empty end.
    EXPECT_EQ(token.separator, 0);
    EXPECT_EQ(source.rest(), "\n");
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(token.separator, 0);
    EXPECT_EQ(source.rest(), "");

    // Closed, it is passed over whole: what it holds, a block's header above all, is no token.
    NxCpTest::StringSource text("\"a#13\"#12xy;\n");
    lex other{};
    EXPECT_EQ(lexic(&other), TOKEN_SEPARATOR);
    EXPECT_EQ(other.separator, '"');
    // In #12xy the 1 says that the length has one digit and the 2 is the length, which becomes the
    // token's value. The two bytes xy, which nobody reads, are passed over before the ';'.
    EXPECT_EQ(lexic(&other), TOKEN_INTEGER);
    EXPECT_EQ(other.intValue, 2);
    EXPECT_EQ(lexic(&other), TOKEN_SEPARATOR);
    EXPECT_EQ(other.separator, ';');
}

TEST(LexTest, KeywordsHaveAtMostSixteenCharacters)
{
    NxCpTest::StringSource source("abcdefghijklmnop abcdefghijklmnopq\n");
    lex token{};
    EXPECT_EQ(lexic(&token), TOKEN_KEYWORD);
    EXPECT_EQ(token.wordLength, 16);
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(lexic(&token), TOKEN_ERROR);
    EXPECT_EQ(token.errorCode, ERR_MNEMONIC_TOO_LONG);
    EXPECT_EQ(std::strlen(token.word), 16u);
}

TEST(LexTest, LoneSignsAndPointsAreSeparators)
{
    NxCpTest::StringSource source("+ . -x\n");
    lex token{};
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(token.separator, '+');
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(token.separator, '.');
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(lexic(&token), TOKEN_SEPARATOR);
    EXPECT_EQ(token.separator, '-');
    EXPECT_EQ(lexic(&token), TOKEN_KEYWORD);
    EXPECT_STREQ(token.word, "x");
}

TEST(LexTest, SkipDropsTheRestOfTheMessage)
{
    NxCpTest::StringSource source("abc;def\nNEXT\n");
    lex token{};
    EXPECT_EQ(lexic(&token), TOKEN_KEYWORD);
    skip(&token);
    EXPECT_EQ(source.rest(), "NEXT\n");
    EXPECT_EQ(token.pending, 0);

    // A held LF already ends the message: nothing more is read.
    NxCpTest::StringSource second("abc\nNEXT\n");
    lex other{};
    EXPECT_EQ(lexic(&other), TOKEN_KEYWORD);
    // Finding the end of abc took the LF from the source, which now stands at NEXT; a skip that
    // ignored held would drop that message too.
    EXPECT_EQ(other.held, '\n');
    skip(&other);
    EXPECT_EQ(second.rest(), "NEXT\n");
}

// The rest of a message is read as its tokens are: a definite-length block is taken whole by
// its length, line ends in it or not, and a text up to its closing quote, where a '#' opens no
// block; where neither comes, the skip ends at the first line end.
TEST(LexTest, SkipTakesABlockWholeAndATextToItsQuote)
{
    const std::string nul(1, '\0');
    // In the first case #15 announces five bytes, a LF b CR c, so only the LF after them ends the
    // message. In the second, four of the five LFs are data.
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"block after a blank", "FOO #15a\nb\rc\n"},
        {"block right after the keyword", "FOO#14\n\n\n\n\n"},
        {"blocks one after the other", "FOO #12\n\n,#13;\n" + nul + "\n"},
        {"block after a text", "FOO \"a b\",#15\n*ESE\n"},
        {"a # in a text", "FOO \"a#12\"\n"},
        {"a text ended by a line end", "FOO \"a#19\n"},
        {"empty block", "FOO #0\n"},
        {"no block: # forms of numbers", "FOO #H1F,#B101,#1x\n"},
        {"no digit after the length's", "FOO #2\n"},
        {"NUL ends it", "FOO a" + nul},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NxCpTest::StringSource source(c.message + "NEXT\n");
        lex token{};
        EXPECT_EQ(lexic(&token), TOKEN_KEYWORD);
        skip(&token);
        EXPECT_EQ(source.rest(), "NEXT\n");
        EXPECT_EQ(token.pending, 0);
        EXPECT_EQ(blockRemaining(), 0);
    }
}

TEST(LexTest, CharactersComeFromTheRingsInChannelOrder)
{
    fifoLan_id.Clear();
    fifoUsb_id.Clear();
    NxTcpSendMessage usbWriter;
    setChannelSender(1, &usbWriter);
    ASSERT_EQ(fifoUsb_id.Put("uv", 2), 2);
    // The LAN byte is put in last but must be read first, as the order goes by channel and not by
    // arrival. The first call stops at the channel's end: n is 1 although three bytes are waiting.
    ASSERT_EQ(fifoLan_id.Put("t", 1), 1);
    unsigned char c[4] = {};
    int n = 0;
    GetCharacter(c, 4, &n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(c[0], 't');
    EXPECT_EQ(po_g_responseToScpiRequests, NxTcpSendMessage::GetInstance());
    GetCharacter(c, 4, &n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(c[0], 'u');
    EXPECT_EQ(po_g_responseToScpiRequests, &usbWriter);
    // usbWriter is local, so the channel's sender and the global reply pointer must both let go of
    // it before the test returns.
    setChannelSender(1, nullptr);
    po_g_responseToScpiRequests = nullptr;
}

TEST(LexTest, AWaitingReaderWakesWhenBytesArrive)
{
    fifoLan_id.Clear();
    std::atomic<int> got{-1};
    std::thread reader([&got] {
        unsigned char c = 0;
        int n = 0;
        GetCharacter(&c, 1, &n);
        got = c;
    });
    // The byte goes into the ring before the signal, so that a woken reader finds it there.
    ASSERT_EQ(fifoLan_id.Put("k", 1), 1);
    signalCharInFifo();
    reader.join();
    EXPECT_EQ(got.load(), 'k');
    po_g_responseToScpiRequests = nullptr;
}

} // namespace NxControlPanel
