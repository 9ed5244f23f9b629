/*
 * Draws the cursor mark at the pixel where the scale map puts m_position, and formats labels to
 * six significant digits in the default locale.
 */
#include "View/Widget/Waveform/nxcursorindicator.h"

#include "View/Widget/Chart/nxchartframe.h"

#include <qwt_scale_map.h>

#include <QLocale>

namespace NxView {
namespace NxWidget {

QwtText NxCursorIndicator::label(double value) const
{
    return QwtText(QLocale().toString(value, 'g', 6));
}

void NxCursorIndicator::drawBackbone(QPainter* painter) const
{
    nxChartCursorMark(painter, int(scaleMap().transform(m_position)));
}

} // namespace NxWidget
} // namespace NxView
