#pragma once

#include <QString>

#include <functional>

class QLabel;
class QObject;
class QWidget;

namespace NxConf {
class NxConfColors;
}
namespace NxTools {
class NxValue;
}

namespace NxView {
namespace NxWidget {

class NxFitLabel;

// A widget the screen hides keeps its place in the layout.
void keepPlaceWhenHidden(QWidget* widget);
// The value's 4-digit text in the display-text colour, or "----" in the error colour.
void showColoredValue(NxFitLabel* label, NxTools::NxValue const& value);
// Follows the channel colours of the settings from any thread: the 8 numbers, only valid
// during the emission, are copied there and applied in the receiver's thread.
void followChannelColors(NxConf::NxConfColors* colors, QObject* receiver, std::function<void(unsigned char*)> apply);

} // namespace NxWidget
} // namespace NxView
