#pragma once

#include "Campaign/Inrush/nxcampaignextractorinrush.h"
#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "ConfigurationEnums/nxcurrentfilter.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/nxcontextnavigable.h"
#include "Context/nxcontextrecording.h"

#include <QDateTime>
#include <QMetaType>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <log4cplus/logger.h>

namespace NxCamp {
class NxCampaignInrush;
}

namespace NxCtx {

// Screens of the inrush function.
enum class NxInrushSubMode : int32_t {
    None = 0,
    Schedule = 1,
    RecordList = 2,
    CaptureList = 3,
    CaptureData = 4,
    Curves = 5
};

// Controller of the inrush screens: the recording schedule with its starts and stops, the
// recorded campaigns, the captures of one campaign, one capture's characteristics and its
// RMS or waveform curves, paged 512 points at most. Starts go through the inrush recording
// controller; campaigns are read back by the inrush reader and capture extractor. GUI thread.
class NxContextInrush : public NxContextRecording, public NxContextNavigable<NxInrushSubMode> {
    Q_OBJECT
public:
    static constexpr NxInrushSubMode defaultSubMode = NxInrushSubMode::RecordList;
    static constexpr int PAGE_POINTS = 512;
    static constexpr int BUFFER_SIZE = NxCamp::NxCampaignExtractorInrush::BUFFER_ENTRIES;
    static constexpr int WAVEFORM_MODE = 0;
    static constexpr int RMS_MODE = 4;
    static constexpr unsigned long long NO_TIME = ~0ULL;
    static constexpr long long NO_DIFFERENCE = -1;
    static constexpr int RECORDS_PER_PAGE = 6;

    // Schedule rows.
    static constexpr uint8_t ROW_START = 1;
    static constexpr uint8_t ROW_STOP = 2;
    static constexpr uint8_t ROW_COUNT = 3;
    static constexpr uint8_t ROW_WAVEFORM = 4;
    static constexpr uint8_t ROW_NAME = 5;

    // Control-panel sub-commands.
    static constexpr int REQUEST_STOP = 0;
    static constexpr int REQUEST_START = 1;
    static constexpr int REQUEST_QUICK_START = 2;

    using Clock = std::function<QDateTime()>;

    // Warnings of the lists and curves; the start refusals are those of startRecordAllowed.
    static constexpr short WARNING_CORRUPTED_CURVES = 800;
    static constexpr short WARNING_FILE_TOO_LARGE = 801;
    static constexpr short WARNING_CORRUPTED_LIST = 802;
    static constexpr short WARNING_AUTO_SHUTDOWN = 804;
    static constexpr short WARNING_MAX_EVENTS = 805;
    static constexpr short WARNING_MEMORY_FULL = 806;
    static constexpr short WARNING_BEING_WRITTEN = 807;
    static constexpr short WARNING_STOP_ERROR = 808;
    // The key of a warning check made without a key.
    static constexpr uint8_t NO_KEY = 32;

    explicit NxContextInrush(NxContextMgr* manager);
    ~NxContextInrush() override;

    // The current UTC instant; the default is the system clock.
    void setClock(Clock clock);

    void init();
    void activate() override;
    void deactivate() override;
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    NxView::NxDisp::NxDisplayId displayId() override;
    NxContextId type() override { return CONTEXT_INRUSH; }
    void receiveNewAcquisitionEvent(Nx::NxEvent* event) override;
    bool isSchedNameSelected() const override { return m_selectedObjRow == ROW_NAME; }
    bool isSchedStartTimeSelected() const override { return m_selectedObjRow == ROW_START; }
    bool isSchedStopTimeSelected() const override { return m_selectedObjRow == ROW_STOP; }
    bool isSchedMaxCountSelected() const override { return m_selectedObjRow == ROW_COUNT; }
    int8_t filterSelected() override;
    // -1: the campaign selected on the record-list page, null when none is.
    NxCamp::NxCampaign* getCampaign(int index) const override;
    int execControlPanelRequest(int command, int value, void* pointer) override;
    // The programme's end moved as the schedule page moves it: the settings, which the recording
    // follows, marked changed when mark is set (a remote schedule leaves them unmarked). False,
    // nothing changed, when it lies less than three minutes ahead or the campaign runs by its
    // schedule and may not take that end.
    bool storeProgrammedEnd(Nx::NxAdvancedTimeSpec const& end, bool mark = true);
    int moveHeldSchedule(QJsonObject const& document) override;

    // The sub-mode of the current navigation step; None when it is not one of this context.
    NxInrushSubMode currentSubMode() const;
    // The schedule is on the screen: its own step, or a step of this context whose sub-mode
    // cannot be read, which shows the schedule as well. The status followers act then.
    bool scheduleShown();

    void startCampaignScan(bool flush);
    void releaseMemory();
    bool startRecordAllowed(QVector<short>* list, bool quick);
    bool startRecordAllowed();
    bool quickstartRecordAllowed();
    bool stopRecordAllowed(QVector<short>* list = nullptr) const;
    NxStartKey startKey() override;
    QDateTime startKeyLapses() override;

