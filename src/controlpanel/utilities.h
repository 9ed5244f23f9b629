#pragma once

namespace NxControlPanel {

// Value of one digit, 0 for a character that is not one.
int bintoi(unsigned char c);
int dectoi(unsigned char c);
int hextoi(unsigned char c);

bool isBinary(unsigned char c);
bool isDecimal(unsigned char c);
bool isHexa(unsigned char c);
// ASCII letters only.
bool isCharacter(unsigned char c);
unsigned char toLowerAscii(unsigned char c);

} // namespace NxControlPanel
