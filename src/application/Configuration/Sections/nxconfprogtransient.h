#pragma once

#include "Configuration/Sections/nxconfprogrec.h"
#include "ConfigurationEnums/nxtransientorsurgedetection.h"

#include <cstdint>

namespace NxConf {

// Programmed transient and surge campaign: how many captures and what is detected.
// The smallest model detects no surges.
class NxConfProgTransient : public NxConfProgRec {
    Q_OBJECT
public:
    static constexpr uint16_t MAX_COUNT = 1000;

    // Key of this programme in the shutdown status, to restart it after a power-off.
    static constexpr const char* SHUTDOWN_STATUS_KEY = "TransientProgRec";

    explicit NxConfProgTransient(QObject* parent = nullptr);
    ~NxConfProgTransient() override;

    NxConfProgTransient& operator=(NxConfProgTransient const& other);

    uint16_t getCount() const { return m_count; }
    // 2 outside 1..1000; emits only on a change.
    int setCount(unsigned short count);
    NxTransientOrSurgeDetection getDetectionType() const { return m_detection; }
    // 2 outside 1..3 (after the smallest model's "Transient"); emits on every accepted call.
    int setDetectionType(NxTransientOrSurgeDetection detection);
    bool surgeCapable() const { return m_surgeCapable; }

    int _read(QJsonObject const& json) override;
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

    int readTransientCount(QJsonObject const& json);
    void writeTransientCount(QJsonObject& json) const;
    int readTransientDetectionType(QJsonObject const& json);
    void writeTransientDetectionType(QJsonObject& json) const;

signals:
    void newCount(uint16_t count);
    void newDetectionType(NxConf::NxTransientOrSurgeDetection detection);

private:
    uint16_t m_count = 1;
    NxTransientOrSurgeDetection m_detection{DETECTION_TRANSIENT};
    bool m_surgeCapable = true;
};

} // namespace NxConf
