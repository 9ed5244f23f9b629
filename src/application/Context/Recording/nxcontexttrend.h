#pragma once

#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextnavigable.h"
#include "Context/nxcontextrecording.h"

#include "Campaign/Trend/nxcampaigntrend.h"
#include "Common/nxadvancedtimestamp.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxenergyunit.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "ConfigurationEnums/nxtrendnumbertype.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Configuration/nxpageset.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QPointF>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

namespace NxCamp {
class NxCampaignExtractorTrend;
}

namespace NxConf {
class NxConfProgTrend;
class NxConfTrendQuickstart;
}

namespace NxCtx {

// The four trend screens; 4 is shown as the record list and has no keys.
enum class NxTrendSubMode : int32_t { RecordList = 1, RecordData = 2, RecordCurve = 3, Unused = 4, Schedule = 5 };

// What the recorded curve offers: one cursor, one cursor on a power curve, or an energy range.
enum NxTrendGraphicMode : int32_t { CurveOnly = 1, EnergyCursor = 2, EnergyRange = 3 };

// A trend page: [point][line][value kind]; x the position on the page, y the value.
using NxTrendPlotData = QVector<QVector<QVector<QPointF>>>;

// Controller of the trend screens: the schedule with its starts and stops, the list of the
// card's trend campaigns, a campaign's measures and the recorded curve of one measure.
// Times of the curve are ns since 1970 UTC; NO_TIME marks none.
class NxContextTrend : public NxContextRecording, public NxContextNavigable<NxTrendSubMode> {
    Q_OBJECT
public:
    static constexpr NxTrendSubMode defaultSubMode = NxTrendSubMode::RecordList;
    static constexpr unsigned long long NO_TIME = ~0ULL;
    static constexpr int POINTS_PER_PAGE = 120;
    static constexpr int ROWS_PER_PAGE = 6;
    // Schedule rows.
    static constexpr uint8_t ROW_SETUP = 1;
    static constexpr uint8_t ROW_START = 2;
    static constexpr uint8_t ROW_STOP = 3;
    static constexpr uint8_t ROW_PERIOD = 4;
    static constexpr uint8_t ROW_NAME = 5;
    // Sub-commands of the start and stop entry.
    static constexpr int REQUEST_STOP = 0;
    static constexpr int REQUEST_START = 1;
    static constexpr int REQUEST_QUICK_START = 2;

    using Clock = std::function<QDateTime()>;

    explicit NxContextTrend(NxContextMgr* manager);
    ~NxContextTrend() override;

    // UTC now; tests drive the schedule with their own clock.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    QDateTime now() const;

    void init();
    void activate() override;
    uint8_t selectedObjColumn() const override { return m_selectedObjColumn; }
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override;
    NxContextId type() override;
    void receiveNewAcquisitionEvent(Nx::NxEvent* event) override;
    bool isSchedNameSelected() const override { return m_selectedObjRow == ROW_NAME; }
    bool isSchedStartTimeSelected() const override { return m_selectedObjRow == ROW_START; }
    bool isSchedStopTimeSelected() const override { return m_selectedObjRow == ROW_STOP; }
    NxCamp::NxCampaign* getCampaign(int index) const override;

