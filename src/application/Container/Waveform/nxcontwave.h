#pragma once

#include "Container/nxcontainer.h"

#include <log4cplus/logger.h>

namespace NxContainer {

// Reports a bad channel, phase or type index: a warning on the class's logger, with the
// caller's source position, and the same text in the system log.
void reportUnknownIndex(log4cplus::Logger const& logger, const char* text, const char* file, int line);

// Base of the measurement containers that carry the eleven channel flag words.
class NxContWave : public NxContainer {
public:
    NxContWave();
    ~NxContWave() override;

    void setFlag(ChannelIndex channel, unsigned short flag) override;
    uint16_t flag(ChannelIndex channel) const;

private:
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
