#include "Common/nxmonitconstants.h"

#include <algorithm>

namespace NxMonit {

namespace {

// An optionally signed decimal number at pos; false when no digit follows. Long digit runs
// saturate at 9999, so that hours in seconds stay far inside an int.
bool zoneLabelReadSigned(QString const& text, int& pos, int& out)
{
    int i = pos;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const int digitsAt = i;
    long long n = 0;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        n = std::min(9999LL, n * 10 + (text[i].unicode() - '0'));
        ++i;
    }
    if (i == digitsAt)
        return false;
    out = int(negative ? -n : n);
    pos = i;
    return true;
}

} // namespace

void GetTimeZoneLabelHoursMinutes(QString const& label, int& hours, int& minutes)
{
    hours = 0;
    minutes = 0;
    const QLatin1String prefix("(GMT");
    if (!label.startsWith(prefix))
        return;
    int pos = prefix.size();
    if (!zoneLabelReadSigned(label, pos, hours))
        return;
    if (pos < label.size() && label[pos] == QLatin1Char(':')) {
        ++pos;
        if (!zoneLabelReadSigned(label, pos, minutes))
            minutes = 0;
    }
}

int GetTimeZoneLabelOffsetSeconds(QString const& label)
{
    int hours = 0;
    int minutes = 0;
    GetTimeZoneLabelHoursMinutes(label, hours, minutes);
    int offset = hours * 3600;
    if (minutes != 0)
        offset += hours <= 0 ? -minutes * 60 : minutes * 60;
    return offset;
}

} // namespace NxMonit
