#pragma once

#include "Container/Waveform/nxcontwave.h"

#include <log4cplus/logger.h>

namespace NxContainer {

// Which of the configured alarms can be evaluated with the present wiring and settings.
class NxContAlarmValid : public NxContWave {
public:
    static constexpr int ALARM_COUNT = 40;

    NxContAlarmValid();
    ~NxContAlarmValid() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_CONF_ALARM; }

    // Slots outside 0..39 answer false and store nothing, silently.
    bool getAlarmValid(int slot) const;
    void setAlarmValid(int slot, bool valid);
    void setAlarmValid(const bool* flags);

private:
    bool m_valid[ALARM_COUNT];
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
