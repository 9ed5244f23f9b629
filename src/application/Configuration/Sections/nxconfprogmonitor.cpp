/*
 * Extends the shared programme record with a profile name and three pairs of stop time and stop
 * reason, one pair per sub-recording. Each pair is stored in JSON as an object with the same
 * layout as the stop part of a whole programme. To reuse the base's format, a temporary base
 * record carries the pair through the base readers and writers. Only the profile name is checked
 * and signalled; the stop pairs are stored silently.
 */
#include "Configuration/Sections/nxconfprogmonitor.h"

#include "Configuration/Sections/nxprogrecjson.h"
#include "Configuration/Sections/nxquickstartjson.h"
#include "Configuration/nxsection.h"

namespace NxConf {

namespace {
// The programme that carries one sub-recording's stop through the base's readers and writers.
std::unique_ptr<NxConfProgRec> stopCarrier(Nx::NxAdvancedTimeSpec const& stop, NxStopType const& reason)
{
    // The empty name does no harm: this constructor does not check it, and the stop and reason
    // methods do not touch it. Without a parent, the unique_ptr is the sole owner.
    return std::make_unique<NxConfProgRec>(Nx::NxAdvancedTimeSpec(DEFAULT_START_TIME),
                                           Nx::NxAdvancedTimeSpec(DEFAULT_STOP_TIME), stop, reason,
                                           NxTimeSynchroSrc(TIME_SYNCHRO_SRC_MANUAL),
                                           NxTimeSynchroState(TIME_SYNCHRO_STATE_UNSYNCHRONIZED), QString(), nullptr);
}
} // namespace

NxConfProgMonitor::NxConfProgMonitor(QObject* parent) : NxConfProgRec(parent, QStringLiteral("MONIT01")) {}

NxConfProgMonitor::~NxConfProgMonitor() = default;

NxConfProgMonitor& NxConfProgMonitor::operator=(NxConfProgMonitor const& other)
{
    if (this == &other)
        return *this;
    NxConfProgRec::operator=(other);
    setAlarmStopTime(other.m_alarmStop);
    setAlarmStatusStop(other.m_alarmReason);
    setTransientStopTime(other.m_transientStop);
    setTransientStatusStop(other.m_transientReason);
    setTrendStopTime(other.m_trendStop);
    setTrendStatusStop(other.m_trendReason);
    setConfigFilename(other.m_configFilename);
    return *this;
}

int NxConfProgMonitor::setConfigFilename(QString const& name)
{
    // Becomes a file name of the profile pool: no folder, no dot.
    if (!NxQuickstartJson::isProfileName(name))
        return NxSection::INVALID;
    m_configFilename = name;
    emit signalConfigFilename(m_configFilename);
    return NxSection::ACCEPTED;
}

int NxConfProgMonitor::read(QJsonObject const& json)
{
    return NxProgRecJson::read(*this, json);
}

int NxConfProgMonitor::_read(QJsonObject const& json)
{
    int rc = NxConfProgRec::_read(json);
    // The profile name is applied even when the base part failed, but the first error is the one
    // returned: a bad campaign name followed by a good profile name gives the base's code and
    // still changes the profile. An entry that yields no string keeps the current profile and is
    // not an error.
    const QJsonValue profile = NxProgRecJson::value(json, "ProfileName");
    if (profile.isString()) {
        const int profileRc = setConfigFilename(profile.toString());
        if (rc == NxSection::ACCEPTED)
            rc = profileRc;
    }
    if (rc != NxSection::ACCEPTED)
        return rc;
    rc = readStopMode(json, "StopAlarm", m_alarmStop, m_alarmReason);
    if (rc == NxSection::ACCEPTED)
        rc = readStopMode(json, "StopTransient", m_transientStop, m_transientReason);
    if (rc == NxSection::ACCEPTED)
        rc = readStopMode(json, "StopTrend", m_trendStop, m_trendReason);
    return rc;
}

int NxConfProgMonitor::readStopMode(QJsonObject const& json, const char* key, Nx::NxAdvancedTimeSpec& stop,
                                    NxStopType& reason)
{
    // Starting from the default stop makes an entry without values mean "not stopped": both
    // readers then accept it and leave the carrier as built, so the caller's old stop is replaced
    // by the default time and STOP_TYPE_ERROR.
    auto carrier = stopCarrier(Nx::NxAdvancedTimeSpec(DEFAULT_STOP_TIME), NxStopType(STOP_TYPE_ERROR));
    const QJsonValue entry = json.value(QLatin1String(key));
    if (entry.isUndefined() || entry.isNull())
        return NxSection::KEY_MISSING;
    // A value that is not an object turns into an empty one here, so readStop reports its "Stop"
    // key as missing. The outputs are written only after both readers accept, never half a pair.
    const QJsonObject object = entry.toObject();
    int rc = carrier->readStop(object);
    if (rc == NxSection::ACCEPTED)
        rc = carrier->readStatusStop(object);
    if (rc == NxSection::ACCEPTED) {
        stop = carrier->getStop();
        reason = carrier->getStatusStop();
    }
    return rc;
}

void NxConfProgMonitor::writeStopMode(QJsonObject& json, const char* key, Nx::NxAdvancedTimeSpec const& stop,
                                      NxStopType const& reason)
{
    // The carrier decides what is written: while the stop equals DEFAULT_STOP_TIME, it leaves out
    // "Value" for the time and for the reason alike.
    auto carrier = stopCarrier(stop, reason);
    QJsonObject entry;
    carrier->writeStop(entry);
    carrier->writeStatusStop(entry);
    json.insert(QLatin1String(key), entry);
}

void NxConfProgMonitor::writeConfigFilename(QJsonObject& json) const
{
    NxQuickstartJson::writeProfileName(json, m_configFilename);
}

void NxConfProgMonitor::write(QJsonObject& json) const
{
    NxConfProgRec::write(json);
    writeConfigFilename(json);
    writeStopMode(json, "StopAlarm", m_alarmStop, m_alarmReason);
    writeStopMode(json, "StopTransient", m_transientStop, m_transientReason);
    writeStopMode(json, "StopTrend", m_trendStop, m_trendReason);
}

} // namespace NxConf
