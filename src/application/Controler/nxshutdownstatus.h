#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxshutdowntype.h"

#include <QString>

#include <log4cplus/logger.h>

namespace NxControler {

// How the previous run ended: the shutdown kind, the power-off time and the recordings
// running at that moment, kept in "/tmp/User_part/shutdownStatus.json" from one run to
// the next. The programmed-recording settings of the mask's kinds travel with it and are
// read from and into the configuration (under its lock).
class NxShutdownStatus : public NxSerializer::NxObjectSerializer {
public:
    // Bits of the recordings mask, as the state machines report them.
    enum Recording : int { REC_ALARM = 1, REC_INRUSH = 2, REC_MONITOR = 4, REC_TRANSIENT = 8, REC_TREND = 16 };

    static QString const& documentPath();

    NxShutdownStatus();
    ~NxShutdownStatus() override = default;

    NxShutdownType type() const { return m_type; }
    Nx::NxAdvancedTimeSpec const& powerOffTime() const { return m_powerOffTime; }
    int recordingsMask() const { return m_mask; }
    void set(NxShutdownType type, Nx::NxAdvancedTimeSpec const& powerOffTime, int recordingsMask);
    void setType(NxShutdownType type) { m_type = type; }

    void write(QJsonObject& json) const override;
    // 0, or 1 missing, 4 mistyped, 2 unknown kind text, or the time stamp's own code.
    // The time and the mask change only on 0.
    int read(QJsonObject const& json) override;

    // Writes the document beside its place, syncs it to the medium and renames it over the
    // old one, so a power cut leaves either the old or the new document. False when it
    // could not be written (medium absent, protected, full, ...); nothing is reported then.
    bool save() const;
    // Reads the previous run's document and deletes it, readable or not. Without a
    // readable document the kind is "Sudden shutdown" and the time and the mask keep their
    // values.
    void load();

private:
    NxShutdownType m_type;
    Nx::NxAdvancedTimeSpec m_powerOffTime;
    int m_mask = 0;
    log4cplus::Logger m_logger;
};

} // namespace NxControler
