/*
 * Shows one palette colour as a rounded label inside a frame and turns left button presses and
 * releases into signals. The constructor sets no colour, so the owner calls setColor before the
 * swatch shows one.
 */
#include "View/Widget/nxcolor.h"

#include "Configuration/Sections/nxconfcolors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace NxView {
namespace NxWidget {

NxColor::NxColor() : QFrame(nullptr)
{
    setObjectName(QStringLiteral("Color"));
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_swatch = new QLabel(this);
    m_swatch->setFixedSize(60, 30);
    m_layout->addWidget(m_swatch, 0, Qt::AlignCenter);
    update();
}

// The index itself is not kept. The style goes on the inner label, where it wins over a background
// that a style sheet on the surrounding frame might set.
void NxColor::setColor(unsigned char index)
{
    m_swatch->setStyleSheet(
        QStringLiteral("QLabel{background-color : %1; border-radius : 4px}").arg(NxConf::paletteColor(index).name()));
}

void NxColor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void NxColor::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}

} // namespace NxWidget
} // namespace NxView
