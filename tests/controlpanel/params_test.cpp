/*
 * Checks how get_param() turns the text after a command header into stored parameters, an error
 * code and a parameter count, and how getParameterValue() reads raw bytes. Most tests are tables:
 * each row goes through paramsParse(), which sets up a character source and fresh parser state,
 * and the stored values are then read back from the mass buffer with paramAt(). Commands come
 * either from the real command tree by path or from a made-up entry holding just a descriptor,
 * whose letters each describe one parameter. The length of a pending block is kept outside these
 * objects, so it can outlive a single parse.
 */
#include "controlpanel/memdat.h"
#include "controlpanel/paramg.h"
#include "controlpanel/params.h"
#include "nxcptestsupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace NxControlPanel {

namespace {

// Everything one parse leaves behind. token.separator tells how it stopped: '!' means the rest of
// the message is still to be skipped, 0 that its end has been taken or a block's data comes next.
struct ParamsRun {
    int result;
    indic ind;
    char mass[MASS_SIZE];
    lex token;
};

// Parses the parameter part of a command (what follows the blank after its header).
void paramsParse(const entry* command, const std::string& text, bool query, ParamsRun* run, std::string* rest = nullptr)
{
    // The source is not passed to get_param(), so it must be in place before the call and stay
    // alive until rest() has been asked.
    NxCpTest::StringSource source(text);
    // ind and token start afresh but mass is not cleared, so a run used again may still show
    // values of the parse before when the new one fails early.
    run->ind = indic{};
    run->ind.query = query ? 1 : 0;
    run->token = lex{};
    // Stands for the blank after the header, which the text given here no longer contains.
    run->token.separator = ' ';
    run->result = get_param(command, &run->ind, run->mass, &run->token);
    if (rest != nullptr) {
        // After such an error the remainder of the message is still unread; skipping it first
        // makes rest begin at the next message.
        if (run->token.separator == '!')
            skip(&run->token);
        *rest = source.rest();
    }
}

const entry* paramsEntry(const std::string& path)
{
    indic ind{};
    const entry* e = NxCpTest::lookup(path, &ind);
    EXPECT_NE(e, nullptr) << path;
    return e;
}

// Builds a command that exists in no tree, so that a parameter letter can be tried alone. The
// descriptor is what the tests vary.
entry paramsSynthetic(const char* descriptor)
{
    return entry{1, 1, 1, 1, "x", nullptr, descriptor, nullptr, 0};
}

} // namespace

// An integer may be written in decimal, hexadecimal or binary, but not with an exponent, even
// where the result is whole: 3.2E1 is refused. The named limits set special and leave the value 0.
TEST(ParamsTest, IntegerParametersAreStoredOrRefused)
{
    struct Case {
        const char* text;
        int result;
        int special;
        int value;
    };
    // Values up to 4294967295 fit as 32 bits and come back signed, hence -1. 4294967328 is 32 more
    // than 2^32 and must be refused, not wrapped round to 32. The lowest int is written as a
    // subtraction because 2147483648 alone does not fit an int.
    const Case cases[] = {
        {"#H20\n", 0, 0, 32},
        {"#h1F\n", 0, 0, 31},
        {"#B100000\n", 0, 0, 32},
        {"32\n", 0, 0, 32},
        {"+32\n", 0, 0, 32},
        {"5.\n", 0, 0, 5},
        {"00000000032\n", 0, 0, 32},
        {"3.2E1\n", ERR_DATA_TYPE, 0, 0},
        {"MAX\n", 0, 3, 0},
        {"minimum\n", 0, 2, 0},
        {"INF\n", 0, 7, 0},
        {"FOO\n", ERR_INVALID_CHARACTER_DATA, 0, 0},
        {"-2147483648\n", 0, 0, -2147483647 - 1},
        {"-2147483649\n", ERR_ILLEGAL_PARAMETER_VALUE, 0, 0},
        {"4294967295\n", 0, 0, -1},
        {"4294967328\n", ERR_ILLEGAL_PARAMETER_VALUE, 0, 0},
        {"12345678901\n", ERR_ILLEGAL_PARAMETER_VALUE, 0, 0},
        {"abcdefghijklmnopq\n", ERR_MNEMONIC_TOO_LONG, 0, 0},
        {"1,2\n", ERR_PARAMETER_NOT_ALLOWED, 0, 1},
        {"1 2\n", ERR_INVALID_CHARACTER, 0, 1},
        {"1 pct\n", ERR_SUFFIX_NOT_ALLOWED, 0, 1},
        {"1Ex\n", ERR_INVALID_CHARACTER_IN_NUMBER, 0, 0},
        {"#3a12\n", ERR_INVALID_CHARACTER_IN_NUMBER, 0, 0},
        {"#H\n", ERR_INVALID_CHARACTER_IN_NUMBER, 0, 0},
    };
    const entry* ese = paramsEntry("*ese");
    for (const Case& c : cases) {
        ParamsRun run{};
        paramsParse(ese, c.text, false, &run);
        EXPECT_EQ(run.result, c.result) << c.text;
        // A failing row with a nonzero value had its first parameter stored before the error:
        // "1,2" keeps the 1 and then refuses the second. Failing rows with 0 have their value left
        // unchecked.
        if (c.result == 0 || c.value != 0) {
            const param p = paramAt(run.mass, 0);
            EXPECT_EQ(p.special, c.special) << c.text;
            EXPECT_EQ(p.value.integer, c.value) << c.text;
        }
    }
}

