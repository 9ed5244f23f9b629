#include "controlpanel/params.h"

#include "controlpanel/arbre.h"
#include "controlpanel/header.h"
#include "controlpanel/io.h"
#include "controlpanel/lex.h"
#include "controlpanel/memdat.h"
#include "controlpanel/utilities.h"

#include <cstring>

namespace NxControlPanel {

namespace {

struct NxMnemonic {
    const char* keyword;
    unsigned char shortLength;
};

const NxMnemonic mnhelp[] = {{"*", 1},           {"control", 4}, {"hcopy", 4}, {"help", 4},
                             {"measurement", 4}, {"mmemory", 4}, {"system", 4}};
const NxMnemonic mnfilesrc[] = {{"sdcard", 6}, {"usb", 3}};
const NxMnemonic mnctrl[] = {{"stop", 4}, {"start", 5}, {"quickstart", 5}, {"reset", 5}};
const NxMnemonic mneeprom[] = {{"identity", 5}, {"adjustment", 6}};
const NxMnemonic mnuser[] = {{"current", 7}, {"user1", 5}, {"user2", 5}, {"user3", 5}};
const NxMnemonic mnkey[] = {
    {"sk1", 3},        {"sk2", 3},    {"sk3", 3},      {"sk4", 3},      {"sk5", 3},       {"sk6", 3},    {"sk7", 3},
    {"sk8", 3},        {"setup", 5},  {"photo", 5},    {"help", 4},     {"up", 2},        {"down", 4},   {"left", 4},
    {"right", 5},      {"back", 4},   {"enter", 5},    {"trend", 5},    {"transient", 9}, {"inrush", 6}, {"alarm", 5},
    {"monitoring", 5}, {"energy", 6}, {"waveform", 4}, {"harmonic", 8}, {"power", 5}};
const NxMnemonic spnum[] = {{"minimum", 3}, {"maximum", 3}, {"default", 3}, {"up", 2}, {"down", 4}, {"infinity", 3}};

struct NxMnemonicList {
    const NxMnemonic* items;
    int count;
};

template <int N> constexpr NxMnemonicList paramsList(const NxMnemonic (&items)[N])
{
    return {items, N};
}

int paramsFind(NxMnemonicList list, const char* keyword)
{
    if (keyword == nullptr)
        return -1;
    const size_t length = std::strlen(keyword);
    for (int i = 0; i < list.count; ++i) {
        const NxMnemonic& m = list.items[i];
        const size_t longLength = std::strlen(m.keyword);
        if (length != m.shortLength && length != longLength)
            continue;
        size_t k = 0;
        while (k < length &&
               toLowerAscii(static_cast<unsigned char>(keyword[k])) == static_cast<unsigned char>(m.keyword[k]))
            ++k;
        if (k == length)
            return i;
    }
    return -1;
}

// The string area of the command being parsed; every get_param starts it anew. Per thread: a
// parser that only follows bytes has its own.
thread_local char string[STRING_SIZE];
thread_local char* ptrString = string;

size_t paramsStringFree()
{
    return static_cast<size_t>(string + STRING_SIZE - ptrString);
}

// A text refused: the rest of it is read up to its closing double quote, so that what it holds
// (a '#' above all) is never read as tokens; a line end in it is left to end the message.
int paramsRefuseString(lex* token, int result)
{
    const NxContentScope text(CONTENT_TEXT);
    for (;;) {
        const unsigned char c = lexGetc(token);
        if (c == '"')
            return result;
        if (lexEndsMessage(c)) {
            lexHold(token, c);
            return result;
        }
    }
}

int paramsReadString(lex* token, const char* extra, const char** text)
{
    // The text is read here, by its rules.
    token->text = 0;
    char* const start = ptrString;
    size_t length = 0;
    for (;;) {
        const unsigned char c = lexGetc(token);
        if (c == '"')
            break;
        if (lexEndsMessage(c))
            return ERR_INVALID_SEPARATOR;
        if (!isCharacter(c) && !isDecimal(c) && (c == 0 || std::strchr(extra, c) == nullptr))
            return paramsRefuseString(token, ERR_INVALID_STRING);
        // Room for this character and the closing NUL.
        if (length + 2 > paramsStringFree())
            return paramsRefuseString(token, ERR_STRING_TOO_LONG);
        start[length++] = static_cast<char>(c);
    }
    if (length + 1 > paramsStringFree())
        return ERR_STRING_TOO_LONG;
    start[length] = '\0';
    ptrString = start + length + 1;
    *text = start;
    return ERR_NONE;
}

bool paramsIsChannel(unsigned char c)
{
    return c >= '1' && c <= '4';
}

bool paramsIsQueryList(char letter)
{
    return letter == 'B' || letter == 'C' || letter == 'F' || letter == 'G';
}

// Stores one parameter for the letter from the token just read.
int paramsStore(char letter, int kind, lex* token, bool query, param* stored)
{
    stored->special = 0;
    stored->value.integer = 0;
    if (letter >= 'B' && letter <= 'G') {
        if (query && !paramsIsQueryList(letter))
            return ERR_PARAMETER_NOT_ALLOWED;
        if (kind != TOKEN_KEYWORD)
            return ERR_DATA_TYPE;
        const int index = search_mnemo(letter, token->word);
        if (index < 0)
            return ERR_INVALID_CHARACTER_DATA;
        stored->value.integer = index;
        return ERR_NONE;
    }
    if (letter == 'a' || letter == 'r') {
        if (letter == 'a' && query)
            return ERR_PARAMETER_NOT_ALLOWED;
        if (kind == TOKEN_INTEGER) {
            if (letter == 'a')
                stored->value.flag = token->intValue == 0 ? 0 : (token->intValue == -1 ? 255 : 1);
            else
                stored->value.flag = token->intValue != 0 ? 1 : 0;
            return ERR_NONE;
        }
        if (kind == TOKEN_KEYWORD) {
            if (std::strcmp(token->word, "on") == 0)
                stored->value.flag = 1;
            else if (std::strcmp(token->word, "off") == 0)
                stored->value.flag = 0;
            else
                return ERR_INVALID_CHARACTER_DATA;
            return ERR_NONE;
        }
        return ERR_DATA_TYPE;
    }
    const bool integerLetter = (letter == 'c' || letter == 'd');
    const bool realLetter = (letter >= 'e' && letter <= 'j');
    if (integerLetter || realLetter) {
        if (kind == TOKEN_KEYWORD) {
            const int code = sp_num_search(token->word);
            if (code < 0)
                return ERR_INVALID_CHARACTER_DATA;
            stored->special = code;
            return ERR_NONE;
        }
        if (query)
            return ERR_PARAMETER_NOT_ALLOWED;
        if (integerLetter && kind == TOKEN_INTEGER) {
            stored->value.integer = token->intValue;
            return ERR_NONE;
        }
        if (realLetter && (kind == TOKEN_INTEGER || kind == TOKEN_REAL)) {
            stored->value.real = kind == TOKEN_REAL ? token->realValue : static_cast<float>(token->intValue);
            return ERR_NONE;
        }
        return ERR_DATA_TYPE;
    }
    if (letter == 'k' || letter == 's' || letter == 'l' || letter == 'q') {
        const unsigned char opening = letter == 'q' ? '(' : '"';
        if (kind != TOKEN_SEPARATOR || token->separator != opening)
            return ERR_DATA_TYPE;
        const char* text = nullptr;
        const int result = letter == 'q'   ? getChannelList(token, &text)
                           : letter == 'l' ? get_string_long(token, &text)
                                           : get_string(token, &text);
        if (result == ERR_INVALID_SEPARATOR) {
            // The message ended inside the text: nothing is left to skip.
            token->separator = 0;
            return ERR_INVALID_STRING;
        }
        if (result != ERR_NONE) {
            token->separator = '!';
            return result;
        }
        stored->value.text = text;
        return ERR_NONE;
    }
    return ERR_PARAMETER_NOT_ALLOWED;
}

int paramsReadToken(lex* token)
{
    int kind = lexic(token);
    while (kind == TOKEN_SEPARATOR && token->separator == ' ')
        kind = lexic(token);
    return kind;
}

} // namespace

int search_mnemo(char letter, const char* keyword)
{
    static const NxMnemonicList mnemo[] = {paramsList(mnhelp),   paramsList(mnfilesrc), paramsList(mnctrl),
                                           paramsList(mneeprom), paramsList(mnuser),    paramsList(mnkey)};
    if (letter < 'B' || letter > 'G')
        return -1;
    return paramsFind(mnemo[letter - 'B'], keyword);
}

int sp_num_search(const char* keyword)
{
    const int index = paramsFind(paramsList(spnum), keyword);
    return index < 0 ? -1 : index + 2;
}

int get_string(lex* token, const char** text)
{
    return paramsReadString(token, "$%&-+@_.:/", text);
}

int get_string_long(lex* token, const char** text)
{
    return paramsReadString(token, "$%&-+@_.:/>< ", text);
}

int getChannelList(lex* token, const char** text)
{
    char* const start = ptrString;
    size_t length = 0;
    auto append = [&](unsigned char channel) {
        if (length + 2 > paramsStringFree())
            return false;
        start[length++] = static_cast<char>(channel);
        return true;
    };
    unsigned char c = lexGetc(token);
    if (lexEndsMessage(c))
        return ERR_INVALID_SEPARATOR;
    if (c != '@')
        return ERR_ILLEGAL_PARAMETER_VALUE;
    for (;;) {
        c = lexGetc(token);
        if (lexEndsMessage(c))
            return ERR_INVALID_SEPARATOR;
        if (!paramsIsChannel(c))
            return ERR_ILLEGAL_PARAMETER_VALUE;
        const unsigned char first = c;
        c = lexGetc(token);
        if (c == ':') {
            const unsigned char last = lexGetc(token);
            if (lexEndsMessage(last))
                return ERR_INVALID_SEPARATOR;
            if (!paramsIsChannel(last) || last == first)
                return ERR_ILLEGAL_PARAMETER_VALUE;
            const int step = last > first ? 1 : -1;
            for (int channel = first; channel != last + step; channel += step) {
                if (!append(static_cast<unsigned char>(channel)))
                    return ERR_STRING_TOO_LONG;
            }
            c = lexGetc(token);
        } else if (!append(first)) {
            return ERR_STRING_TOO_LONG;
        }
        if (c == ')')
            break;
        if (lexEndsMessage(c))
            return ERR_INVALID_SEPARATOR;
        if (c != ',')
            return ERR_ILLEGAL_PARAMETER_VALUE;
    }
    start[length] = '\0';
    ptrString = start + length + 1;
    *text = start;
    return ERR_NONE;
}

int unit(char letter, const char* keyword, param* stored)
{
    struct NxUnit {
        const char* name;
        float scale;
    };
    static const NxUnit percent[] = {{"pct", 1.0f}};
    static const NxUnit time[] = {{"ps", 1e-12f}, {"ns", 1e-9f}, {"us", 1e-6f},
                                  {"ms", 1e-3f},  {"s", 1.0f},   {"ks", 1000.0f}};
    static const NxUnit voltage[] = {{"uv", 1e-6f}, {"mv", 1e-3f}, {"v", 1.0f}, {"kv", 1000.0f}};
    static const NxUnit frequency[] = {{"hz", 1.0f}, {"khz", 1000.0f}, {"mhz", 1e6f}, {"mahz", 1e6f}};
    static const NxUnit capacitance[] = {{"pf", 1e-12f}, {"nf", 1e-9f}, {"uf", 1e-6f}, {"mf", 1e-3f}, {"f", 1.0f}};
    static const NxUnit resistance[] = {{"mohm", 1e-3f}, {"ohm", 1.0f}, {"kohm", 1000.0f}, {"maohm", 1e6f}};

    const NxUnit* units = nullptr;
    size_t count = 0;
    switch (letter) {
    case 'd':
        units = percent;
        count = 1;
        break;
    case 'e':
        units = time;
        count = 6;
        break;
    case 'f':
        units = voltage;
        count = 4;
        break;
    case 'g':
        units = frequency;
        count = 4;
        break;
    case 'i':
        units = capacitance;
        count = 5;
        break;
    case 'j':
        units = resistance;
        count = 4;
        break;
    default:
        return ERR_SUFFIX_NOT_ALLOWED;
    }
    for (size_t i = 0; i < count; ++i) {
        if (std::strcmp(keyword, units[i].name) == 0) {
            if (letter != 'd')
                stored->value.real *= units[i].scale;
            return ERR_NONE;
        }
    }
    return ERR_INVALID_SUFFIX;
}

param paramAt(const char* area, int index)
{
    param p{};
    if (index >= 0 && static_cast<size_t>(index + 1) * sizeof(param) <= MASS_SIZE)
        std::memcpy(&p, area + static_cast<size_t>(index) * sizeof(param), sizeof(param));
    return p;
}

int get_param(const entry* command, indic* ind, char* area, lex* token)
{
    int result = paramsBegin(command, ind, area, token);
    while (result == PARAMS_COUNTING)
        result = paramsCountToken(token);
    return result;
}

int paramsCountToken(lex* token)
{
    const int kind = lexic(token);
    if (kind == TOKEN_ERROR)
        return token->errorCode;
    if (kind == TOKEN_SEPARATOR && (token->separator == ';' || token->separator == 0))
        return ERR_NONE;
    return PARAMS_COUNTING;
}

int paramsBegin(const entry* command, indic* ind, char* area, lex* token)
{
    if (command == nullptr || command->params == nullptr)
        return ERR_PARAMETER_NOT_ALLOWED;
    ptrString = string;
    announceBlock(0);
    const char* letters = command->params;
    const bool query = ind->query != 0;
    int stored = 0;
    for (int i = 0;; ++i) {
        const char letter = letters[i];
        if ((static_cast<size_t>(stored) + 1) * sizeof(param) > MASS_SIZE)
            return ERR_PARAMETER_NOT_ALLOWED;
        char* const slot = area + static_cast<size_t>(stored) * sizeof(param);
        param value{};
        if (letter == 'o') {
            // The rest of the message is the handler's (the body of a definite-length block).
            if (query) {
                // A query takes no block: what stands there is counted, for its handler to
                // refuse, and read up to the end of the command.
                const int kind = paramsReadToken(token);
                if (kind == TOKEN_ERROR)
                    return token->errorCode;
                if (kind == TOKEN_SEPARATOR && (token->separator == ';' || token->separator == 0))
                    return ERR_NONE;
                ++ind->paramCount;
                // The rest up to the command's end, a token at a time.
                return PARAMS_COUNTING;
            }
            const int kind = paramsReadToken(token);
            if (kind == TOKEN_ERROR)
                return token->errorCode;
            if (kind != TOKEN_INTEGER)
                return ERR_DATA_TYPE;
            if (token->intValue < 0)
                return ERR_ILLEGAL_PARAMETER_VALUE;
            value.value.integer = token->intValue;
            std::memcpy(slot, &value, sizeof(param));
            ++ind->paramCount;
            // The message ends with the block: its bytes are the handler's, nothing after them.
            announceBlock(token->intValue, true);
            token->separator = 0;
            return ERR_NONE;
        }
        int kind = paramsReadToken(token);
        if (kind == TOKEN_ERROR)
            return token->errorCode;
        const int result = paramsStore(letter, kind, token, query, &value);
        if (result != ERR_NONE)
            return result;
        std::memcpy(slot, &value, sizeof(param));
        ++stored;
        ++ind->paramCount;
        bool unitSeen = false;
        for (;;) {
            kind = lexic(token);
            if (kind == TOKEN_ERROR)
                return token->errorCode;
            if (kind == TOKEN_SEPARATOR && token->separator == ' ')
                continue;
            if (kind == TOKEN_KEYWORD) {
                if (unitSeen)
                    return ERR_INVALID_CHARACTER;
                std::memcpy(&value, slot, sizeof(param));
                const int unitResult = unit(letter, token->word, &value);
                if (unitResult != ERR_NONE)
                    return unitResult;
                std::memcpy(slot, &value, sizeof(param));
                unitSeen = true;
                continue;
            }
            if (kind != TOKEN_SEPARATOR)
                return ERR_INVALID_CHARACTER;
            break;
        }
        if (token->separator == ',') {
            if (letters[i + 1] == '\0')
                return ERR_PARAMETER_NOT_ALLOWED;
            continue;
        }
        if (token->separator == ';' || token->separator == 0) {
            const char next = letters[i + 1];
            return (next == 'r' || next == 's' || next == 'o' || next == '\0') ? ERR_NONE : ERR_MISSING_PARAMETER;
        }
        return ERR_INVALID_CHARACTER;
    }
}

} // namespace NxControlPanel
