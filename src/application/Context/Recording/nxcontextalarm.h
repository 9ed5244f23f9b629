#pragma once

#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextrecording.h"

#include <QMetaType>

namespace NxCtx {

// Screen family of the context; the full list comes with its screens.
enum NxAlarmSubMode : int32_t { ALARM_SUBMODE_DEFAULT = 1 };

// Controller of the alarm recording screens.
class NxContextAlarm : public NxContextRecording {
    Q_OBJECT
public:
    static constexpr NxAlarmSubMode defaultSubMode = ALARM_SUBMODE_DEFAULT;

    explicit NxContextAlarm(NxContextMgr* manager);
    ~NxContextAlarm() override;

    void init();
    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override;
    // Index -1 is the record selected in the record list.
    NxCamp::NxCampaign* getCampaign(int index) const override;
    void manageParserError() override {}
    // Restart after a power-off; until the schedule screens are here the request is counted.
    int restartRecording() override
    {
        ++m_restartRequests;
        return 0;
    }
    int restartRequests() const { return m_restartRequests; }

    NxAlarmSubMode subMode() const { return m_subMode; }
    void setSubMode(NxAlarmSubMode subMode) { m_subMode = subMode; }
    // Asks for the campaign list to be read again; the count tells how often it was asked.
    void startCampaignScan(bool force, bool keepSelection);
    int scanRequests() const { return m_scanRequests; }

signals:
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);
    // The programmed stop has changed.
    void newStopProgrammed();

private:
    NxAlarmSubMode m_subMode = defaultSubMode;
    int m_restartRequests = 0;
    int m_scanRequests = 0;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxAlarmSubMode)
