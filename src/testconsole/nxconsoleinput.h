#pragma once

#include <QChar>
#include <QTextStream>

#include <cstdio>

class QIODevice;

namespace NxTestConsole {

// One operator choice: one line of standard input, of which only the first character
// counts, lower-cased.
struct NxConsoleChoice {
    enum Kind {
        End,   // standard input has ended
        Empty, // an empty line
        Other, // a first character of code 256 or more: it never selects anything
        Letter
    };
    Kind kind = End;
    char letter = 0; // the lower-cased first character, for Letter

    bool is(char c) const { return kind == Letter && letter == c; }
    // Leaving a menu: "x", or the end of the input (nothing more will come).
    bool leaves() const { return kind == End || is('x'); }
};

// Reads the operator's choices through a text stream on standard input (or on a
// device, for the tests).
class NxConsoleInput {
public:
    explicit NxConsoleInput(FILE* file = stdin);
    explicit NxConsoleInput(QIODevice* device);

    NxConsoleChoice readChoice();

private:
    QTextStream m_stream;
};

} // namespace NxTestConsole
