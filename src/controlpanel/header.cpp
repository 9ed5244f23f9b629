#include "controlpanel/header.h"

#include "controlpanel/lex.h"
#include "controlpanel/utilities.h"

#include <cstring>

namespace NxControlPanel {

namespace {

bool headerMatches(const entry& candidate, const char* keyword, size_t length)
{
    if (length != candidate.shortLength && length != candidate.longLength)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (toLowerAscii(static_cast<unsigned char>(keyword[i])) != static_cast<unsigned char>(candidate.keyword[i]))
            return false;
    }
    return true;
}

} // namespace

void explode(lex* token, indic* ind)
{
    int length = token->wordLength;
    if (length > WORD_MAX_LENGTH)
        length = WORD_MAX_LENGTH;
    int start = length;
    while (start > 0 && isDecimal(static_cast<unsigned char>(token->word[start - 1])))
        --start;
    unsigned int value = 1;
    if (start < length) {
        value = 0;
        for (int i = start; i < length; ++i) {
            value = value * 10 + static_cast<unsigned int>(dectoi(static_cast<unsigned char>(token->word[i])));
            if (value > 65535)
                value = 65535;
        }
        token->word[start] = '\0';
        token->wordLength = static_cast<unsigned short>(start);
    }
    // Past the last slot there is no level to give a suffix: the lookup fails there.
    if (ind->level < SUFFIX_SLOTS)
        ind->suffix[ind->level] = static_cast<unsigned short>(value);
}

const entry* search(const node* level, const char* keyword, indic* ind)
{
    if (keyword == nullptr)
        return nullptr;
    const size_t length = std::strlen(keyword);
    while (level != nullptr && ind->level < SUFFIX_SLOTS) {
        for (unsigned short i = 0; i < level->count; ++i) {
            if (headerMatches(level->entries[i], keyword, length)) {
                ++ind->level;
                return &level->entries[i];
            }
        }
        if (level->defaultIndex < 0 || level->defaultIndex >= level->count)
            return nullptr;
        const entry& fallback = level->entries[level->defaultIndex];
        if (fallback.child == nullptr || ind->level + 1 >= SUFFIX_SLOTS)
            return nullptr;
        // As if the default keyword had been given: the suffix moves down one level.
        ind->suffix[ind->level + 1] = ind->suffix[ind->level];
        ind->suffix[ind->level] = 1;
        ++ind->level;
        level = fallback.child;
    }
    return nullptr;
}

int tstind(const indic* ind, char first, char last)
{
    int count = 0;
    for (int i = first < 0 ? 0 : first; i <= last && i < SUFFIX_SLOTS; ++i) {
        if (ind->suffix[i] != 1)
            ++count;
    }
    return count;
}

} // namespace NxControlPanel
