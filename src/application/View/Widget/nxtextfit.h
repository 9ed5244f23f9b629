#pragma once

#include <QFont>
#include <QString>

#include <initializer_list>

namespace NxView {
namespace NxWidget {

// The font, from `base` down one point at a time to `smallest`, in which `text` is drawn whole
// within `width` pixels: a value is never cut, it is drawn smaller. `base` itself when it fits
// or the width is not known yet.
QFont fittingFont(QFont const& base, QString const& text, int width, int smallest = 8);

// The width the widest of the texts takes in the font.
int widestAdvance(QFont const& font, std::initializer_list<QString> texts);

} // namespace NxWidget
} // namespace NxView
