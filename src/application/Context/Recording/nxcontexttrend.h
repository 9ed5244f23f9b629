#pragma once

#include "nxcontextconfiguration.h"
#include "nxcontextrecording.h"

#include <QMetaType>

#include <cstdint>

namespace NxCtx {

// Screen family of the context; the full list comes with its screens.
enum NxTrendSubMode : int32_t { TREND_SUBMODE_DEFAULT = 1 };

// Controller of the trend recording screens.
class NxContextTrend : public NxContextRecording {
    Q_OBJECT
public:
    static constexpr NxTrendSubMode defaultSubMode = TREND_SUBMODE_DEFAULT;

    explicit NxContextTrend(NxContextMgr* manager);
    ~NxContextTrend() override;

    void init();
    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override;
    // Index -1 is the record selected in the record list.
    NxCamp::NxCampaign* getCampaign(int index) const override;
    void manageParserError() override {}

    NxTrendSubMode subMode() const { return m_subMode; }
    void setSubMode(NxTrendSubMode subMode) { m_subMode = subMode; }
    // Asks for the campaign list to be read again; the count tells how often it was asked.
    void startCampaignScan(bool force, bool keepSelection);
    int scanRequests() const { return m_scanRequests; }
    // Whole recorded trend and displayed page, in nanoseconds.
    uint64_t graphicAbsoluteStart() const { return m_absoluteStart; }
    uint64_t graphicAbsoluteStop() const { return m_absoluteStop; }
    uint64_t graphicPageStart() const { return m_pageStart; }
    uint64_t graphicPageSize() const { return m_pageSize; }
    void setGraphicWindow(uint64_t absoluteStart, uint64_t absoluteStop, uint64_t pageStart, uint64_t pageSize);
    // Command 0 with value 2 quick-starts a trend, with value 0 stops it.
    int execControlPanelRequest(int command, int value, void* pointer) override;
    int lastRequestValue() const { return m_lastRequestValue; }
    int requestCount() const { return m_requestCount; }

signals:
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);
    void newStopProgrammed();
    void newGraphicData();

private:
    NxTrendSubMode m_subMode = defaultSubMode;
    int m_scanRequests = 0;
    int m_lastRequestValue = -1;
    int m_requestCount = 0;
    uint64_t m_absoluteStart = 0;
    uint64_t m_absoluteStop = 0;
    uint64_t m_pageStart = 0;
    uint64_t m_pageSize = 0;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxTrendSubMode)
