// The date/time page (time source, manual date and time, NTP server, formats, daylight saving)
// and the time-zone list of the configuration context. A manual date and time is not stored:
// the settings hand it to the date-time manager, and the page waits for its report.

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxcontexttimer.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QByteArray>

namespace NxCtx {

namespace {

using NxKeyboard::NxKey;

constexpr uint8_t ROW_TIME_SOURCE = 1;
constexpr uint8_t ROW_DATE_TIME = 2;
constexpr uint8_t ROW_NTP_SERVER = 3;
constexpr uint8_t ROW_DATE_FORMAT = 4;
constexpr uint8_t ROW_TIME_FORMAT = 5;
constexpr uint8_t ROW_DAYLIGHT_SAVING = 6;
constexpr uint8_t LAST_ROW = 6;
constexpr uint8_t COLUMN_SWITCH = 2;
constexpr uint8_t ZONE_ROWS = 6;
// The date-time manager is given this long to report the clock set.
constexpr int SYNC_TIMEOUT_MS = 45000;
constexpr int ICON_NONE = 0;
constexpr int ICON_HOURGLASS = 111;
constexpr int ICON_WARNING = 267;

bool countingOrRecording()
{
    if (!Nx::NxLocatorMt<NxContextStateMachines>::isProvided())
        return false;
    return Nx::NxLocatorMt<NxContextStateMachines>::get()->countingOrRecordingInProgress();
}

NxConf::DateTimeSource timeSource()
{
    return Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->dateTime(false)->timeSource().value();
}

// The zone and daylight-saving switch of the settings.
NxTools::NxDateTimeZone configuredZone()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfDateTime const* dateTime = conf->dateTime(false);
    return NxTools::NxDateTimeZone(dateTime->timeZone(), dateTime->daylightSavingTime());
}

int zoneCount()
{
    return Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->dateTime(false)->timezoneLabels.size();
}

int zonePages(int count)
{
    return count <= 0 ? 1 : (count + ZONE_ROWS - 1) / ZONE_ROWS;
}

uint8_t cycleUp(uint8_t value, uint8_t first, uint8_t last)
{
    return value >= last || value < first ? first : uint8_t(value + 1);
}

uint8_t cycleDown(uint8_t value, uint8_t first, uint8_t last)
{
    return value <= first || value > last ? last : uint8_t(value - 1);
}

} // namespace

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdDateTime()
{
    return NxView::NxDisp::DISPLAY_CONF_DATE_TIME;
}

QVector<short> NxContextConfiguration::checkWarningsDateTime()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedDateTime(NxKey key)
{
    const bool busy = countingOrRecording();
    const uint8_t first = busy ? ROW_DATE_FORMAT : ROW_TIME_SOURCE;
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        const bool up = key == NxKeyboard::KEY_UP;
        if (m_editionMode) {
            if (m_dateTimeSetPending)
                return;
            if (up)
                emit upKeySelected(true, false);
            else
                emit downKeySelected(true, false);
            return;
        }
        uint8_t row = m_selectedObjRow;
        if (up)
            row = row > first ? uint8_t(row - 1) : LAST_ROW;
        else
            row = row < LAST_ROW ? uint8_t(row + 1) : first;
        // The rows of the other sources are skipped.
        switch (timeSource()) {
        case NxConf::DATE_TIME_SOURCE_NTP:
            if (row == ROW_DATE_TIME)
                row = up ? ROW_TIME_SOURCE : ROW_NTP_SERVER;
            break;
        case NxConf::DATE_TIME_SOURCE_GPS:
            if (row == ROW_DATE_TIME || row == ROW_NTP_SERVER)
                row = up ? ROW_TIME_SOURCE : ROW_DATE_FORMAT;
            break;
        default:
            if (row == ROW_NTP_SERVER)
                row = up ? ROW_DATE_TIME : ROW_DATE_FORMAT;
            break;
        }
        m_selectedObjRow = row;
        emit newObjectSelected(0, 0);
        if (up)
            emit upKeySelected(true, false);
        else
            emit downKeySelected(true, false);
        return;
    }
    case NxKeyboard::KEY_BACK:
    case NxKeyboard::KEY_ENTER:
        if (m_editionMode && m_dateTimeSetPending)
            return;
        if (key == NxKeyboard::KEY_BACK)
            emit backKeySelected(true, false);
        else
            emit enterKeySelected(true, false);
        return;
    case NxKeyboard::KEY_LEFT:
        emit leftKeySelected(true, false);
        return;
    case NxKeyboard::KEY_RIGHT:
        emit rightKeySelected(true, false);
        return;
    default:
        break;
    }
    if (key >= NxKeyboard::KEY_MENU_1 && key <= NxKeyboard::KEY_MENU_5 && m_editionMode &&
        m_selectedObjRow == ROW_NTP_SERVER) {
        highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), true);
    } else if (key == NxKeyboard::KEY_MENU_2 && !m_editionMode) {
        highlight(0, false);
        highlight(1, true);
    }
}