// With the same command, a plain number is refused in a query while MAX is accepted and stored as
// special 3.
TEST(ParamsTest, QueryFormRefusesIntegersButTakesSpecialNumbers)
{
    const entry* ese = paramsEntry("*ese");
    ParamsRun run{};
    paramsParse(ese, "32\n", true, &run);
    EXPECT_EQ(run.result, ERR_PARAMETER_NOT_ALLOWED);
    paramsParse(ese, "MAX\n", true, &run);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(paramAt(run.mass, 0).special, 3);
}

// A unit scales the number whatever its case: "5 ms" gives 0.005 and "2 KHZ" gives 2000. Which
// units fit depends on the descriptor letter; "h" takes none. A blank may stand before the
// exponent.
TEST(ParamsTest, RealParametersWithExponentsAndUnits)
{
    struct Case {
        const char* descriptor;
        const char* text;
        int result;
        float value;
    };
    const Case cases[] = {
        {"e", "1 E3\n", 0, 1000.0f},
        {"e", "1E3\n", 0, 1000.0f},
        {"e", "-.5\n", 0, -0.5f},
        {"e", "2.5e-1\n", 0, 0.25f},
        {"e", "7\n", 0, 7.0f},
        {"e", "5 ms\n", 0, 0.005f},
        {"e", "5ms\n", 0, 0.005f},
        {"g", "2 KHZ\n", 0, 2000.0f},
        {"j", "3 kohm\n", 0, 3000.0f},
        {"e", "5 xs\n", ERR_INVALID_SUFFIX, 5.0f},
        {"e", "5 ms s\n", ERR_INVALID_CHARACTER, 0.005f},
        {"h", "5 s\n", ERR_SUFFIX_NOT_ALLOWED, 5.0f},
        {"e", "1Ex\n", ERR_INVALID_CHARACTER_IN_NUMBER, 0.0f},
        {"e", "1E+\n", ERR_INVALID_CHARACTER_IN_NUMBER, 0.0f},
        {"e", "-\n", ERR_DATA_TYPE, 0.0f},
        {"d", "3 pct\n", 0, 0.0f},
    };
    for (const Case& c : cases) {
        const entry command = paramsSynthetic(c.descriptor);
        ParamsRun run{};
        paramsParse(&command, c.text, false, &run);
        EXPECT_EQ(run.result, c.result) << c.descriptor << " " << c.text;
        // 0 means the value is not compared, so "3 pct" is checked for its result alone. A refused
        // unit still leaves the number stored, as the 5 of "5 xs" shows.
        if (c.value != 0.0f) {
            EXPECT_FLOAT_EQ(paramAt(run.mass, 0).value.real, c.value) << c.text;
        }
    }
}

