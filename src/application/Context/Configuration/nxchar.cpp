/*
 * Looks up a character's first match in a set and steps to its neighbour.
 */
#include "Context/Configuration/nxchar.h"

namespace NxCtx {

QChar NxChar::nextChar(QChar c, QString const& set)
{
    if (set.isEmpty())
        return QChar();
    const int at = set.indexOf(c, 0, Qt::CaseSensitive);
    if (at < 0 || at + 1 >= set.size())
        return set.at(0);
    return set.at(at + 1);
}

QChar NxChar::previousChar(QChar c, QString const& set)
{
    if (set.isEmpty())
        return QChar();
    const int at = set.indexOf(c, 0, Qt::CaseSensitive);
    // Index -1, not found, and index 0 both give the last character.
    if (at <= 0)
        return set.at(set.size() - 1);
    return set.at(at - 1);
}

} // namespace NxCtx
