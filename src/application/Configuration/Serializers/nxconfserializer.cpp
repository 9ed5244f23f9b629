/*
 * Moves configuration sections between the live configuration and a JSON document, one member per
 * section. Writing locks the live configuration, fills a fresh object from one section and inserts
 * it under the section's key. Reading checks that the member is there and is an object, copies the
 * live section into the target when merging, then lets the section parse the member. The core read
 * and write chain these steps over the measuring set-up, and campaign documents add their own
 * settings and quick start on top. Since the mutex is not recursive, the write paths and the
 * merging reads must start without it.
 */
#include "Configuration/Serializers/nxconfserializer.h"

#include "Common/nxlocator.h"
#include "Configuration/Serializers/nxsectiondocument.h"
#include "Configuration/nxconfiguration.h"

namespace NxConf {

namespace {
using Root = NxConfigurationWithoutMonitorMgnt;
using Live = Nx::NxLocatorMt<NxConfiguration>;


// One section of the live configuration into a new object.
template <typename Access> QJsonObject writtenLive(Access access)
{
    // The mutex is held for this one section and released on return. A document made of several
    // sections is therefore not one snapshot: another thread may change the configuration between
    // two of them. The accessor's pointer is dereferenced unchecked, so it must not be null.
    QJsonObject object;
    auto live = Live::get();
    NxSectionDocument::write(*access(*live), object);
    return object;
}

template <typename Access> void writeOne(QJsonObject& json, const char* name, Access access)
{
    // An existing member of the same name is replaced as a whole, not merged field by field.
    json.insert(QLatin1String(name), writtenLive(access));
}

// The target takes the live section's values (merge), then reads the member object.
template <typename S, typename Access>
int readMember(QJsonValue const& member, S* target, bool merge, Access liveAccess)
{
    // The callers have checked the member by now, so a null target turns a reading helper into a
    // pure check of presence and type.
    if (target == nullptr)
        return NxConfSerializer::READ_OK;
    if (merge) {
        // The lock is needed even when the target is the live section, because only the locator
        // can give the address to compare with. It ends with this block, before the member is
        // parsed.
        auto live = Live::get();
        S* source = liveAccess(*live);
        if (source != target)
            *target = *source;
    }
    return NxSectionDocument::read(*target, member.toObject());
}

template <typename S, typename Access>
int readOne(QJsonObject const& json, const char* name, S* target, bool merge, Access liveAccess)
{
    // Presence is tested apart from type so that the two answers differ: no member gives 1, while
    // a member holding null or a number gives 4.
    if (!json.contains(QLatin1String(name)))
        return NxConfSerializer::MEMBER_MISSING;
    const QJsonValue member = json.value(QLatin1String(name));
    if (!member.isObject())
        return NxConfSerializer::WRONG_TYPE;
    return readMember(member, target, merge, liveAccess);
}

// A section inside a group: an absent or non-object inner member is a wrong type.
template <typename S, typename Access>
int readInner(QJsonObject const& json, const char* group, const char* name, S* target, bool merge, Access liveAccess)
{
    if (!json.contains(QLatin1String(group)))
        return NxConfSerializer::MEMBER_MISSING;
    const QJsonValue outer = json.value(QLatin1String(group));
    if (!outer.isObject())
        return NxConfSerializer::WRONG_TYPE;
    // An absent name yields an undefined value, which is not an object. So an empty display group
    // answers 4 for the LCD section, while a document without the group answers 1 above.
    const QJsonValue member = outer.toObject().value(QLatin1String(name));
    if (!member.isObject())
        return NxConfSerializer::WRONG_TYPE;
    return readMember(member, target, merge, liveAccess);
}
} // namespace

NxConfSerializer::~NxConfSerializer() = default;

int NxConfSerializer::read(QJsonObject const& json)
{
    // The handle keeps the mutex for the whole read, which is why merge has to be false: merging
    // would lock a second time. The three-argument read is virtual, so a derived serializer runs
    // its own version here.
    auto live = Live::get();
    return read(json, &*live, false);
}

// Each helper locks for itself, so no lock may be held around these calls. Derived serializers
// call this first and then add their own members.
void NxConfSerializer::write(QJsonObject& json) const
{
    writeDisplay(json);
    writeCalculation(json);
    writeHookUp(json);
    writeSensorsRatios(json);
    writeLanguage(json);
    writeDate(json);
}

int NxConfSerializer::read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge)
{
    // Tested before anything is stored, so a document without the calculation group changes
    // nothing. The answer is 4 here, not the 1 that readInner would give for an absent group.
    if (!json.contains(QLatin1String(CALCULATION)))
        return WRONG_TYPE;
    // A check without a configuration ends here: only the presence of the calculation key has been
    // tested, not the sections inside it.
    if (configuration == nullptr)
        return READ_OK;
    Root& c = *configuration;
    // Display, connection, sensors, language and date are best effort; the calculation
    // sections must read.
    readConfLcd(json, c.lcd(true), merge);
    readConfColors(json, c.colors(true), merge);
    // Sections go straight into the configuration and nothing is rolled back. If the nominal
    // values are missing from the group, the answer is 4, with display and waveform already stored
    // and the real-time values, harmonic, connection and later sections not reached.
    int rc = readConfWaveForm(json, c.waveform(true), merge);
    if (rc != READ_OK)
        return rc;
    rc = readConfNominal(json, c.nominal(true), merge);
    if (rc != READ_OK)
        return rc;
    rc = readConfRtValues(json, c.rtValues(true), merge);
    if (rc != READ_OK)
        return rc;
    rc = readConfHarmonic(json, c.harmonic(true), merge);
    if (rc != READ_OK)
        return rc;
    // These four answers are dropped, so a document without a language or date member still reads
    // as 0.
    readConfHookup(json, c.hookUp(true), merge);
    readConfSensorRatio(json, c.sensorsRatios(true), merge);
    readConfLang(json, c.language(true), merge);
    readConfDateTime(json, c.dateTime(true), merge);
    return READ_OK;
}