// Numbers beyond the range of float are accepted and clamped to the largest finite value of their
// sign; none may turn into infinity or an error.
TEST(ParamsTest, HugeExponentsSaturate)
{
    const char* const texts[] = {"1E99999999\n", "1E63\n", "99999999999999999999E60\n", "-1E70\n", "1E-99999\n"};
    for (const char* text : texts) {
        const entry command = paramsSynthetic("e");
        ParamsRun run{};
        paramsParse(&command, text, false, &run);
        ASSERT_EQ(run.result, 0) << text;
        const float v = paramAt(run.mass, 0).value.real;
        EXPECT_TRUE(std::isfinite(v)) << text;
        // The sign is looked at first, as "-1E70" must reach -FLT_MAX. A negative exponent is
        // found by its "E-"; for it any finite value from 0 up will do, since the number is too
        // small for a float.
        if (text[0] == '-') {
            EXPECT_EQ(v, -FLT_MAX);
        } else if (std::string(text).find("E-") != std::string::npos)
            EXPECT_GE(v, 0.0f);
        else
            EXPECT_EQ(v, FLT_MAX) << text;
    }
}

TEST(ParamsTest, MnemonicsFlagsAndLists)
{
    struct Case {
        const char* path;
        const char* text;
        bool query;
        int result;
        int value;
    };
    // A short form is accepted only where the command knows it, not for every leading part:
    // "transient" is taken but "TRANS" is not, and "MONIT" is taken but "MONI" is not. Whether a
    // query accepts the word depends on the command as well.
    const Case cases[] = {
        {"test:key:pressed", "SK1\n", false, 0, 0},
        {"test:key:pressed", "transient\n", false, 0, 18},
        {"test:key:pressed", "TRANS\n", false, ERR_INVALID_CHARACTER_DATA, 0},
        {"test:key:pressed", "HARM\n", false, ERR_INVALID_CHARACTER_DATA, 0},
        {"test:key:pressed", "harmonic\n", false, 0, 24},
        {"test:key:pressed", "MONIT\n", true, 0, 21},
        {"test:key:pressed", "MONI\n", false, ERR_INVALID_CHARACTER_DATA, 0},
        {"test:key:pressed", "12\n", false, ERR_DATA_TYPE, 0},
        {"help", "SYST\n", true, 0, 6},
        {"help", "*\n", false, 0, 0},
        {"cont:alarm:state", "QUICK\n", false, 0, 2},
        {"cont:alarm:state", "START\n", true, ERR_PARAMETER_NOT_ALLOWED, 0},
        {"cal:eeprom", "ADJUSTMENT\n", false, 0, 1},
        {"cont:user:set", "user3\n", false, 0, 3},
        {"mmem:status", "usb\n", true, 0, 1},
    };
    for (const Case& c : cases) {
        ParamsRun run{};
        paramsParse(paramsEntry(c.path), c.text, c.query, &run);
        EXPECT_EQ(run.result, c.result) << c.path << " " << c.text;
        if (c.result == 0) {
            EXPECT_EQ(paramAt(run.mass, 0).value.integer, c.value) << c.text;
            EXPECT_EQ(run.ind.paramCount, 1);
        }
    }
    struct FlagCase {
        const char* descriptor;
        const char* text;
        bool query;
        int result;
        unsigned char flag;
    };
    // "a" keeps -1 apart as 255 and makes other nonzero numbers 1, so 7 gives 1; "r" makes -1 a
    // plain 1. In a query "a" refuses the number while "r" takes it.
    const FlagCase flags[] = {
        {"a", "-1\n", false, 0, 255},
        {"a", "0\n", false, 0, 0},
        {"a", "7\n", false, 0, 1},
        {"a", "ON\n", false, 0, 1},
        {"a", "1\n", true, ERR_PARAMETER_NOT_ALLOWED, 0},
        {"r", "-1\n", true, 0, 1},
        {"r", "off\n", false, 0, 0},
        {"r", "maybe\n", false, ERR_INVALID_CHARACTER_DATA, 0},
        {"r", "1.5\n", false, ERR_DATA_TYPE, 0},
    };
    for (const FlagCase& c : flags) {
        const entry command = paramsSynthetic(c.descriptor);
        ParamsRun run{};
        paramsParse(&command, c.text, c.query, &run);
        EXPECT_EQ(run.result, c.result) << c.descriptor << " " << c.text;
        if (c.result == 0) {
            EXPECT_EQ(paramAt(run.mass, 0).value.flag, c.flag) << c.text;
        }
    }
}

