#include "controlpanel/lex.h"

#include "controlpanel/memdat.h"
#include "controlpanel/utilities.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace NxControlPanel {

namespace {

constexpr int BLOCK_CHUNK = 4096;

thread_local NxCharSource* tl_l_threadSource = nullptr;
std::atomic<NxCharSource*> o_l_channelSource{nullptr};
thread_local long long tl_l_blockRemaining = 0;
thread_local bool tl_l_blockEndsMessage = false;
thread_local NxContentKind tl_l_contentKind = CONTENT_READ;

// The source of the calling thread's reads.
NxCharSource* lexSource()
{
    return tl_l_threadSource != nullptr ? tl_l_threadSource : o_l_channelSource.load();
}

bool lexIsKeywordChar(unsigned char c)
{
    return c == '*' || c == '_' || isCharacter(c) || isDecimal(c);
}

// Ends the number with the character that stopped it held.
int lexNumberError(lex* token, unsigned char c)
{
    lexHold(token, c);
    token->errorCode = ERR_INVALID_CHARACTER_IN_NUMBER;
    return TOKEN_ERROR;
}

// The next character of a number; valueless: a digit there changes nothing of its value.
unsigned char lexGetDigit(lex* token, bool valueless)
{
    if (!valueless)
        return lexGetc(token);
    const NxContentScope digits(CONTENT_DIGITS);
    return lexGetc(token);
}

// "#H", "#B" and the length of a definite-length block.
int lexHashForm(lex* token)
{
    unsigned char c = lexGetc(token);
    if (c == 'h' || c == 'H' || c == 'b' || c == 'B') {
        const bool hexa = (c == 'h' || c == 'H');
        const int maxDigits = hexa ? 8 : 32;
        uint32_t value = 0;
        int digits = 0;
        c = lexGetc(token);
        while (digits < maxDigits && (hexa ? isHexa(c) : isBinary(c))) {
            value = hexa ? (value << 4) | static_cast<uint32_t>(hextoi(c))
                         : (value << 1) | static_cast<uint32_t>(bintoi(c));
            ++digits;
            c = lexGetc(token);
        }
        if (digits == 0)
            return lexNumberError(token, c);
        lexHold(token, c);
        token->intValue = static_cast<int32_t>(value);
        return TOKEN_INTEGER;
    }
    if (!isDecimal(c))
        return lexNumberError(token, c);
    // The block's data follows the length directly: nothing is read ahead.
    const int count = dectoi(c);
    int32_t value = 0;
    for (int i = 0; i < count; ++i) {
        c = lexGetc(token);
        if (!isDecimal(c))
            return lexNumberError(token, c);
        value = value * 10 + dectoi(c);
    }
    token->intValue = value;
    token->block = 1;
    announceBlock(value);
    return TOKEN_INTEGER;
}

} // namespace

bool lexIsBlank(unsigned char c)
{
    return c == ' ' || c == '\t';
}

bool lexEndsMessage(unsigned char c)
{
    return c == '\r' || c == '\n' || c == '\0';
}

long NxCharSource::discard(long count)
{
    unsigned char chunk[BLOCK_CHUNK];
    return read(chunk, static_cast<int>(std::min<long>(count, BLOCK_CHUNK)));
}

NxContentKind lexContentKind()
{
    return tl_l_contentKind;
}

NxContentScope::NxContentScope(NxContentKind kind) : m_before(tl_l_contentKind)
{
    tl_l_contentKind = kind;
}

NxContentScope::~NxContentScope()
{
    tl_l_contentKind = m_before;
}

void setThreadCharSource(NxCharSource* source)
{
    tl_l_threadSource = source;
}

NxCharSource* threadCharSource()
{
    return tl_l_threadSource;
}

void setChannelCharSource(NxCharSource* source)
{
    o_l_channelSource.store(source);
}