int NxConfSerializer::readCampaign(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration,
                                   bool merge, const char* quickstartKey, SectionStep const& settings,
                                   SectionStep const& quickstart)
{
    // The qualified name bypasses virtual dispatch. A plain read would call the derived override,
    // which calls readCampaign again without end.
    int rc = NxConfSerializer::read(json, configuration, merge);
    if (rc != READ_OK)
        return rc;
    // The quick start is checked before the settings are read, so a document lacking it leaves the
    // campaign sections untouched. The core sections have already been stored by then if a
    // configuration was given.
    if (!json.contains(QLatin1String(quickstartKey)))
        return MEMBER_MISSING;
    if (!json.value(QLatin1String(quickstartKey)).isObject())
        return WRONG_TYPE;
    // The steps take a reference, so a null configuration has to stop here. The settings member is
    // not looked at in that case.
    if (configuration == nullptr)
        return READ_OK;
    rc = settings(*configuration);
    if (rc != READ_OK)
        return rc;
    return quickstart(*configuration);
}

// ---- writing helpers -------------------------------------------------------------

void NxConfSerializer::writeDisplay(QJsonObject& json)
{
    // Both sections are gathered in a new object, so the insert below replaces the whole display
    // group, including any other member it had.
    QJsonObject display;
    display.insert(QLatin1String(LCD), writtenLive([](Root& c) { return c.lcd(true); }));
    display.insert(QLatin1String(COLORS), writtenLive([](Root& c) { return c.colors(true); }));
    json.insert(QLatin1String(DISPLAY), display);
}

