#pragma once

#include "ConfigurationEnums/nxglobaltype.h"
#include "Container/Waveform/nxcontwave.h"

#include <log4cplus/logger.h>

namespace NxContainer {

// Which measured quantities a trend can record with the present wiring and settings,
// by quantity identifier.
class NxContTrendValid : public NxContWave {
public:
    static constexpr unsigned TREND_COUNT = 77;

    NxContTrendValid();
    ~NxContTrendValid() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_CONF_TREND_MEASURES; }

    // Slots outside 0..76 answer false and store nothing, silently.
    bool getMeasTrendValid(unsigned slot) const;
    bool getMeasTrendValid(NxConf::NxGlobalType const& quantity) const;
    void setMeasTrendValid(unsigned slot, bool valid);
    void setMeasTrendValid(const bool* flags);

private:
    bool m_valid[TREND_COUNT];
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