void NxContextConfiguration::manageKeyReleasedDateTime(NxKey key)
{
    switch (key) {
    case NxKeyboard::KEY_UP:
    case NxKeyboard::KEY_DOWN: {
        const bool up = key == NxKeyboard::KEY_UP;
        if (m_editionMode && m_selectedObjRow != ROW_NTP_SERVER && !m_dateTimeSetPending) {
            stepPopUpValue(up);
            emit newPopUpIcon(ICON_NONE);
        }
        if (up)
            emit upKeySelected(false, false);
        else
            emit downKeySelected(false, false);
        return;
    }
    case NxKeyboard::KEY_LEFT:
    case NxKeyboard::KEY_RIGHT: {
        const bool right = key == NxKeyboard::KEY_RIGHT;
        if (!m_editionMode) {
            const uint8_t row = m_selectedObjRow;
            // A touch may select the rows a running counting or recording keeps closed.
            const bool closed = row <= ROW_NTP_SERVER && countingOrRecording();
            if (!closed && (row == ROW_TIME_SOURCE || row == ROW_DATE_FORMAT || row == ROW_TIME_FORMAT)) {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                NxConf::NxConfDateTime* dateTime = conf->dateTime(true);
                if (row == ROW_TIME_SOURCE) {
                    const auto value = uint8_t(dateTime->timeSource().value());
                    const uint8_t next = right ? cycleUp(value, 1, 3) : cycleDown(value, 1, 3);
                    dateTime->setTimeSource(NxConf::DateTimeSource(next));
                } else if (row == ROW_DATE_FORMAT) {
                    const auto value = uint8_t(dateTime->dateFormat().value());
                    const uint8_t next = right ? cycleUp(value, 1, 3) : cycleDown(value, 1, 3);
                    dateTime->setDateFormat(NxConf::DateFormat(next));
                } else {
                    const auto value = uint8_t(dateTime->timeFormat().value());
                    const uint8_t next = right ? cycleUp(value, 1, 2) : cycleDown(value, 1, 2);
                    dateTime->setTimeFormat(NxConf::TimeFormat(next));
                }
            }
        } else if (m_selectedObjRow == ROW_DATE_TIME) {
            movePopUpCursor(right);
        }
        if (right)
            emit rightKeySelected(false, false);
        else
            emit leftKeySelected(false, false);
        return;
    }
    case NxKeyboard::KEY_BACK:
        if (!m_editionMode) {
            if (m_contextMgr != nullptr)
                m_contextMgr->previousDisplayContext();
            return;
        }
        if (m_dateTimeSetPending)
            return;
        m_editionMode = false;
        emit backKeySelected(false, false);
        emit editionModeSelected(false, false);
        emit newMenuButtons();
        clearPopupSelection();
        return;
    case NxKeyboard::KEY_ENTER:
        if (!m_editionMode) {
            const NxConf::DateTimeSource source = timeSource();
            const uint8_t row = m_selectedObjRow;
            const bool closed = row <= ROW_NTP_SERVER && countingOrRecording();
            if (closed) {
                // Rows 1 to 3 wait for the end of the counting or recording.
            } else if (row == ROW_DATE_TIME && source == NxConf::DATE_TIME_SOURCE_MANUAL) {
                NxConf::NxDateFormat dateFormat;
                NxConf::NxTimeFormat timeFormat;
                {
                    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                    dateFormat = conf->dateTime(false)->dateFormat();
                    timeFormat = conf->dateTime(false)->timeFormat();
                }
                m_editionMode = true;
                m_dateTimeSetPending = false;
                m_popUpValue->setDateTime(configuredZone().currentDateTime(), dateFormat, timeFormat);
                emit newMenuButtons();
                emit editionModeSelected(true, false);
            } else if (row == ROW_NTP_SERVER && source == NxConf::DATE_TIME_SOURCE_NTP) {
                m_editionMode = true;
                emit editionModeSelected(true, true);
                emit newMenuButtons();
            } else if (row == ROW_DAYLIGHT_SAVING) {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                NxConf::NxConfDateTime* dateTime = conf->dateTime(true);
                dateTime->setDaylightSavingTime(!dateTime->daylightSavingTime());
            }
            emit enterKeySelected(false, false);
            return;
        }
        if (m_dateTimeSetPending)
            return;
        if (m_selectedObjRow == ROW_DATE_TIME && timeSource() == NxConf::DATE_TIME_SOURCE_MANUAL) {
            const QDateTime utc = configuredZone().localToUtc(m_popUpValue->getDateTime());
            {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                conf->dateTime(true)->setDateTime(utc);
            }
            // No key until the clock is set or the wait is over.
            if (m_contextMgr != nullptr && m_contextMgr->keyboard() != nullptr)
                m_contextMgr->keyboard()->release();
            m_dateTimeSetPending = true;
            m_dateTimeTimer->setSingleShot(true);
            m_dateTimeTimer->start(SYNC_TIMEOUT_MS);
            emit enterKeySelected(false, false);
            return;
        }
        m_editionMode = false;
        clearPopupSelection();
        emit editionModeSelected(false, true);
        emit newMenuButtons();
        emit enterKeySelected(false, false);
        return;
    case NxKeyboard::KEY_MENU_2:
        if (!m_editionMode) {
            m_selectedObjColumn = 1;
            m_selectedObjRow = 1;
            // A sub-page left over from another paged page may be past the last zone page.
            if (m_subPage < 1 || m_subPage > zonePages(zoneCount()))
                m_subPage = 1;
            showPage(CONFIG_SUBMODE_TIME_ZONE, 1);
            return;
        }
        break;
    default:
        break;
    }
    if (key >= NxKeyboard::KEY_MENU_1 && key <= NxKeyboard::KEY_MENU_5 && m_editionMode &&
        m_selectedObjRow == ROW_NTP_SERVER) {
        if (key >= NxKeyboard::KEY_MENU_4)
            highlight(uint8_t(key - NxKeyboard::KEY_MENU_1), false);
        emit signalPhysicalKeyboardSoftKey(key);
        if (key <= NxKeyboard::KEY_MENU_3)
            emit newMenuButtons();
    }
}

