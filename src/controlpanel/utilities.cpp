#include "controlpanel/utilities.h"

namespace NxControlPanel {

bool isBinary(unsigned char c)
{
    return c == '0' || c == '1';
}

bool isDecimal(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool isHexa(unsigned char c)
{
    return isDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isCharacter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

unsigned char toLowerAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

int bintoi(unsigned char c)
{
    return isBinary(c) ? c - '0' : 0;
}

int dectoi(unsigned char c)
{
    return isDecimal(c) ? c - '0' : 0;
}

int hextoi(unsigned char c)
{
    if (isDecimal(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

} // namespace NxControlPanel
