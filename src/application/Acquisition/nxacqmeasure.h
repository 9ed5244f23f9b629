#pragma once

#include "Acquisition/nxcountframe.h"
#include "Acquisition/nxmeasurerequester.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Acquisition/nxstatusrec.h"
#include "Common/nxacquisitionrequest.h"
#include "Common/nxdisplayid.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxenergyunit.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "ConfigurationEnums/nxrealtimedisp.h"
#include "ConfigurationEnums/nxshutdowntype.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "WriterReaderStorage/Writer/nxwritericp.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QList>
#include <QObject>
#include <QString>

#include <string>
#include <utility>
#include <vector>

class QThread;

namespace NxContainer {
class NxLiveDisplayWrite;
}
namespace NxTools {
namespace NxLias {
class NxNamePlateInfo;
}
} // namespace NxTools

namespace NxAcquisition {

class NxConnectFinished;
class NxProcessorAlarm;
class NxProcessorControllerFrame;
class NxProcessorCrcChecker;
class NxProcessorDisplay;
class NxProcessorDisturbance;
class NxProcessorEnergy;
class NxProcessorFlagFrame;
class NxProcessorFrom1012C;
class NxProcessorFrom150180C;
class NxProcessorFrom3S;
class NxProcessorFromHalfCycle;
class NxProcessorInrush;
class NxProcessorLogFlagging;
class NxProcessorMonitor;
class NxProcessorSnapshot;
class NxProcessorTransientSurge;
class NxProcessorTrend;

// Root of the processor graph, in the measurement thread: builds and owns the graph, wraps
// every acquired buffer in a frame, pushes it, counts the buffer's users and tells the
// acquisition thread through the release pipe when a buffer is free. Buffers of one type
// are released in the order they arrived, since the SoC frees the oldest handed-out buffer
// of a type. It starts the display processor of the current screen, serves the recording
// and counting requests, forwards the measurement settings to the processors, and at its
// end releases what it still holds and stops the acquisition thread.
class NxAcqMeasure : public QObject, public NxProcessorSrcBase {
    Q_OBJECT
public:
    // The display processors, in creation order (their index in the vector).
    enum DisplayIndex : int {
        PROCESSOR_WAVEFORM_RMS = 0,
        PROCESSOR_WAVEFORM_SUMMARY,
        PROCESSOR_WAVEFORM_FRESNEL,
        PROCESSOR_WAVEFORM_MIN_MAX,
        PROCESSOR_ENERGY,
        PROCESSOR_POWER,
        PROCESSOR_ALARM_VALID,
        PROCESSOR_TREND_VALID,
        PROCESSOR_SIGNAL,
        PROCESSOR_HARMONIC,
        PROCESSOR_MSV,
        PROCESSOR_COUNT
    };

    // Builds the whole graph; the configuration must be provided (it is read under its lock).
    NxAcqMeasure(int fd, NxContainer::NxLiveDisplayWrite* screen, NxContainer::NxLiveDisplayWrite* signal,
                 NxMeasureRequester* manager, QObject* parent = nullptr);
    ~NxAcqMeasure() override;

    void useFrame(NxFrame& frame) override;
    void unuseFrame(NxFrame& frame) override;

    // Moves the object, its children and the display processors (which have no parent)
    // into the measurement thread, so that the settings' queued signals reach the display
    // processors in the thread that runs them.
    void moveGraphToThread(QThread* thread);

    // Where the failure events go: the context manager unless another receiver is given.
    void setEventTarget(QObject* target) { m_eventTarget = target; }

    // The sources of the graph by name ("root", "controller", "disturbance", "F",
    // "half-cycle", "10/12-cycle", "150/180-cycle", "3-second", "energy", "checker").
    std::vector<std::pair<QString, NxProcessorSrcBase const*>> graphSources() const;
    std::vector<NxProcessorDisplay*> const& displayProcessors() const { return m_displays; }
    NxProcessorDisplay* displayProcessor(NxView::NxDisp::NxDisplayId id) const;

    // True when the path is a folder or could be made one (one level, 0775); a failure is
    // reported (-11 with the path).
    bool setFileSystemReady(QString const& path);
    int startModeAcqStorage(NxModeAcqStorage mode, QString const& path);
    // A monitoring session runs whose own documents are not all written yet.
    bool inSession() const;
    int stopModeAcqStorage(NxModeAcqStorage mode, QString const& path, NxConf::NxStopType const& stopType);

public slots:
    void receiveFrame(void* pt, int type);
    void quitAcqMeasure(QThread* thread, NxControler::NxShutdownType type);
    void destroyedChild(QObject* object);

