/*
 * Builds the widget without a parent whatever is passed, and ignores field highlighting by
 * default.
 */
#include "View/Widget/nxeditpopupwidget.h"

namespace NxView {
namespace NxWidget {

NxEditPopupWidget::NxEditPopupWidget(QWidget* parent) : QWidget(nullptr)
{
    Q_UNUSED(parent)
}

void NxEditPopupWidget::setFieldHighlighted(unsigned char field)
{
    Q_UNUSED(field)
}

} // namespace NxWidget
} // namespace NxView
