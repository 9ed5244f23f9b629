#pragma once

#include <QChar>
#include <QString>

namespace NxCtx {

// Steps a character through a character set, as the pop-up editor's up and down keys do.
class NxChar {
public:
    // The character after c in set, wrapping from the last to the first; the first when c is
    // not in set. The null character for an empty set.
    static QChar nextChar(QChar c, QString const& set);
    // The character before c, wrapping from the first to the last; the last when c is not in
    // set. The null character for an empty set.
    static QChar previousChar(QChar c, QString const& set);
};

} // namespace NxCtx
