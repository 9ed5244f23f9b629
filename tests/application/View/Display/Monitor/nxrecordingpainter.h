#pragma once

#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>

#include <utility>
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
    void drawImage(QRectF const& target, QImage const& image, QRectF const& source, Qt::ImageConversionFlags) override
    {
        ++images;
        drawnImages.push_back({target, image.copy(source.toRect())});
    }
    void drawTextItem(QPointF const&, QTextItem const& item) override { texts << item.text(); }
    void drawEllipse(QRectF const&) override { ellipsePens.push_back(m_pen.color()); }
    void drawEllipse(QRect const& r) override { drawEllipse(QRectF(r)); }
    void drawPolygon(QPointF const*, int, PolygonDrawMode) override {}
    void drawPath(QPainterPath const&) override {}
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
    std::vector<QColor> ellipsePens;
    int images = 0;
    // Each image drawn, as much of it as was drawn, with where it went.
    std::vector<std::pair<QRectF, QImage>> drawnImages;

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
