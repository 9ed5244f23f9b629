#include "View/Widget/Dial/nxscaleround.h"

#include "View/Widget/Dial/nxtextdocument.h"

#include <QPainter>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace NxView {
namespace NxWidget {

double NxScaleRound::toRadians(double degrees)
{
    return qDegreesToRadians(degrees);
}

double NxScaleRound::origin() const
{
    return qRadiansToDegrees(m_origin);
}

void NxScaleRound::setScales(NxScaleType type, QList<double> const& degrees)
{
    QList<double>& ticks = m_scales[index(type)];
    ticks.clear();
    for (double d : degrees)
        if (d >= -360.0 && d <= 360.0)
            ticks.append(toRadians(d));
}

QList<double> NxScaleRound::scales(NxScaleType type) const
{
    QList<double> degrees;
    for (double r : m_scales[index(type)])
        degrees.append(qRadiansToDegrees(r));
    return degrees;
}

double NxScaleRound::maxLenScales() const
{
    double length = 0.0;
    for (std::size_t t = 0; t < 3; ++t)
        if (!m_hideScales[t])
            length = std::max(length, m_lineLenScale[t]);
    return length;
}

QSizeF NxScaleRound::labelSize(QPainter* painter, QString const& text) const
{
    if (painter)
        return painter->boundingRect(QRectF(), Qt::AlignCenter, text).size();
    NxTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setDefaultFont(m_font);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setBorder(0);
    frame.setMargin(0);
    frame.setPadding(0);
    document.rootFrame()->setFrameFormat(frame);
    document.setHtml(text);
    return document.size();
}

double NxScaleRound::extent(QPainter* painter) const
{
    double labels = 0.0;
    if (labelsShown()) {
        if (painter) {
            painter->save();
            painter->setPen(QPen(m_colorLabel, m_lineWidthScales[SCALE_MAJOR]));
            painter->setFont(m_font);
        }
        for (QString const& text : m_labels) {
            if (text.isEmpty())
                continue;
            const QSizeF size = labelSize(painter, text);
            labels = std::max({labels, size.width(), size.height()});
        }
        if (painter)
            painter->restore();
    }
    const double circle = m_hideCircle ? 0.0 : double(std::max(m_lineWidthCircle, 1));
    const double spacing = labelsShown() ? m_spacing : 0.0;
    return labels + maxLenScales() + circle + spacing;
}

void NxScaleRound::drawRoundScale(QPainter* painter, NxCircle& circle) const
{
    if (m_hide)
        return;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    if (!m_hideCircle)
        drawCircle(painter, circle);
    for (NxScaleType type : {SCALE_MINOR, SCALE_MEDIUM, SCALE_MAJOR})
        if (!m_hideScales[index(type)])
            drawScale(painter, circle, type);
    if (labelsShown())
        drawLabel(painter, circle);
    painter->restore();
}

void NxScaleRound::drawCircle(QPainter* painter, NxCircle& circle) const
{
    painter->setPen(QPen(m_colorCircle, m_lineWidthCircle));
    const double r = circle.radius;
    painter->drawEllipse(QRectF(circle.x - r, circle.y - r, 2.0 * r, 2.0 * r));
}

void NxScaleRound::drawScale(QPainter* painter, NxCircle& circle, NxScaleType type) const
{
    const std::size_t t = index(type);
    painter->setPen(QPen(m_colorScales[t], m_lineWidthScales[t]));
    const double inner = circle.radius + m_lineWidthCircle;
    const double outer = inner + m_lineLenScale[t];
    for (double a : m_scales[t]) {
        const double theta = a + m_origin;
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        painter->drawLine(QPointF(circle.x + inner * c, circle.y - inner * s),
                          QPointF(circle.x + outer * c, circle.y - outer * s));
    }
}

void NxScaleRound::drawLabel(QPainter* painter, NxCircle& circle) const
{
    painter->setPen(QPen(m_colorLabel, m_lineWidthScales[SCALE_MAJOR]));
    painter->setFont(m_font);
    const QList<double>& majors = m_scales[SCALE_MAJOR];
    const int count = std::min(majors.size(), m_labels.size());
    const double distance = circle.radius + m_spacing + m_lineWidthCircle + m_lineLenScale[SCALE_MAJOR];
    for (int i = 0; i < count; ++i) {
        QString const& text = m_labels.at(i);
        if (text.isEmpty())
            continue;
        const QSizeF size = labelSize(painter, text);
        const double w = size.width();
        const double h = size.height();
        const double theta = majors.at(i) + m_origin;
        const double left = circle.x + (distance + w / 2.0) * std::cos(theta) - w / 2.0;
        const double top = circle.y - (distance + h / 2.0) * std::sin(theta) - h / 2.0;
        painter->drawText(QRectF(left, top, w, h), Qt::AlignCenter, text);
    }
}

} // namespace NxWidget
} // namespace NxView
