#pragma once

#include "nxcontextconfiguration.h"
#include "nxcontextrecording.h"

#include <QMetaType>

namespace NxCtx {

// Screen family of the context; the full list comes with its screens.
enum NxTransientSubMode : int32_t { TRANSIENT_SUBMODE_DEFAULT = 1 };

// Controller of the transient and surge recording screens.
class NxContextTransient : public NxContextRecording {
    Q_OBJECT
public:
    static constexpr NxTransientSubMode defaultSubMode = TRANSIENT_SUBMODE_DEFAULT;

    explicit NxContextTransient(NxContextMgr* manager);
    ~NxContextTransient() override;

    void init();
    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override;
    // Index -1 is the record selected in the record list.
    NxCamp::NxCampaign* getCampaign(int index) const override;
    void manageParserError() override {}

    NxTransientSubMode subMode() const { return m_subMode; }
    void setSubMode(NxTransientSubMode subMode) { m_subMode = subMode; }
    // Asks for the campaign list to be read again; the count tells how often it was asked.
    void startCampaignScan(bool force, bool keepSelection);
    int scanRequests() const { return m_scanRequests; }
    // Current and last page of the curve pager.
    int currentPage() const { return m_currentPage; }
    int maxPage() const { return m_maxPage; }
    void setCurvePage(int current, int max);

signals:
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);
    void newStopProgrammed();
    void newGraphicData();

private:
    NxTransientSubMode m_subMode = defaultSubMode;
    int m_scanRequests = 0;
    int m_currentPage = 0;
    int m_maxPage = 0;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxTransientSubMode)
