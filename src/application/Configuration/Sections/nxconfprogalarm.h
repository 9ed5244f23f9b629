#pragma once

#include "Configuration/Sections/nxconfprogrec.h"

#include <cstdint>

namespace NxConf {

// Programmed alarm campaign: stops after at most numMaxAlarm alarms.
class NxConfProgAlarm : public NxConfProgRec {
    Q_OBJECT
public:
    static constexpr uint16_t MAX_ALARMS = 20000;

    // Key of this programme in the shutdown status, to restart it after a power-off.
    static constexpr const char* SHUTDOWN_STATUS_KEY = "AlarmProgRec";

    explicit NxConfProgAlarm(QObject* parent = nullptr);
    ~NxConfProgAlarm() override;

    NxConfProgAlarm& operator=(NxConfProgAlarm const& other);

    uint16_t numMaxAlarm() const { return m_numMaxAlarm; }
    // 2 above 20000; emits on every accepted call.
    int setNumMaxAlarm(unsigned short const& count);

    int _read(QJsonObject const& json) override;
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

    int readNumMaxAlarm(QJsonObject const& json);
    void writeNumMaxAlarm(QJsonObject& json) const;

signals:
    void newNumMaxAlarm(uint16_t count);

private:
    uint16_t m_numMaxAlarm = 1000;
};

} // namespace NxConf
