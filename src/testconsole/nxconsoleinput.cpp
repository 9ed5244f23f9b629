/*
 * Turns one line of text into a choice, testing for end, emptiness and range before the first
 * character is used as a letter.
 */
#include "testconsole/nxconsoleinput.h"

#include <QIODevice>
#include <QString>

namespace NxTestConsole {

NxConsoleInput::NxConsoleInput(FILE* file) : m_stream(file, QIODevice::ReadOnly) {}

NxConsoleInput::NxConsoleInput(QIODevice* device) : m_stream(device) {}

NxConsoleChoice NxConsoleInput::readChoice()
{
    NxConsoleChoice choice;
    QString line;
    if (!m_stream.readLineInto(&line)) {
        choice.kind = NxConsoleChoice::End;
        return choice;
    }
    if (line.isEmpty()) {
        choice.kind = NxConsoleChoice::Empty;
        return choice;
    }
    // Checked before the narrowing to char, which would otherwise turn U+0161 into 0x61, the
    // letter "a".
    if (line.at(0).unicode() >= 256) {
        choice.kind = NxConsoleChoice::Other;
        return choice;
    }
    choice.kind = NxConsoleChoice::Letter;
    choice.letter = char(line.at(0).toLower().unicode());
    return choice;
}

} // namespace NxTestConsole
