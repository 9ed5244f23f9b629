#pragma once

#include "View/Widget/Dial/nxcircle.h"

#include <QColor>

#include <array>

class QPainter;

namespace NxView {
namespace NxWidget {

enum NxDiameterType : int { DIAMETER_HORIZONTAL = 0, DIAMETER_VERTICAL = 1 };

// One diameter line of a dial. Its ticks are settings only: a diameter draws its line alone.
class NxScaleDiameter {
public:
    NxScaleDiameter() = default;

    NxDiameterType diameterType() const { return m_diameterType; }
    void setDiameterType(NxDiameterType type) { m_diameterType = type; }
    int nbScaleMinor() const { return m_nbScale[0]; }
    void setNbScaleMinor(int count) { m_nbScale[0] = count; }
    int nbScaleMedium() const { return m_nbScale[1]; }
    void setNbScaleMedium(int count) { m_nbScale[1] = count; }
    int nbScaleMajor() const { return m_nbScale[2]; }
    void setNbScaleMajor(int count) { m_nbScale[2] = count; }
    int lineWidthScales(int type) const { return m_lineWidthScales[index(type)]; }
    void setLineWidthScales(int type, int width) { m_lineWidthScales[index(type)] = width; }
    QColor colorScales(int type) const { return m_colorScales[index(type)]; }
    void setColorScales(int type, QColor const& colour) { m_colorScales[index(type)] = colour; }
    double lineLenScale(int type) const { return m_lineLenScale[index(type)]; }
    void setLineLenScale(int type, double length) { m_lineLenScale[index(type)] = length; }
    bool hideScales(int type) const { return m_hideScales[index(type)]; }
    void setHideScales(int type, bool hidden) { m_hideScales[index(type)] = hidden; }
    int lineWidthDiameter() const { return m_lineWidthDiameter; }
    void setLineWidthDiameter(int width) { m_lineWidthDiameter = width; }
    QColor colorDiameter() const { return m_colorDiameter; }
    void setColorDiameter(QColor const& colour) { m_colorDiameter = colour; }
    bool hideDiameter() const { return m_hideDiameter; }
    void setHideDiameter(bool hidden) { m_hideDiameter = hidden; }
    bool hide() const { return m_hide; }
    void setHide(bool hidden) { m_hide = hidden; }

    void drawDiameterScale(QPainter* painter, NxCircle& circle) const;
    void drawDiameter(QPainter* painter, NxCircle& circle) const;

private:
    static std::size_t index(int type) { return type >= 0 && type < 3 ? std::size_t(type) : 2; }

    NxDiameterType m_diameterType = DIAMETER_HORIZONTAL;
    std::array<int, 3> m_nbScale{0, 0, 0};
    std::array<double, 3> m_lineLenScale{4.0, 6.0, 8.0};
    std::array<int, 3> m_lineWidthScales{1, 1, 1};
    int m_lineWidthDiameter = 1;
    std::array<QColor, 3> m_colorScales{QColor(Qt::black), QColor(Qt::black), QColor(Qt::black)};
    QColor m_colorDiameter{Qt::black};
    bool m_hideDiameter = false;
    std::array<bool, 3> m_hideScales{false, false, false};
    bool m_hide = false;
};

} // namespace NxWidget
} // namespace NxView