int lexRead(unsigned char* buffer, int count)
{
    if (count <= 0)
        return 0;
    NxCharSource* const source = lexSource();
    if (source == nullptr) {
        // No characters at all: the message ends.
        buffer[0] = '\n';
        return 1;
    }
    int n = 0;
    while (n == 0)
        n = source->read(buffer, count);
    return n;
}

void announceBlock(int length, bool endsMessage)
{
    tl_l_blockRemaining = length > 0 ? length : 0;
    tl_l_blockEndsMessage = endsMessage;
}

bool blockEndsMessage()
{
    return tl_l_blockEndsMessage;
}

long long blockRemaining()
{
    return tl_l_blockRemaining;
}

void discardBlock()
{
    const NxContentScope data(CONTENT_BLOCK);
    while (tl_l_blockRemaining > 0) {
        NxCharSource* const source = lexSource();
        if (source == nullptr || source->ended())
            break;
        long n = 0;
        while (n <= 0)
            n = source->discard(static_cast<long>(std::min<long long>(tl_l_blockRemaining, LONG_MAX)));
        // What is read once the message has ended is not the block's.
        if (source->ended())
            break;
        tl_l_blockRemaining -= n;
    }
    tl_l_blockRemaining = 0;
    tl_l_blockEndsMessage = false;
}

unsigned char lexGetc(lex* token)
{
    if (token->pending) {
        token->pending = 0;
        return token->held;
    }
    unsigned char c = 0;
    lexRead(&c, 1);
    return c;
}

void lexHold(lex* token, unsigned char c)
{
    token->held = c;
    token->pending = 1;
}

int lexic(lex* token)
{
    // A block's bytes are never tokens.
    if (tl_l_blockRemaining > 0)
        discardBlock();
    token->block = 0;
    // Nor are a text's characters, whatever the text was refused as.
    if (token->text) {
        token->text = 0;
        const NxContentScope text(CONTENT_TEXT);
        unsigned char c = 0;
        do
            c = lexGetc(token);
        while (c != '"' && !lexEndsMessage(c));
        if (lexEndsMessage(c)) {
            token->separator = 0;
            return TOKEN_SEPARATOR;
        }
    }
    unsigned char c = toLowerAscii(lexGetc(token));
    if (c == '*' || isCharacter(c)) {
        int length = 0;
        while (lexIsKeywordChar(c)) {
            if (length == WORD_MAX_LENGTH) {
                token->word[length] = '\0';
                token->wordLength = static_cast<unsigned short>(length);
                token->errorCode = ERR_MNEMONIC_TOO_LONG;
                return TOKEN_ERROR;
            }
            token->word[length++] = static_cast<char>(c);
            c = toLowerAscii(lexGetc(token));
        }
        token->word[length] = '\0';
        token->wordLength = static_cast<unsigned short>(length);
        lexHold(token, c);
        token->separator = lexEndsMessage(c) ? 0 : (c == '\t' ? ' ' : c);
        return TOKEN_KEYWORD;
    }
    if (isDecimal(c) || c == '-' || c == '.' || c == '#' || c == '+')
        return atonum(c, token);
    if (lexEndsMessage(c)) {
        token->separator = 0;
    } else if (lexIsBlank(c)) {
        do
            c = lexGetc(token);
        while (lexIsBlank(c));
        lexHold(token, c);
        token->separator = ' ';
    } else {
        token->separator = c;
        token->text = c == '"' ? 1 : 0;
    }
    return TOKEN_SEPARATOR;
}

