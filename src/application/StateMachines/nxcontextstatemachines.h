#pragma once

#include "StateMachines/nxcorestate.h"
#include "StateMachines/nxcountingstate.h"
#include "StateMachines/nxprofilestate.h"
#include "StateMachines/nxrecordingstate.h"

#include <QObject>
#include <QString>

namespace NxCtx {

// Recording, counting, profile and core states with the flags derived from them.
// Reached only through Nx::NxLocatorMt<NxCtx::NxContextStateMachines>; the flags are up to
// date when a setStatus() returns. The signals of the states and the flags are told in the
// order of the changes, on this object's thread, once the thread that changed them has
// released that lock (NxStateAnnouncer).
class NxContextStateMachines : public QObject {
    Q_OBJECT
public:
    // Bits of getRecInProgress().
    enum RecordingMask : int { REC_ALARM = 1, REC_INRUSH = 2, REC_MONITOR = 4, REC_TRANSIENT = 8, REC_TREND = 16 };

    explicit NxContextStateMachines(QObject* parent = nullptr);
    ~NxContextStateMachines() override;

    NxRecordingState* trendState() { return &m_trend; }
    NxRecordingState* alarmState() { return &m_alarm; }
    NxRecordingState* inrushState() { return &m_inrush; }
    NxRecordingState* transientState() { return &m_transient; }
    NxRecordingState* monitorState() { return &m_monitor; }
    NxCountingState* energyState() { return &m_energy; }
    NxProfileState* profileState() { return &m_profile; }
    NxCoreState* coreState() { return &m_core; }
    NxContextStateMachines* contextStateMachines() { return this; }

    bool countingInProgress() const { return m_counting; }
    bool recordingInProgress() const { return m_recording; }
    bool getProfileInProgress() const { return m_profileInProgress; }
    bool recordAllowed() const { return m_recordAllowed; }
    bool countingOrRecordingInProgress() const { return m_counting || m_recording; }
    bool countingOrRecordingOrProfileInProgress() const { return m_counting || m_recording || m_profileInProgress; }

    // Kinds in standby or in progress; a monitoring campaign is reported alone.
    int getRecInProgress() const;
    // Status of the first kind named in the text ("Monitoring", "Alarm", "Trend", "Inrush",
    // "Transient", in that order); idle when none is.
    NxRecordingStatus status(QString const& text) const;
    void enableRecord(bool enabled);

signals:
    void newCountingOrRecordingInProgress(bool on);
    void newCountingOrecordingOrProfileInProgress(bool on);
    void newCountingInProgress(bool on);
    void newRecordingInProgress(bool on);
    void newProfileInProgress(bool on);
    void newRecordAllowed(bool on);

private:
    void updateStatus();

    NxRecordingState m_trend;
    NxRecordingState m_alarm;
    NxRecordingState m_inrush;
    NxRecordingState m_transient;
    NxRecordingState m_monitor;
    NxCountingState m_energy;
    NxProfileState m_profile;
    NxCoreState m_core;
    NxStateAnnouncer m_announcer;
    bool m_counting = false;
    bool m_recording = false;
    bool m_profileInProgress = false;
    bool m_recordAllowed = true;
    bool m_recordEnabled = true;
};

} // namespace NxCtx
