/*
 * Takes buffers handed out by the acquisition side, pushes each one through a graph of linked
 * processors, and gives it back over a file descriptor once nobody uses it. The object is itself
 * the root source of that graph: frames pass through control, disturbance detection and flagging,
 * then aggregation, and end in the display processors, the snapshot and the recordings. Requests
 * and configuration signals arrive as slots that switch the active display, start or stop
 * recordings and pass settings on to the processors. A use count per buffer, kept in m_inUse, ties
 * the two ends together, because a buffer is released only when its count is zero and no older one
 * of its type is still held. Shutdown is driven by the recording workers: the thread quits when
 * the last of them has been destroyed, and the object is deleted after that.
 */
#include "Acquisition/nxacqmeasure.h"

#include "../FrameRaw/nxframe.h"
#include "Acquisition/nxrecordingworker.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxconnectfinished.h"
#include "Common/nxcountingrequest.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "SystemLog/nxsystemloglib.h"

#include "Acquisition/Alarm/nxprocessoralarm.h"
#include "Acquisition/Alarm/nxprocessoralarmvalid.h"
#include "Acquisition/CrcChecker/nxprocessorcrcchecker.h"
#include "Acquisition/EnergyPower/nxprocessorenergydisp.h"
#include "Acquisition/EnergyPower/nxprocessorpower.h"
#include "Acquisition/Flagging/nxprocessorcontrollerframe.h"
#include "Acquisition/Flagging/nxprocessordisturbance.h"
#include "Acquisition/Flagging/nxprocessorflagframe.h"
#include "Acquisition/Flagging/nxprocessorlogflagging.h"
#include "Acquisition/FrameSom/nxprocessorenergy.h"
#include "Acquisition/FrameSom/nxprocessorfrom1012c.h"
#include "Acquisition/FrameSom/nxprocessorfrom150180c.h"
#include "Acquisition/FrameSom/nxprocessorfrom3s.h"
#include "Acquisition/FrameSom/nxprocessorfromhalfcycle.h"
#include "Acquisition/Harmonic/nxprocessorharmonic.h"
#include "Acquisition/Harmonic/nxprocessorharmonicmsv.h"
#include "Acquisition/Inrush/nxprocessorinrush.h"
#include "Acquisition/Monitor/nxprocessormonitor.h"
#include "Acquisition/Signage/nxprocessorsig.h"
#include "Acquisition/Snapshot/nxprocessorsnapshot.h"
#include "Acquisition/Transient/nxprocessortransientsurge.h"
#include "Acquisition/Trend/nxprocessortrend.h"
#include "Acquisition/Trend/nxprocessortrendvalid.h"
#include "Acquisition/WaveForm/nxprocessorwaveformfresnel.h"
#include "Acquisition/WaveForm/nxprocessorwaveformminmax.h"
#include "Acquisition/WaveForm/nxprocessorwaveformresume.h"
#include "Acquisition/WaveForm/nxprocessorwaveformrms.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace NxAcquisition {