int atonum(unsigned char first, lex* token)
{
    unsigned char c = first;
    token->block = 0;
    if (c == '#')
        return lexHashForm(token);

    int sign = 1;
    bool haveDigits = false;
    uint64_t mantissa = 0;
    int significant = 0;
    int tenPower = 0; // integer digits beyond the tenth
    double fraction = 0.0;
    double fractionScale = 1.0;
    bool real = false;

    if (c == '+' || c == '-') {
        sign = (c == '-') ? -1 : 1;
        const unsigned char signChar = c;
        c = lexGetc(token);
        if (c == '.') {
            c = lexGetc(token);
            if (!isDecimal(c))
                return lexNumberError(token, c);
            lexHold(token, c);
            c = '.';
        } else if (!isDecimal(c)) {
            lexHold(token, c);
            token->separator = signChar;
            return TOKEN_SEPARATOR;
        }
    }
    if (isDecimal(c)) {
        haveDigits = true;
        while (isDecimal(c)) {
            if (mantissa == 0 && c == '0') {
                // Leading zeros carry no value.
            } else if (significant < 10) {
                mantissa = mantissa * 10 + static_cast<uint64_t>(dectoi(c));
                ++significant;
            } else if (tenPower < 1000) {
                ++tenPower;
            }
            c = lexGetDigit(token, significant == 10);
        }
    }
    if (c == '.') {
        c = lexGetc(token);
        if (!haveDigits && !isDecimal(c)) {
            lexHold(token, c);
            token->separator = '.';
            return TOKEN_SEPARATOR;
        }
        if (isDecimal(c))
            real = true;
        while (isDecimal(c)) {
            // Digits past double precision change nothing.
            if (fractionScale < 1e18) {
                fraction = fraction * 10 + dectoi(c);
                fractionScale *= 10;
            }
            c = lexGetDigit(token, fractionScale >= 1e18);
        }
    }
    if (lexIsBlank(c)) {
        do
            c = lexGetc(token);
        while (lexIsBlank(c));
    }
    int exponent = 0;
    if (c == 'e' || c == 'E') {
        real = true;
        c = lexGetc(token);
        while (lexIsBlank(c))
            c = lexGetc(token);
        int exponentSign = 1;
        if (c == '+' || c == '-') {
            exponentSign = (c == '-') ? -1 : 1;
            c = lexGetc(token);
        }
        if (!isDecimal(c))
            return lexNumberError(token, c);
        while (isDecimal(c)) {
            exponent = exponent * 10 + dectoi(c);
            if (exponent > 9999)
                exponent = 9999;
            c = lexGetDigit(token, exponent == 9999);
        }
        exponent *= exponentSign;
    }
    lexHold(token, c);

    if (!real) {
        // Over 10 digits or 32 bits is refused rather than cut; up to 4294967295 keeps its bit
        // pattern, as "#H" does.
        const uint64_t limit = sign < 0 ? 2147483648ULL : 4294967295ULL;
        if (tenPower > 0 || mantissa > limit) {
            token->errorCode = ERR_ILLEGAL_PARAMETER_VALUE;
            return TOKEN_ERROR;
        }
        const uint32_t bits =
            sign < 0 ? static_cast<uint32_t>(0U - static_cast<uint32_t>(mantissa)) : static_cast<uint32_t>(mantissa);
        token->intValue = static_cast<int32_t>(bits);
        return TOKEN_INTEGER;
    }
    // The decimal exponent saturates at 63: beyond it a float is out of range either way.
    int decimal = exponent + tenPower;
    if (decimal > 63)
        decimal = 63;
    if (decimal < -63)
        decimal = -63;
    double value = static_cast<double>(mantissa) + (tenPower == 0 ? fraction / fractionScale : 0.0);
    value *= std::pow(10.0, decimal);
    value = std::fmin(value, static_cast<double>(FLT_MAX));
    token->realValue = static_cast<float>(sign * value);
    return TOKEN_REAL;
}

void skip(lex* token)
{
    // Read with a token record of its own: the caller's keeps what it held, but its held
    // character and the text it had opened. A text (a '#' in it opens no block) and a block
    // are taken whole by the tokens themselves.
    lex rest = *token;
    token->pending = 0;
    token->text = 0;
    for (;;) {
        if (lexic(&rest) == TOKEN_SEPARATOR && rest.separator == 0)
            return;
    }
}

} // namespace NxControlPanel
