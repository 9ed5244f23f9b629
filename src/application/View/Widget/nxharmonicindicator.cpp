/*
 * Draws a small frame with up to three chevrons, each built from eight horizontal lines whose
 * shifted starts form the point. The setters store states, count and colours and repaint at once,
 * and paintEvent reads them all.
 */
#include "View/Widget/nxharmonicindicator.h"

#include "View/nxuicolors.h"

#include <QPainter>

namespace NxView {
namespace NxWidget {

namespace {

// Start offsets of the chevron's eight lines (y 2 to 9), pointing left and pointing right.
constexpr int tc_c_harmonicChevronLeft[8] = {5, 4, 3, 2, 2, 3, 4, 5};
constexpr int tc_c_harmonicChevronRight[8] = {2, 3, 4, 5, 5, 4, 3, 2};

} // namespace

NxHarmonicIndicator::NxHarmonicIndicator(NxIndicatorSide side, QWidget* parent) : QWidget(parent), m_side(side)
{
    for (QColor& c : m_colours)
        c = BLACK;
    setFixedSize(26, 16);
    // A hidden indicator still takes its room in a layout, so its neighbours do not shift.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

NxHarmonicIndicator::~NxHarmonicIndicator() = default;

void NxHarmonicIndicator::setSymbolState(bool first, bool second, bool third)
{
    m_states[0] = first;
    m_states[1] = second;
    m_states[2] = third;
    repaint();
}

void NxHarmonicIndicator::setSymbolCount(int count)
{
    m_count = count;
    repaint();
}

void NxHarmonicIndicator::setSymbolColor(const QColor& first, const QColor& second, const QColor& third)
{
    m_colours[0] = first;
    m_colours[1] = second;
    m_colours[2] = third;
    repaint();
}

void NxHarmonicIndicator::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
    repaint();
}

void NxHarmonicIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.translate(2, 2);
    painter.scale(1, 1);
    painter.drawRect(0, 0, 22, 11);

    // Left edge of each chevron and the length of its lines, shorter as more must fit. Any count
    // but 1, 2 or 3 leaves the bare frame, which also keeps the loop within the three-element
    // arrays.
    int places[3] = {0, 0, 0};
    int width = 0;
    switch (m_count) {
    case 1:
        width = 16;
        break;
    case 2:
        places[1] = 9;
        width = 7;
        break;
    case 3:
        places[1] = 6;
        places[2] = 12;
        width = 4;
        break;
    default:
        return;
    }
    const int* offsets = m_side == INDICATOR_SIDE_LEFT ? tc_c_harmonicChevronLeft : tc_c_harmonicChevronRight;
    for (int k = 0; k < m_count; ++k) {
        // A chevron that is off leaves its place empty; the others do not close up.
        if (!m_states[k])
            continue;
        painter.setPen(QPen(m_colours[k], 1));
        for (int line = 0; line < 8; ++line) {
            const int x = places[k] + offsets[line];
            painter.drawLine(x, line + 2, x + width - 1, line + 2);
        }
    }
}

} // namespace NxWidget
} // namespace NxView
