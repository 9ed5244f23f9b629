/*
 * Converts the live configuration to and from two JSON documents, the user profile and the
 * identity. A profile is applied in two stages: the one-argument read() copies the live
 * configuration, lets the three-argument read() fill that copy section by section, and carries the
 * result over only after READ_OK. Optional sections are handled by index, so the name list and the
 * two switches below it depend on the same order. The identity reader tries its members on scratch
 * objects before it touches the live ones.
 */
#include "Configuration/Serializers/nxconfuserprofilserializer.h"

#include "Common/nxlocator.h"
#include "Configuration/Serializers/nxsectiondocument.h"
#include "Configuration/nxconfiguration.h"

namespace NxConf {

namespace {
using Live = Nx::NxLocatorMt<NxConfiguration>;
using S = NxConfSerializer;


// The position is the key: readOptional and assignOptional switch on it, so index 3 must mean HRX
// in all three places. A new name also needs a case in both switches and a higher bound in the two
// loops that stop at 6; without its own case it would fall into default and be handled as SYSTEM.
const char* const OPTIONAL_MEMBERS[] = {S::ETHERNET, S::WIFI, S::WAP, S::HRX, S::EMAIL, S::SYSTEM};

// MOTOR is absent here because a document may omit it. The monitor extra parameters are not listed
// either, yet their reader runs and its result counts.
const char* const REQUIRED_MEMBERS[] = {S::ENERGY,
                                        S::FLAGGING,
                                        S::INRUSH,
                                        S::INRUSH_QUICKSTART,
                                        S::TREND,
                                        S::TREND_QUICKSTART,
                                        S::ALARM,
                                        S::ALARM_QUICKSTART,
                                        S::TRANSIENT,
                                        S::TRANSIENT_QUICKSTART,
                                        S::MONITOR_QUICKSTART};

// Optional member i of the list above, read into configuration.
int readOptional(int index, QJsonObject const& json, NxConfigurationWithoutMonitorMgnt& c, bool merge)
{
    switch (index) {
    case 0:
        return S::readEthernet(json, c.ethernet(false), merge);
    case 1:
        return S::readWifi(json, c.wifi(false), merge);
    case 2:
        return S::readWap(json, c.wap(false), merge);
    case 3:
        return S::readHrx(json, c.hrx(false), merge);
    case 4:
        return S::readEmail(json, c.email(false), merge);
    default:
        return S::readSystem(json, c.system(false), merge);
    }
}

// Optional section i of the fresh configuration onto the live one.
void assignOptional(int index, NxConfigurationWithoutMonitorMgnt& live, NxConfigurationWithoutMonitorMgnt& fresh)
{
    switch (index) {
    case 0:
        *live.ethernet(false) = *fresh.ethernet(false);
        break;
    case 1:
        *live.wifi(false) = *fresh.wifi(false);
        break;
    case 2:
        *live.wap(false) = *fresh.wap(false);
        break;
    case 3:
        *live.hrx(false) = *fresh.hrx(false);
        break;
    case 4:
        *live.email(false) = *fresh.email(false);
        break;
    default:
        *live.system(false) = *fresh.system(false);
        break;
    }
}

// Removes one member of a nested object and keeps its siblings. A group that is absent or not an
// object is left alone, so no empty group appears in the document.
void removeMember(QJsonObject& json, const char* group, const char* member)
{
    if (!json.value(QLatin1String(group)).isObject())
        return;
    // toObject() returns a separate value, so the change reaches json only through the insert
    // below.
    QJsonObject object = json.value(QLatin1String(group)).toObject();
    object.remove(QLatin1String(member));
    json.insert(QLatin1String(group), object);
}
} // namespace

NxConfUserProfilSerializer::~NxConfUserProfilSerializer() = default;

// Writes the optional sections and their secrets too. A document that must not carry them has to
// go through removeOptionalParameters or removeSecrets afterwards.
void NxConfUserProfilSerializer::write(QJsonObject& json) const
{
    NxConfSerializer::write(json);
    writeEnergy(json);
    writeFlagging(json);
    writeTransient(json);
    writeTransientQuickStart(json);
    writeMonitorQuickStart(json);
    writeMotor(json);
    writeInrush(json);
    writeInrushQuickStart(json);
    writeTrend(json);
    writeTrendQuickStart(json);
    writeAlarm(json);
    writeAlarmQuickStart(json);
    writeEthernet(json);
    writeWifi(json);
    writeWap(json);
    writeHrx(json);
    writeEmail(json);
    writeSystem(json);
}

int NxConfUserProfilSerializer::read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration,
                                     bool merge)
{
    // The base members are read before the checks below, so a later MEMBER_MISSING or WRONG_TYPE
    // does not mean that configuration is unchanged. The one-argument read() passes a copy for
    // this reason.
    int rc = NxConfSerializer::read(json, configuration, merge);
    if (rc != READ_OK)
        return rc;
    // Presence is checked for the whole list before types are, so a document that lacks ALARM and
    // holds a number under TREND gives MEMBER_MISSING, not WRONG_TYPE.
    for (const char* name : REQUIRED_MEMBERS)
        if (!json.contains(QLatin1String(name)))
            return MEMBER_MISSING;
    for (const char* name : REQUIRED_MEMBERS)
        if (!json.value(QLatin1String(name)).isObject())
            return WRONG_TYPE;
    // With a null configuration only the base reader and the structure checks have run; optional
    // members have not been looked at.
    if (configuration == nullptr)
        return READ_OK;
    NxConfigurationWithoutMonitorMgnt& c = *configuration;

    // Each step returns its reader's code, which lets one loop stop at the first failure. The
    // lambdas hold references to json, c and merge, which is sound because they run before this
    // call returns.
    const std::function<int()> steps[] = {
        [&] { return readConfEnergy(json, c.energy(false), merge); },
        [&] { return readConfFlagging(json, c.flagging(false), merge); },
        [&] { return readConfTransient(json, c.transient(false), merge); },
        [&] { return readConfTransientQuickStart(json, c.transientQuickstart(false), merge); },
        [&] { return readConfMonitorExTraParams(json, c.monitorExtra(false), merge); },
        [&] { return readConfMonitorQuickStart(json, c.monitorQuickstart(false), merge); },
        [&] {
            // A nameplate that does not read leaves the motor as it was.
            if (json.contains(QLatin1String(MOTOR)))
                readConfMotor(json, c.motor(false), merge);
            return READ_OK;
        },
        [&] { return readConfInrush(json, c.inrush(false), merge); },
        [&] { return readConfInrushQuickStart(json, c.inrushQuickstart(false), merge); },
        [&] {
            return readConfTrend(json, c.trend(0, false), c.trend(1, false), c.trend(2, false), c.trend(3, false),
                                 merge);
        },
        [&] { return readConfTrendQuickStart(json, c.trendQuickstart(false), merge); },
        [&] { return readConfAlarm(json, c.alarm(false), merge); },
        [&] { return readConfAlarmQuickStart(json, c.alarmQuickstart(false), merge); },
    };
    for (auto const& step : steps) {
        rc = step();
        if (rc != READ_OK)
            return rc;
    }
    // An absent optional member is no error and leaves its section as it was, but one that is
    // present must read successfully.
    for (int i = 0; i < 6; ++i) {
        if (!json.contains(QLatin1String(OPTIONAL_MEMBERS[i])))
            continue;
        rc = readOptional(i, json, c, merge);
        if (rc != READ_OK)
            return rc;
    }
    return READ_OK;
}

