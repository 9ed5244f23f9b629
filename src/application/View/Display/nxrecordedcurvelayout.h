#pragma once

class QVBoxLayout;
class QWidget;

namespace NxView {
namespace NxDisp {

// The recorded-curve screens stack their value pane, the plot centred in its row and the
// cursor pane, with the spare height shared above and below the plot; the page's layout
// is returned for what a screen adds below.
QVBoxLayout* layOutRecordedCurve(QWidget* page, QWidget* values, QWidget* plot, QWidget* cursorValues);

} // namespace NxDisp
} // namespace NxView
