#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>

#include <vector>

namespace NxMonitorOutcomeTest {

// A paint device that keeps what is drawn on it: the texts, the pen of each ellipse and the
// number of images, so that a test can read what a delegate painted.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(QPaintEngineState const& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
    }
    void drawPixmap(QRectF const&, QPixmap const&, QRectF const&) override { ++images; }
    void drawImage(QRectF const&, QImage const&, QRectF const&, Qt::ImageConversionFlags) override { ++images; }
    void drawTextItem(QPointF const&, QTextItem const& item) override { texts << item.text(); }
    void drawEllipse(QRectF const&) override { ellipsePens.push_back(m_pen.color()); }
    void drawEllipse(QRect const& r) override { drawEllipse(QRectF(r)); }
    void drawPolygon(QPointF const*, int, PolygonDrawMode) override {}
    void drawPath(QPainterPath const&) override {}
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
    std::vector<QColor> ellipsePens;
    int images = 0;

private:
    QPen m_pen;
};

class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    RecordingEngine& engine() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return 800;
        case PdmHeight:
            return 480;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmWidthMM:
            return 211;
        case PdmHeightMM:
            return 127;
        default:
            return 0;
        }
    }

private:
    mutable RecordingEngine m_engine;
};

} // namespace NxMonitorOutcomeTest
