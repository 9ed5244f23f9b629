// The date, time and time-zone pages of the configuration context: their keys are still to come;
// meanwhile each page shows its screen, has no warning and leaves on back.

#include "Context/Configuration/nxcontextconfiguration.h"

namespace NxCtx {

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdDateTime()
{
    return NxView::NxDisp::DISPLAY_CONF_DATE_TIME;
}

QVector<short> NxContextConfiguration::checkWarningsDateTime()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedDateTime(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedDateTime(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedDateTime(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdTimeZone()
{
    return NxView::NxDisp::DISPLAY_CONF_TIME_ZONE;
}

QVector<short> NxContextConfiguration::checkWarningsTimeZone()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedTimeZone(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedTimeZone(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedTimeZone(uint8_t row)
{
    Q_UNUSED(row)
}

void NxContextConfiguration::manageTimeoutDateTime() {}

void NxContextConfiguration::manageDateTimeSyncStatusDateTime(bool first, bool synchronised,
                                                              NxConf::NxDateTimeSource source, bool last)
{
    Q_UNUSED(first)
    Q_UNUSED(synchronised)
    Q_UNUSED(source)
    Q_UNUSED(last)
}

} // namespace NxCtx