    // Record and capture lists.
    uint16_t captureCount() const { return m_captureCount; }
    int8_t captureFilterStatus() const { return m_captureFilterStatus; }
    bool filterActivated() const { return m_captureFilterStatus == 1; }
    QVector<uint16_t> captureList() const { return m_captureList; }
    NxPageSet* captureListPage() { return &m_captureListPage; }
    uint8_t selectedCapture() const { return m_selectedCapture; }
    short captureId() const;
    bool captureStatus() const;
    int triggerChannel() const;
    NxConf::NxCurrentFilter currentFilter() const { return m_currentFilter; }
    bool currentFilterIsValid() const;
    bool currentHookupStatus(uint8_t channel) const { return channel < 3 && m_hookup[channel]; }
    NxConf::NxDistributionSystem distribution() const;
    NxConf::NxConfSensorsRatios const* sensorsRatios() const;
    bool waveform() const;
    bool listReady() const { return m_listReady; }
    // The last reading of the captures stopped on a file it could not read: the captures
    // it did not reach will not be read until the next one.
    bool captureReadingStopped() const { return m_readingStopped; }
    int dateTimeCheck() const { return m_dateTimeCheck; }
    std::array<int16_t, 4> captureFilterItems() const { return m_captureFilterItems; }

    // Recorded curves.
    int graphicMode() const { return m_graphicMode; }
    // What the reader made of the file of the view shown, for the selected capture.
    NxCamp::NxCaptureReading viewReading() const;
    // The damage of the capture shown that this view's curves have.
    NxCamp::NxCaptureDamage viewDamage() const;
    // The extractor's curve buffers, BUFFER_SIZE doubles each; read only while measuresSize() > 0.
    QVector<double*> measures() const { return m_measures; }
    // 0 while loading, -1 when the RMS A1 curve has no valid value, else the points (at most 512).
    int16_t measuresSize() const { return m_measureCount; }
    // Nanoseconds since 1970 UTC of the capture's trigger; NO_TIME when unknown.
    unsigned long long triggerTime() const { return m_triggerTime; }
    NxCursorSet* cursor() const { return m_cursor.get(); }
    bool tubeCurvesHidden() const { return m_graphicMode == RMS_MODE || m_curveParams.step > 128; }
    bool zoomInEnabled() const { return m_measureCount != -1 && m_curveParams.step != 1; }
    bool zoomOutEnabled() const { return m_measureCount != -1 && m_curveParams.step != m_curveParams.maxStep; }
    NxCamp::NxInrushCurvesParams const& curvesParams() const { return m_curveParams; }
    void zoomIn() { fetchData(1); }
    void zoomOut() { fetchData(2); }
    void nextPage(int n);
    void previousPage(int n);
    void fetchData(uint8_t kind);
    double setCurvesParams(uint8_t kind);
    // First and last sample of the page from the first pre-trigger sample, and the total.
    void curvesPageParams(int& first, int& last, int& count) const;
    int timeToIndex(Nx::NxTimeSpec t) const;
    long long diffTimeFromTrigger() const;
    void significantValues(QVector<double>& out) const;
    void focusOnSignificantMeasure(NxKeyboard::NxKey key);
    void updateFilterMap(NxConf::NxDistributionSystem system);
    static double absMax(double const* pair);

public slots:
    void manageUpKeyPressed();
    void manageUpKeyReleased();
    void manageDownKeyPressed();
    void manageDownKeyReleased();
    void manageLeftKeyPressed();
    void manageLeftKeyReleased();
    void manageLeftKeyRepeated();
    void manageRightKeyPressed();
    void manageRightKeyReleased();
    void manageRightKeyRepeated();
    void manageEnterKeyPressed();
    void manageEnterKeyReleased();
    void manageBackKeyPressed();
    void manageBackKeyReleased();
    void manageMenu1KeyPressed() { softKeyPressed(1); }
    void manageMenu2KeyPressed() { softKeyPressed(2); }
    void manageMenu3KeyPressed() { softKeyPressed(3); }
    void manageMenu4KeyPressed() { softKeyPressed(4); }
    void manageMenu5KeyPressed() { softKeyPressed(5); }
    void manageMenu6KeyPressed() { softKeyPressed(6); }
    void manageMenu7KeyPressed() { softKeyPressed(7); }
    void manageMenu8KeyPressed() { softKeyPressed(8); }
    void manageMenu1KeyReleased() { softKeyReleased(1); }
    void manageMenu2KeyReleased() { softKeyReleased(2); }
    void manageMenu3KeyReleased() { softKeyReleased(3); }
    void manageMenu4KeyReleased() { softKeyReleased(4); }
    void manageMenu5KeyReleased() { softKeyReleased(5); }
    void manageMenu6KeyReleased() { softKeyReleased(6); }
    void manageMenu7KeyReleased() { softKeyReleased(7); }
    void manageMenu8KeyReleased() { softKeyReleased(8); }
    void manageObjectPressed(uint8_t row, uint8_t column);
    void manageReadData(bool ready);
    void manageExtractedData();
    void manageExtractionError();
    void manageParserError() override;
    void updateRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateAlarmRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateTrendRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateTransientRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateMonitorRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateRecordAllowed(bool allowed);
    void updateCurrentFilter();
    void updateCurrentFilterStatus(uint8_t channel, NxConf::NxSensorStatus status);
    void updateSdcardMounted(bool mounted);

signals:
    void currentFilterStatusChanged(uint8_t channel);
    void currentFilterUpdated();
    void cursorLeftSelected(bool selected);
    void cursorRightSelected(bool selected);
    void newCaptureList(bool ready);
    void newCursorPosition(double position);
    void newCursorSelection(double left, double right);
    void newFilterStatus(bool on);
    void newGraphicData();
    void newLeftCursor(uint64_t time);
    void newRightCursor(uint64_t time);
    void newRecordingStatus(bool recording);
    void newStopProgrammed();
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);

protected:
    // The restart of a power-off.
    const char* restartName() const override;
    NxConf::NxConfProgRec* restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& configuration) override;
    QDateTime restartClock() const override;
    std::string startRefusal(int result) const override;

