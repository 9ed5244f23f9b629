#include "controlpanel/fctsyst.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "controlpanel/header.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/params.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace NxControlPanel {

namespace {

int systAnswer(NxTcpSendMessage* sender, const char* text, int length)
{
    return sender->putMessage(text, length);
}

// The system clock broken down in UTC, the zone of the answers and of the set forms: the
// instrument's own clock, as on the board whose C library keeps UTC, whatever zone a host's
// C library has.
std::tm systNow()
{
    const std::time_t now = NxControlPanelClock::commands()->wallTime();
    std::tm parts{};
    gmtime_r(&now, &parts);
    return parts;
}

void systThreeNumbers(const char* mass, int* a, int* b, int* c)
{
    *a = paramAt(mass, 0).value.integer;
    *b = paramAt(mass, 1).value.integer;
    *c = paramAt(mass, 2).value.integer;
}

// A date and time given in the answers' zone goes to the clock as that same instant; one the
// instrument's stamps cannot hold is refused and the clock left alone.
int systSetDateTime(QDate const& date, QTime const& time, QVector<NxCpRequest>* requests)
{
    const QDateTime moment(date, time, Qt::UTC);
    if (!moment.isValid() || !Nx::NxAdvancedTimeSpec::holds(moment))
        return ERR_ILLEGAL_PARAMETER_VALUE;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->dateTime(false)->setDateTime(moment);
    }
    // The clock is set on the GUI thread, by the date and time manager that hears the new
    // date; a request with nothing to do, handed over after it, is answered only once the
    // GUI thread has run what was posted before it. The next command, SYST:TIME as much as
    // a query, then reads the clock this one set.
    if (requests != nullptr)
        requests->append(NxCpRequest(NxCtx::CP_NONE, 0, nullptr));
    return ERR_NONE;
}

} // namespace

int SystErr(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    int index = memerr(2, 0);
    // Only the table's indices are ever queued; anything else reads as a device fault.
    if (index < 0 || index >= ERROR_COUNT)
        index = ERR_DEVICE_SPECIFIC;
    const char* text = MessageErreur[index];
    return systAnswer(sender, text, static_cast<int>(std::strlen(text)));
}

int SystPass(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount > 1)
        return ERR_PARAMETER_NOT_ALLOWED;
    if (ind->query)
        return ERR_EXECUTION;
    const char* text = ind->paramCount == 1 ? paramAt(mass, 0).value.text : "";
    const QString password = QString::fromUtf8(text != nullptr ? text : "");
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    return configuration->system(false)->setPassword(password) == 0 ? ERR_NONE : ERR_SETTINGS_CONFLICT;
}

int SystPassStat(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount > 0)
        return ERR_PARAMETER_NOT_ALLOWED;
    bool locked = false;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        locked = !configuration->system(false)->getPassword().isEmpty();
    }
    return systAnswer(sender, locked ? "1\n\r" : "0\n\r", 3);
}

int SystDate(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    const std::tm now = systNow();
    if (ind->query) {
        char text[32];
        const int n =
            std::snprintf(text, sizeof(text), "%04d,%02d,%02d\n\r", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
        return systAnswer(sender, text, n);
    }
    int year = 0, month = 0, day = 0;
    systThreeNumbers(mass, &year, &month, &day);
    const QDate date(year, month, day);
    if (!QDate::isValid(year, month, day) || !date.isValid())
        return ERR_ILLEGAL_PARAMETER_VALUE;
    return systSetDateTime(date, QTime(now.tm_hour, now.tm_min, now.tm_sec), requests);
}

int SystTime(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    const std::tm now = systNow();
    if (ind->query) {
        char text[32];
        const int n = std::snprintf(text, sizeof(text), "%02d,%02d,%02d\n\r", now.tm_hour, now.tm_min, now.tm_sec);
        return systAnswer(sender, text, n);
    }
    int hours = 0, minutes = 0, seconds = 0;
    systThreeNumbers(mass, &hours, &minutes, &seconds);
    if (!QTime::isValid(hours, minutes, seconds, 0))
        return ERR_ILLEGAL_PARAMETER_VALUE;
    return systSetDateTime(QDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday), QTime(hours, minutes, seconds, 0),
                           requests);
}

} // namespace NxControlPanel
