/*
 * Formats the trend's value labels from unit, sign and prefix settings, and sizes the axis from a
 * reference text instead of the labels shown. The band therefore does not follow the values as
 * they change.
 */
#include "View/Widget/Trend/nxtrendcurveleftscaledraw.h"

#include "View/Widget/Chart/nxchartaxisextent.h"
#include "tools/Value/nxvalue.h"

#include <qwt_text.h>

#include <QFontMetricsF>

#include <algorithm>

namespace NxView {
namespace NxWidget {

namespace {
// Only measured, never displayed; a longer label format needs a longer text here.
const QString tc_c_trendLeftReference = QStringLiteral("+ 9.000 mvar");
} // namespace

NxTrendCurveLeftScaleDraw::NxTrendCurveLeftScaleDraw()
{
    enableComponent(QwtAbstractScaleDraw::Backbone, false);
    enableComponent(QwtAbstractScaleDraw::Ticks, true);
    enableComponent(QwtAbstractScaleDraw::Labels, true);
    setTickLength(QwtScaleDiv::MinorTick, 4);
    setTickLength(QwtScaleDiv::MajorTick, 8);
}

void NxTrendCurveLeftScaleDraw::setScaleProperties(QString const& unit, bool plusSign, bool autoPrefix)
{
    m_unit = unit;
    m_plusSign = plusSign;
    m_autoPrefix = autoPrefix;
    // Cached labels would otherwise keep the former unit or sign.
    invalidateCache();
}

QwtText NxTrendCurveLeftScaleDraw::label(double value) const
{
    return QwtText(NxTools::NxValue(float(value), m_plusSign, m_autoPrefix, m_unit).toString4Digits());
}

double NxTrendCurveLeftScaleDraw::extent(QFont const& font) const
{
    const QRectF reference = QFontMetricsF(font).boundingRect(tc_c_trendLeftReference);
    // A vertical axis needs room for the text's width, a horizontal one for its height.
    return nxChartAxisExtent(*this, orientation() == Qt::Vertical ? reference.width() : reference.height());
}

} // namespace NxWidget
} // namespace NxView
