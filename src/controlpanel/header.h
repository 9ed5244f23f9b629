#pragma once

#include "controlpanel/arbre.h"

namespace NxControlPanel {

struct lex;

constexpr int SUFFIX_SLOTS = 10;

// Header indicators of the command being parsed.
struct indic {
    unsigned short level;                // header levels matched so far
    unsigned short suffix[SUFFIX_SLOTS]; // numeric suffix of each level, 1 when none
    unsigned short query;                // the header ended with "?"
    unsigned short paramCount;
    unsigned short completion; // *WAI 10, *OPC 11, *OPC? 12
};

// Moves a numeric suffix off the keyword into the suffix of the current level.
void explode(lex* token, indic* ind);
// Finds a keyword in a level by its short or long form, through default levels; none when absent.
const entry* search(const node* level, const char* keyword, indic* ind);
// Number of levels from first to last (both included) whose suffix is not 1.
int tstind(const indic* ind, char first, char last);

} // namespace NxControlPanel
