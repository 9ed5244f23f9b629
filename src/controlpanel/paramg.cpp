#include "controlpanel/paramg.h"

#include "controlpanel/io.h"
#include "controlpanel/lex.h"
#include "controlpanel/memdat.h"
#include "controlpanel/utilities.h"

namespace NxControlPanel {

namespace {

unsigned char paramgGetc()
{
    unsigned char c = 0;
    int n = 0;
    while (n == 0)
        GetCharacter(&c, 1, &n);
    return c;
}

} // namespace

int getParameterValue(char kind, char* buffer, int count, int* read, unsigned char first)
{
    if (read != nullptr)
        *read = 0;
    if (buffer == nullptr || count <= 0)
        return ERR_NONE;
    if (kind == 3) {
        int done = 0;
        bool lost = false;
        while (done < count && !lost) {
            int n = 0;
            GetCharacter(reinterpret_cast<unsigned char*>(buffer) + done, count - done, &n);
            // The client left before the block was whole: what follows is not its.
            lost = messageLost();
            if (!lost)
                done += n;
        }
        if (read != nullptr)
            *read = done;
        const long long left = blockRemaining();
        announceBlock(lost || done >= left ? 0 : static_cast<int>(left - done), blockEndsMessage());
        return lost ? ERR_EXECUTION : ERR_NONE;
    }
    if (kind < 0 || kind > 2)
        return ERR_PARAMETER_NOT_ALLOWED;
    const unsigned int base = kind == 0 ? 10 : (kind == 1 ? 16 : 2);
    const char prefix = kind == 1 ? 'h' : 'b';
    buffer[0] = static_cast<char>(first);
    int stored = 1;
    int result = ERR_NONE;
    while (stored < count) {
        unsigned int value = 0;
        unsigned char c = paramgGetc();
        if (kind != 0 && c == '#')
            c = paramgGetc();
        if (kind != 0 && toLowerAscii(c) == static_cast<unsigned char>(prefix))
            c = paramgGetc();
        for (;;) {
            const bool digit = kind == 0 ? isDecimal(c) : (kind == 1 ? isHexa(c) : isBinary(c));
            if (!digit)
                break;
            const int d = kind == 0 ? dectoi(c) : (kind == 1 ? hextoi(c) : bintoi(c));
            value = (value * base + static_cast<unsigned int>(d)) & 0xFFFFu;
            c = paramgGetc();
        }
        buffer[stored++] = static_cast<char>(value & 0xFFu);
        if (lexEndsMessage(c))
            break;
        if (c != ',') {
            result = ERR_INVALID_FORMAT;
            break;
        }
    }
    if (read != nullptr)
        *read = stored;
    return messageLost() ? ERR_EXECUTION : result;
}

} // namespace NxControlPanel