TEST(ParamsTest, StringsAreCheckedAndBadOnesSkipOrNot)
{
    const entry* del = paramsEntry("cont:monit:del");
    ParamsRun run{};
    std::string rest;
    // The quotes are dropped from the stored text and the line end is consumed, so the next
    // message begins at NEXT.
    paramsParse(del, "\"prof_1.json\"\nNEXT\n", false, &run, &rest);
    ASSERT_EQ(run.result, 0);
    EXPECT_STREQ(paramAt(run.mass, 0).value.text, "prof_1.json");
    EXPECT_EQ(rest, "NEXT\n");

    // A bad character: the rest of the message goes with it.
    paramsParse(del, "\"a!b\" more\nNEXT\n", false, &run, &rest);
    EXPECT_EQ(run.result, ERR_INVALID_STRING);
    EXPECT_EQ(run.token.separator, '!');
    EXPECT_EQ(rest, "NEXT\n");

    // A message ended inside the text: nothing left to skip.
    paramsParse(del, "\"ab\nNEXT\n", false, &run, &rest);
    EXPECT_EQ(run.result, ERR_INVALID_STRING);
    EXPECT_EQ(run.token.separator, 0);
    EXPECT_EQ(rest, "NEXT\n");

    // A name without quotes is a mnemonic, not a text, and is refused by its type.
    paramsParse(del, "prof\n", false, &run);
    EXPECT_EQ(run.result, ERR_DATA_TYPE);

    // Blanks only in the long form.
    const entry longString = paramsSynthetic("l");
    paramsParse(&longString, "\"a <b>\"\n", false, &run);
    EXPECT_EQ(run.result, 0);
    EXPECT_STREQ(paramAt(run.mass, 0).value.text, "a <b>");
    paramsParse(del, "\"a b\"\n", false, &run);
    EXPECT_EQ(run.result, ERR_INVALID_STRING);
}

// The area has room for STRING_SIZE - 1 characters and the closing NUL; one character more must
// give an error instead of writing past the end.
TEST(ParamsTest, StringAreaIsNeverOverrun)
{
    // Two texts, of which the second may be left out: the first parses give only one.
    const entry two = paramsSynthetic("ks");
    ParamsRun run{};
    const std::string fits(STRING_SIZE - 1, 'a');
    paramsParse(&two, "\"" + fits + "\"\n", false, &run);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(std::string(paramAt(run.mass, 0).value.text), fits);

    paramsParse(&two, "\"" + fits + "a\"\n", false, &run);
    EXPECT_EQ(run.result, ERR_STRING_TOO_LONG);
    EXPECT_EQ(run.token.separator, '!');

    // Both strings share the area.
    const std::string half(64, 'b');
    // With their closing NULs, two texts of 64 need 130 bytes and are refused; 64 and 63 need 129
    // and just fit.
    paramsParse(&two, "\"" + half + "\",\"" + half + "\"\n", false, &run);
    EXPECT_EQ(run.result, ERR_STRING_TOO_LONG);
    paramsParse(&two, "\"" + half + "\",\"" + std::string(63, 'c') + "\"\n", false, &run);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(std::string(paramAt(run.mass, 1).value.text), std::string(63, 'c'));
    EXPECT_EQ(run.ind.paramCount, 2);
}

// A list is stored as a text with one digit per channel, ranges written out in the order given:
// "1,3:4" becomes "134" and "4:2" becomes "432". A range of one channel is refused, as is channel
// 5.
TEST(ParamsTest, ChannelLists)
{
    struct Case {
        const char* text;
        int result;
        const char* channels;
    };
    // A list cut off before its closing bracket is an invalid string; a finished one with bad
    // contents is an illegal value.
    const Case cases[] = {
        {"(@1,3:4)\n", 0, "134"},
        {"(@4:2)\n", 0, "432"},
        {"(@2:2)\n", ERR_ILLEGAL_PARAMETER_VALUE, nullptr},
        {"(@5)\n", ERR_ILLEGAL_PARAMETER_VALUE, nullptr},
        {"(1)\n", ERR_ILLEGAL_PARAMETER_VALUE, nullptr},
        {"(@1,)\n", ERR_ILLEGAL_PARAMETER_VALUE, nullptr},
        {"(@1\n", ERR_INVALID_STRING, nullptr},
        {"@1\n", ERR_DATA_TYPE, nullptr},
    };
    const entry command = paramsSynthetic("q");
    for (const Case& c : cases) {
        ParamsRun run{};
        paramsParse(&command, c.text, false, &run);
        EXPECT_EQ(run.result, c.result) << c.text;
        if (c.channels != nullptr) {
            EXPECT_STREQ(paramAt(run.mass, 0).value.text, c.channels);
        }
    }
}

