#pragma once

#include "Configuration/Sections/nxconfprogrec.h"

#include <cstdint>

namespace NxConf {

// Programmed inrush campaign: how many captures, and whether waveforms are recorded too.
class NxConfProgInrush : public NxConfProgRec {
    Q_OBJECT
public:
    static constexpr uint16_t MAX_COUNT = 1000;

    // Key of this programme in the shutdown status, to restart it after a power-off.
    static constexpr const char* SHUTDOWN_STATUS_KEY = "InrushProgRec";

    explicit NxConfProgInrush(QObject* parent = nullptr);
    ~NxConfProgInrush() override;

    NxConfProgInrush& operator=(NxConfProgInrush const& other);

    uint16_t getCount() const { return m_count; }
    // 2 outside 1..1000; emits on every accepted call.
    int setCount(unsigned short count);
    bool waveform() const { return m_waveform; }
    void setWaveform(bool waveform);

    int _read(QJsonObject const& json) override;
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

signals:
    void newCount(uint16_t count);
    void newMode(bool waveform);

private:
    uint16_t m_count = 1;
    bool m_waveform = true;
};

} // namespace NxConf
