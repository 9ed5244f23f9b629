#pragma once

#include "Common/nxtimestamp.h"

#include <QWidget>

#include <cstdint>

namespace NxCamp {
class NxCampaignTransient;
struct NxTransientCaptureParamsStruct;
} // namespace NxCamp

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
class NxTimeLabel;
} // namespace NxWidget

namespace NxDisp {

class NxDispTransientRecordCurveBase;

// The band above the transient plot: the trigger's date and time in the campaign's zone and
// a tag per shown channel, the triggering one saturated.
class NxDispTransientValues : public QWidget {
    Q_OBJECT
public:
    explicit NxDispTransientValues(NxDispTransientRecordCurveBase* screen);

    virtual void updateComponents();
    virtual void setSurgeInfos(float peak, Nx::NxTimeSpec t, Nx::NxTimeSpec tw);
    void updateChannelColors();
    void updateAppColors();
    void setTriggerInfos(NxCamp::NxCampaignTransient* campaign, NxCamp::NxTransientCaptureParamsStruct* capture);

    NxWidget::NxChannelIndicator* tag(int i) const { return m_tags[i]; }
    NxWidget::NxTimeLabel* timeLabel() const { return m_time; }

protected:
    // The bare widget of a derived pane, which builds its own layout.
    NxDispTransientValues();
    void createCommonWidgets();

    NxDispTransientRecordCurveBase* m_screen = nullptr;
    NxWidget::NxChannelIndicator* m_tags[4] = {};
    NxWidget::NxTimeLabel* m_time = nullptr;
    uint8_t m_trigger = 3;

private:
    void buildUI();
};

} // namespace NxDisp
} // namespace NxView