namespace {

const auto acqMeasureLogger = NX_LOGGER("NxAcqMeasure");

// QThread hands out an opaque pointer-sized handle; turning it into an integer lets fmt print it
// as a plain number in the log lines.
quintptr measureThreadId()
{
    return reinterpret_cast<quintptr>(QThread::currentThreadId());
}

using NxFrameRaw::NxFrameType;

// Which display processor each screen starts.
struct NxAcqMeasureSwitchRow {
    NxView::NxDisp::NxDisplayId id;
    int index;
};
// The power and motor power screens share one processor, so changing between them stops and
// restarts it. The signal processor has no row: no screen change starts or stops it.
const NxAcqMeasureSwitchRow tc_c_acqMeasureSwitch[] = {
    {NxView::NxDisp::DISPLAY_CONF_ALARM, NxAcqMeasure::PROCESSOR_ALARM_VALID},
    {NxView::NxDisp::DISPLAY_CONF_TREND_MEASURES, NxAcqMeasure::PROCESSOR_TREND_VALID},
    {NxView::NxDisp::DISPLAY_ENERGY, NxAcqMeasure::PROCESSOR_ENERGY},
    {NxView::NxDisp::DISPLAY_HARMONIC, NxAcqMeasure::PROCESSOR_HARMONIC},
    {NxView::NxDisp::DISPLAY_MSV, NxAcqMeasure::PROCESSOR_MSV},
    {NxView::NxDisp::DISPLAY_POWER, NxAcqMeasure::PROCESSOR_POWER},
    {NxView::NxDisp::DISPLAY_POWER_MOTOR, NxAcqMeasure::PROCESSOR_POWER},
    {NxView::NxDisp::DISPLAY_WAVEFORM_FRESNEL, NxAcqMeasure::PROCESSOR_WAVEFORM_FRESNEL},
    {NxView::NxDisp::DISPLAY_WAVEFORM_MIN_MAX, NxAcqMeasure::PROCESSOR_WAVEFORM_MIN_MAX},
    {NxView::NxDisp::DISPLAY_WAVEFORM, NxAcqMeasure::PROCESSOR_WAVEFORM_RMS},
    {NxView::NxDisp::DISPLAY_WAVEFORM_SUMMARY, NxAcqMeasure::PROCESSOR_WAVEFORM_SUMMARY},
};

// Returns -1 for a screen without a processor, such as DISPLAY_NONE. displayProcessor turns that
// into a null pointer, which is how the very first switch finds nothing to stop.
int acqMeasureDisplayIndex(NxView::NxDisp::NxDisplayId id)
{
    for (const NxAcqMeasureSwitchRow& row : tc_c_acqMeasureSwitch)
        if (row.id == id)
            return row.index;
    return -1;
}

// The alarm recording's links: the aggregations' own outputs, then the flagged frames.
const NxFrameType tc_c_acqMeasureAlarmFlagged[] = {NxFrameRaw::FRAME_10S, NxFrameRaw::FRAME_150180C,
                                                   NxFrameRaw::FRAME_2, NxFrameRaw::FRAME_4};

// Storage error of the marker writer -> code of the event.
int acqMeasureStorageCode(NxWriterReaderStorage::NxStorageMsgValue operation)
{
    using namespace NxWriterReaderStorage;
    // Opening, writing, closing, removing and creating a directory each get their own negative
    // code. For example a failed WRITE gives -4 and a failed REMOVE_DIR gives -7; an operation
    // outside the list gives 0, and errorWriterSlot still posts its event with that code.
    switch (operation) {
    case OPEN_WRITE:
    case OPEN_DIR:
        return -3;
    case WRITE:
        return -4;
    case CLOSE_DIR:
    case CLOSE_WRITE:
        return -5;
    case REMOVE:
    case REMOVE_DIR:
        return -7;
    case MKDIR_FAILED:
        return -2;
    default:
        return 0;
    }
}

bool acqMeasureIsDirectory(QString const& path)
{
    // stat follows symbolic links, so a link to a directory counts as one. Any failure, a missing
    // path included, reads as "not a directory".
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

// The order of the body matters: processors first, then the links between them, then the outside
// signals, so that no slot can run before the processors it uses exist.
NxAcqMeasure::NxAcqMeasure(int fd, NxContainer::NxLiveDisplayWrite* screen, NxContainer::NxLiveDisplayWrite* signal,
                           NxMeasureRequester* manager, QObject* parent)
    : QObject(parent), m_fd(fd), m_screen(screen), m_signal(signal), m_manager(manager), m_eventTarget(manager),
      m_writerIcp(2, true, false, this)
{
    // The display vector has to be complete before linkGraph, which indexes it to link every
    // display and to start the first one.
    buildProcessorDisplay();

    // The disturbance processor is built before the flagging processor, and both before the
    // controller, because each of the later ones takes the earlier ones as constructor arguments.
    // The log flagging worker, made in buildProcessorRecord, needs the disturbance processor too.
    m_disturbance = new NxProcessorDisturbance(this, this);
    m_fromHalfCycle = new NxProcessorFromHalfCycle(this);
    m_from1012C = new NxProcessorFrom1012C(this);
    m_from150180C = new NxProcessorFrom150180C(this);
    m_from3S = new NxProcessorFrom3S(this);
    m_energy = new NxProcessorEnergy(this);
    m_crcChecker = new NxProcessorCrcChecker(this);
    m_flagFrame = new NxProcessorFlagFrame(this, m_disturbance, this);
    m_controllerFrame = new NxProcessorControllerFrame(this, m_disturbance, m_flagFrame);
    connect(m_flagFrame, &NxProcessorFlagFrame::errorFlagging, this, &NxAcqMeasure::errorFlagging);

    m_snapshot = new NxProcessorSnapshot(this);

    buildProcessorRecord();
    linkGraph();

    // The manager may be null. No request or screen change is then connected, and postError drops
    // its events for lack of a target.
    if (m_manager) {
        connect(m_manager, &NxMeasureRequester::newAcquisitionRequest, this, &NxAcqMeasure::newAcquisitionRequest);
        connect(m_manager, &NxMeasureRequester::newDisplay, this, &NxAcqMeasure::newDisplay);
    }
    connect(&m_writerIcp, &NxWriterReaderStorage::NxWriter::errorWriter, this, &NxAcqMeasure::errorWriterSlot);

    connectConfiguration();

    logLine(NxSystemLog::SYSTEM_LOG_DEBUG, fmt::format("func {},thread ID {}", Q_FUNC_INFO, measureThreadId()));
}

// Takes the graph apart before deleting any node, so that no source is left holding a link to a
// deleted sink. The recording workers are not deleted here: quitAcqMeasure lets the thread end
// only after they are gone.
NxAcqMeasure::~NxAcqMeasure()
{
    unlinkAll();
    for (NxProcessorSrcBase* source :
         std::initializer_list<NxProcessorSrcBase*>{m_disturbance, m_from1012C, m_fromHalfCycle, m_from150180C,
                                                    m_from3S, m_energy, m_crcChecker, m_flagFrame, m_controllerFrame})
        source->unlinkAll();

    delete m_crcChecker;
    delete m_flagFrame;
    delete m_disturbance;
    delete m_energy;
    delete m_from3S;
    delete m_fromHalfCycle;
    delete m_from1012C;
    delete m_from150180C;
    delete m_controllerFrame;
    delete m_snapshot;
    for (NxProcessorDisplay* display : m_displays)
        delete display;
    m_displays.clear();

    // A buffer still held gets exactly one release, whatever its use count, since a release stands
    // for the buffer and not for a user of it.
    for (const NxCountFrame& record : m_inUse)
        if (!writeMessage(0, record.frameType()))
            logLine(NxSystemLog::SYSTEM_LOG_ERROR, "Error write msg Frame");
    // The quit message goes last, after the releases, so that no release follows it on the
    // descriptor.
    if (m_fd >= 0 && !writeMessage(1, 0))
        logLine(NxSystemLog::SYSTEM_LOG_ERROR,
                fmt::format("func {},thread ID {}  Error write msg Frame", Q_FUNC_INFO, measureThreadId()));
}

// The push order is a contract with the PROCESSOR_ indices: other methods pick an element by index
// and static_cast it to its concrete class without a check. NxProcessorEnergyDisp is pushed fifth,
// so PROCESSOR_ENERGY has to be 4; a processor inserted in the middle would make those casts wrong
// unless the indices move with it.
void NxAcqMeasure::buildProcessorDisplay()
{
    m_displays.reserve(PROCESSOR_COUNT);
    m_displays.push_back(new NxProcessorWaveFormRms(this, m_screen));
    m_displays.push_back(new NxProcessorWaveFormResume(this, m_screen));
    m_displays.push_back(new NxProcessorWaveFormFresnel(this, m_screen));
    m_displays.push_back(new NxProcessorWaveFormMinMax(this, m_screen));
    m_displays.push_back(new NxProcessorEnergyDisp(this, m_screen));
    m_displays.push_back(new NxProcessorPower(this, m_screen));
    m_displays.push_back(new NxProcessorAlarmValid(this, m_screen));
    m_displays.push_back(new NxProcessorTrendValid(this, m_screen));
    // The only display processor that writes to m_signal; the others share m_screen, which is why
    // newDisplay stops one before it starts the next.
    m_displays.push_back(new NxProcessorSig(this, m_signal));
    m_displays.push_back(new NxProcessorHarmonic(this, m_screen));
    m_displays.push_back(new NxProcessorHarmonicMsv(this, m_screen));
}

// The min/max processor reads what it gets as aggregated frames: it is linked only behind
// the aggregation processors.
void NxAcqMeasure::connectDisplay()
{
    using namespace NxFrameRaw;
    // A frame type alone does not tell what stage a frame has reached: FRAME_1A leaves the root,
    // the controller, the flagging processor and the 10/12-cycle aggregation. What a display
    // receives is decided by the source it is linked to, so choose the source as carefully as the
    // type.
    NxProcessorDisplay* const* d = m_displays.data();
    NxProcessorSrcBase& f = *m_flagFrame;

    m_fromHalfCycle->link(FRAME_1B, *d[PROCESSOR_WAVEFORM_MIN_MAX]);
    m_from1012C->link(FRAME_1A, *d[PROCESSOR_WAVEFORM_MIN_MAX]);
    m_from150180C->link(FRAME_3, *d[PROCESSOR_WAVEFORM_MIN_MAX]);

    for (NxFrameType t : {FRAME_1A, FRAME_2, FRAME_3, FRAME_4, FRAME_10MIN, FRAME_2H})
        f.link(t, *d[PROCESSOR_WAVEFORM_SUMMARY]);

    f.link(FRAME_3, *d[PROCESSOR_WAVEFORM_RMS]);
    f.link(FRAME_1A, *d[PROCESSOR_WAVEFORM_RMS]);
    // These four types go straight from the root to the display, without passing the controller or
    // the flagging processor.
    for (NxFrameType t : {FRAME_0A, FRAME_0B, FRAME_0C, FRAME_0D})
        link(t, *d[PROCESSOR_WAVEFORM_RMS]);

    f.link(FRAME_1A, *d[PROCESSOR_WAVEFORM_FRESNEL]);
    f.link(FRAME_3, *d[PROCESSOR_WAVEFORM_FRESNEL]);

    // Taken behind the energy processor, not behind the flagging one, so the display gets FRAME_2
    // after the counting stage that countingRequest also controls.
    m_energy->link(FRAME_2, *d[PROCESSOR_ENERGY]);

    for (NxFrameType t : {FRAME_1A, FRAME_2, FRAME_3, FRAME_4})
        f.link(t, *d[PROCESSOR_POWER]);

    m_fromHalfCycle->link(FRAME_1B, *d[PROCESSOR_ALARM_VALID]);
    m_from1012C->link(FRAME_1A, *d[PROCESSOR_ALARM_VALID]);
    for (NxFrameType t : {FRAME_2, FRAME_10MIN, FRAME_2H})
        f.link(t, *d[PROCESSOR_ALARM_VALID]);

    m_fromHalfCycle->link(FRAME_1B, *d[PROCESSOR_TREND_VALID]);
    m_from1012C->link(FRAME_1A, *d[PROCESSOR_TREND_VALID]);
    for (NxFrameType t : {FRAME_2, FRAME_3, FRAME_10MIN, FRAME_2H})
        f.link(t, *d[PROCESSOR_TREND_VALID]);

    m_fromHalfCycle->link(FRAME_1B, *d[PROCESSOR_SIGNAL]);
    m_from1012C->link(FRAME_1A, *d[PROCESSOR_SIGNAL]);
    for (NxFrameType t : {FRAME_10S, FRAME_150180C, FRAME_2, FRAME_3, FRAME_4})
        f.link(t, *d[PROCESSOR_SIGNAL]);

    m_from1012C->link(FRAME_1A, *d[PROCESSOR_HARMONIC]);
    m_from150180C->link(FRAME_3, *d[PROCESSOR_HARMONIC]);

    m_fromHalfCycle->link(FRAME_1B, *d[PROCESSOR_MSV]);
    m_from1012C->link(FRAME_1A, *d[PROCESSOR_MSV]);
    m_from150180C->link(FRAME_3, *d[PROCESSOR_MSV]);
}

// Builds the recordings and their mutual signals but gives them no frame link; startModeAcqStorage
// adds the links when a recording starts.
void NxAcqMeasure::buildProcessorRecord()
{
    QObject* manager = m_manager;
    m_trend = new NxProcessorTrend(this, this, manager);
    m_alarm = new NxProcessorAlarm(this, this, manager);
    m_inrush = new NxProcessorInrush(this, this, manager);
    m_transient = new NxProcessorTransientSurge(this, this, manager);
    m_monitor = new NxProcessorMonitor(this, this, manager);
    // The accessor returned by get() is a temporary that ends with this statement, so the
    // configuration is not held while the log flagging worker is built.
    const unsigned model = Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->ssi(false)->instrumentModel();
    // The model is written in hexadecimal, as in the folder names on the card: a value of 336
    // becomes "150".
    m_logFlagging = new NxProcessorLogFlagging(m_disturbance, manager, QString::number(model, 16), this);
    // This list decides when the thread may end: quitAcqMeasure asks each entry to finish and
    // destroyedChild removes it. A new worker has to be in it, otherwise shutdown would not wait
    // for that worker.
    m_childWorkers = {m_trend, m_alarm, m_inrush, m_transient, m_monitor, m_logFlagging};
    for (NxConnectFinished* worker : m_childWorkers)
        connect(worker, &QObject::destroyed, this, &NxAcqMeasure::destroyedChild);
    // The monitor follows the status of the alarm, transient and trend recordings, the same three
    // that wait for its sessionDocumentsWritten signal. Inrush takes part in neither direction.
    connect(m_alarm, &NxProcessorAlarm::newStatusRec, m_monitor, &NxProcessorMonitor::newStatusRecAlarm);
    connect(m_transient, &NxProcessorTransientSurge::newStatusRec, m_monitor,
            &NxProcessorMonitor::newStatusRecTransient);
    connect(m_trend, &NxProcessorTrend::newStatusRec, m_monitor, &NxProcessorMonitor::newStatusRecTrend);
    // The records of a session's campaigns wait for the session's own documents.
    connect(m_monitor, &NxProcessorMonitor::sessionDocumentsWritten, m_alarm,
            &NxProcessorAlarm::sessionDocumentsWritten);
    connect(m_monitor, &NxProcessorMonitor::sessionDocumentsWritten, m_transient,
            &NxProcessorTransientSurge::sessionDocumentsWritten);
    connect(m_monitor, &NxProcessorMonitor::sessionDocumentsWritten, m_trend,
            &NxProcessorTrend::sessionDocumentsWritten);
    // A stopped recording is unlinked at once rather than at its next start.
    connect(m_trend, &NxProcessorTrend::disconnectAllFrameTrend, this, &NxAcqMeasure::disconnectAllFrameTrend);
    connect(m_alarm, &NxProcessorAlarm::disconnectAllFrameAlarm, this, &NxAcqMeasure::disconnectAllFrameAlarm);
}

void NxAcqMeasure::linkGraph()
{
    using namespace NxFrameRaw;
    // Five types enter through the controller, which passes FRAME_1B and FRAME_1A to the
    // disturbance processor and all but FRAME_1B to the flagging processor. stopFlagging acts on
    // the controller because these frames go through it.
    for (NxFrameType t : {FRAME_1A, FRAME_2, FRAME_3, FRAME_4, FRAME_1B})
        link(t, *m_controllerFrame);
    m_controllerFrame->link(FRAME_1B, *m_disturbance);
    m_controllerFrame->link(FRAME_1A, *m_disturbance);
    for (NxFrameType t : {FRAME_1A, FRAME_2, FRAME_3, FRAME_4})
        m_controllerFrame->link(t, *m_flagFrame);
    // These types skip the controller and go directly to the flagging processor. The trend types
    // from FRAME_5 upwards are not linked here at all; they are added only when a trend recording
    // starts.
    for (NxFrameType t : {FRAME_10S, FRAME_150180C, FRAME_10MIN, FRAME_2H})
        link(t, *m_flagFrame);

    connectDisplay();

    // Setting DISPLAY_NONE first makes the next call a real change: newDisplay returns early when
    // the screen is already current, and DISPLAY_NONE has no processor to stop.
    m_currentDisplay = NxView::NxDisp::DISPLAY_NONE;
    newDisplay(NxView::NxDisp::DISPLAY_WAVEFORM);

    // FRAME_1B reaches its aggregation from the disturbance processor, so it never passes the
    // flagging processor; the other four aggregation inputs do.
    m_disturbance->link(FRAME_1B, *m_fromHalfCycle);
    m_flagFrame->link(FRAME_1A, *m_from1012C);
    m_flagFrame->link(FRAME_3, *m_from150180C);
    m_flagFrame->link(FRAME_2, *m_energy);
    m_flagFrame->link(FRAME_4, *m_from3S);

    // The snapshot gets these raw types from the root, but the measured types from the end of
    // their chain, so what it sees is already flagged and aggregated.
    for (NxFrameType t : {FRAME_0A, FRAME_0B, FRAME_0C, FRAME_0D})
        link(t, *m_snapshot);
    m_from1012C->link(FRAME_1A, *m_snapshot);
    m_fromHalfCycle->link(FRAME_1B, *m_snapshot);
    m_energy->link(FRAME_2, *m_snapshot);
    m_from150180C->link(FRAME_3, *m_snapshot);
    m_from3S->link(FRAME_4, *m_snapshot);
    for (NxFrameType t : {FRAME_10MIN, FRAME_2H, FRAME_150180C, FRAME_10S})
        m_flagFrame->link(t, *m_snapshot);
}

void NxAcqMeasure::connectConfiguration()
{
    // Kept alive for the whole method: c and the section pointers below are taken through this
    // accessor and are used only while it is held.
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfiguration* c = configuration.get();

    auto* rt = c->rtValues(false);
    // With the default connection type Qt decides at each emission: a direct call when the emitter
    // runs in this object's thread, a queued one otherwise. The connections made here therefore
    // stay right after moveGraphToThread.
    connect(rt, &NxConf::NxConfRtValues::newRealTimeValues, this, &NxAcqMeasure::newRealTimeValue);
    connect(rt, &NxConf::NxConfRtValues::newtenSecFrequency, this, &NxAcqMeasure::newtenSecFrequency);
    connect(c->energy(false), &NxConf::NxConfEnergy::newEnergyUnit, this, &NxAcqMeasure::newEnergyUnit);
    connect(c->motor(false), &NxConf::NxConfMotor::newNamePlateInfo, this, &NxAcqMeasure::newNamePlateInfo);

    auto* nominal = c->nominal(false);
    connect(nominal, &NxConf::NxConfNominal::newNominalFreq, this, &NxAcqMeasure::newNominalFreq);
    connect(nominal, &NxConf::NxConfNominal::newNominalV, this, &NxAcqMeasure::newNominalV);
    connect(nominal, &NxConf::NxConfNominal::newNominalU, this, &NxAcqMeasure::newNominalU);

    // Dip, swell, interruption and rapid change sections are of one class and emit the same two
    // signals, so only the sender tells them apart. Each needs its own pair of slots, and a
    // swapped line would compile without complaint.
    auto* flagging = c->flagging(false);
    connect(flagging->dip(), &NxConf::NxConfDisturbance::newThreshold, this, &NxAcqMeasure::newThresholdDip);
    connect(flagging->dip(), &NxConf::NxConfDisturbance::newHysteresis, this, &NxAcqMeasure::newHysteresisDip);
    connect(flagging->swell(), &NxConf::NxConfDisturbance::newThreshold, this, &NxAcqMeasure::newThresholdSwell);
    connect(flagging->swell(), &NxConf::NxConfDisturbance::newHysteresis, this, &NxAcqMeasure::newHysteresisSwell);
    connect(flagging->interrupt(), &NxConf::NxConfDisturbance::newThreshold, this,
            &NxAcqMeasure::newThresholdInterrupt);
    connect(flagging->interrupt(), &NxConf::NxConfDisturbance::newHysteresis, this,
            &NxAcqMeasure::newHysteresisInterrupt);
    connect(flagging->rvc(), &NxConf::NxConfDisturbance::newThreshold, this, &NxAcqMeasure::newThresholdRvc);
    connect(flagging->rvc(), &NxConf::NxConfDisturbance::newHysteresis, this, &NxAcqMeasure::newHysteresisRvc);

    auto* harmonic = c->harmonic(false);
    connect(harmonic, &NxConf::NxConfHarmonic::newMsvThreshold, this, &NxAcqMeasure::newThresholdMsv);
    connect(harmonic, &NxConf::NxConfHarmonic::newMsvDuration, this, &NxAcqMeasure::newDurationMsv);
    connect(harmonic, &NxConf::NxConfHarmonic::newHarmRatiosRef, this, &NxAcqMeasure::newHarmRatiosRef);

    auto* hookUp = c->hookUp(false);
    connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this, &NxAcqMeasure::newDistributionSystem);
    connect(hookUp, &NxConf::NxConfHookUp::newMissingChannel, this, &NxAcqMeasure::stopFlagging);

    // None of the values carried by these signals is used here; Qt lets a slot take fewer
    // arguments than the signal sends. Any change of sensor or ratio just stops the flagging.
    auto* sensors = c->sensorsRatios(false);
    connect(sensors, &NxConf::NxConfSensorsRatios::newRangeFlex, this, &NxAcqMeasure::stopFlagging);
    connect(sensors, &NxConf::NxConfSensorsRatios::newRatiosA, this, &NxAcqMeasure::stopFlagging);
    connect(sensors, &NxConf::NxConfSensorsRatios::newRatiosV, this, &NxAcqMeasure::stopFlagging);
    connect(sensors, &NxConf::NxConfSensorsRatios::newRatiosAConfig, this, &NxAcqMeasure::stopFlagging);
    connect(sensors, &NxConf::NxConfSensorsRatios::newRatiosVConfig, this, &NxAcqMeasure::stopFlagging);
    connect(sensors, &NxConf::NxConfSensorsRatios::newRatiosU, this, &NxAcqMeasure::stopFlagging);
    connect(sensors, &NxConf::NxConfSensorsRatios::newRatiosUConfig, this, &NxAcqMeasure::stopFlagging);
    connect(sensors, &NxConf::NxConfSensorsRatios::newTransducerKH70, this, &NxAcqMeasure::stopFlagging);
    connect(sensors, &NxConf::NxConfSensorsRatios::newSensorInversion, this, &NxAcqMeasure::stopFlagging);
    connect(sensors, &NxConf::NxConfSensorsRatios::newSensorStatus, this, &NxAcqMeasure::stopFlagging);
    connect(sensors, &NxConf::NxConfSensorsRatios::newSensorType, this, &NxAcqMeasure::stopFlagging);

    connect(c->alarm(false), &NxConf::NxConfAlarm::signalConfAlarm, this, &NxAcqMeasure::newAlarmConf);

    // These two read the programme under the configuration lock its setters emit under.
    connect(c->progTrend(false), &NxConf::NxConfProgRec::newStart, this, &NxAcqMeasure::newStartTrend,
            Qt::QueuedConnection);
    connect(c->progTrend(false), &NxConf::NxConfProgRec::newStopProgrammed, this, &NxAcqMeasure::newStopTrend,
            Qt::QueuedConnection);
    // These four need only the time carried by the signal and do not read the configuration in
    // their slots, so the default connection type is enough for them.
    connect(c->progAlarm(false), &NxConf::NxConfProgRec::newStopProgrammed, this, &NxAcqMeasure::newStopAlarm);
    connect(c->progInrush(false), &NxConf::NxConfProgRec::newStopProgrammed, this, &NxAcqMeasure::newStopInrush);
    connect(c->progTransient(false), &NxConf::NxConfProgRec::newStopProgrammed, this, &NxAcqMeasure::newStopTransient);
    connect(c->progMonitor(false), &NxConf::NxConfProgRec::newStopProgrammed, this, &NxAcqMeasure::newStopMonitor);
}

// unlinkEverywhere walks this list to remove a sink. A source added to the graph has to be listed
// here too, or it would keep its links to a recording that has been destroyed.
std::vector<std::pair<QString, NxProcessorSrcBase const*>> NxAcqMeasure::graphSources() const
{
    return {{"root", this},
            {"controller", m_controllerFrame},
            {"disturbance", m_disturbance},
            {"F", m_flagFrame},
            {"half-cycle", m_fromHalfCycle},
            {"10/12-cycle", m_from1012C},
            {"150/180-cycle", m_from150180C},
            {"3-second", m_from3S},
            {"energy", m_energy},
            {"checker", m_crcChecker}};
}

// Null when the screen has no processor. The pointer stays owned by m_displays.
NxProcessorDisplay* NxAcqMeasure::displayProcessor(NxView::NxDisp::NxDisplayId id) const
{
    const int index = acqMeasureDisplayIndex(id);
    return index < 0 ? nullptr : m_displays[size_t(index)];
}

// Has to be called from the thread the objects live in at that moment, because Qt lets an object
// be pushed to another thread but not pulled from it. This object goes last, so its queued slots
// run in the new thread only once the displays and the snapshot are there as well.
void NxAcqMeasure::moveGraphToThread(QThread* thread)
{
    for (NxProcessorDisplay* display : m_displays)
        display->moveToThread(thread);
    m_snapshot->moveToThread(thread);
    moveToThread(thread);
}

// ---- Screen switching.

void NxAcqMeasure::newDisplay(NxView::NxDisp::NxDisplayId id)
{
    // Asking for the screen already shown does nothing, so a repeated request does not restart its
    // processor.
    if (id == m_currentDisplay)
        return;
    stopDisplay();
    m_currentDisplay = id;
    if (NxProcessorDisplay* display = displayProcessor(id))
        display->startDisplay();
}

void NxAcqMeasure::stopDisplay()
{
    if (NxProcessorDisplay* display = displayProcessor(m_currentDisplay))
        display->stopDisplay();
}

// ---- Requests.

void NxAcqMeasure::postError(QString const& text, int code)
{
    // Without a manager there is nobody to tell, and the error is dropped silently.
    if (m_eventTarget == nullptr)
        return;
    // postEvent takes ownership of the heap event and returns before it is delivered, so this can
    // be called from any thread and the event must not be touched afterwards.
    QCoreApplication::postEvent(
        m_eventTarget, new Nx::NxEvent(text, Nx::MODE_MEASURE, Nx::SUBMODE_ERROR, code, 0, nullptr, Nx::DEFAULT_TIME));
}

void NxAcqMeasure::countingRequest(uint32_t value)
{
    NxCtx::NxCountingRequest request;
    request.value = value;
    // The counter and its display both get the same request, so that a pause or reset shows on the
    // screen in step with the counting.
    m_energy->setRequest(request);
    static_cast<NxProcessorEnergyDisp*>(m_displays[PROCESSOR_ENERGY])->setRequest(request);
}

// Works in two passes. The first switch fully serves requests that need no storage and returns;
// what is left goes through the card, folder and marker checks before the second switch starts a
// recording. A new request that needs no card belongs in the first switch, otherwise it fails with
// -12 when no card is inserted.
void NxAcqMeasure::newAcquisitionRequest(NxCtx::NxAcquisitionRequest request, NxConf::NxStopType stopType)
{
    using namespace NxCtx;
    // Counting and resets touch no medium, and a stop must reach its recording even once
    // the card is gone: only the starts need the card and the campaign folder.
    switch (request) {
    case REQUEST_ENERGY_START:
        countingRequest(NxCountingRequest::START);
        return;
    case REQUEST_ENERGY_PAUSE:
        countingRequest(NxCountingRequest::PAUSE);
        return;
    case REQUEST_ENERGY_RESET:
        countingRequest(NxCountingRequest::RESET);
        return;
    case REQUEST_RESET_RMS_PEAKS:
        m_fromHalfCycle->setResetRmsPeak();
        m_from1012C->setResetRmsPeak();
        m_from150180C->setResetRmsPeak();
        return;
    // The half-cycle aggregation is left out here, unlike in the peak reset above: only the
    // 10/12-cycle and 150/180-cycle aggregations take harmonic resets.
    case REQUEST_RESET_HARMONICS:
        m_from1012C->setResetHarm();
        m_from150180C->setResetHarm();
        return;
    case REQUEST_RESET_HARMONICS_AND_MSV:
        m_from1012C->setResetHarmMsv();
        m_from150180C->setResetHarmMsv();
        return;
    case REQUEST_TREND_STOP:
        stopModeAcqStorage(MODE_ACQ_STORAGE_TREND, QString(), stopType);
        return;
    case REQUEST_ALARM_STOP:
        stopModeAcqStorage(MODE_ACQ_STORAGE_ALARM, QString(), stopType);
        return;
    case REQUEST_MONITOR_STOP:
        stopModeAcqStorage(MODE_ACQ_STORAGE_MONITOR, QString(), stopType);
        return;
    case REQUEST_TRANSIENT_STOP:
        stopModeAcqStorage(MODE_ACQ_STORAGE_TRANSIENT, QString(), stopType);
        return;
    case REQUEST_INRUSH_STOP:
        stopModeAcqStorage(MODE_ACQ_STORAGE_INRUSH, QString(), stopType);
        return;
    default:
        break;
    }

    if (!NxFileSystem::NxFileSystem().isDeviceInserted(NxFileSystem::SD_CARD)) {
        postError(QString(), -12);
        return;
    }

    QString root;
    QString model;
    QString path;
    {
        // The inner block ends the hold on the configuration before the marker and folder are
        // written and before startModeAcqStorage asks for the configuration again.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        model = QString::number(unsigned(configuration->ssi(false)->instrumentModel()), 16);
        root = NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD) + "/" + model;
        // The result of creating the root is not tested at this point; if the folder could not be
        // made, setFileSystemReady fails further down and reports -11.
        if (!acqMeasureIsDirectory(root))
            ::mkdir(QFile::encodeName(root).constData(), NxFileSystem::NxFileSystem::DIR_MODE);
        path = root;
        // While a monitoring session has not reached RecStopping, other recordings are stored
        // inside its folder. For model "150" a trend then goes to 150/Monitoring/<start>/Trend/
        // instead of 150/Trend/. The folder name is worked out again from the programmed start, so
        // it has to match the name the session itself uses.
        if (m_monitor && m_monitor->statusMonitor() < RecStopping) {
            auto* dateTime = configuration->dateTime(false);
            Nx::NxAdvancedTimeSpec start = configuration->progMonitor(false)->getStart();
            start.setSeparatorSubSeconds(QString());
            path += "/Monitoring/" + start.toString(dateTime->timeZone(), dateTime->daylightSavingTime());
        }
    }