private:
    // The trigger of the view's file, NO_TIME unless the reader placed that file.
    void refreshTriggerTime();
    NxCamp::NxCampaignInrush* currentCampaign() const;
    QDateTime nowUtc() const;
    void setSubModeHere(NxInrushSubMode subMode);
    void appendStep(NxInrushSubMode subMode);
    void sendNewDisplay();
    bool clearWarningList();
    void cancelDeletion();
    int refuse(int result);

    // Starts and stops.
    void computeQuickStartRecordParameters();
    int startController();

    // Up and down, left and right share one handler per key event.
    void upDownPressed(bool up);
    void upDownReleased(bool up);
    void leftRightPressed(bool right);
    void leftRightReleased(bool right);
    void leftRightRepeated(bool right);
    void turnCurvePage(bool next, int n);

    // Schedule.
    void moveScheduleRow(bool down);
    void toggleEdition();
    void enterEdition();
    // True when a new programmed stop was stored.
    bool leaveEdition();
    // The pop-up's local date-time in UTC.
    QDateTime editedUtc() const;

    // Lists.
    void updateRecordList();
    void updateRecordListPageRange();
    void updateRecordListDisplayed();
    void updateRecordListSelection();
    void publishCaptureFilterMap();
    void recordListKey(bool down);
    void captureListKey(bool down);
    void openCaptureList();
    void openCaptureData();
    void goToSchedule();
    void goToRecordList();
    void confirmDeletion();
    void releaseDeleteKey();
    void removeStatusWarnings(short programmed, short quick);
    // The listing channel of the capture filter; CURRENT_FILTER_AN for every channel.
    int triggerChannelFilter() const;

    // Soft keys.
    bool softKeyActive(int key, NxInrushSubMode subMode) const;
    void softKeyPressed(int key);
    void softKeyReleased(int key);
    void softKeyAction(int key, NxInrushSubMode subMode);

    // Curves.
    void openCurves(int8_t graphicMode);
    void checkMeasuresValidity();
    void addSignificantMeasures();
    int samplesPerPayload() const;
    int timeBuffer() const;
    bool isFirstSample(NxCamp::NxInrushPagePoint const& point) const;
    bool isLastSample(NxCamp::NxInrushPagePoint const& point) const;

    log4cplus::Logger m_logger;
    Clock m_clock;
    NxCamp::NxCampaignExtractorInrush* m_extractor = nullptr;
    NxPageSet m_captureListPage;
    std::unique_ptr<NxCamp::NxInrushPagePoint[]> m_pageTable;
    std::unique_ptr<NxCursorSet> m_cursor;
    NxCamp::NxInrushCurvesParams m_curveParams;

    bool m_recordAllowed = true;
    bool m_hookup[4] = {false, false, false, false};
    NxConf::NxCurrentFilter m_currentFilter{NxConf::CURRENT_FILTER_A1};
    bool m_listReady = false;
    bool m_readingStopped = false;
    QVector<uint16_t> m_captureList;
    uint8_t m_selectedCapture = 1;
    std::array<int16_t, 4> m_captureFilterItems{{-1, -1, -1, -1}};
    int8_t m_captureFilterStatus = -1;
    uint16_t m_captureCount = 0;

    int8_t m_graphicMode = RMS_MODE;
    QVector<double*> m_measures;
    int16_t m_measureCount = 0;
    unsigned long long m_triggerTime = 0;

    // Soft keys whose release action is armed, by key 1 to 8.
    bool m_armed[9] = {};
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxInrushSubMode)
