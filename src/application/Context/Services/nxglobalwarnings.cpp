#include "Context/Services/nxglobalwarnings.h"

namespace NxCtx {

bool NxGlobalWarnings::add(short code)
{
    if (m_codes.contains(code))
        return false;
    m_codes.append(code);
    return true;
}

bool NxGlobalWarnings::remove(short code)
{
    return m_codes.removeOne(code);
}

bool NxGlobalWarnings::removeAllowsRecord() const
{
    return m_codes.isEmpty() || (m_codes.size() == 1 && m_codes.front() == WARNING_NO_BATTERY);
}

const char* NxGlobalWarnings::text(short code)
{
    switch (code) {
    case WARNING_SD_CARD_ERROR:
        return "Error on SD card detected!";
    case WARNING_NO_BATTERY:
        return "No battery detected!";
    case WARNING_NO_SD_CARD:
        return "No SD card detected Or Write Error!";
    case WARNING_SD_CARD_FULL:
        return "SD card is full!";
    case WARNING_CRITICAL_ERROR:
        return "Critical Error!";
    case WARNING_SD_WRITE_PROTECTED:
        return "SD card is write protected!";
    case WARNING_SENSOR_ERROR:
        return "Sensor Error!";
    default:
        return "";
    }
}

} // namespace NxCtx
