#pragma once

#include "Campaign/Transient/nxcampaignextractortransient.h"
#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxfiltermode.h"
#include "Common/nxkey.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxfiltertransientcapturedata.h"
#include "ConfigurationEnums/nxmissingchannel.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "ConfigurationEnums/nxtransientorsurgedetection.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextnavigable.h"
#include "Context/nxcontextrecording.h"
#include "StateMachines/nxrecordingstatus.h"
#include "tools/RawSamples/nxextrema.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>

namespace NxConf {
class NxConfProgTransient;
}

namespace NxCtx {

class NxCursorSet;
class NxPageSet;

// Screens of the transient and surge function.
enum NxTransientSubMode : int32_t {
    TRANSIENT_RECORD_LIST = 1,
    TRANSIENT_RECORD_DATA = 2,
    TRANSIENT_RECORD_CURVE = 3,
    TRANSIENT_RECORD_CURVE_SURGE = 4,
    TRANSIENT_SCHEDULE = 5
};

// Controller of the transient and surge screens: the schedule, quick start, start and stop,
// the campaigns on the SD card, the captures of one campaign with a channel filter, their
// deletion, and the recorded curves of one capture. Starts and stops go through the
// transient recording controller; the screens read the getters and follow the signals.
// GUI thread only.
class NxContextTransient : public NxContextRecording, public NxContextNavigable<NxTransientSubMode> {
    Q_OBJECT
public:
    static constexpr NxTransientSubMode defaultSubMode = TRANSIENT_RECORD_LIST;
    // Points of the curve window and samples of a time-stamped block.
    static constexpr int PAGE_POINTS = 512;
    static constexpr int BLOCK = 512;
    static constexpr int LIST_ROWS = 6;

    explicit NxContextTransient(NxContextMgr* manager);
    ~NxContextTransient() override;

    using NxContextNavigable<NxTransientSubMode>::subMode;
    using NxContextNavigable<NxTransientSubMode>::setSubMode;

    void activate() override;
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override;
    NxContextId type() override;
    void receiveNewAcquisitionEvent(Nx::NxEvent* event) override;
    bool isSchedNameSelected() const override { return selectedObjRow() == 5; }
    bool isSchedStartTimeSelected() const override { return selectedObjRow() == 3; }
    bool isSchedStopTimeSelected() const override { return selectedObjRow() == 4; }
    bool isSchedMaxCountSelected() const override { return selectedObjRow() == 2; }
    // -1: the campaign of the selected record; else the reader's campaign at that index.
    NxCamp::NxCampaign* getCampaign(int index) const override;
    int execControlPanelRequest(int command, int kind, void* pointer) override;
    // The programme's end moved as the schedule page moves it: the settings, which the recording
    // follows, marked changed when mark is set (a remote schedule leaves them unmarked), and the
    // board's stop register while the campaign waits or records. False, nothing changed, when it
    // lies less than three minutes ahead or the campaign runs by its schedule and may not take
    // that end.
    bool storeProgrammedEnd(Nx::NxAdvancedTimeSpec const& end, bool mark = true);
    int moveHeldSchedule(QJsonObject const& document) override;

    void init();
    void startCampaignScan(bool flush, bool force);
    // Time source of the schedule, quick start and date checks; UTC now by default.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    bool startRecordAllowed();
    bool quickstartRecordAllowed();
    bool startRecordAllowed(QVector<short>* list, bool quickStart, bool fromMonitor);
    bool stopRecordAllowed(QVector<short>* list);
    NxStartKey startKey() override;
    QDateTime startKeyLapses() override;
    bool isCurrentSensorConnectionValid() const;
    bool typeDetectionSurgeIsValid() const { return m_surgeDetectionValid; }
    NxConf::NxTransientOrSurgeDetection detectionType() const { return m_detectionType; }