void NxConfSerializer::writeCalculation(QJsonObject& json)
{
    // Each writtenLive call finishes, and gives the mutex back, before the next one starts.
    // Holding a live handle across these lines would block on the first call.
    QJsonObject calculation;
    calculation.insert(QLatin1String(NOMINAL), writtenLive([](Root& c) { return c.nominal(false); }));
    calculation.insert(QLatin1String(RT_VALUES), writtenLive([](Root& c) { return c.rtValues(false); }));
    calculation.insert(QLatin1String(WAVEFORM), writtenLive([](Root& c) { return c.waveform(false); }));
    calculation.insert(QLatin1String(HARMONIC), writtenLive([](Root& c) { return c.harmonic(false); }));
    json.insert(QLatin1String(CALCULATION), calculation);
}

void NxConfSerializer::writeHookUp(QJsonObject& json)
{
    writeOne(json, HOOKUP, [](Root& c) { return c.hookUp(false); });
}

void NxConfSerializer::writeSensorsRatios(QJsonObject& json)
{
    writeOne(json, SENSORS_RATIOS, [](Root& c) { return c.sensorsRatios(false); });
}

void NxConfSerializer::writeLanguage(QJsonObject& json)
{
    writeOne(json, LANGUAGE, [](Root& c) { return c.language(true); });
}

void NxConfSerializer::writeDate(QJsonObject& json)
{
    writeOne(json, DATE_TIME, [](Root& c) { return c.dateTime(true); });
}

// This section and those below it are not part of the core write; a document that needs one calls
// its helper in addition.
void NxConfSerializer::writeEthernet(QJsonObject& json)
{
    writeOne(json, ETHERNET, [](Root& c) { return c.ethernet(false); });
}

void NxConfSerializer::writeWifi(QJsonObject& json)
{
    writeOne(json, WIFI, [](Root& c) { return c.wifi(false); });
}

void NxConfSerializer::writeWap(QJsonObject& json)
{
    writeOne(json, WAP, [](Root& c) { return c.wap(false); });
}

void NxConfSerializer::writeHrx(QJsonObject& json)
{
    writeOne(json, HRX, [](Root& c) { return c.hrx(false); });
}

void NxConfSerializer::writeEmail(QJsonObject& json)
{
    writeOne(json, EMAIL, [](Root& c) { return c.email(false); });
}

void NxConfSerializer::writeSystem(QJsonObject& json)
{
    writeOne(json, SYSTEM, [](Root& c) { return c.system(false); });
}

void NxConfSerializer::writeEnergy(QJsonObject& json)
{
    writeOne(json, ENERGY, [](Root& c) { return c.energy(false); });
}

void NxConfSerializer::writeFlagging(QJsonObject& json)
{
    // The section writes its own member straight into the document.
    auto live = Live::get();
    // The lock stays held while the document itself is changed. readConfFlagging is the
    // counterpart and likewise hands the section the whole document.
    NxSectionDocument::writeOwnMember(*live->flagging(false), json, QLatin1String(FLAGGING));
}

void NxConfSerializer::writeMotor(QJsonObject& json)
{
    writeOne(json, MOTOR, [](Root& c) { return c.motor(false); });
}

void NxConfSerializer::writeTrend(QJsonObject& json)
{
    QJsonObject trends;
    // Index and key number differ by one: trend 0 is stored as "TrendConfiguration1" and trend 3
    // as "TrendConfiguration4".
    for (signed char n = 0; n < 4; ++n)
        trends.insert(QLatin1String(TREND_N[n]), writtenLive([n](Root& c) { return c.trend(n, false); }));
    json.insert(QLatin1String(TREND), trends);
}

void NxConfSerializer::writeTrendQuickStart(QJsonObject& json)
{
    writeOne(json, TREND_QUICKSTART, [](Root& c) { return c.trendQuickstart(false); });
}

void NxConfSerializer::writeAlarm(QJsonObject& json)
{
    writeOne(json, ALARM, [](Root& c) { return c.alarm(false); });
}

