#pragma once

#include <cstdint>

namespace NxControlPanel {

struct entry;
struct indic;
struct lex;

constexpr int MASS_SIZE = 1024;
constexpr int STRING_SIZE = 129;

// One stored parameter.
struct param {
    int32_t special; // 0 plain; MINimum 2, MAXimum 3, DEFault 4, UP 5, DOWN 6, INFinity 7
    union {
        int32_t integer;
        float real;
        unsigned char flag; // 0, 1 or 255
        const char* text;   // into the string area
    } value;
};

// Parses the parameters of the entry into the area (MASS_SIZE bytes); 0 or an error index.
int get_param(const entry* command, indic* ind, char* area, lex* token);
// The same in steps: PARAMS_COUNTING when what follows is a query's parameters still to be
// counted up to the end of its command, one token each paramsCountToken() (which says the same
// until that end).
constexpr int PARAMS_COUNTING = -1;
int paramsBegin(const entry* command, indic* ind, char* area, lex* token);
int paramsCountToken(lex* token);
// The index-th parameter stored in the area.
param paramAt(const char* area, int index);

// 0-based index of a keyword in the mnemonic list of a descriptor letter, -1 when absent.
int search_mnemo(char letter, const char* keyword);
// Code of a special-number keyword, -1 when it is none.
int sp_num_search(const char* keyword);
// The texts after an opening double quote; 0, 4 (message ended inside), 18 or 19.
int get_string(lex* token, const char** text);
int get_string_long(lex* token, const char** text);
// A channel list after "(": "@1,3:4)" gives "134"; 0, 4, 19 or 26.
int getChannelList(lex* token, const char** text);
// Applies a unit suffix to the value just stored for the letter; 0, 14 or 15.
int unit(char letter, const char* keyword, param* stored);

} // namespace NxControlPanel