void NxContextConfiguration::manageObjectPressedDateTime(uint8_t row, uint8_t column)
{
    if (row != m_selectedObjRow) {
        m_selectedObjRow = row;
        m_selectedObjColumn = column;
        emit newObjectSelected(0, 0);
        return;
    }
    if (row == ROW_DAYLIGHT_SAVING && column == COLUMN_SWITCH) {
        m_selectedObjColumn = column;
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfDateTime* dateTime = conf->dateTime(true);
        dateTime->setDaylightSavingTime(!dateTime->daylightSavingTime());
        return;
    }
    m_selectedObjColumn = column;
    emit newObjectSelected(0, 0);
}

void NxContextConfiguration::manageTimeoutDateTime()
{
    m_dateTimeSetPending = false;
    if (m_contextMgr != nullptr && m_contextMgr->keyboard() != nullptr)
        m_contextMgr->keyboard()->grab();
    emit newPopUpIcon(ICON_WARNING);
}

void NxContextConfiguration::manageDateTimeSyncStatusDateTime(bool first, bool synchronised,
                                                              NxConf::NxDateTimeSource source, bool last)
{
    Q_UNUSED(first)
    Q_UNUSED(last)
    // Only a manual set closes a manual edit.
    if (source != NxConf::DATE_TIME_SOURCE_MANUAL)
        return;
    if (!synchronised) {
        emit newPopUpIcon(ICON_HOURGLASS);
        return;
    }
    m_dateTimeTimer->stop();
    emit newPopUpIcon(ICON_NONE);
    if (!m_dateTimeSetPending)
        return;
    m_dateTimeSetPending = false;
    if (m_contextMgr != nullptr && m_contextMgr->keyboard() != nullptr)
        m_contextMgr->keyboard()->grab();
    setEditionMode(false);
}