void NxConfSerializer::writeAlarmQuickStart(QJsonObject& json)
{
    writeOne(json, ALARM_QUICKSTART, [](Root& c) { return c.alarmQuickstart(false); });
}

void NxConfSerializer::writeTransient(QJsonObject& json)
{
    writeOne(json, TRANSIENT, [](Root& c) { return c.transient(false); });
}

void NxConfSerializer::writeTransientQuickStart(QJsonObject& json)
{
    writeOne(json, TRANSIENT_QUICKSTART, [](Root& c) { return c.transientQuickstart(false); });
}

void NxConfSerializer::writeInrush(QJsonObject& json)
{
    writeOne(json, INRUSH, [](Root& c) { return c.inrush(false); });
}

void NxConfSerializer::writeInrushQuickStart(QJsonObject& json)
{
    writeOne(json, INRUSH_QUICKSTART, [](Root& c) { return c.inrushQuickstart(false); });
}

void NxConfSerializer::writeMonitorExtra(QJsonObject& json)
{
    writeOne(json, MONITOR_EXTRA, [](Root& c) { return c.monitorExtra(false); });
}

void NxConfSerializer::writeMonitorQuickStart(QJsonObject& json)
{
    writeOne(json, MONITOR_QUICKSTART, [](Root& c) { return c.monitorQuickstart(false); });
}

// ---- reading helpers -------------------------------------------------------------

int NxConfSerializer::readConfLcd(QJsonObject const& json, NxConfLcd* target, bool merge)
{
    // The lambda names the live section that serves as merge source. It is called only when merge
    // is true and the target is not null.
    return readInner(json, DISPLAY, LCD, target, merge, [](Root& c) { return c.lcd(false); });
}

int NxConfSerializer::readConfColors(QJsonObject const& json, NxConfColors* target, bool merge)
{
    return readInner(json, DISPLAY, COLORS, target, merge, [](Root& c) { return c.colors(false); });
}

int NxConfSerializer::readConfNominal(QJsonObject const& json, NxConfNominal* target, bool merge)
{
    return readInner(json, CALCULATION, NOMINAL, target, merge, [](Root& c) { return c.nominal(false); });
}

int NxConfSerializer::readConfRtValues(QJsonObject const& json, NxConfRtValues* target, bool merge)
{
    return readInner(json, CALCULATION, RT_VALUES, target, merge, [](Root& c) { return c.rtValues(false); });
}

int NxConfSerializer::readConfWaveForm(QJsonObject const& json, NxConfWaveform* target, bool merge)
{
    return readInner(json, CALCULATION, WAVEFORM, target, merge, [](Root& c) { return c.waveform(false); });
}

int NxConfSerializer::readConfHarmonic(QJsonObject const& json, NxConfHarmonic* target, bool merge)
{
    return readInner(json, CALCULATION, HARMONIC, target, merge, [](Root& c) { return c.harmonic(false); });
}

int NxConfSerializer::readConfHookup(QJsonObject const& json, NxConfHookUp* target, bool merge)
{
    return readOne(json, HOOKUP, target, merge, [](Root& c) { return c.hookUp(false); });
}

int NxConfSerializer::readConfSensorRatio(QJsonObject const& json, NxConfSensorsRatios* target, bool merge)
{
    return readOne(json, SENSORS_RATIOS, target, merge, [](Root& c) { return c.sensorsRatios(false); });
}

int NxConfSerializer::readConfLang(QJsonObject const& json, NxConfLanguage* target, bool merge)
{
    return readOne(json, LANGUAGE, target, merge, [](Root& c) { return c.language(true); });
}

int NxConfSerializer::readConfDateTime(QJsonObject const& json, NxConfDateTime* target, bool merge)
{
    return readOne(json, DATE_TIME, target, merge, [](Root& c) { return c.dateTime(true); });
}