// paramCount tells how many parameters were stored before parsing stopped, also on an error.
// "2024,5" stops with 2 because the date needs three, while the second parameter of "meas" may be
// missing and a third is refused with the count still 2.
TEST(ParamsTest, MissingAndOptionalParameters)
{
    struct Case {
        const char* path;
        const char* text;
        int result;
        int count;
    };
    const Case cases[] = {
        {"syst:date", "2024,5,1\n", 0, 3},
        {"syst:date", "2024,5\n", ERR_MISSING_PARAMETER, 2},
        {"syst:date", "2024;\n", ERR_MISSING_PARAMETER, 1},
        {"meas", "\"std\"\n", 0, 1},
        {"meas", "\"std\",ON\n", 0, 2},
        {"meas", "\"std\",ON,1\n", ERR_PARAMETER_NOT_ALLOWED, 2},
        {"syst:date", "2024 5\n", ERR_INVALID_CHARACTER, 1},
    };
    for (const Case& c : cases) {
        ParamsRun run{};
        paramsParse(paramsEntry(c.path), c.text, false, &run);
        EXPECT_EQ(run.result, c.result) << c.path << " " << c.text;
        EXPECT_EQ(run.ind.paramCount, c.count) << c.text;
    }
}

TEST(ParamsTest, DefiniteLengthBlockIsReadWhole)
{
    std::string body;
    // Two bytes in three are CR or LF and the others include ',' (44) and ';' (59), so reading any
    // of the block as tokens would end it too early.
    for (int i = 0; i < 123; ++i)
        body += static_cast<char>(i % 3 == 0 ? '\r' : (i % 3 == 1 ? '\n' : i));
    const entry* data = paramsEntry("mmem:data");
    // "#3123" says that three digits follow and that they give the length, 123.
    NxCpTest::StringSource source("\"f.txt\",#3123" + body + "\n*IDN?\n");
    indic ind{};
    lex token{};
    token.separator = ' ';
    char mass[MASS_SIZE];
    ASSERT_EQ(get_param(data, &ind, mass, &token), 0);
    EXPECT_EQ(ind.paramCount, 2);
    EXPECT_EQ(token.separator, 0);
    // get_param() stores just the length and stops in front of the data, which must then be
    // fetched from the same source.
    ASSERT_EQ(paramAt(mass, 1).value.integer, 123);
    char buffer[123];
    int read = 0;
    // Kind 3 copies the bytes as they are; the last argument does not appear in the buffer here,
    // unlike with the list kinds.
    EXPECT_EQ(getParameterValue(3, buffer, 123, &read, 0), 0);
    EXPECT_EQ(read, 123);
    EXPECT_EQ(std::string(buffer, 123), body);
    // Reading stops exactly at the block's length, so the line end after it is still in the
    // source.
    EXPECT_EQ(source.rest(), "\n*IDN?\n");
}

TEST(ParamsTest, BlockLengthMustBeAnInteger)
{
    const entry* disp = paramsEntry("cont:calc:disp");
    ParamsRun run{};
    paramsParse(disp, "\"x\"\n", false, &run);
    EXPECT_EQ(run.result, ERR_DATA_TYPE);
    paramsParse(disp, "-5\n", false, &run);
    EXPECT_EQ(run.result, ERR_ILLEGAL_PARAMETER_VALUE);
    // An empty block is valid and is stored as length 0.
    paramsParse(disp, "#0\n", false, &run);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(paramAt(run.mass, 0).value.integer, 0);
    // A query takes no block: what stands there is only counted, for the handler to refuse.
    paramsParse(disp, "#15abcde\n", true, &run);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.ind.paramCount, 1);
}