    // The marker sits in the model's folder and carries its name, such as 150/150.icp. It is
    // written only when absent, and a failed write comes back through errorWriterSlot without
    // holding up the start.
    const QString marker = root + "/" + model + ".icp";
    if (!QFileInfo(marker).isFile()) {
        // Whole or absent, and only where the card has its room. Its text was built once with
        // the writer: rebuilt here, it would be freed under a write of it still under way (a
        // session's kinds start one after the other before the first marker has landed).
        m_writerIcp.writeMarker(marker, true);
    }

    // The folder check has reported a failure already.
    if (!setFileSystemReady(path))
        return;

    // Only starts arrive here. Any other value has passed the checks but ends in the default
    // branch and starts nothing.
    switch (request) {
    case REQUEST_TREND_START:
        startModeAcqStorage(MODE_ACQ_STORAGE_TREND, path);
        break;
    case REQUEST_ALARM_START:
        startModeAcqStorage(MODE_ACQ_STORAGE_ALARM, path);
        break;
    case REQUEST_MONITOR_START:
        startModeAcqStorage(MODE_ACQ_STORAGE_MONITOR, path);
        break;
    case REQUEST_TRANSIENT_START:
        startModeAcqStorage(MODE_ACQ_STORAGE_TRANSIENT, path);
        break;
    case REQUEST_INRUSH_START:
        startModeAcqStorage(MODE_ACQ_STORAGE_INRUSH, path);
        break;
    default:
        break;
    }
}

