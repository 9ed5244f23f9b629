#pragma once

#include "tools/Value/nxvalue.h"

#include <qwt_scale_draw.h>

#include <QString>

namespace NxView {
namespace NxWidget {

// Left axis of the waveform viewer: no ticks, the limits of one or two scales written as text
// and a "0" beside the zero line of the first scale.
class NxWaveformLeftScaleDraw : public QwtScaleDraw {
public:
    NxWaveformLeftScaleDraw();

    void draw(QPainter* painter, QPalette const& palette) const override;
    double extent(QFont const& font) const override;

    void setScale1(QString const& minimum, QString const& maximum);
    void setScale1(NxTools::NxValue const& minimum, NxTools::NxValue const& maximum);
    void setScaleMedium(bool shown, QString const& text);
    void setScale2(bool shown, QString const& minimum, QString const& maximum);
    bool scale2Displayed() const { return m_scale2Shown; }

protected:
    void drawTick(QPainter*, double, double) const override {}
    void drawBackbone(QPainter*) const override {}
    void drawLabel(QPainter*, double) const override {}

private:
    QString m_max1 = QStringLiteral("----");
    QString m_min1 = QStringLiteral("----");
    QString m_medium = QStringLiteral("0");
    QString m_max2 = QStringLiteral("----");
    QString m_min2 = QStringLiteral("----");
    bool m_scale2Shown = true;
    bool m_mediumShown = true;
    float m_mediumOffset = 0.0f;
};

} // namespace NxWidget
} // namespace NxView
