#pragma once

#include "View/Display/nxdispcursorvalues.h"
#include "View/Widget/nxfitlabel.h"

class NxMeasureLabel;
class QLabel;

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
}

namespace NxDisp {

class NxDispInrushCurves;

// The strip under the inrush plot: the time from the trigger and, per channel column, the
// value under the cursor with the envelope's highest and lowest sample in the waveform view.
class NxDispInrushCursorValues : public NxDispCursorValues {
    Q_OBJECT
public:
    explicit NxDispInrushCursorValues(NxDispInrushCurves* screen);

    QLabel* timeLabel() const { return m_time; }
    NxWidget::NxChannelIndicator* tag(int column) const { return m_tags[column]; }
    NxMeasureLabel* valueLabel(int column) const { return m_values[column]; }
    NxMeasureLabel* lowestLabel(int column) const { return m_lowest[column]; }
    NxMeasureLabel* highestLabel(int column) const { return m_highest[column]; }

public slots:
    void updateComponents() override;
    void updateAppColors() override;
    void updateValues() override;

private:
    void buildUI();

    NxDispInrushCurves* m_screen;
    NxWidget::NxFitLabel* m_time = nullptr;
    NxWidget::NxChannelIndicator* m_tags[4] = {};
    NxMeasureLabel* m_values[4] = {};
    NxMeasureLabel* m_lowest[4] = {};
    NxMeasureLabel* m_highest[4] = {};
};

} // namespace NxDisp
} // namespace NxView