    // ---- schedule, starts and stops ----
    // Sub-command 0 stop, 1 programmed start, 2 quick start: 0 done, 22 refused, 6 unknown.
    int execControlPanelRequest(int command, int value, void* pointer) override;
    // The trend set-up a quick start records with, which its estimate reads: the one it names.
    static NxConf::NxTrendNumberType::Enum quickStartSetup(NxConf::NxConfTrendQuickstart const& quick);
    void computeQuickStartRecordParameters();
    bool startRecordAllowed(QVector<short>* warnings, bool quickStart, bool ignoreMonitoring);
    bool stopRecordAllowed(QVector<short>* warnings);
    bool recordingStatus() const;
    bool quickstartAllowed() const;
    NxStartKey startKey() override;
    QDateTime startKeyLapses() override;
    bool memoryStatus() const { return m_editionMode ? m_editedMemory : m_storedMemory; }
    using NxContextRecording::checkDateTime;
    int checkDateTime(NxConf::NxConfProgTrend* programme);
    bool checkMemorySize(QDateTime& start, QDateTime& stop, NxConf::AggregationPeriod period);
    bool updateMemoryStatus(QDateTime* start, QDateTime* stop, NxConf::AggregationPeriod period);
    bool checkMemorySizeQS();
    bool updateMemoryStatusForQuickstart();
    void setSelectedObjRow(uint8_t row) { m_selectedObjRow = row; }
    void setSelectedObjColumn(uint8_t column) { m_selectedObjColumn = column; }
    int dateTimeCheckResult() const { return m_dateTimeCheck; }
    // The programme's end moved as the schedule page moves it: the board's stop register and
    // the settings, which the recording follows. False, nothing changed, when the card cannot
    // hold the schedule or the trend runs by it and may not take that end.
    // The page marks the sections changed (mark); a remote schedule leaves them unmarked.
    bool storeProgrammedEnd(Nx::NxAdvancedTimeSpec const& end, bool mark = true);
    int moveHeldSchedule(QJsonObject const& document) override;

    // ---- record list and record data ----
    void startCampaignScan(bool flush, bool force);
    NxCamp::NxMeasureStruct* getCampaignData(int campaign, int item);
    // The measure behind a record-data soft key (index 0 to 7); null when none.
    NxCamp::NxMeasureStruct* getMeasureFromButton(signed char key);
    bool clearDeleteStatus();
    void updateRecordListPageRange();
    void updateRecordListDisplayed();
    void updateRecordListSelection();
    void updateRecordDataMeasures();
    void updateRecordDataPageRange();
    QList<int> measureList() const { return m_measureList; }
    NxCamp::NxCampaignExtractorTrend* extractor() const { return m_extractor; }

    // ---- recorded curve ----
    NxTrendGraphicMode graphicMode() const { return m_graphicMode; }
    void setGraphicMode(NxTrendGraphicMode const& mode);
    NxCursorSet* cursor() const { return m_cursor; }
    NxPageSet* recordGraphPage() const { return m_graphPage; }
    uint16_t getPageNumberMaxPage() const { return m_graphPage->last(); }
    NxTrendPlotData const* plotData() const { return &m_plotData; }
    NxCamp::NxMeasureStruct measure() const { return m_measure; }
    QVector<NxConf::AggregationPeriod> periodVector() const { return m_periods; }
    unsigned int selectedPeriod() const { return m_selectedPeriod; }
    void setSelectedPeriod(unsigned int const& index) { m_selectedPeriod = index; }
    unsigned long long leftTimeValue() const { return m_leftTime; }
    unsigned long long rightTimeValue() const { return m_rightTime; }
    double energyValue() const { return m_energyValue; }
    // Watt-hours stay for the active powers; the other powers count in varh or VAh.
    NxConf::NxEnergyUnit energyUnit() const;
    unsigned long long graphicAbsoluteStart() const { return m_absoluteStart; }
    unsigned long long graphicAbsoluteStop() const { return m_absoluteStop; }
    unsigned long long graphicPageStart() const { return m_pageStart; }
    unsigned long long graphicPageSize() const { return m_pageSize; }
    unsigned long long graphicDataStart() const { return m_dataStart; }
    unsigned long long xAxisOrigin() const { return m_xOrigin; }
    int xAxisDivCount() const { return m_xDivisions; }
    float xAxisScaleFactor() const { return m_xScaleFactor; }
    QString xAxisUnit() const { return m_xUnit; }
    QString yAxisUnit() const { return m_yUnit; }
    bool yAxisSign() const { return m_ySign; }
    bool yAxisPrefix() const { return m_yPrefix; }
    bool isAvailableEnergy() const;
    bool isAvailableZoomMinus() const;
    bool isAvailableZoomPlus() const;
    bool isAvailableExtremum() const;
    // Whether the measure's fourth values are the neutral's own and may be shown under "N":
    // the DC values hold the phases' sum there.
    bool hasNeutralValue() const;

