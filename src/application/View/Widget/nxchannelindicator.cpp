/*
 * Paints a channel tag of fixed size: a circle, outlined or filled, with the text centred over it.
 * The type selects one of two geometry rows, which gives the constructor the widget size and
 * paintEvent its circle, pen and font. The setters store their value and repaint at once, and
 * paintEvent works everything out again from those members, the enabled state and the current
 * theme colours.
 */
#include "View/Widget/nxchannelindicator.h"

#include "View/nxuicolors.h"

#include <QPainter>

namespace NxView {
namespace NxWidget {

namespace {

struct NxChannelTagGeometry {
    int size;
    int centre;
    int diameter;
    int penWidth;
    int fontPixels;
};

constexpr NxChannelTagGeometry tc_c_channelTagSmall{18, 9, 14, 1, 10};
constexpr NxChannelTagGeometry tc_c_channelTagNormal{24, 12, 20, 3, 14};

const NxChannelTagGeometry& channelTagGeometry(NxChannelIndicatorType type)
{
    return type == CHANNEL_INDICATOR_SMALL ? tc_c_channelTagSmall : tc_c_channelTagNormal;
}

} // namespace

NxChannelIndicator::NxChannelIndicator(NxChannelIndicatorType type, QString text, QColor colour, QWidget* parent)
    : QWidget(parent), m_type(type), m_text(std::move(text)), m_colour(std::move(colour))
{
    const NxChannelTagGeometry& g = channelTagGeometry(m_type);
    setFixedSize(g.size, g.size);
    QSizePolicy policy = sizePolicy();
    // The layout keeps the tag's place while it is hidden, so its neighbours do not move.
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

NxChannelIndicator::~NxChannelIndicator() = default;

void NxChannelIndicator::setColor(const QColor& colour)
{
    m_colour = colour;
    repaint();
}

void NxChannelIndicator::setText(const QString& text)
{
    m_text = text;
    repaint();
}

void NxChannelIndicator::setSaturated(bool saturated)
{
    m_saturated = saturated;
    repaint();
}

void NxChannelIndicator::paintEvent(QPaintEvent*)
{
    const NxChannelTagGeometry& g = channelTagGeometry(m_type);
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the origin in the middle of the widget, the circle and text rectangles below can be
    // given around zero.
    painter.translate(g.centre, g.centre);
    painter.scale(1, 1);
    QFont font = painter.font();
    font.setPixelSize(g.fontPixels);
    font.setWeight(QFont::Normal);
    painter.setFont(font);

    const QColor drawing = isEnabled() ? m_colour : colors.getDisabled();
    painter.setPen(QPen(drawing, g.penWidth, Qt::SolidLine));
    painter.setBrush(m_saturated ? QBrush(drawing) : QBrush(Qt::NoBrush));
    // Both corners of a QRect built from two points are inside it, hence the - 1 at the far
    // corner: diameter 14 runs from -7 to 6, which is 14 pixels.
    const int from = -(g.diameter / 2);
    painter.drawEllipse(QRect(QPoint(from, from), QPoint(g.diameter - g.diameter / 2 - 1, g.diameter - g.diameter / 2 - 1)));

    // A circle filled with the text colour would swallow the text, so in that case the text takes
    // the background colour.
    const QColor text = m_saturated && m_colour == colors.getDispText() ? colors.getDispBackground() : colors.getDispText();
    painter.setPen(QPen(text, 2, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(QRect(QPoint(-g.centre, -g.centre), QPoint(g.size - g.centre - 1, g.size - g.centre - 1)),
                     Qt::AlignCenter, m_text);
}

} // namespace NxWidget
} // namespace NxView