// ---- time-zone list ----

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdTimeZone()
{
    return NxView::NxDisp::DISPLAY_CONF_TIME_ZONE;
}

QVector<short> NxContextConfiguration::checkWarningsTimeZone()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedTimeZone(NxKey key)
{
    switch (key) {
    case NxKeyboard::KEY_ENTER:
        emit enterKeySelected(true, false);
        break;
    case NxKeyboard::KEY_MENU_1:
        highlight(1, false);
        highlight(0, true);
        break;
    case NxKeyboard::KEY_MENU_3:
        highlight(2, true);
        break;
    case NxKeyboard::KEY_MENU_4:
        highlight(3, true);
        break;
    default:
        break;
    }
}

void NxContextConfiguration::manageKeyReleasedTimeZone(NxKey key)
{
    const int count = zoneCount();
    const int pages = zonePages(count);
    const int lastPageCount = count - ZONE_ROWS * (pages - 1);
    const auto pageBack = [this, pages] {
        m_subPage = m_subPage <= 1 || m_subPage > pages ? uint8_t(pages) : uint8_t(m_subPage - 1);
        emit newPage(m_subPage);
    };
    const auto pageForward = [this, pages] {
        m_subPage = m_subPage >= pages || m_subPage < 1 ? uint8_t(1) : uint8_t(m_subPage + 1);
        emit newPage(m_subPage);
    };
    switch (key) {
    case NxKeyboard::KEY_UP:
        if (m_selectedObjRow <= 1) {
            pageBack();
            m_selectedObjRow = m_subPage == pages ? uint8_t(qMax(lastPageCount, 1)) : ZONE_ROWS;
        } else {
            --m_selectedObjRow;
        }
        emit newObjectSelected(0, 0);
        break;
    case NxKeyboard::KEY_DOWN:
        if (m_selectedObjRow < ZONE_ROWS && ZONE_ROWS * (m_subPage - 1) + m_selectedObjRow < count) {
            ++m_selectedObjRow;
        } else {
            pageForward();
            m_selectedObjRow = 1;
        }
        emit newObjectSelected(0, 0);
        break;
    case NxKeyboard::KEY_MENU_3:
        highlight(2, false);
        pageBack();
        m_selectedObjRow = 1;
        emit newObjectSelected(0, 0);
        break;
    case NxKeyboard::KEY_MENU_4:
        highlight(3, false);
        pageForward();
        m_selectedObjRow = 1;
        emit newObjectSelected(0, 0);
        break;
    case NxKeyboard::KEY_ENTER: {
        const int index = ZONE_ROWS * (m_subPage - 1) + (m_selectedObjRow - 1);
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfDateTime* dateTime = conf->dateTime(true);
            QString label;
            if (index >= 0 && index < dateTime->timezoneLabels.size()) {
                // The label as the system's 8-bit text holds it.
                QByteArray bytes = dateTime->timezoneLabels.at(index).toLocal8Bit();
                const int zero = bytes.indexOf('\0');
                if (zero >= 0)
                    bytes.truncate(zero);
                label = QString::fromLocal8Bit(bytes);
            }
            // An empty label stores the default zone.
            dateTime->setTimeZone(label);
        }
        emit enterKeySelected(false, false);
        break;
    }
    case NxKeyboard::KEY_MENU_1:
        m_selectedObjColumn = 1;
        m_selectedObjRow = countingOrRecording() ? ROW_DATE_FORMAT : ROW_TIME_SOURCE;
        showPage(CONFIG_SUBMODE_DATE_TIME, 0);
        break;
    case NxKeyboard::KEY_BACK:
        if (m_contextMgr != nullptr)
            m_contextMgr->previousDisplayContext();
        break;
    default:
        break;
    }
}

void NxContextConfiguration::manageObjectPressedTimeZone(uint8_t row)
{
    if (row == m_selectedObjRow) {
        manageKeyReleasedTimeZone(NxKeyboard::KEY_ENTER);
        return;
    }
    m_selectedObjRow = row;
    emit newObjectSelected(0, 0);
}

} // namespace NxCtx
