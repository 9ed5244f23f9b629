#pragma once

#include "View/Widget/nxfitlabel.h"

#include <QWidget>

class NxMeasureLabel;
class QLabel;

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
class NxTimeLabel;
} // namespace NxWidget

namespace NxDisp {

class NxDispInrushCurves;

// The band above the inrush plot: the trigger's time of day, a two-line title and the
// capture's significant values per channel, the triggering channel's tag saturated; the
// frequency view puts its minimum, average and maximum in the title.
class NxDispInrushValues : public QWidget {
    Q_OBJECT
public:
    explicit NxDispInrushValues(NxDispInrushCurves* screen);

    void updateComponents();
    void setTriggerDateTime(unsigned long long nanoseconds);
    void updateAppColors();

    NxWidget::NxTimeLabel* triggerLabel() const { return m_trigger; }
    QLabel* upperTitle() const { return m_upper; }
    QLabel* lowerTitle() const { return m_lower; }
    NxWidget::NxChannelIndicator* tag(int column) const { return m_tags[column]; }
    NxMeasureLabel* valueLabel(int column) const { return m_values[column]; }

private:
    void buildUI();

    NxDispInrushCurves* m_screen;
    NxWidget::NxTimeLabel* m_trigger = nullptr;
    NxWidget::NxFitLabel* m_upper = nullptr;
    NxWidget::NxFitLabel* m_lower = nullptr;
    NxWidget::NxChannelIndicator* m_tags[4] = {};
    NxMeasureLabel* m_values[4] = {};
};

} // namespace NxDisp
} // namespace NxView