bool NxAcqMeasure::setFileSystemReady(QString const& path)
{
    if (acqMeasureIsDirectory(path))
        return true;
    // mkdir creates a single level, so the parent has to exist. The second directory check covers
    // a folder that appeared between the first check and the call: mkdir then fails, yet the
    // folder is there and counts as ready. Otherwise -11 is posted and the caller starts nothing.
    if (::mkdir(QFile::encodeName(path).constData(), NxFileSystem::NxFileSystem::DIR_MODE) != 0 &&
        !acqMeasureIsDirectory(path)) {
        postError(path, -11);
        return false;
    }
    return true;
}

// True only while the session's own documents are still to be written, not for the whole session.
// A recording started in that time is told to hold its records until sessionDocumentsWritten
// arrives.
bool NxAcqMeasure::inSession() const
{
    return m_monitor && m_monitor->sessionDocumentsPending();
}

// Each branch reads its programme into local objects, starts the processor after the configuration
// is let go, and only then adds frame links, so that no frame reaches a recording that has not
// been started. Alarm, inrush and trend return the processor's result; monitor and transient
// return 0, as does a mode whose worker has been destroyed.
int NxAcqMeasure::startModeAcqStorage(NxModeAcqStorage mode, QString const& path)
{
    using namespace NxFrameRaw;
    switch (mode) {
    case MODE_ACQ_STORAGE_ALARM: {
        if (!m_alarm)
            return 0;
        NxConf::NxConfProgAlarm programmed;
        programmed = *Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->progAlarm(false);
        const int result = m_alarm->startAlarm(programmed, path + "/Alarm/");
        // Told before the links are made, so the recording already knows it must wait when its
        // first frame comes in. Only a recording in RecWaiting after its start is concerned.
        if (inSession() && m_alarm->statusAlarm() == RecWaiting)
            m_alarm->awaitSessionDocuments();
        // Every link made here has its counterpart in disconnectAllFrameAlarm; a type added on one
        // side has to be added on the other.
        m_fromHalfCycle->link(FRAME_1B, *m_alarm);
        m_from1012C->link(FRAME_1A, *m_alarm);
        m_from150180C->link(FRAME_3, *m_alarm);
        for (NxFrameType t : tc_c_acqMeasureAlarmFlagged)
            m_flagFrame->link(t, *m_alarm);
        return result;
    }
    case MODE_ACQ_STORAGE_INRUSH: {
        if (!m_inrush)
            return 0;
        NxConf::NxConfProgInrush programmed;
        NxConf::NxConfInrush inrush;
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            programmed = *configuration->progInrush(false);
            inrush = *configuration->inrush(false);
        }
        const int result = m_inrush->startInrush(programmed, inrush, path + "/Inrush/");
        // Inrush is fed directly by the disturbance processor, ahead of the half-cycle
        // aggregation.
        m_disturbance->link(FRAME_1B, *m_inrush);
        return result;
    }
    case MODE_ACQ_STORAGE_MONITOR: {
        if (!m_monitor)
            return 0;
        NxConf::NxConfProgMonitor programmed;
        programmed = *Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->progMonitor(false);
        // No frame link is made for the monitor or the transient recording; they are given this
        // object at their start instead.
        m_monitor->startMonitor(programmed, path + "/Monitoring/", this);
        return 0;
    }
    case MODE_ACQ_STORAGE_TRANSIENT: {
        if (!m_transient)
            return 0;
        NxConf::NxConfProgTransient programmed;
        NxConf::NxConfTransient transient;
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            programmed = *configuration->progTransient(false);
            transient = *configuration->transient(false);
        }
        m_transient->startTransient(programmed, transient, path + "/Transient/", this);
        if (inSession() && m_transient->statusTransient() == RecWaiting)
            m_transient->awaitSessionDocuments();
        return 0;
    }
    case MODE_ACQ_STORAGE_TREND: {
        if (!m_trend)
            return 0;
        NxConf::NxConfProgTrend programmed;
        NxConf::NxConfTrend trend;
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            programmed = *configuration->progTrend(false);
            // The lookup may find no trend configuration for the programmed identifier; the
            // recording then starts with the default-constructed one.
            if (NxConf::NxConfTrend* chosen =
                    configuration->trend(static_cast<signed char>(programmed.getTrendConfigurationId()), false))
                trend = *chosen;
        }
        const int result = m_trend->startTrend(programmed, trend, path + "/Trend/");
        if (inSession() && m_trend->statusTrend() == RecWaiting)
            m_trend->awaitSessionDocuments();
        // The flagging processor is told about the trend before the loop below links any of its
        // frame types, so it is prepared when the first of them arrives.
        m_flagFrame->startTrend(programmed);
        // Bit k selects the frame type numbered FRAME_5 + k: a mask of 0x0005 has bits 0 and 2 set
        // and links FRAME_5 and FRAME_5 + 2. This relies on the types from FRAME_5 to FRAME_12
        // being numbered without gaps.
        const uint16_t mask = programmed.getListFrame();
        for (int k = 0; k < 16; ++k) {
            if ((mask & (1u << k)) == 0)
                continue;
            const auto type = NxFrameType(FRAME_5 + k);
            // Types only grow with k, so the first one beyond FRAME_12 ends the loop and higher
            // bits are ignored.
            if (type > FRAME_12)
                break;
            // Two links per type are needed, root to flagging and flagging to trend, since
            // linkGraph made neither. disconnectAllFrameTrend removes the same pair.
            link(type, *m_flagFrame);
            m_flagFrame->link(type, *m_trend);
        }
        return result;
    }
    }
    return 0;
}

