#pragma once

namespace NxControlPanel {

constexpr int WORD_SIZE = 18;
constexpr int WORD_MAX_LENGTH = 16;

// One token of the command language.
struct lex {
    unsigned short pending; // a character has been read ahead and is held
    unsigned char held;
    unsigned char separator; // 0 for CR or LF, ' ' for blanks and tabs, else the character
    char word[WORD_SIZE];    // keyword in lower case
    unsigned short wordLength;
    int intValue;
    float realValue;
    int errorCode; // error-table index of an error token
};

enum NxTokenKind { TOKEN_SEPARATOR = 0, TOKEN_INTEGER = 1, TOKEN_REAL = 2, TOKEN_KEYWORD = 3, TOKEN_ERROR = 4 };

// Whether a character ends a message: CR, LF, and NUL, whose separator is 0 as well. Every
// reader of the command language ends a message there (outside a block's data).
bool lexEndsMessage(unsigned char c);

// Reads one token; returns its kind.
int lexic(lex* token);
// Reads a number whose first character has been read; returns its kind.
int atonum(unsigned char first, lex* token);
// Discards the rest of the message, its CR or LF included.
void skip(lex* token);

// The next character: the held one, else one from the character source.
unsigned char lexGetc(lex* token);
void lexHold(lex* token, unsigned char c);

} // namespace NxControlPanel
