#pragma once

#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextrecording.h"

#include "Context/Configuration/nxcursorset.h"

#include <QMetaType>
#include <QVector>

#include <cstdint>
#include <memory>
#include <utility>

namespace NxCtx {

// Screen family of the context; the full list comes with its screens.
enum NxInrushSubMode : int32_t { INRUSH_SUBMODE_DEFAULT = 2 };

// Controller of the inrush recording screens.
class NxContextInrush : public NxContextRecording {
    Q_OBJECT
public:
    static constexpr NxInrushSubMode defaultSubMode = INRUSH_SUBMODE_DEFAULT;

    explicit NxContextInrush(NxContextMgr* manager);
    ~NxContextInrush() override;

    void init();
    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_INRUSH; }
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

    NxInrushSubMode subMode() const { return m_subMode; }
    void setSubMode(NxInrushSubMode subMode) { m_subMode = subMode; }
    // Asks for the campaign list to be read again; the count tells how often it was asked.
    void startCampaignScan(bool force);
    int scanRequests() const { return m_scanRequests; }

    // Points per measure buffer: the page, then the capture's lowest and highest value.
    static constexpr int PAGE_POINTS = 512;
    static constexpr int BUFFER_SIZE = PAGE_POINTS + 2;
    static constexpr int WAVEFORM_MODE = 0;
    static constexpr int RMS_MODE = 4;
    static constexpr unsigned long long NO_TIME = ~0ULL;
    static constexpr long long NO_DIFFERENCE = -1;

    // Frees the recorded inrush curves.
    void releaseMemory();
    bool hasRecordedCurves() const { return !m_buffers.isEmpty(); }
    // The loaded measures of the selected capture, one buffer of BUFFER_SIZE doubles each;
    // a time-stamp buffer holds one time stamp per point.
    QVector<double*> measures();
    // 0 nothing loaded, -1 capture invalid, else the number of points (at most 512).
    int16_t measuresSize() const { return m_size; }
    // Hands a capture's page over; buffers shorter than BUFFER_SIZE are padded with NaN.
    void setMeasures(QVector<QVector<double>> buffers, int16_t size);
    NxCursorSet* cursor() const { return m_cursor.get(); }
    void setCursorPosition(double position);
    // 4 half-cycle RMS view, 0 sampled waveform view.
    int graphicMode() const { return m_graphicMode; }
    void setGraphicMode(int mode) { m_graphicMode = mode; }
    // Raw samples merged into each displayed point of the waveform view.
    void setDecimationStep(int step) { m_decimationStep = step; }
    bool tubeCurvesHidden() const { return m_graphicMode == RMS_MODE || m_decimationStep > 128; }
    // Channel 1 to 4, 0 without a capture; nanoseconds since 1970 UTC, NO_TIME when invalid.
    int triggerChannel() const { return m_triggerChannel; }
    unsigned long long triggerTime() const { return m_triggerTime; }
    void setTrigger(int channel, unsigned long long time);
    // Nanoseconds from the trigger to the point under the cursor.
    long long diffTimeFromTrigger() const;
    // The capture's peaks or RMS maxima for the selected filter, in column order.
    void significantValues(QVector<double>& out) const;
    void setDistribution(int system) { m_distribution = system; }
    // First and last sample of the displayed page (from the first pre-trigger sample) and the
    // total; unchanged while no capture is selected.
    void curvesPageParams(int& first, int& last, int& total) const;
    // The displayed page of the selected capture; a negative total unselects it.
    void setCurvesPage(int first, int last, int total);

signals:
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);
    void newStopProgrammed();
    // New data for the recorded-curve screen.
    void newGraphicData();
    void newCursorPosition(double position);
    void cursorLeftSelected(bool selected);
    void cursorRightSelected(bool selected);

private:
    NxInrushSubMode m_subMode = defaultSubMode;
    int m_restartRequests = 0;
    int m_scanRequests = 0;
    QVector<QVector<double>> m_buffers;
    int16_t m_size = 0;
    std::unique_ptr<NxCursorSet> m_cursor;
    int m_graphicMode = RMS_MODE;
    int m_decimationStep = 1;
    int m_triggerChannel = 0;
    unsigned long long m_triggerTime = NO_TIME;
    int m_distribution = 1;
    int m_pageFirst = 0;
    int m_pageLast = 0;
    int m_pageTotal = -1;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxInrushSubMode)