// Stopping does not remove frame links. The trend and alarm recordings ask for that themselves
// through their disconnectAllFrame signals, so they can still be fed between the stop request and
// their real end. A worker that no longer exists gives 0.
int NxAcqMeasure::stopModeAcqStorage(NxModeAcqStorage mode, QString const& path, NxConf::NxStopType const& stopType)
{
    Q_UNUSED(path)
    switch (mode) {
    case MODE_ACQ_STORAGE_ALARM:
        return m_alarm ? m_alarm->stopAlarm(stopType) : 0;
    case MODE_ACQ_STORAGE_INRUSH:
        return m_inrush ? m_inrush->stopInrush(stopType) : 0;
    case MODE_ACQ_STORAGE_MONITOR:
        return m_monitor ? m_monitor->stopMonitor(stopType) : 0;
    case MODE_ACQ_STORAGE_TRANSIENT:
        return m_transient ? m_transient->stop(stopType) : 0;
    case MODE_ACQ_STORAGE_TREND: {
        if (!m_trend)
            return 0;
        // The recording is stopped first and the flagging processor second, the same order as at
        // the start.
        const int result = m_trend->stopTrend(stopType);
        m_flagFrame->stopTrend();
        return result;
    }
    }
    return 0;
}

void NxAcqMeasure::newStartTrend(Nx::NxTimeSpec time)
{
    // The start can be moved only while the trend is running; in any other state the change is
    // ignored, as the programme is read afresh at the next start.
    if (!m_trend || m_trend->statusTrend() != RecRunning)
        return;
    NxConf::NxConfProgTrend programmed;
    programmed = *Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->progTrend(false);
    // A refused move is reported as a trend error with code -6, under the name of the programme.
    // That name is the only thing the programme is read for here.
    if (!m_trend->moveStartTrend(time) && m_eventTarget)
        QCoreApplication::postEvent(
            m_eventTarget,
            new Nx::NxEvent(programmed.getName(), Nx::MODE_TREND, Nx::SUBMODE_ERROR, -6, 0, nullptr, Nx::DEFAULT_TIME));
}

