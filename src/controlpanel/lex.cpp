#include "controlpanel/lex.h"

#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/utilities.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace NxControlPanel {

namespace {

bool lexIsBlank(unsigned char c)
{
    return c == ' ' || c == '\t';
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
    return TOKEN_INTEGER;
}

} // namespace

bool lexEndsMessage(unsigned char c)
{
    return c == '\r' || c == '\n' || c == '\0';
}

unsigned char lexGetc(lex* token)
{
    if (token->pending) {
        token->pending = 0;
        return token->held;
    }
    unsigned char c = 0;
    int n = 0;
    while (n == 0)
        GetCharacter(&c, 1, &n);
    return c;
}

void lexHold(lex* token, unsigned char c)
{
    token->held = c;
    token->pending = 1;
}

int lexic(lex* token)
{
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
    }
    return TOKEN_SEPARATOR;
}

int atonum(unsigned char first, lex* token)
{
    unsigned char c = first;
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
            c = lexGetc(token);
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
            c = lexGetc(token);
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
            c = lexGetc(token);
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
    if (token->pending) {
        token->pending = 0;
        if (lexEndsMessage(token->held))
            return;
    }
    unsigned char c = 0;
    do {
        int n = 0;
        GetCharacter(&c, 1, &n);
        if (n == 0)
            continue;
    } while (!lexEndsMessage(c));
}

} // namespace NxControlPanel
