#pragma once

#include "View/Display/nxdispcursorvalues.h"

#include <log4cplus/logger.h>

class NxMeasureLabel;
class QVBoxLayout;

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
}

namespace NxDisp {

class NxDispTransientRecordCurveBase;

// The strip under the transient and surge plots: the time of the cursor from the trigger
// and the values of the drawn channels at the cursor.
class NxDispTransientCursorValues : public NxDispCursorValues {
    Q_OBJECT
public:
    explicit NxDispTransientCursorValues(NxDispTransientRecordCurveBase* screen);

    NxMeasureLabel* timeLabel() const { return m_time; }
    NxWidget::NxChannelIndicator* tag(int k) const { return m_tags[k]; }
    NxMeasureLabel* middleLabel(int k) const { return m_middle[k]; }
    NxMeasureLabel* bottomLabel(int k) const { return m_bottom[k]; }
    NxMeasureLabel* topLabel(int k) const { return m_top[k]; }

public slots:
    void updateComponents() override;
    void updateValues() override;

private:
    void buildUI();

    NxDispTransientRecordCurveBase* m_screen;
    NxMeasureLabel* m_time = nullptr;
    NxWidget::NxChannelIndicator* m_tags[4] = {};
    QVBoxLayout* m_boxes[4] = {};
    NxMeasureLabel* m_middle[4] = {};
    NxMeasureLabel* m_bottom[4] = {};
    NxMeasureLabel* m_top[4] = {};
    log4cplus::Logger m_logger;
};

} // namespace NxDisp
} // namespace NxView