// Ignores the time in the signal and takes the stop from the programme as it stands when the
// queued call runs. Nothing happens once the trend is past RecRunning.
void NxAcqMeasure::newStopTrend(Nx::NxTimeSpec time)
{
    Q_UNUSED(time)
    if (!m_trend || m_trend->statusTrend() > RecRunning)
        return;
    // Handed to moveStopTrendProgmmed by address, so that a refused move can report a time with
    // the -1 event; it stays DEFAULT_TIME if nothing is written to it.
    Nx::NxTimeSpec stop = Nx::DEFAULT_TIME;
    NxConf::NxConfProgTrend programmed;
    programmed = *Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->progTrend(false);
    if (!m_trend->moveStopTrendProgmmed(programmed, &stop) && m_eventTarget)
        QCoreApplication::postEvent(m_eventTarget, new Nx::NxEvent(programmed.getName(), Nx::MODE_TREND,
                                                                   Nx::SUBMODE_ERROR, -1, 0, nullptr, stop));
}

// Like the three slots that follow, does nothing once its worker is gone, because destroyedChild
// sets the pointer to null.
void NxAcqMeasure::newStopAlarm(Nx::NxTimeSpec time)
{
    if (m_alarm)
        m_alarm->moveStopProgrammed(time);
}

void NxAcqMeasure::newStopInrush(Nx::NxTimeSpec time)
{
    if (m_inrush)
        m_inrush->moveStopProgrammed(time);
}

void NxAcqMeasure::newStopTransient(Nx::NxTimeSpec time)
{
    if (m_transient)
        m_transient->moveStopProgrammed(time);
}

void NxAcqMeasure::newStopMonitor(Nx::NxTimeSpec time)
{
    if (m_monitor)
        m_monitor->moveStopProgrammed(time);
}

void NxAcqMeasure::errorWriterSlot(QString name, NxWriterReaderStorage::NxStorageMsgValue operation, bool noRoom)
{
    // A full card is no card fault: the recording that found it full stops as Memory Full.
    if (noRoom) {
        logLine(NxSystemLog::SYSTEM_LOG_WARN, fmt::format("no room on the card for {}", name.toStdString()));
        return;
    }
    // The event carries the name given by the writer and a code that tells the kind of operation:
    // a directory that could not be created, for example, arrives as -2.
    postError(name, acqMeasureStorageCode(operation));
}

