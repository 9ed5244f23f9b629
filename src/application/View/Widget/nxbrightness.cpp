/*
 * Shows a level on a small progress bar inside a frame and turns left-button presses and releases
 * into signals. The bar does not handle the mouse, so a touch on it reaches the frame's handlers.
 */
#include "View/Widget/nxbrightness.h"

#include "View/nxuicolors.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QProgressBar>

namespace NxView {
namespace NxWidget {

NxBrightness::NxBrightness() : QFrame(nullptr)
{
    setObjectName(QStringLiteral("Brightness"));
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_gauge = new QProgressBar(this);
    m_gauge->setFixedSize(100, 14);
    m_gauge->setTextVisible(false);
    m_gauge->setRange(0, 12);
    m_layout->addWidget(m_gauge, 0, Qt::AlignCenter);
    updateAppColors();
    update();
}

// QProgressBar ignores a value outside its range: 6 fills half the bar, while 13 leaves the
// previous level on show.
void NxBrightness::setValue(unsigned char value)
{
    m_gauge->setValue(value);
}

void NxBrightness::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    // The filled part takes the background colour and the rest the text colour. The sheet sits on
    // the bar itself, so one set on the frame does not replace it.
    m_gauge->setStyleSheet(
        QStringLiteral("QProgressBar{background-color: %2; border: 2px solid %2; border-radius: 1px; margin: 0px; "
                       "text-align: center;}QProgressBar:disabled{background-color: %3; border: 2px solid %3; "
                       "border-radius: 1px; margin: 0px; text-align: center;}QProgressBar::chunk{background-color: %1; "
                       "margin: 0px}")
            .arg(c.getDispBackground().name(), c.getDispText().name(), c.getDisabled().name()));
}

void NxBrightness::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void NxBrightness::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}

} // namespace NxWidget
} // namespace NxView
