#pragma once

#include "Acquisition/Flagging/nxserializerdisturbance.h"
#include "SystemLog/nxwriterlogcond.h"

#include <QString>

#include <list>

#include <log4cplus/logger.h>

namespace NxAcquisition {

class NxDisturbance;
class NxDisturbanceRvc;
class NxProcessorDisturbance;

// The class-A event log: while an alarm, inrush, transient or trend recording runs, every
// finished voltage event becomes one record of a JSON file on the card; when the last of
// them stops, or the measurement ends, the events still running are written with forced ends
// and the file is closed.
class NxProcessorLogFlagging : public NxSystemLog::NxWriterLogCond {
public:
    NxProcessorLogFlagging(NxProcessorDisturbance* disturbance, QObject* receiver, QString const& identity,
                           QObject* parent);
    ~NxProcessorLogFlagging() override;

    void newDisturbance(std::list<NxDisturbance>* finished);
    // Appends the record of one event to text; the first record of a file brings the
    // file's head first.
    void creatLog(NxDisturbance const& disturbance, QString& text);

    void forceEndDisturbance(NxDisturbance const* disturbance);
    void forceEndDisturbanceRvc(NxDisturbance const* disturbance, NxDisturbanceRvc const* inProgress);
    void forceEndDisturbanceMsv(NxDisturbance const* disturbance);

    void changeStatSystemLog() override;
    void connectFinished() override;
    void setErrorSystemLog(QString const& path, NxWriterReaderStorage::NxStorageMsgValue op) override;
    void resetLog() override;

private:
    bool fileOpen() const;
    // Writes the events still in progress with forced ends; the file's next record is its first.
    void forceEndsInProgress();
    // The record of an event whose end was forced, written whatever the recordings do.
    void pushForcedRecord(NxDisturbance const& disturbance);
    static Nx::NxAdvancedTimeSpec logTime(Nx::NxTimeSpec const& time);

    NxProcessorDisturbance* m_disturbanceDetector;
    NxSerializerDisturbance m_serializer;
    unsigned int m_recordCount = 1;
    log4cplus::Logger m_flaggingLogger;
};

} // namespace NxAcquisition
