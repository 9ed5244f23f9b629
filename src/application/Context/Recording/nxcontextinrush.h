#pragma once

#include "nxcontextconfiguration.h"
#include "nxcontextrecording.h"

#include <QMetaType>
#include <QVector>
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

    NxInrushSubMode subMode() const { return m_subMode; }
    void setSubMode(NxInrushSubMode subMode) { m_subMode = subMode; }
    // Asks for the campaign list to be read again; the count tells how often it was asked.
    void startCampaignScan(bool force);
    int scanRequests() const { return m_scanRequests; }

    // Frees the recorded inrush curves.
    void releaseMemory();
    bool hasRecordedCurves() const { return !m_curves.isEmpty(); }
    void setRecordedCurves(QVector<QVector<float>> curves) { m_curves = std::move(curves); }
    // Measure curves loaded for the current capture, 0 once released.
    int measuresSize() const { return m_curves.size(); }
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

private:
    NxInrushSubMode m_subMode = defaultSubMode;
    int m_scanRequests = 0;
    QVector<QVector<float>> m_curves;
    int m_pageFirst = 0;
    int m_pageLast = 0;
    int m_pageTotal = -1;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxInrushSubMode)