    int updateOnMeasureLoad();
    int updateOnZoomChange();
    int updateOnPageChange(unsigned int page);
    int updateOnMinSearch();
    int updateOnMaxSearch();
    void updateAgregPeriodsAvailables();
    void selectCurrentPeriod();
    bool computeDataAndGraphicStart(unsigned long long time, NxConf::AggregationPeriod period,
                                    NxConf::AggregationPeriod recorded, unsigned long long& dataStart,
                                    unsigned long long& graphicStart);
    static void getXScaleProperties(NxConf::AggregationPeriod period, float& factor, int& divisions, QString& unit);
    void getYScaleProperties(NxConf::NxGlobalType type, QString& unit, bool& sign, bool& prefix);
    unsigned long long updateTimeValueFromCursor(double position) const;
    double updateCursorFromTimeValue(unsigned long long time) const;
    void updateTimeValue();
    void initGraphicMode();
    void switchGraphicMode(NxTrendGraphicMode mode);
    void updateEnergyValue();
    void resetEnergyValue();
    // ns of a period, 0 outside 1..19.
    static unsigned long long periodNs(NxConf::AggregationPeriod period);
    // ns of one x-axis division at a period.
    static unsigned long long divisionNs(NxConf::AggregationPeriod period);

signals:
    void cursorLeftSelected(bool selected);
    void cursorRightSelected(bool selected);
    void newStopProgrammed();
    void newGraphicData();
    void newGraphicMode();
    void newEnergyValue(double value);
    void newLeftCursor(uint64_t time);
    void newRightCursor(uint64_t time);
    void newCursorPosition(double position);
    void newCursorSelection(double from, double to);
    void newRecordingStatus(bool busy);
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);
    void newMemoryStatus(bool fits);

public slots:
    void updateWarning();
    void updateFilterMap(NxConf::NxDistributionSystem system);
    void updateSdcardMounted(bool mounted);
    void updateRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateMonitorRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateInrushRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateRecordAllowed(bool allowed);
    void updateRecordList(bool status = true);
    void updateRecordData();
    void updateRecordCurve();
    void manageEnterKeyPressed();
    void manageEnterKeyReleased();
    void manageBackKeyPressed();
    void manageBackKeyReleased();
    void manageUpKeyPressed();
    void manageUpKeyReleased();
    void manageDownKeyPressed();
    void manageDownKeyReleased();
    void manageLeftKeyPressed();
    void manageLeftKeyRepeated();
    void manageLeftKeyReleased();
    void manageRightKeyPressed();
    void manageRightKeyRepeated();
    void manageRightKeyReleased();
    void manageMenu1KeyPressed();
    void manageMenu1KeyReleased();
    void manageMenu2KeyPressed();
    void manageMenu2KeyReleased();
    void manageMenu3KeyPressed();
    void manageMenu3KeyReleased();
    void manageMenu4KeyPressed();
    void manageMenu4KeyReleased();
    void manageMenu5KeyPressed();
    void manageMenu5KeyReleased();
    void manageMenu6KeyPressed();
    void manageMenu6KeyReleased();
    void manageMenu7KeyPressed();
    void manageMenu7KeyReleased();
    void manageMenu8KeyPressed();
    void manageMenu8KeyReleased();
    void manageObjectPressed(uint8_t row, uint8_t column);

protected slots:
    void manageParserError() override;

protected:
    // The restart of a power-off.
    const char* restartName() const override;
    NxConf::NxConfProgRec* restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& configuration) override;
    QDateTime restartClock() const override;
    std::string startRefusal(int result) const override;
    unsigned long long restartPeriodMs(NxConf::NxConfigurationWithoutMonitorMgnt& configuration) override;