    bool filterActivated() const { return m_filterListActive; }
    NxPageSet* captureListPage() const { return m_capturePages; }
    QList<int> displayedCaptureList() const { return m_displayedCaptures; }
    uint8_t selectedCapture() const { return m_selectedCapture; }
    uint32_t captureCount() const { return m_captureCount; }
    bool listReady() const { return m_readingFinished; }
    NxCamp::NxCampaignExtractorTransient* extractor() const { return m_extractor; }

    // The capture at index of the selected campaign; negative: the selected capture.
    Q_INVOKABLE NxCamp::NxTransientCaptureParamsStruct* getCampaignCaptureParam(int32_t index);

    void updateFilterMap(NxConf::NxDistributionSystem system, NxConf::NxTransientOrSurgeDetection detection);
    bool NxFilterModeToFilterCaptureData(Nx::FilterMode mode, NxConf::NxFilterTransientCaptureData& filter) const;
    bool isTriggerSelectedPresentInCampaign(unsigned int captureIndex, NxConf::NxFilterTransientCaptureData filter);

    // Curve view.
    unsigned zoom() const { return m_zoom; }
    int getZoomSampling() const;
    QVector<QVector<double>>* plotData() { return &m_plotData; }
    NxPageSet* graphiqueListPage() const { return m_graphPages; }
    uint16_t maxPage() const;
    uint16_t currentPage() const;
    NxCursorSet* cursor() const { return m_cursor; }
    double getCursorPositionInPage() const;
    uint16_t getCursorMemo() const { return uint16_t(m_cursorMemo); }
    void setCursorMemo(unsigned short value) { m_cursorMemo = value; }
    NxCamp::NxTransientChannelData const* getCampaignData() const { return m_channelData; }
    NxCamp::NxSamplesSurge const* getCampaignDataSurge() const;
    NxCamp::NxSamplesSurge const* getSamples(int earthIndex) const;
    int getZeroCrossing(NxContainer::ChannelIndex channel) const;
    int newStartIndexDisplay() const;
    unsigned getTriggerIndex();
    unsigned getCycleBeforTriggerMemoryLocation() const;
    double getTimeReferenceTrigger();
    float getSurgePeak(NxContainer::ChannelIndex channel);
    Nx::NxTimeSpec getSurgeT(NxContainer::ChannelIndex channel);
    Nx::NxTimeSpec getSurgeTw(NxContainer::ChannelIndex channel);
    NxContainer::NxChannelIndex getTrigChannel();
    static bool trigFoundOnFilterSelected(Nx::FilterMode mode, NxContainer::ChannelIndex channel);
    bool tubeSelected() const { return m_tubeSelected; }
    bool tubeAvailable();
    NxTools::NxExtrema<double> curveSurgeToGraphic(NxContainer::ChannelIndex channel, double* out, unsigned int n);
    void moveCursor(double steps);
    void updateDisplayToCursor();
    void updateCursorToMinMax();