int NxConfSerializer::readEthernet(QJsonObject const& json, NxConfEthernet* target, bool merge)
{
    return readOne(json, ETHERNET, target, merge, [](Root& c) { return c.ethernet(false); });
}

int NxConfSerializer::readWifi(QJsonObject const& json, NxConfWifi* target, bool merge)
{
    return readOne(json, WIFI, target, merge, [](Root& c) { return c.wifi(false); });
}

int NxConfSerializer::readWap(QJsonObject const& json, NxConfWap* target, bool merge)
{
    return readOne(json, WAP, target, merge, [](Root& c) { return c.wap(false); });
}

int NxConfSerializer::readHrx(QJsonObject const& json, NxConfHrx* target, bool merge)
{
    return readOne(json, HRX, target, merge, [](Root& c) { return c.hrx(false); });
}

int NxConfSerializer::readEmail(QJsonObject const& json, NxConfEmail* target, bool merge)
{
    return readOne(json, EMAIL, target, merge, [](Root& c) { return c.email(false); });
}

int NxConfSerializer::readSystem(QJsonObject const& json, NxConfSystem* target, bool merge)
{
    return readOne(json, SYSTEM, target, merge, [](Root& c) { return c.system(false); });
}

int NxConfSerializer::readConfEnergy(QJsonObject const& json, NxConfEnergy* target, bool merge)
{
    return readOne(json, ENERGY, target, merge, [](Root& c) { return c.energy(false); });
}

int NxConfSerializer::readConfFlagging(QJsonObject const& json, NxConfFlagging* target, bool merge)
{
    // Wrapping the whole document makes the value an object whatever it contains, so an absent
    // flagging member is not noticed here but left to the section. A null target answers 0 without
    // looking at the document.
    return readMember(QJsonValue(json), target, merge, [](Root& c) { return c.flagging(false); });
}

int NxConfSerializer::readConfMotor(QJsonObject const& json, NxConfMotor* target, bool merge)
{
    return readOne(json, MOTOR, target, merge, [](Root& c) { return c.motor(false); });
}

int NxConfSerializer::readConfTrend(QJsonObject const& json, NxConfTrend* first, NxConfTrend* second,
                                    NxConfTrend* third, NxConfTrend* fourth, bool merge)
{
    if (!json.contains(QLatin1String(TREND)))
        return MEMBER_MISSING;
    const QJsonValue group = json.value(QLatin1String(TREND));
    if (!group.isObject())
        return WRONG_TYPE;
    const QJsonObject trends = group.toObject();
    // All four names are required, even those whose target is null. Presence is checked for all of
    // them before type, so a numeric first trend together with an absent third one answers 1, not
    // 4.
    for (const char* name : TREND_N)
        if (!trends.contains(QLatin1String(name)))
            return MEMBER_MISSING;
    for (const char* name : TREND_N)
        if (!trends.value(QLatin1String(name)).isObject())
            return WRONG_TYPE;

    // The order must match TREND_N, since one index selects the target, its key and its live
    // source.
    NxConfTrend* const targets[4] = {first, second, third, fourth};
    if (merge) {
        // One lock covers the four copies, and it is released before any member is parsed.
        auto live = Live::get();
        for (signed char n = 0; n < 4; ++n) {
            NxConfTrend* source = live->trend(n, false);
            if (targets[n] != nullptr && targets[n] != source)
                *targets[n] = *source;
        }
    }
    // Every given target is read, even after a refusal.
    bool allRead = true;
    // The read stands left of the && so that it always runs; with the operands swapped, the first
    // refusal would skip the remaining targets. If the second trend refuses, the third and fourth
    // are still read and the answer is 4, whatever code the section gave.
    for (int n = 0; n < 4; ++n)
        if (targets[n] != nullptr)
            allRead =
                NxSectionDocument::read(*targets[n], trends.value(QLatin1String(TREND_N[n])).toObject()) == READ_OK && allRead;
    return allRead ? READ_OK : WRONG_TYPE;
}

