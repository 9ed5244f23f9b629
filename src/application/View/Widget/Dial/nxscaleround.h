#pragma once

#include "View/Widget/Dial/nxcircle.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>

#include <array>

class QPainter;

namespace NxView {
namespace NxWidget {

// Tick classes of the round scale; only the major ticks carry labels.
enum NxScaleType : int { SCALE_MINOR = 0, SCALE_MEDIUM = 1, SCALE_MAJOR = 2 };

// Circle of a dial with three classes of ticks outside it and labels at the major ticks.
// Angles are given in degrees and kept in radians.
class NxScaleRound {
public:
    NxScaleRound() = default;

    double origin() const;
    void setOrigin(double degrees) { m_origin = toRadians(degrees); }
    int lineWidthCircle() const { return m_lineWidthCircle; }
    void setLineWidthCircle(int width) { m_lineWidthCircle = width; }
    QColor colorCircle() const { return m_colorCircle; }
    void setColorCircle(QColor const& colour) { m_colorCircle = colour; }
    int lineWidthScales(NxScaleType type) const { return m_lineWidthScales[index(type)]; }
    void setLineWidthScales(NxScaleType type, int width) { m_lineWidthScales[index(type)] = width; }
    QColor colorScales(NxScaleType type) const { return m_colorScales[index(type)]; }
    void setColorScales(NxScaleType type, QColor const& colour) { m_colorScales[index(type)] = colour; }
    double lineLenScale(NxScaleType type) const { return m_lineLenScale[index(type)]; }
    void setLineLenScale(NxScaleType type, double length) { m_lineLenScale[index(type)] = length; }
    bool hideCircle() const { return m_hideCircle; }
    void setHideCircle(bool hidden) { m_hideCircle = hidden; }
    bool hideScales(NxScaleType type) const { return m_hideScales[index(type)]; }
    void setHideScales(NxScaleType type, bool hidden) { m_hideScales[index(type)] = hidden; }
    bool hide() const { return m_hide; }
    void setHide(bool hidden) { m_hide = hidden; }
    bool hideLabel() const { return m_hideLabel; }
    void setHideLabel(bool hidden) { m_hideLabel = hidden; }
    QFont fontRoundScale() const { return m_font; }
    void setFontRoundScale(QFont const& font) { m_font = font; }
    QColor colorLabel() const { return m_colorLabel; }
    void setColorLabel(QColor const& colour) { m_colorLabel = colour; }
    double spacing() const { return m_spacing; }
    void setSpacing(double spacing) { m_spacing = spacing; }
    QStringList scalesLabel() const { return m_labels; }
    void setScalesLabel(QStringList const& labels) { m_labels = labels; }

    // Values outside -360..360 are left out.
    void setScales(NxScaleType type, QList<double> const& degrees);
    QList<double> scales(NxScaleType type) const;

    double maxLenScales() const;
    // How far the scale reaches beyond the circle; without a painter the labels are measured
    // as rich text.
    double extent(QPainter* painter) const;

    void drawRoundScale(QPainter* painter, NxCircle& circle) const;
    void drawCircle(QPainter* painter, NxCircle& circle) const;
    void drawScale(QPainter* painter, NxCircle& circle, NxScaleType type) const;
    void drawLabel(QPainter* painter, NxCircle& circle) const;

private:
    static double toRadians(double degrees);
    static std::size_t index(NxScaleType type) { return std::size_t(type) < 3 ? std::size_t(type) : 2; }
    bool labelsShown() const { return !m_hideLabel && !m_hideScales[SCALE_MAJOR]; }
    QSizeF labelSize(QPainter* painter, QString const& text) const;

    double m_origin = 0.0;
    std::array<QList<double>, 3> m_scales;
    QStringList m_labels;
    std::array<double, 3> m_lineLenScale{4.0, 6.0, 8.0};
    std::array<int, 3> m_lineWidthScales{2, 2, 2};
    int m_lineWidthCircle = 2;
    std::array<QColor, 3> m_colorScales{QColor(Qt::black), QColor(Qt::black), QColor(Qt::black)};
    QColor m_colorCircle{Qt::black};
    QColor m_colorLabel{Qt::black};
    bool m_hideCircle = false;
    std::array<bool, 3> m_hideScales{false, true, false};
    bool m_hide = false;
    bool m_hideLabel = true;
    QFont m_font;
    double m_spacing = 1.0;
};

} // namespace NxWidget
} // namespace NxView
