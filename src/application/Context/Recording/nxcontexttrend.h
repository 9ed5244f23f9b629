#pragma once

#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextrecording.h"

#include "Campaign/Trend/nxcampaigntrend.h"
#include "Configuration/Enums/nxenergyunit.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Configuration/nxpageset.h"

#include <QMetaType>
#include <QPointF>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

namespace NxCtx {

// Screen family of the context; the full list comes with its screens.
enum NxTrendSubMode : int32_t { TREND_SUBMODE_DEFAULT = 1 };

// A trend page: [point][line][value kind], kinds 0 mean, 1 minimum, 2 maximum; x the position
// on the page, y the value.
using NxTrendPlotData = QVector<QVector<QVector<QPointF>>>;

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
    // Restart after a power-off; until the schedule screens are here the request is counted.
    int restartRecording() override
    {
        ++m_restartRequests;
        return 0;
    }
    int restartRequests() const { return m_restartRequests; }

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

    // The page of the selected measure, as the campaign extractor prepared it.
    static constexpr unsigned long long NO_TIME = ~0ULL;
    NxCamp::NxMeasureStruct measure() const { return m_measure; }
    // 1 curves, 2 energy bars, 3 energy bars with a selection between two cursors.
    int graphicMode() const { return m_graphicMode; }
    NxTrendPlotData plotData() const { return m_plotData; }
    NxCursorSet* cursor() const { return m_cursor.get(); }
    NxPageSet* recordGraphPage() const { return m_graphPage.get(); }
    unsigned long long xAxisOrigin() const { return m_xOrigin; }
    unsigned int xAxisDivCount() const { return m_xDivisions; }
    float xAxisScaleFactor() const { return m_xScaleFactor; }
    QString xAxisUnit() const { return m_xUnit; }
    QString yAxisUnit() const { return m_yUnit; }
    bool yAxisSign() const { return m_ySign; }
    bool yAxisPrefix() const { return m_yPrefix; }
    double energyValue() const { return m_energyValue; }
    // Watt-hours stay for the active powers; the other powers count in varh or VAh.
    NxConf::NxEnergyUnit energyUnit() const;
    unsigned long long leftTimeValue() const { return m_leftTime; }
    unsigned long long rightTimeValue() const { return m_rightTime; }

    // Set by the campaign extractor when it opens a campaign and prepares a page.
    void setOpenCampaign(std::shared_ptr<NxCamp::NxCampaignTrend> campaign) { m_openCampaign = std::move(campaign); }
    void setMeasure(NxCamp::NxMeasureStruct const& measure) { m_measure = measure; }
    void setGraphicMode(int mode);
    void setPlotData(NxTrendPlotData data);
    void setXAxis(unsigned long long origin, unsigned int divisions, float scaleFactor, QString const& unit);
    void setYAxis(QString const& unit, bool sign, bool prefix);
    void setEnergy(double value, NxConf::NxEnergyUnit configured);
    void setCursorTimes(unsigned long long left, unsigned long long right);
    void setCursorPosition(double position);
    void setCursorSelection(double from, double to);
    // Command 0 with value 2 quick-starts a trend, with value 0 stops it.
    int execControlPanelRequest(int command, int value, void* pointer) override;
    int lastRequestValue() const { return m_lastRequestValue; }
    int requestCount() const { return m_requestCount; }

signals:
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);
    void newStopProgrammed();
    void newGraphicData();
    void newGraphicMode();
    void newCursorPosition(double position);
    void newCursorSelection(double from, double to);
    void newEnergyValue(double value);
    void newLeftCursor(unsigned long long time);
    void newRightCursor(unsigned long long time);
    void cursorLeftSelected(bool selected);
    void cursorRightSelected(bool selected);

private:
    NxTrendSubMode m_subMode = defaultSubMode;
    int m_restartRequests = 0;
    int m_scanRequests = 0;
    int m_lastRequestValue = -1;
    int m_requestCount = 0;
    uint64_t m_absoluteStart = 0;
    uint64_t m_absoluteStop = 0;
    uint64_t m_pageStart = 0;
    uint64_t m_pageSize = 0;
    std::shared_ptr<NxCamp::NxCampaignTrend> m_openCampaign;
    NxCamp::NxMeasureStruct m_measure;
    int m_graphicMode = 1;
    NxTrendPlotData m_plotData;
    std::unique_ptr<NxPageSet> m_graphPage;
    std::unique_ptr<NxCursorSet> m_cursor;
    unsigned long long m_xOrigin = 0;
    unsigned int m_xDivisions = 6;
    float m_xScaleFactor = 1.0f;
    QString m_xUnit = QStringLiteral("s");
    QString m_yUnit;
    bool m_ySign = false;
    bool m_yPrefix = true;
    double m_energyValue = 0.0;
    NxConf::NxEnergyUnit m_energyConfigured{NxConf::EnergyUnit(1)};
    unsigned long long m_leftTime = NO_TIME;
    unsigned long long m_rightTime = NO_TIME;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxTrendSubMode)