int NxConfSerializer::readConfTrendQuickStart(QJsonObject const& json, NxConfTrendQuickstart* target, bool merge)
{
    return readOne(json, TREND_QUICKSTART, target, merge, [](Root& c) { return c.trendQuickstart(false); });
}

int NxConfSerializer::readConfAlarm(QJsonObject const& json, NxConfAlarm* target, bool merge)
{
    const auto liveAlarm = [](Root& c) { return c.alarm(false); };
    // An absent or mistyped member goes through readOne so that it gets the usual 1 or 4, and a
    // null target the usual check.
    if (target == nullptr || !json.value(QLatin1String(ALARM)).isObject())
        return readOne(json, ALARM, target, merge, liveAlarm);
    // A slot that would never raise an alarm is left empty, whatever the target held.
    QJsonObject member = json.value(QLatin1String(ALARM)).toObject();
    // This works on a copy, so the caller's document keeps its slots. It also runs before the
    // merge, so a refusal here leaves the target unchanged.
    const int rc = NxConfAlarm::leaveOutSilentSlots(member);
    if (rc != READ_OK)
        return rc;
    return readMember(QJsonValue(member), target, merge, liveAlarm);
}

int NxConfSerializer::readConfAlarmQuickStart(QJsonObject const& json, NxConfAlarmQuickstart* target, bool merge)
{
    return readOne(json, ALARM_QUICKSTART, target, merge, [](Root& c) { return c.alarmQuickstart(false); });
}

int NxConfSerializer::readConfTransient(QJsonObject const& json, NxConfTransient* target, bool merge)
{
    return readOne(json, TRANSIENT, target, merge, [](Root& c) { return c.transient(false); });
}

int NxConfSerializer::readConfTransientQuickStart(QJsonObject const& json, NxConfTransientQuickStart* target,
                                                  bool merge)
{
    return readOne(json, TRANSIENT_QUICKSTART, target, merge, [](Root& c) { return c.transientQuickstart(false); });
}

int NxConfSerializer::readConfInrush(QJsonObject const& json, NxConfInrush* target, bool merge)
{
    return readOne(json, INRUSH, target, merge, [](Root& c) { return c.inrush(false); });
}

int NxConfSerializer::readConfInrushQuickStart(QJsonObject const& json, NxConfInrushQuickstart* target, bool merge)
{
    // When called from an inrush campaign read, the member has already been checked by
    // readCampaign, so a non-zero answer then comes from the section itself.
    return readOne(json, INRUSH_QUICKSTART, target, merge, [](Root& c) { return c.inrushQuickstart(false); });
}

int NxConfSerializer::readConfMonitorExTraParams(QJsonObject const& json, NxConfMonitorExtra* target, bool merge)
{
    const bool present = json.contains(QLatin1String(MONITOR_EXTRA));
    const QJsonValue member = json.value(QLatin1String(MONITOR_EXTRA));
    // The type counts only when the member is present, because an absent one yields an undefined
    // value that would fail the test. A refusal here comes before the merge and leaves the target
    // alone.
    if (present && !member.isObject())
        return WRONG_TYPE;
    // The merge does not depend on the member: with merge true and no member, the target still
    // ends up with the live values and the answer is 0.
    if (target != nullptr && merge) {
        auto live = Live::get();
        NxConfMonitorExtra* source = live->monitorExtra(false);
        if (source != target)
            *target = *source;
    }
    if (!present || target == nullptr)
        return READ_OK;
    return NxSectionDocument::read(*target, member.toObject());
}

int NxConfSerializer::readConfMonitorQuickStart(QJsonObject const& json, NxConfMonitorQuickStart* target, bool merge)
{
    // Unlike the extra parameters above, this member is required: its absence answers 1.
    return readOne(json, MONITOR_QUICKSTART, target, merge, [](Root& c) { return c.monitorQuickstart(false); });
}

} // namespace NxConf