// Undoes the links of the trend start with the same bit rule, so the mask has to be the one the
// recording was started with; a bit missing from it would leave that type linked.
void NxAcqMeasure::disconnectAllFrameTrend(uint16_t mask)
{
    for (int k = 0; k < 16; ++k) {
        if ((mask & (1u << k)) == 0)
            continue;
        const auto type = NxFrameType(NxFrameRaw::FRAME_5 + k);
        if (type > NxFrameRaw::FRAME_12)
            break;
        // The root link is removed even when the trend worker is already gone, so that the
        // flagging processor no longer receives a type nobody records.
        unlink(type, *m_flagFrame);
        if (m_trend)
            m_flagFrame->unlink(type, *m_trend);
    }
}

// The mirror of the alarm branch in startModeAcqStorage. Both use tc_c_acqMeasureAlarmFlagged, so
// the flagged types cannot drift apart; the three aggregation links are spelled out in each place.
void NxAcqMeasure::disconnectAllFrameAlarm()
{
    if (!m_alarm)
        return;
    m_fromHalfCycle->unlink(NxFrameRaw::FRAME_1B, *m_alarm);
    m_from1012C->unlink(NxFrameRaw::FRAME_1A, *m_alarm);
    m_from150180C->unlink(NxFrameRaw::FRAME_3, *m_alarm);
    for (NxFrameType t : tc_c_acqMeasureAlarmFlagged)
        m_flagFrame->unlink(t, *m_alarm);
}

// ---- Settings.

void NxAcqMeasure::newRealTimeValue(NxConf::NxRealTimeDisp value)
{
    // Every display gets the value, not just the active one, so a screen opened later already has
    // the current setting.
    for (NxProcessorDisplay* display : m_displays)
        display->setRealTimeDisp(value);
}

void NxAcqMeasure::newtenSecFrequency(bool on)
{
    for (NxProcessorDisplay* display : m_displays)
        display->setTenSecFrequency(on);
}

void NxAcqMeasure::newEnergyUnit(NxConf::NxEnergyUnit unit)
{
    static_cast<NxProcessorEnergyDisp*>(m_displays[PROCESSOR_ENERGY])->setUnitEnergy(unit);
}

void NxAcqMeasure::newNamePlateInfo(NxTools::NxLias::NxNamePlateInfo* info)
{
    static_cast<NxProcessorPower*>(m_displays[PROCESSOR_POWER])->setNamePlateInfo(info);
}

// Display processors exist for the life of the object and are used without a check, whereas
// m_alarm may be null after its worker was destroyed. The flagging is stopped once the disturbance
// processor has the new frequency.
void NxAcqMeasure::newNominalFreq(NxConf::NxNominalFreq frequency)
{
    m_fromHalfCycle->setNominalFreq(frequency);
    m_from1012C->setNominalFreq(frequency);
    m_from150180C->setNominalFreq(frequency);
    m_from3S->setNominalFreq(frequency);
    static_cast<NxProcessorWaveFormRms*>(m_displays[PROCESSOR_WAVEFORM_RMS])->setNominalFreq(frequency);
    m_disturbance->setNominalFreq(frequency);
    static_cast<NxProcessorHarmonicMsv*>(m_displays[PROCESSOR_MSV])->setNominalFreq(frequency);
    stopFlagging();
    if (m_alarm)
        m_alarm->setNominalFreq(frequency);
    static_cast<NxProcessorAlarmValid*>(m_displays[PROCESSOR_ALARM_VALID])->setNominalFreq(frequency);
}

void NxAcqMeasure::newNominalV(uint32_t volts)
{
    // The nominal V feeds the PtoN reference and the nominal U, below, the PtoP one. The
    // conversion to float is exact up to 16777216 volts.
    m_disturbance->setUDinPtoN(float(volts));
    stopFlagging();
}

void NxAcqMeasure::newNominalU(uint32_t volts)
{
    m_disturbance->setUDinPtoP(float(volts));
    stopFlagging();
}

// Pattern of the threshold, hysteresis and duration slots from here to newDurationMsv: the
// disturbance processor gets the new limit, then the flagging is stopped, so that a flagging begun
// under the old limit does not simply carry on under the new one.
void NxAcqMeasure::newThresholdDip(float value)
{
    m_disturbance->setThresholdDip(value);
    stopFlagging();
}

void NxAcqMeasure::newHysteresisDip(float value)
{
    m_disturbance->setHystDip(value);
    stopFlagging();
}

void NxAcqMeasure::newThresholdSwell(float value)
{
    m_disturbance->setThresholdSwell(value);
    stopFlagging();
}

void NxAcqMeasure::newHysteresisSwell(float value)
{
    m_disturbance->setHystSwell(value);
    stopFlagging();
}

void NxAcqMeasure::newThresholdInterrupt(float value)
{
    m_disturbance->setThresholdInterrupt(value);
    stopFlagging();
}

void NxAcqMeasure::newHysteresisInterrupt(float value)
{
    m_disturbance->setHystInterrupt(value);
    stopFlagging();
}

void NxAcqMeasure::newThresholdRvc(float value)
{
    m_disturbance->setThresholdRvc(value);
    stopFlagging();
}

void NxAcqMeasure::newHysteresisRvc(float value)
{
    m_disturbance->setHystRvc(value);
    stopFlagging();
}

void NxAcqMeasure::newThresholdMsv(float value)
{
    m_disturbance->setThresholdMsv(value);
    stopFlagging();
}

void NxAcqMeasure::newDurationMsv(uint8_t seconds)
{
    m_disturbance->setDurationMsv(seconds);
    stopFlagging();
}

// The flagging stops before any processor sees the new scheme.
void NxAcqMeasure::newDistributionSystem(NxConf::NxDistributionSystem system)
{
    stopFlagging();
    m_disturbance->setDistributionSystem(system);
    m_flagFrame->setDistributionSystem(system);
    if (m_alarm)
        m_alarm->setDistributionSystem(system);
    static_cast<NxProcessorAlarmValid*>(m_displays[PROCESSOR_ALARM_VALID])->setDistributionSystem(system);
    static_cast<NxProcessorSig*>(m_displays[PROCESSOR_SIGNAL])->setDistribution(system);
}

// The single way to stop the flagging, shared by the setting slots, the sensor and wiring signals
// and errorFlagging.
void NxAcqMeasure::stopFlagging()
{
    m_controllerFrame->stopFlagging();
}

// The flagging processor is built before the controller and is not given a pointer to it, so its
// error comes up as a signal and is passed on to the controller from here.
void NxAcqMeasure::errorFlagging()
{
    stopFlagging();
}

// The recording and the alarm screen get the same parameters, so that what the screen shows and
// what is recorded are judged alike.
void NxAcqMeasure::newAlarmConf(uint8_t index, NxConf::NxAlarmParameters parameters)
{
    if (m_alarm)
        m_alarm->setAlarmConf(index, parameters);
    static_cast<NxProcessorAlarmValid*>(m_displays[PROCESSOR_ALARM_VALID])->setAlarmConf(index, parameters);
}

void NxAcqMeasure::newHarmRatiosRef(NxConf::NxHarmRatiosRef reference)
{
    if (m_alarm)
        m_alarm->setHarmonicRatioRef(reference);
    static_cast<NxProcessorAlarmValid*>(m_displays[PROCESSOR_ALARM_VALID])->setHarmonicRatioRef(reference);
}

// ---- Frames and buffers.

void NxAcqMeasure::logLine(int level, std::string const& line)
{
    // Any level other than error or warning is logged as debug. The text is passed as an argument
    // and not as the format, so braces inside it are printed as they are.
    if (level == NxSystemLog::SYSTEM_LOG_ERROR)
        NX_ERROR(acqMeasureLogger, "{}", line);
    else if (level == NxSystemLog::SYSTEM_LOG_WARN)
        NX_WARN(acqMeasureLogger, "{}", line);
    else
        NX_DEBUG(acqMeasureLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::NxSystemLogType(level), line);
}

