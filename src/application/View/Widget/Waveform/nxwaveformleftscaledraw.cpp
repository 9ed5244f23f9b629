/*
 * Writes the limits of up to two scales as right-aligned text in a strip beside the plot,
 * replacing Qwt's own backbone, ticks and labels. The setters only store strings, flags and an
 * offset, so the axis widget must be updated before draw() shows them. draw() places the limits
 * first and the middle text last, because that text gives way to them.
 */
#include "View/Widget/Waveform/nxwaveformleftscaledraw.h"

#include "View/Widget/Chart/nxchartaxisextent.h"

#include <QPainter>
#include <QPalette>
#include <QVector>

#include <algorithm>

namespace NxView {
namespace NxWidget {

namespace {
// The widest label an axis of the instrument can show.
const QString tc_c_waveformLeftReference = QStringLiteral("+9999MV");
constexpr int WAVEFORM_LABEL_WIDTH = 90;
} // namespace

NxWaveformLeftScaleDraw::NxWaveformLeftScaleDraw()
{
    enableComponent(QwtAbstractScaleDraw::Backbone, false);
    enableComponent(QwtAbstractScaleDraw::Ticks, false);
    enableComponent(QwtAbstractScaleDraw::Labels, false);
    setTickLength(QwtScaleDiv::MajorTick, 95);
}

double NxWaveformLeftScaleDraw::extent(QFont const& font) const
{
    // The ticks are never drawn but keep the axis 95 px wide.
    return nxChartAxisExtent(*this, hasComponent(QwtAbstractScaleDraw::Labels) ? maxLabelHeight(font) : 0.0);
}

void NxWaveformLeftScaleDraw::draw(QPainter* painter, QPalette const& palette) const
{
    // The height comes from a fixed reference text, so the rows do not shift when the labels
    // change.
    const int h = painter->fontMetrics().boundingRect(tc_c_waveformLeftReference).height();
    const int lh = h - 4;
    const int length = int(this->length());
    const int y0 = int(pos().y());
    painter->save();
    painter->setPen(palette.color(QPalette::Text));
    QVector<QRect> drawn;
    const auto put = [&](int top, QString const& text) {
        const QRect box(0, y0 + top, WAVEFORM_LABEL_WIDTH, lh);
        painter->drawText(box, Qt::AlignRight, text);
        drawn.append(box);
    };
    put(-5, m_max1);
    put(length - lh + 1, m_min1);
    if (m_scale2Shown) {
        // This row starts where the first one ends: with h = 20 and lh = 16, the boxes cover -5 to
        // 10 and 11 to 26.
        put(h - 9, m_max2);
        put(length - 2 * lh + 1, m_min2);
    }
    if (m_mediumShown) {
        const QRect box(0, y0 + (length - lh) / 2 + int(float(length) * m_mediumOffset), WAVEFORM_LABEL_WIDTH, lh);
        // The middle text is dropped rather than drawn over a limit when zero lies close to an end
        // of the scale.
        const bool free =
            std::none_of(drawn.begin(), drawn.end(), [&box](QRect const& r) { return r.intersects(box); });
        if (free)
            painter->drawText(box, Qt::AlignRight, m_medium);
    }
    painter->restore();
}

void NxWaveformLeftScaleDraw::setScale1(QString const& minimum, QString const& maximum)
{
    m_min1 = minimum;
    m_max1 = maximum;
    // Plain texts carry no numbers to locate zero with, so the middle text returns to the centre.
    m_mediumOffset = 0.0f;
}

void NxWaveformLeftScaleDraw::setScale1(NxTools::NxValue const& minimum, NxTools::NxValue const& maximum)
{
    m_max1 = maximum.toString4Digits();
    m_min1 = minimum.toString4Digits();
    const float max = maximum.getValue();
    const float min = minimum.getValue();
    // Equal limits would divide by zero below.
    if (max != min && minimum.isValid() && maximum.isValid()) {
        m_mediumShown = true;
        // Distance of zero below the centre, as a share of the axis length: -50 to 150 gives 0.25,
        // so zero stands three quarters of the way down.
        m_mediumOffset = (min + max) * 0.5f / (max - min);
    } else {
        m_mediumShown = false;
        m_mediumOffset = 0.0f;
    }
}

void NxWaveformLeftScaleDraw::setScaleMedium(bool shown, QString const& text)
{
    m_mediumShown = shown;
    m_medium = text;
}

void NxWaveformLeftScaleDraw::setScale2(bool shown, QString const& minimum, QString const& maximum)
{
    m_scale2Shown = shown;
    m_min2 = minimum;
    m_max2 = maximum;
}

} // namespace NxWidget
} // namespace NxView