private:
    NxTrendSubMode currentStepSubMode() const;
    // The sub-mode into the current history step and the context.
    void enterSubMode(NxTrendSubMode mode);
    NxRecordingStatus monitorStatus() const;
    NxRecordingStatus inrushStatus() const;
    bool sdCardMounted() const;
    void finishRequest(bool hadWarnings, int result);
    void emitNewWarningsIf(bool changed);
    void manageExtractionError();
    // Schedule
    // Up and down, left and right share one handler per key event.
    void upDownPressed(bool up);
    void upDownReleased(bool up);
    void leftRightPressed(bool right);
    void leftRightReleased(bool right);
    void scheduleMoveRow(int delta);
    void scheduleLeftRight(bool right);
    void scheduleEditCycle();
    void scheduleLiveEstimate();
    void loadPopUpDate(QDateTime const& local);
    QDateTime popUpDate() const;
    // Record list and data
    void recordListEnter();
    void recordListUpDown(bool up);
    void softKey(int key, bool pressed);
    void scheduleSoftKey(int key, bool pressed);
    void recordListSoftKey(int key, bool pressed);
    void recordDataSoftKey(int key, bool pressed);
    void curveSoftKey(int key, bool pressed);
    bool recordDataHasPages() const;
    // Curve
    void curveMove(bool right, double steps, bool pressed);
    void curveZoom(bool out);
    void curveExtremum(bool maximum);
    void curveEnergyKey();
    void curveFilter(int delta);
    int startPage(NxCamp::NxCampaignTrend* campaign, NxConf::AggregationPeriod period, bool emptyPlot);
    int extremeIndex(bool maximum) const;
    NxCamp::NxCampaignTrend* selectedTrend() const;
    void selectSets(NxTrendGraphicMode mode);

    Clock m_clock;
    NxCamp::NxCampaignExtractorTrend* m_extractor = nullptr;
    QList<QMetaObject::Connection> m_activeConnections;

    bool m_recordAllowed = true;
    NxRecordingStatus m_monitorStatus = RECORDING_IDLE;
    NxRecordingStatus m_inrushStatus = RECORDING_IDLE;
    bool m_storedMemory = false;
    bool m_editedMemory = false;
    bool m_quickMemory = false;
    QList<int> m_measureList;
    NxCamp::NxMeasureStruct m_measure;

    // Curve
    NxTrendGraphicMode m_graphicMode = CurveOnly;
    NxPageSet* m_pagesA = nullptr;
    NxPageSet* m_pagesB = nullptr;
    NxPageSet* m_pagesC = nullptr;
    NxCursorSet* m_cursorA = nullptr;
    NxCursorSet* m_cursorB = nullptr;
    NxCursorSet* m_cursorC = nullptr;
    NxPageSet* m_graphPage = nullptr;
    NxCursorSet* m_cursor = nullptr;
    NxTrendPlotData m_plotData;
    QVector<NxConf::AggregationPeriod> m_periods;
    unsigned int m_selectedPeriod = 0;
    unsigned long long m_step = 0;
    unsigned long long m_pageSize = 0;
    unsigned long long m_firstTime = 0;
    unsigned long long m_lastTime = 0;
    unsigned long long m_dataStart = 0;
    unsigned long long m_absoluteStart = 0;
    unsigned long long m_absoluteStop = 0;
    unsigned long long m_pageStart = 0;
    unsigned long long m_cursorTime = 0;
    unsigned long long m_leftTime = 0;
    unsigned long long m_rightTime = 0;
    QVector<double> m_energySums;
    double m_energyValue = 0.0;
    NxConf::NxEnergyUnit m_energyUnit{NxConf::ENERGY_UNIT_WH};
    unsigned long long m_xOrigin = 0;
    float m_xScaleFactor = 1.0f;
    int m_xDivisions = 1;
    QString m_xUnit;
    QString m_yUnit;
    bool m_ySign = true;
    bool m_yPrefix = true;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxTrendSubMode)