int NxConfUserProfilSerializer::read(QJsonObject const& json)
{
    NxConfiguration fresh;
    auto live = Live::get();
    // Starting from the live values rather than from defaults lets anything the document leaves
    // out keep its current setting in the copy.
    fresh = *live;
    const int rc = read(json, &fresh, false);
    if (rc != READ_OK)
        return rc;
    // Reached only after the whole document has been read. The optional sections are assigned
    // separately, and only those the document contains: with WIFI present and EMAIL absent, index
    // 1 is assigned and index 4 is skipped.
    live->setMainParametersOnly(fresh);
    for (int i = 0; i < 6; ++i)
        if (json.contains(QLatin1String(OPTIONAL_MEMBERS[i])))
            assignOptional(i, *live, fresh);
    return READ_OK;
}

void NxConfUserProfilSerializer::removeOptionalParameters(QJsonObject& json)
{
    for (const char* name : OPTIONAL_MEMBERS)
        json.remove(QLatin1String(name));
}

// Takes out single members and leaves the rest of each section, unlike removeOptionalParameters,
// which drops whole sections.
void NxConfUserProfilSerializer::removeSecrets(QJsonObject& json)
{
    removeMember(json, SYSTEM, "Password");
    removeMember(json, WIFI, "Passphrase");
    removeMember(json, WAP, "Passphrase");
    removeMember(json, HRX, "DevicePassword");
}

// ---- identity document -----------------------------------------------------------

NxConfSsiSerializer::~NxConfSsiSerializer() = default;

void NxConfSsiSerializer::write(QJsonObject& json) const
{
    auto live = Live::get();
    // Each section writes into an empty object of its own, which is then nested under its member
    // name, so the two cannot overwrite each other's keys.
    json.insert(QLatin1String(IDENTITY), NxSectionDocument::written(*live->ssi(false)));
    json.insert(QLatin1String(PROFILES), NxSectionDocument::written(*live->profile(false)));
}

int NxConfSsiSerializer::read(QJsonObject const& json)
{
    NxConfSsi identity(nullptr);
    NxConfProfile profiles(nullptr);
    auto live = Live::get();
    if (!json.contains(QLatin1String(IDENTITY)) || !json.contains(QLatin1String(PROFILES)))
        return NxConfSerializer::MEMBER_MISSING;
    const QJsonValue identityMember = json.value(QLatin1String(IDENTITY));
    const QJsonValue profilesMember = json.value(QLatin1String(PROFILES));
    if (!identityMember.isObject() || !profilesMember.isObject())
        return NxConfSerializer::WRONG_TYPE;

    // The scratch object takes the live values first, so the trial read starts from the same state
    // as the real one below.
    identity = *live->ssi(false);
    int rc = NxSectionDocument::read(identity, identityMember.toObject());
    if (rc != NxConfSerializer::READ_OK)
        return rc;
    profiles = *live->profile(false);
    rc = NxSectionDocument::read(profiles, profilesMember.toObject());
    if (rc != NxConfSerializer::READ_OK)
        return rc;

    // The result codes are not looked at here, since the same objects have just been read into
    // copies of these sections. Both trials have to come before either live read; otherwise a bad
    // identity could leave new profile names behind.
    NxSectionDocument::read(*live->profile(false), profilesMember.toObject());
    NxSectionDocument::read(*live->ssi(false), identityMember.toObject());
    return NxConfSerializer::READ_OK;
}

} // namespace NxConf