// Builds a fixed message of 8 bytes in native byte order: quit in bytes 0 to 3, the frame type in
// bytes 4 and 5, and zeros in the last two. Releasing type 3 on a little-endian machine sends 00
// 00 00 00 03 00 00 00.
bool NxAcqMeasure::writeMessage(uint32_t quit, uint16_t type)
{
    // A negative descriptor means there is nobody to release to; returning true keeps the callers
    // from logging an error for each frame.
    if (m_fd < 0)
        return true;
    unsigned char message[8] = {};
    std::memcpy(message, &quit, sizeof quit);
    std::memcpy(message + 4, &type, sizeof type);
    ssize_t n = 0;
    // A write interrupted by a signal before it transferred anything is simply repeated. Any other
    // error ends the loop, and a short write counts as a failure because the message is never sent
    // in parts.
    do {
        n = ::write(m_fd, message, sizeof message);
    } while (n < 0 && errno == EINTR);
    return n == ssize_t(sizeof message);
}

void NxAcqMeasure::receiveFrame(void* pt, int type)
{
    // The frame only wraps the buffer: nofree is given as its release function, since the memory
    // goes back through writeMessage.
    NxFrame frame(NxFrameRaw::NxFrameType(type), pt, &NxFrame::nofree);
    // This first use protects the buffer during push. Without it, a processor that takes and drops
    // the frame inside push would bring the count to zero and release the buffer before the next
    // sink has seen it. A processor that keeps the frame raises the count to 2; the unuse below
    // leaves 1, and the processor's own unuse later releases it.
    useFrame(frame);
    push(frame);
    unuseFrame(frame);
}

// Works on m_inUse without a lock, as do unuseFrame and releaseDone, so all three have to run in
// one thread.
void NxAcqMeasure::useFrame(NxFrame& frame)
{
    const NxCountFrame record(frame.data(), frame.frameType());
    const int i = m_inUse.indexOf(record);
    if (i < 0) {
        // New records go to the end, which keeps the list in the order the buffers were handed
        // out. releaseDone depends on that order to find the oldest buffer of a type.
        m_inUse.append(record);
        m_inUse.last().incCount();
    } else {
        m_inUse[i].incCount();
    }
}

void NxAcqMeasure::unuseFrame(NxFrame& frame)
{
    // An unuse without a matching use is logged and otherwise ignored; it neither changes another
    // buffer's count nor sends a release.
    if (m_inUse.isEmpty()) {
        logLine(NxSystemLog::SYSTEM_LOG_WARN,
                fmt::format("^^^^^^func {},thread ID {} warning the list is empty", Q_FUNC_INFO, measureThreadId()));
        return;
    }
    const int i = m_inUse.indexOf(NxCountFrame(frame.data(), frame.frameType()));
    if (i < 0) {
        logLine(NxSystemLog::SYSTEM_LOG_WARN,
                fmt::format("func {},thread ID {} warning the list is empty  buffer {} and frame type {}", Q_FUNC_INFO,
                            measureThreadId(), frame.data(), NxFrameRaw::frameTypeName(frame.frameType())));
        return;
    }
    // A count of zero does not remove the record by itself: it may have to stay in the list,
    // waiting for an older buffer of the same type.
    m_inUse[i].decCount();
    if (m_inUse[i].getCount() == 0)
        releaseDone(frame.frameType());
}

// The SoC frees the oldest handed-out buffer of a type: a buffer done before an older one
// of its type waits for it, so that no buffer still in use is refilled.
void NxAcqMeasure::releaseDone(NxFrameRaw::NxFrameType type)
{
    // Example with two buffers of one type: if the second is done while the first has a count of
    // 1, the scan stops at the first and sends nothing. When the first is done too, both are
    // released in one pass, with two messages in hand-out order. Records of other types are
    // stepped over and do not block.
    for (int i = 0; i < m_inUse.size();) {
        if (m_inUse[i].frameType() != type) {
            ++i;
            continue;
        }
        if (m_inUse[i].getCount() != 0)
            return;
        if (!writeMessage(0, type))
            logLine(NxSystemLog::SYSTEM_LOG_ERROR, "Error write msg Frame");
        // The index is not advanced, because removal moves the next record into this place. The
        // record goes even if the message could not be sent, so a release is not tried twice.
        m_inUse.removeAt(i);
    }
}

// ---- Shutdown.

void NxAcqMeasure::quitAcqMeasure(QThread* thread, NxControler::NxShutdownType type)
{
    // Remembered for destroyedChild, which ends this thread when the last worker has gone. The
    // finished signal then deletes this object, whose destructor releases the remaining buffers
    // and sends the quit message.
    m_thread = thread;
    if (thread)
        connect(thread, &QThread::finished, this, &QObject::deleteLater);
    // Only a manual shutdown stops the recordings here with a stop type of its own. The monitor
    // comes last, after the recordings whose status it follows.
    if (type == NxControler::SHUTDOWN_MANUAL) {
        const NxConf::NxStopType manual(NxConf::STOP_TYPE_MANUAL);
        stopModeAcqStorage(MODE_ACQ_STORAGE_ALARM, QString(), manual);
        stopModeAcqStorage(MODE_ACQ_STORAGE_TRANSIENT, QString(), manual);
        stopModeAcqStorage(MODE_ACQ_STORAGE_TREND, QString(), manual);
        stopModeAcqStorage(MODE_ACQ_STORAGE_INRUSH, QString(), manual);
        stopModeAcqStorage(MODE_ACQ_STORAGE_MONITOR, QString(), manual);
    }
    // Without a worker to wait for, nothing else would end the thread.
    if (m_childWorkers.empty()) {
        if (thread)
            thread->quit();
        return;
    }
    // The loop runs over a copy because a worker destroyed during connectFinished would make
    // destroyedChild erase from m_childWorkers, and that would invalidate the iterators of a loop
    // over the member.
    const std::vector<NxConnectFinished*> workers = m_childWorkers;
    for (NxConnectFinished* worker : workers)
        worker->connectFinished();
}

// Tries every source with every type below FRAME_NONE instead of tracking which links exist, so
// unlink is also called for pairs that were never linked.
void NxAcqMeasure::unlinkEverywhere(NxProcessorSink& sink)
{
    for (auto const& source : graphSources())
        for (int t = 0; t < NxFrameRaw::FRAME_NONE; ++t)
            const_cast<NxProcessorSrcBase*>(source.second)->unlink(NxFrameType(t), sink);
}

void NxAcqMeasure::destroyedChild(QObject* object)
{
    // The object is being destroyed: its pointer only names it. A recording still linked
    // goes out of the graph so that no later frame reaches it.
    NxProcessorSink* gone = nullptr;
    // Takes the member pointer by reference so that it can be set to null, after which every
    // start, stop and setting slot skips that worker. The comparison is made on QObject pointers,
    // since with several base classes the address of the worker and that of its QObject part may
    // differ.
    auto take = [&](auto*& worker) {
        if (worker != nullptr && static_cast<QObject*>(worker) == object) {
            gone = worker;
            worker = nullptr;
        }
    };
    take(m_trend);
    take(m_alarm);
    take(m_inrush);
    take(m_transient);
    take(m_monitor);
    if (gone)
        unlinkEverywhere(*gone);
    // Handled apart from the others because the log flagging worker is never linked as a sink, so
    // there is nothing to take out of the graph.
    if (object == m_logFlagging)
        m_logFlagging = nullptr;
    m_childWorkers.erase(std::remove(m_childWorkers.begin(), m_childWorkers.end(), object), m_childWorkers.end());
    // m_thread is set by quitAcqMeasure, so a worker that disappears before shutdown was requested
    // does not end the thread, even if it was the last one.
    if (m_childWorkers.empty() && m_thread)
        m_thread->quit();
}

} // namespace NxAcquisition
