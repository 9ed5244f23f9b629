/*
 * Checks texts by their form alone, without any name lookup or stored state. The checks build on
 * each other: a host may be an IPv4 literal, and the domain of an e-mail address goes through the
 * host and IPv4 checks.
 */
#include "Configuration/nxnetworktext.h"

#include <QStringList>

namespace NxConf {

namespace {

bool hasControl(QString const& text)
{
    for (QChar c : text)
        if (c.category() == QChar::Other_Control || c.unicode() == 0x7f)
            return true;
    return false;
}

bool isLabel(QString const& label)
{
    if (label.isEmpty() || label.size() > 63 || label.startsWith('-') || label.endsWith('-'))
        return false;
    for (QChar c : label) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool NxNetworkText::isIpv4(QString const& text)
{
    const QStringList parts = text.split('.');
    if (parts.size() != 4)
        return false;
    for (QString const& p : parts) {
        // Bounding the length to three first means toInt() below cannot overflow; "0" passes, "01"
        // does not.
        if (p.isEmpty() || p.size() > 3 || (p.size() > 1 && p.startsWith('0')))
            return false;
        for (QChar c : p)
            if (c.unicode() < '0' || c.unicode() > '9')
                return false;
        if (p.toInt() > 255)
            return false;
    }
    return true;
}

bool NxNetworkText::isHost(QString const& text)
{
    if (isIpv4(text))
        return true;
    if (text.isEmpty() || text.size() > 253)
        return false;
    const QStringList labels = text.split('.');
    for (QString const& l : labels)
        if (!isLabel(l))
            return false;
    // All-numeric dotted names are malformed addresses, not host names.
    bool allDigits = true;
    // "1.2.3" passes the label test but holds only digits and dots, so it is refused here, as is
    // "123".
    for (QChar c : text)
        if (c != '.' && !c.isDigit())
            allDigits = false;
    return !allDigits;
}

bool NxNetworkText::isWpaPassphrase(QString const& text)
{
    // Length 64 is decided here alone: one character that is not hexadecimal refuses the text.
    if (text.size() == 64) {
        for (QChar c : text) {
            const ushort u = c.unicode();
            if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
                return false;
        }
        return true;
    }
    if (text.size() < 8 || text.size() > 63)
        return false;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

bool NxNetworkText::isSsid(QString const& text)
{
    // The limit counts encoded bytes, not characters: 11 characters of three bytes each make 33
    // and are refused.
    const int bytes = text.toUtf8().size();
    return bytes >= 1 && bytes <= 32 && !hasControl(text);
}

bool NxNetworkText::isEmailAddress(QString const& text)
{
    if (text.isEmpty() || text.size() > 254 || hasControl(text))
        return false;
    for (QChar c : text)
        if (c == ',' || c == ';' || c.isSpace() || c == '<' || c == '>' || c == '"')
            return false;
    const int at = text.indexOf('@');
    // The index of "@" equals the length of the local part, which must be 1 to 64; a second "@" is
    // refused.
    if (at <= 0 || at != text.lastIndexOf('@') || at > 64)
        return false;
    const QString domain = text.mid(at + 1);
    // An IPv4 literal is accepted as domain only in brackets; a bare one fails the last test
    // below.
    if (domain.startsWith('[') && domain.endsWith(']'))
        return isIpv4(domain.mid(1, domain.size() - 2));
    return domain.contains('.') && isHost(domain) && !isIpv4(domain);
}

} // namespace NxConf