    // The transient quick start of a monitoring session.
    void computeQuickStartRecordParameters();

signals:
    void cursorLeftSelected(bool selected);
    void cursorRightSelected(bool selected);
    void updateTubeButton();
    void tubeMenuSelected(bool selected);
    void newGraphToDisplay();
    void newStopProgrammed();
    void newCaptureList(bool ready);
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);
    void newRecordingStatus(bool running);
    void currentFilterStatusChanged(uint8_t status);
    void currentFilterUpdated();
    void newFilterStatus(bool open);
    void newCursorPosition(double position);
    void newzoomselected();
    void newGraphicData();

public slots:
    void updateRecordList(bool ready);
    void updateWarnings();
    void updateCaptureList();
    void updateRecordCurve();
    void updateDisplayCurveSurge();
    void manageObjectPressed(uint8_t row, uint8_t column);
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
    void updateRecordAllowed(bool allowed);
    void updateSdcardMounted(bool mounted);
    void updateRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateMonitorRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateInrushRecordingStatus(NxCtx::NxRecordingStatus status);
    void updateSensorStatus(uint8_t index, NxConf::NxSensorStatus status);
    void updateDistributionSystem(NxConf::NxDistributionSystem system);
    void updateDetectionType(NxConf::NxTransientOrSurgeDetection type);
    void updateMissingChannel(NxConf::NxMissingChannel channel);
    void manageParserError() override;

protected:
    // The restart of a power-off.
    const char* restartName() const override;
    NxConf::NxConfProgRec* restartProgramme(NxConf::NxConfigurationWithoutMonitorMgnt& configuration) override;
    QDateTime restartClock() const override;
    std::string startRefusal(int result) const override;

private:
    // The warnings of a capture whose curves are being read anew: what the campaign's last
    // reading left belongs to the capture it read, a file of this one refused before is its own.
    void keepCaptureDamage(NxTransientSubMode mode);
    // The sub-mode of the current navigation step; false when it cannot be read.
    bool historySubMode(NxTransientSubMode& mode) const;
    void setHistorySubMode(NxTransientSubMode mode);
    QDateTime now() const;
    NxCamp::NxCampaignTransient* selectedCampaign() const;
    NxRecordingStatus monitorStatus() const;
    NxRecordingStatus inrushStatus() const;
    NxRecordingStatus transientStatus() const;
    bool sdCardMounted() const;
    void highlight(int softKey, bool on) { emit newMenuButtonHighlighting(uint8_t(softKey - 1), on); }
    void clearWarningsAndSignal();
    void cancelDelete();
    // Up and down, left and right share one handler per key event.
    void upDownPressed(bool up);
    void upDownReleased(bool up);
    void leftRightPressed(bool right);
    void leftRightReleased(bool right);
    void leftRightRepeated(bool right);
    void emitCursorSelected(bool right, bool selected);
    void closeFilter();
    void sendNewDisplay();
    void appendHistory(NxTransientSubMode mode);

    void recordListRange();
    void captureListRange();
    void openCampaign();
    void openCapture();
    bool removeCapture(NxCamp::NxCampaignTransient* campaign, int index);
    void leaveToRecordList(bool flush);

    // Schedule.
    void scheduleEnter();
    void changeDetectionType(bool right);
    int answer(int result, bool emptied);

    // Curve view.
    bool isCurveMode(NxTransientSubMode mode) const
    {
        return mode == TRANSIENT_RECORD_CURVE || mode == TRANSIENT_RECORD_CURVE_SURGE;
    }
    uint32_t curveTotal() const;
    void curveFilterStep(bool up);
    void stepCapture(bool next);
    void updateRecordListFromCaptureCurve();
    void curveKey(int softKey, bool pressed, NxTransientSubMode mode);

    NxCamp::NxCampaignExtractorTransient* m_extractor = nullptr;
    unsigned m_zoom = 2;
    uint8_t m_selectedCapture = 0;
    QList<int> m_displayedCaptures;
    NxPageSet* m_capturePages = nullptr;
    uint8_t m_savedFilterIndex = 0;
    NxPageSet* m_graphPages = nullptr;
    bool m_filterListActive = false;
    uint32_t m_captureCount = 0;
    QVector<QVector<double>> m_plotData;
    NxCursorSet* m_cursor = nullptr;
    bool m_recordAllowed = true;
    bool m_surgeDetectionValid = false;
    NxConf::NxTransientOrSurgeDetection m_detectionType{NxConf::DETECTION_TRANSIENT};
    NxCamp::NxTransientChannelData const* m_channelData = nullptr;
    std::array<bool, 4> m_currentSensorOk{};
    NxConf::NxDistributionSystem m_distributionSystem{NxConf::DISTRIBUTION_3P_5W};
    NxConf::NxMissingChannel m_missingChannel{NxConf::MISSING_CHANNEL_NO};
    uint32_t m_cursorMemo = 0;
    NxContainer::ChannelIndex m_curveChannel = NxContainer::V1;
    bool m_tubeSelected = false;
    std::function<QDateTime()> m_clock;
    QList<QMetaObject::Connection> m_activeConnections;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxTransientSubMode)
