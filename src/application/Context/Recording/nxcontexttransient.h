#pragma once

#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextrecording.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Configuration/Enums/nxchannelindex.h"
#include "Context/Configuration/nxcursorset.h"
#include "tools/RawSamples/nxextrema.h"

#include <QMetaType>
#include <QVector>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace NxCtx {

// Screen family of the context; the full list comes with its screens.
enum NxTransientSubMode : int32_t {
    TRANSIENT_SUBMODE_DEFAULT = 1,
    TRANSIENT_SUBMODE_RECORD_DATA = 2,
    TRANSIENT_SUBMODE_CAPTURE_CURVE = 3,
    TRANSIENT_SUBMODE_SURGE_CURVE = 4,
    TRANSIENT_SUBMODE_SCHEDULE = 5
};

// The extracted data of one channel of the open capture; an empty array is a missing one.
// Raw samples carry one scale factor and one pair of time stamps per block of 512.
struct NxTransientChannelData {
    int samplesState = 0;
    std::vector<uint16_t> zeroCrossings;
    std::vector<int16_t> raw;
    std::vector<float> scale;
    std::vector<int16_t> rawMin;
    std::vector<float> scaleMin;
    std::vector<int16_t> rawMax;
    std::vector<float> scaleMax;
    std::vector<Nx::NxTimeSpec> utcStep;
    std::vector<Nx::NxTimeSpec> utcSample;
    uint32_t triggerIndex = 0;
};
using NxTransientCaptureData = std::array<NxTransientChannelData, NxContainer::CHANNEL_COUNT>;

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
    // Restart after a power-off; until the schedule screens are here the request is counted.
    int restartRecording() override
    {
        ++m_restartRequests;
        return 0;
    }
    int restartRequests() const { return m_restartRequests; }

    NxTransientSubMode subMode() const { return m_subMode; }
    void setSubMode(NxTransientSubMode subMode) { m_subMode = subMode; }
    // Asks for the campaign list to be read again; the count tells how often it was asked.
    void startCampaignScan(bool force, bool keepSelection);
    int scanRequests() const { return m_scanRequests; }
    // Current and last page of the curve pager.
    int currentPage() const { return m_currentPage; }
    int maxPage() const { return m_maxPage; }
    void setCurvePage(int current, int max);

    static constexpr int PAGE_POINTS = 512;
    static constexpr int BLOCK = 512;
    NxCursorSet* cursor() const { return m_cursor.get(); }
    void setCursorPosition(double position);
    bool tubeSelected() const { return m_tubeSelected; }
    void setTubeSelected(bool on) { m_tubeSelected = on; }
    int zoom() const { return m_zoom; }
    void setZoom(int zoom) { m_zoom = zoom; }

    // Set by the campaign extractor when it opens a campaign and a capture.
    void setOpenCampaign(std::shared_ptr<NxCamp::NxCampaignTransient> campaign)
    {
        m_openCampaign = std::move(campaign);
    }
    void setCaptureParams(QVector<NxCamp::NxTransientCaptureParamsStruct> captures, int selected);
    void setCampaignData(NxTransientCaptureData data) { m_data = std::move(data); }
    void setSurgeSamplePeriod(long long nanoseconds) { m_surgePeriodNs = nanoseconds; }

    // -1: the capture selected in the list; null without campaign or out of range.
    NxCamp::NxTransientCaptureParamsStruct* getCampaignCaptureParam(int index);
    NxTransientCaptureData const& getCampaignData() const { return m_data; }
    // Physical surge samples of V1 to VN and U1 to U3 from the page start every step samples.
    NxTools::NxExtrema<double> curveSurgeToGraphic(NxContainer::ChannelIndex channel, double* out, unsigned int count);
    uint32_t getCycleBeforTriggerMemoryLocation();
    float getSurgePeak(NxContainer::ChannelIndex channel);
    Nx::NxTimeSpec getSurgeT(NxContainer::ChannelIndex channel);
    Nx::NxTimeSpec getSurgeTw(NxContainer::ChannelIndex channel);
    NxContainer::ChannelIndex getTrigChannel();
    // Seconds from the trigger to the sample under the cursor; NaN when unknown.
    double getTimeReferenceTrigger();
    uint16_t getZeroCrossing(NxContainer::ChannelIndex channel) const;
    int getZoomSampling() const;
    // First capture sample of the displayed page.
    uint32_t newStartIndexDisplay();

signals:
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);
    void newStopProgrammed();
    void newGraphicData();
    void newCursorPosition(double position);
    void cursorLeftSelected(bool selected);
    void cursorRightSelected(bool selected);

private:
    NxTransientSubMode m_subMode = defaultSubMode;
    int m_restartRequests = 0;
    int m_scanRequests = 0;
    int m_currentPage = 0;
    int m_maxPage = 0;
    std::unique_ptr<NxCursorSet> m_cursor;
    bool m_tubeSelected = false;
    int m_zoom = 1;
    std::shared_ptr<NxCamp::NxCampaignTransient> m_openCampaign;
    QVector<NxCamp::NxTransientCaptureParamsStruct> m_captures;
    int m_selectedCapture = -1;
    NxTransientCaptureData m_data;
    long long m_surgePeriodNs = 0;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxTransientSubMode)