// A block header where a number or a flag goes is the number its length makes, as the "#" form
// of a number is; where a mnemonic or a text goes it is refused. Either way the block's bytes
// are taken whole by its length, never read as tokens.
TEST(ParamsTest, ABlockWhereAnotherParameterGoesIsTakenWholeAndNeverReadAsTokens)
{
    const struct {
        const char* descriptor;
        std::string text;
        int result;
        double value; // of the last parameter, when stored
    } cases[] = {
        {"c", "#15\n*ESE\n", ERR_NONE, 5},  {"cc", "1,#18\nECHO 1\n\n", ERR_NONE, 8},
        {"e", "#13a;b\n", ERR_NONE, 3},     {"a", "#10\n", ERR_NONE, 0},
        {"k", "#12\n\n\n", ERR_DATA_TYPE, 0}, {"C", "#11;\n", ERR_DATA_TYPE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.descriptor) + " " + c.text);
        const entry command = paramsSynthetic(c.descriptor);
        ParamsRun run{};
        std::string rest;
        // NEXT is added to show where parsing stopped: had a line end inside the block ended the
        // message, rest would begin earlier.
        paramsParse(&command, c.text + "NEXT\n", false, &run, &rest);
        EXPECT_EQ(run.result, c.result);
        // The lengths in this table have one digit, so the character after "#1" is the whole
        // length: "#12" leaves 2 bytes.
        if (c.result != ERR_NONE) {
            // Left to the skip after the error, which takes it whole by this length.
            EXPECT_EQ(blockRemaining(), static_cast<long long>(c.text[2] - '0'));
            // The pending length is not part of run; left standing, it would carry over into the
            // next row.
            announceBlock(0);
            continue;
        }
        EXPECT_EQ(rest, "NEXT\n");
        // Descriptor letters and parameters share their index: for "cc" the last is 1, where the
        // length 8 is expected.
        const int last = run.ind.paramCount - 1;
        const char letter = c.descriptor[last];
        // The letter decides which member of the value was written, so the same one has to be read
        // back.
        const double stored = letter == 'e' ? paramAt(run.mass, last).value.real
                              : letter == 'a' ? paramAt(run.mass, last).value.flag
                                              : paramAt(run.mass, last).value.integer;
        EXPECT_EQ(stored, c.value);
    }
}

TEST(ParamsTest, ByteListsOfRawParameterData)
{
    struct Case {
        char kind;
        const char* text;
        int result;
        std::string bytes;
    };
    // Kinds 0, 1 and 2 read decimal, hexadecimal and binary, with the prefix optional in the last
    // two: "#B101,11" gives 5 and 3. The 7 passed as last argument is stored in front and counted.
    // A ';' is refused, but the bytes before it remain.
    const Case cases[] = {
        {0, "1,20,255\n", 0, std::string("\x07\x01\x14\xff", 4)},
        {1, "#HFF,h0a,7\r", 0, std::string("\x07\xff\x0a\x07", 4)},
        {2, "#B101,11\n", 0, std::string("\x07\x05\x03", 3)},
        {0, "1;2\n", ERR_INVALID_FORMAT, std::string("\x07\x01", 2)},
    };
    for (const Case& c : cases) {
        NxCpTest::StringSource source(c.text);
        char buffer[8] = {};
        int read = 0;
        EXPECT_EQ(getParameterValue(c.kind, buffer, 8, &read, 7), c.result) << c.text;
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(read)), c.bytes) << c.text;
    }
    // The count bounds what is stored.
    NxCpTest::StringSource source("1,2,3,4,5\n");
    // The leading byte uses up one of the three places, so 9, 1 and 2 are stored and the other
    // numbers are not, without an error.
    char small[3] = {};
    int read = 0;
    EXPECT_EQ(getParameterValue(0, small, 3, &read, 9), 0);
    EXPECT_EQ(read, 3);
    EXPECT_EQ(std::string(small, 3), std::string("\x09\x01\x02", 3));
}

} // namespace NxControlPanel