    // Screen switching.
    void newDisplay(NxView::NxDisp::NxDisplayId id);
    void stopDisplay();

    // Recording, counting and reset requests.
    void newAcquisitionRequest(NxCtx::NxAcquisitionRequest request, NxConf::NxStopType stopType);
    void newStartTrend(Nx::NxTimeSpec time);
    void newStopTrend(Nx::NxTimeSpec time);
    void newStopAlarm(Nx::NxTimeSpec time);
    void newStopInrush(Nx::NxTimeSpec time);
    void newStopTransient(Nx::NxTimeSpec time);
    void newStopMonitor(Nx::NxTimeSpec time);
    void errorWriterSlot(QString name, NxWriterReaderStorage::NxStorageMsgValue operation, bool noRoom);
    void disconnectAllFrameTrend(uint16_t mask);
    void disconnectAllFrameAlarm();

    // Settings forwarded to the processors.
    void newRealTimeValue(NxConf::NxRealTimeDisp value);
    void newtenSecFrequency(bool on);
    void newEnergyUnit(NxConf::NxEnergyUnit unit);
    void newNamePlateInfo(NxTools::NxLias::NxNamePlateInfo* info);
    void newNominalFreq(NxConf::NxNominalFreq frequency);
    void newNominalV(uint32_t volts);
    void newNominalU(uint32_t volts);
    void newThresholdDip(float value);
    void newHysteresisDip(float value);
    void newThresholdSwell(float value);
    void newHysteresisSwell(float value);
    void newThresholdInterrupt(float value);
    void newHysteresisInterrupt(float value);
    void newThresholdRvc(float value);
    void newHysteresisRvc(float value);
    void newThresholdMsv(float value);
    void newDurationMsv(uint8_t seconds);
    void newDistributionSystem(NxConf::NxDistributionSystem system);
    void stopFlagging();
    void errorFlagging();
    void newAlarmConf(uint8_t index, NxConf::NxAlarmParameters parameters);
    void newHarmRatiosRef(NxConf::NxHarmRatiosRef reference);

private:
    void buildProcessorDisplay();
    void connectDisplay();
    void buildProcessorRecord();
    void linkGraph();
    void connectConfiguration();
    void postError(QString const& text, int code);
    void countingRequest(uint32_t value);
    void unlinkEverywhere(NxProcessorSink& sink);

    bool writeMessage(uint32_t quit, uint16_t type);
    void releaseDone(NxFrameRaw::NxFrameType type);
    static void logLine(int level, std::string const& line);

    int m_fd;
    NxContainer::NxLiveDisplayWrite* m_screen;
    NxContainer::NxLiveDisplayWrite* m_signal;
    NxMeasureRequester* m_manager;
    QObject* m_eventTarget = nullptr;
    NxWriterReaderStorage::NxWriterIcp m_writerIcp;
    // Buffers with users, or done but waiting for an older one of their type.
    QList<NxCountFrame> m_inUse;

    NxProcessorCrcChecker* m_crcChecker = nullptr;
    NxProcessorDisturbance* m_disturbance = nullptr;
    NxProcessorFlagFrame* m_flagFrame = nullptr;
    NxProcessorControllerFrame* m_controllerFrame = nullptr;
    NxProcessorFromHalfCycle* m_fromHalfCycle = nullptr;
    NxProcessorFrom1012C* m_from1012C = nullptr;
    NxProcessorFrom150180C* m_from150180C = nullptr;
    NxProcessorFrom3S* m_from3S = nullptr;
    NxProcessorEnergy* m_energy = nullptr;
    NxProcessorSnapshot* m_snapshot = nullptr;
    std::vector<NxProcessorDisplay*> m_displays;

    // Child workers: they delete themselves at shutdown (null once gone).
    NxProcessorTrend* m_trend = nullptr;
    NxProcessorAlarm* m_alarm = nullptr;
    NxProcessorInrush* m_inrush = nullptr;
    NxProcessorTransientSurge* m_transient = nullptr;
    NxProcessorMonitor* m_monitor = nullptr;
    NxProcessorLogFlagging* m_logFlagging = nullptr;
    std::vector<NxConnectFinished*> m_childWorkers;

    NxView::NxDisp::NxDisplayId m_currentDisplay = NxView::NxDisp::DISPLAY_NONE;
    QThread* m_thread = nullptr;
};

} // namespace NxAcquisition
