/*
 * Draws one page of an inrush capture on up to six reusable curves. The screen's filter, graphic
 * mode and distribution choose the measure indices, the colours and the number of visible curves,
 * and the three choices must agree slot by slot. updateVisibility decides whether the second scale
 * is on, and updateValues reads that state back, so after a filter change updateComponents has to
 * run before updateValues. Samples are copied out of the context's buffers, while the scale limits
 * come from two extra cells stored behind each page.
 */
#include "View/Display/Inrush/nxdispinrushcurveviewer.h"

#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Context/Recording/nxcontextinrush.h"
#include "View/Display/Recording/Inrush/nxdispinrushcurves.h"
#include "View/Widget/Waveform/nxwaveformleftscaledraw.h"
#include "View/Widget/nxcurve.h"

#include <algorithm>
#include <limits>

namespace NxView {
namespace NxDisp {

namespace {

bool inrushD2(int d)
{
    return d == NxConf::DISTRIBUTION_1P_3W;
}
bool inrushD5(int d)
{
    return d == NxConf::DISTRIBUTION_SPLIT_4W;
}

// Curves shown and whether the current goes on the second scale.
int inrushShownCurves(int filter, bool tubesHidden, bool& secondScale)
{
    secondScale = false;
    switch (filter) {
    case Nx::FILTER_2A:
    case Nx::FILTER_2V:
        return 2;
    case Nx::FILTER_3A:
    case Nx::FILTER_3V:
    case Nx::FILTER_3U:
        return 3;
    case Nx::FILTER_4A:
    case Nx::FILTER_4V:
        return 4;
    case Nx::FILTER_U:
    case Nx::FILTER_HZ:
        return 1;
    default:
        // The remaining filters pair a voltage with a current. Slots 0 and 1 hold the main pair
        // and slots 2 to 5 the two envelope pairs, so hiding the tubes leaves 2 of the 6 curves.
        secondScale = true;
        return tubesHidden ? 2 : 6;
    }
}

} // namespace

NxDispInrushCurveViewer::NxDispInrushCurveViewer(NxDispInrushCurves* screen)
    : NxWaveformViewer(POINTS, 260, nullptr), m_screen(screen)
{
    // A sample's x value is simply its index, 0 to 511. The table has to be filled, and the six
    // curves created, before updateValues copies into them. Axes, visibility and colours are not
    // set in this constructor; updateComponents does that.
    for (int i = 0; i < POINTS; ++i)
        m_xPositions[i] = i;
    buildUI();
    updateCursor(m_screen->context()->cursor()->position());
    updateValues();
}

NxDispInrushCurveViewer::~NxDispInrushCurveViewer()
{
    // The curves are detached and deleted while the plot still exists, since the base class
    // destructor runs only after this body.
    for (NxWidget::NxCurve* c : m_curves) {
        c->detach();
        delete c;
    }
}

void NxDispInrushCurveViewer::buildUI()
{
    for (int i = 0; i < CURVE_COUNT; ++i) {
        // The curves keep copies of the page: the context may free its buffers at any time.
        auto* c = new NxWidget::NxCurve(this, QwtPlot::xTop, QwtPlot::yLeft, POINTS, false);
        c->setWidth(2);
        m_curves.append(c);
    }
}

void NxDispInrushCurveViewer::updateComponents()
{
    updateVisibility();
    updateChannelColors();
}

void NxDispInrushCurveViewer::updateVisibility()
{
    bool second = false;
    const bool tubesHidden = m_screen->tubeCurvesHidden();
    const int shown = inrushShownCurves(m_screen->filterMode(), tubesHidden, second);
    for (int i = 0; i < shown; ++i) {
        NxWidget::NxCurve* c = m_curves[i];
        c->setVisible(true);
        if (!second) {
            c->setYAxis(QwtPlot::yLeft);
            c->setWidth(2);
        } else {
            // Even slots carry voltage and go left, odd slots carry current and go right. The main
            // pair is drawn 2 wide and the envelope 1 wide, so the waveform stands out from its
            // tube.
            c->setYAxis(i % 2 == 0 ? QwtPlot::yLeft : QwtPlot::yRight);
            c->setWidth(i < 2 ? 2 : 1);
        }
    }
    for (int i = shown; i < CURVE_COUNT; ++i)
        m_curves[i]->setVisible(false);
    displaySecondScale(second);
}

void NxDispInrushCurveViewer::updateChannelColors()
{
    enum { V1 = 0, A1 = 1, V2 = 2, A2 = 3, V3 = 4, A3 = 5, VN = 6, AN = 7 };
    const bool rms = m_screen->graphicMode() == NxCtx::NxContextInrush::RMS_MODE;
    const int d = m_screen->distribution();
    QVector<int> colourSlots;
    bool line = false;
    switch (static_cast<int>(m_screen->filterMode())) {
    case Nx::FILTER_2A:
        // In waveform mode the neutral takes the second place on the 1P_3W distribution, while RMS
        // mode keeps phase 2. getMeasuresId makes the same choice, giving {1, 0} with colours {A1,
        // AN} here and {1, 2} with {A1, A2} on other distributions.
        colourSlots = {A1, (rms || !inrushD2(d)) ? A2 : AN};
        break;
    case Nx::FILTER_3A:
        colourSlots = {A1, A2, (rms || !inrushD5(d)) ? A3 : AN};
        break;
    case Nx::FILTER_4A:
        colourSlots = {A1, A2, A3, AN};
        break;
    case Nx::FILTER_2V:
        colourSlots = {V1, (rms || !inrushD2(d)) ? V2 : VN};
        break;
    case Nx::FILTER_3V:
        colourSlots = {V1, V2, (rms || !inrushD5(d)) ? V3 : VN};
        break;
    case Nx::FILTER_4V:
    case Nx::FILTER_3U:
        colourSlots = {V1, V2, V3, VN};
        break;
    case Nx::FILTER_L2:
        colourSlots = {V2, A2}, line = true;
        break;
    case Nx::FILTER_L3:
        colourSlots = {V3, A3}, line = true;
        break;
    case Nx::FILTER_N:
        colourSlots = {VN, AN}, line = true;
        break;
    case Nx::FILTER_HZ:
        colourSlots = {AN};
        break;
    default:
        colourSlots = {V1, A1}, line = true;
        break;
    }
    for (int i = 0; i < colourSlots.size(); ++i)
        m_curves[i]->setColor(NxConf::paletteColor(m_screen->color(static_cast<unsigned char>(colourSlots[i]))));
    // Slots past the main pair are envelope curves only in the voltage and current views. In a
    // group such as 4A, slots 2 and 3 are real channels and must keep their own colours.
    if (line && !m_screen->tubeCurvesHidden()) {
        for (int i = 2; i < CURVE_COUNT; ++i)
            m_curves[i]->setColor(QColor(Qt::gray));
    }
    replot();
}

// Appends without clearing, so callers pass an empty vector. An index has no fixed meaning across
// modes: 2A takes its first current from index 0 in RMS mode but from index 1 in waveform mode,
// where 0 is the neutral. For a voltage and current pair the returned unit is that of the voltage,
// and updateValues supplies "A" itself.
QString NxDispInrushCurveViewer::getMeasuresId(QVector<unsigned char>& indices)
{
    const bool rms = m_screen->graphicMode() == NxCtx::NxContextInrush::RMS_MODE;
    const int d = m_screen->distribution();
    QString unit = QStringLiteral("V");
    auto add = [&indices](std::initializer_list<unsigned char> list) {
        for (unsigned char i : list)
            indices.append(i);
    };
    switch (static_cast<int>(m_screen->filterMode())) {
    case Nx::FILTER_2A:
        unit = QStringLiteral("A");
        rms ? add({0, 1}) : add({1, static_cast<unsigned char>(inrushD2(d) ? 0 : 2)});
        break;
    case Nx::FILTER_3A:
        unit = QStringLiteral("A");
        rms ? add({0, 1, 2}) : add({1, 2, static_cast<unsigned char>(inrushD5(d) ? 0 : 3)});
        break;
    case Nx::FILTER_4A:
        unit = QStringLiteral("A");
        add({1, 2, 3, 0});
        break;
    case Nx::FILTER_2V:
        rms ? add({6, 7}) : add({13, static_cast<unsigned char>(inrushD2(d) ? 12 : 14)});
        break;
    case Nx::FILTER_3V:
        rms ? add({6, 7, 8}) : add({13, 14, static_cast<unsigned char>(inrushD5(d) ? 12 : 15)});
        break;
    case Nx::FILTER_4V:
        add({13, 14, 15, 12});
        break;
    case Nx::FILTER_U:
        rms ? add({3}) : add({13});
        break;
    case Nx::FILTER_3U:
        rms ? add({3, 4, 5}) : add({13, 14, 15});
        break;
    case Nx::FILTER_L2:
        // The waveform list is three voltage and current pairs, each 4 above the one before: 14,
        // 18, 22 for the voltage and 2, 6, 10 for the current. This alternation is what lets the
        // other methods tell the two apart by even and odd slot.
        rms ? add({7, 1}) : add({14, 2, 18, 6, 22, 10});
        break;
    case Nx::FILTER_L3:
        rms ? add({8, 2}) : add({15, 3, 19, 7, 23, 11});
        break;
    case Nx::FILTER_N:
        add({12, 0, 16, 4, 20, 8});
        break;
    case Nx::FILTER_HZ:
        unit = QStringLiteral("Hz");
        add({9});
        break;
    default:
        rms ? add({6, 0}) : add({13, 1, 17, 5, 21, 9});
        break;
    }
    return unit;
}

void NxDispInrushCurveViewer::updateValues()
{
    NxCtx::NxContextInrush* context = m_screen->context();
    const QVector<double*> measures = context->measures();
    const int16_t size = context->measuresSize();
    const int d = m_screen->distribution();
    const Nx::FilterMode filter = m_screen->filterMode();
    NxConf::NxConfSensorsRatios const* ratios = m_screen->sensorsRatios();
    const int mode = m_screen->graphicMode();
    const bool second = secondScaleDisplayed();

    // Without samples every curve is emptied. A size of 0 leaves the scales as they were, whereas
    // -1 also clears the scale texts and removes the second scale.
    if (size <= 0) {
        for (NxWidget::NxCurve* c : m_curves) {
            std::fill(c->yArray().begin(), c->yArray().end(), std::numeric_limits<double>::quiet_NaN());
            c->updateCurve(0);
        }
        if (size == -1) {
            leftScaleDraw()->setScaleMedium(false, QStringLiteral("0"));
            leftScaleDraw()->setScale1(QString(), QString());
            displaySecondScale(false);
        }
        replot();
        return;
    }

    QVector<unsigned char> indices;
    const QString unit = getMeasuresId(indices);
    const double big = std::numeric_limits<double>::max();
    // The ranges start inverted, so the first value folded in replaces both ends.
    NxTools::NxExtrema<double> first{big, -big};
    NxTools::NxExtrema<double> secondRange{big, -big};
    // A size above 512 is cut to the curves' capacity.
    const int points = std::min<int>(size, POINTS);
    for (int i = 0; i < indices.size() && i < CURVE_COUNT; ++i) {
        NxWidget::NxCurve* c = m_curves[i];
        // A measure that is absent empties its own curve and adds nothing to the range; the other
        // slots keep their places.
        if (indices[i] >= measures.size() || measures[indices[i]] == nullptr) {
            c->updateCurve(0);
            continue;
        }
        const double* buffer = measures[indices[i]];
        std::copy(m_xPositions.begin(), m_xPositions.begin() + points, c->xArray().begin());
        std::copy(buffer, buffer + points, c->yArray().begin());
        c->updateCurve(points);
        NxTools::NxExtrema<double>& range = second && i % 2 == 1 ? secondRange : first;
        // Cells 512 and 513 follow the page and hold the limits for the scale, so a buffer needs
        // at least 514 values even when fewer points are drawn. Both cells go through min and max,
        // so their order does not matter.
        for (double v : {buffer[POINTS], buffer[POINTS + 1]}) {
            range.minimum = std::min(range.minimum, v);
            range.maximum = std::max(range.maximum, v);
        }
    }
    // Drops curves left from a longer list: going from six waveform indices to two RMS ones
    // empties slots 2 to 5.
    for (int i = indices.size(); i < CURVE_COUNT; ++i)
        m_curves[i]->updateCurve(0);

    if (mode != NxCtx::NxContextInrush::WAVEFORM_MODE) {
        if (second) {
            setFirstExtrema(first, 0, QStringLiteral("V"), ONE_SIDED);
            setSecondExtrema(secondRange, 0, QStringLiteral("A"), ONE_SIDED);
        } else {
            setFirstExtrema(first, 0, unit, ONE_SIDED);
        }
    } else {
        // Waveforms swing around zero, so their scales are symmetric and have a minimum span
        // derived from the sensor ratios. With no ratios the spans stay 0.
        float voltageSpan = 0.0f;
        float currentSpan = 0.0f;
        if (ratios != nullptr)
            minimumGraphicalScale(NxConf::NxDistributionSystem(NxConf::DistributionSystem(d)), filter, *ratios,
                                  voltageSpan, currentSpan);
        if (second) {
            setFirstExtrema(first, voltageSpan, QStringLiteral("V"), SYMMETRIC);
            setSecondExtrema(secondRange, currentSpan, QStringLiteral("A"), SYMMETRIC);
        } else {
            // A single scale takes the span that matches its unit; Hz has none and gets 0.
            const double span = unit == QLatin1String("V")   ? voltageSpan
                                : unit == QLatin1String("A") ? currentSpan
                                                             : 0.0;
            setFirstExtrema(first, span, unit, SYMMETRIC);
        }
    }
    leftScaleDraw()->setScaleMedium(true, QStringLiteral("0"));
    replot();
}

// Returns the values in the slot order of getMeasuresId, so an L1 waveform gives its main pair
// first and then four envelope values. Absent measures are skipped rather than padded, which moves
// later values forward: a position in the result equals the slot only when every buffer is
// present.
QVector<double> NxDispInrushCurveViewer::valuesAt(unsigned short column)
{
    QVector<double> values;
    const int16_t size = m_screen->context()->measuresSize();
    // An invalid capture (-1) or nothing loaded has no value anywhere.
    if (size <= 0 || column >= size)
        return values;
    const QVector<double*> measures = m_screen->context()->measures();
    QVector<unsigned char> indices;
    getMeasuresId(indices);
    for (unsigned char index : indices) {
        if (index < measures.size() && measures[index] != nullptr)
            values.append(measures[index][column]);
    }
    return values;
}

void NxDispInrushCurveViewer::updateCursor(double x)
{
    setCursorPos(x);
}

} // namespace NxDisp
} // namespace NxView
