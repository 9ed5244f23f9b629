/*
 * Labels a position on the time axis by adding position times step to the start time and printing
 * one field of the result. setScaleProperties supplies start, step and unit, and the unit decides
 * which field is shown.
 */
#include "View/Widget/Trend/nxtrendcurvebottomscaledraw.h"

#include "Common/nxadvancedtimestamp.h"

#include <qwt_text.h>

#include <QDateTime>

#include <cmath>
#include <limits>

namespace NxView {
namespace NxWidget {

NxTrendCurveBottomScaleDraw::NxTrendCurveBottomScaleDraw()
{
    enableComponent(QwtAbstractScaleDraw::Backbone, false);
    enableComponent(QwtAbstractScaleDraw::Ticks, true);
    enableComponent(QwtAbstractScaleDraw::Labels, true);
    setTickLength(QwtScaleDiv::MinorTick, 4);
    setTickLength(QwtScaleDiv::MajorTick, 8);
}

void NxTrendCurveBottomScaleDraw::setScaleProperties(unsigned long long startNs, float stepSeconds, QString const& unit)
{
    m_startNs = startNs;
    m_step = stepSeconds;
    m_unit = unit;
    // Qwt caches labels by value, so without this the old texts would remain at unchanged
    // positions.
    invalidateCache();
}

QwtText NxTrendCurveBottomScaleDraw::label(double value) const
{
    const bool time = m_unit == QLatin1String("s") || m_unit == QLatin1String("min") || m_unit == QLatin1String("h") ||
                      m_unit == QLatin1String("d");
    // Whole seconds only, cut towards zero: step 0.5 at position 3 gives 1.
    const double offset = std::trunc(double(m_step) * value);
    // Other units get the plain position. The range test also keeps the cast to qint64 below
    // defined, which it would not be for NaN or a huge offset.
    if (!time || !std::isfinite(offset) || std::fabs(offset) > double(std::numeric_limits<qint64>::max() / 2))
        return QwtText(QStringLiteral("%1").arg(value, 0, 'g', -1));

    // Clamps a start that a signed 64-bit number cannot hold.
    const long long startNs = m_startNs > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                                  ? std::numeric_limits<long long>::max()
                                  : static_cast<long long>(m_startNs);
    QDateTime at;
    Nx::NxAdvancedTimeSpec(startNs, 0LL).getQDateTime(at, Nx::UTC_ZONE_LABEL, false);
    at = at.addSecs(static_cast<qint64>(offset));
    if (m_unit == QLatin1String("s"))
        return QwtText(QStringLiteral("%1%2").arg(at.time().second()).arg(m_unit));
    // The field is that of the clock, not the time elapsed: start 10:58:00, step 60 and position 5
    // give 11:03:00, shown as "3min".
    if (m_unit == QLatin1String("min"))
        return QwtText(QStringLiteral("%1%2").arg(at.time().minute()).arg(m_unit));
    if (m_unit == QLatin1String("h"))
        return QwtText(QStringLiteral("%1%2").arg(at.time().hour()).arg(m_unit));
    return QwtText(at.toString(QStringLiteral("dd/MM")));
}

} // namespace NxWidget
} // namespace NxView
