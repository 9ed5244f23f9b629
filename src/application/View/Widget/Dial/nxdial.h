#pragma once

#include "View/Widget/Dial/nxcircle.h"
#include "View/Widget/Dial/nxposvect.h"
#include "View/Widget/Dial/nxscalediameter.h"
#include "View/Widget/Dial/nxscaleround.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <array>

namespace NxView {
namespace NxWidget {

class NxVector;

// One place a label may take beside its vector: angular offset in degrees, distance beyond
// the tip in pixels, centred on its direction or set beside the tip.
struct NxPosLab {
    double angleLabel;
    double spacing;
    bool centerLabel;
};

// Places tried in turn for each label until one collides with nothing.
extern const std::array<NxPosLab, 34> tabPosLab;

// Round diagram: a circle with ticks, two diameters and a list of vectors whose labels
// avoid every drawn line and every label placed before them. It owns its scales, never its
// vectors, and paints only when its owner asks for it.
class NxDial : public QWidget {
public:
    explicit NxDial(QWidget* parent);

    virtual void setOrigin(double degrees);
    double origin() const { return m_origin; }

    NxScaleRound& scaleRound() { return m_scaleRound; }
    NxScaleDiameter& scaleDiameterHor() { return m_diameterHor; }
    NxScaleDiameter& scaleDiameterVer() { return m_diameterVer; }

    void addVector(NxVector* vector);
    void clearVector();
    void clearVector(NxVector* vector);

    // Centre and radius for this paint; returns the radius.
    double updateSize(QPainter* painter);
    bool testPosLabel(QRectF rect) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<NxVector*> m_vectors;
    NxScaleRound m_scaleRound;
    NxScaleDiameter m_diameterHor;
    NxScaleDiameter m_diameterVer;
    QList<NxPosVect> m_drawnVectors;
    QList<QRectF> m_placedLabels;
    double m_origin = 0.0;
    NxCircle m_circle;
};

} // namespace NxWidget
} // namespace NxView
