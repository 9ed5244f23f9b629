/*
 * Guards access to the channel flags kept by the base container, and gives the measurement
 * containers one common way to report a bad index.
 */
#include "Container/Waveform/nxcontwave.h"

#include "Common/nxlog.h"
#include "SystemLog/nxsystemloglib.h"

namespace NxContainer {

namespace {
const char* const tc_c_contWaveUnknownChannel = "NxContWave : Unknown channel";
} // namespace

void reportUnknownIndex(log4cplus::Logger const& logger, const char* text, const char* file, int line)
{
    // forcedLog does not look at the logger's level, so the level has to be tested here.
    if (logger.isEnabledFor(log4cplus::WARN_LOG_LEVEL))
        logger.forcedLog(log4cplus::WARN_LOG_LEVEL, LOG4CPLUS_C_STR_TO_TSTRING(text), file, line);
    // Runs even when the logger has warnings switched off, since the test above covers only the
    // log4cplus call.
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN, text);
}

NxContWave::NxContWave() : m_logger(NX_LOGGER("NxContWave")) {}

NxContWave::~NxContWave() = default;

void NxContWave::setFlag(ChannelIndex channel, unsigned short flag)
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, tc_c_contWaveUnknownChannel, __FILE__, __LINE__);
        return;
    }
    storeFlag(channel, flag);
}

uint16_t NxContWave::flag(ChannelIndex channel) const
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, tc_c_contWaveUnknownChannel, __FILE__, __LINE__);
        return NO_FLAG;
    }
    return NxContainer::flag(channel);
}

} // namespace NxContainer
