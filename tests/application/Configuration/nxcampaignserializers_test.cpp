/*
 * Checks the configuration documents written for each kind of campaign and the smaller monitoring
 * profile. A campaign document holds a common core plus members of its kind, is written from the
 * live configuration, and is read core first, so a later refusal can leave the core applied. A
 * profile is written from a given configuration, holds four sections and no core, and is read all
 * or nothing. The tests write a document, damage a copy and compare both the return code and what
 * the target holds afterwards.
 */
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Serializers/nxconfalarmserializer.h"
#include "Configuration/Serializers/nxconfinrushserializer.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/Serializers/nxconftransientserializer.h"
#include "Configuration/Serializers/nxconftrendserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/nxsection.h"
#include "nxlivefixture.h"

#include <QJsonArray>

#include <memory>

using NxConf::NxConfiguration;
using NxConf::NxConfSerializer;
using Root = NxConf::NxConfigurationWithoutMonitorMgnt;

namespace {

// Members that a campaign document of any kind carries beside its own, as one list separated by
// spaces. The order is free, since sorted() arranges it before the comparison.
const char* const CORE = "CalculationMethodsConfiguration DateTime DisplayConfiguration "
                         "ElectricalConnectionConfiguration Language SensorsRatiosConfiguration";

// Joins the sorted keys into one string, so that a single comparison covers missing and surplus
// members alike and a failure prints both lists. Only the top level is looked at.
std::string members(QJsonObject const& json)
{
    QStringList keys = json.keys();
    keys.sort();
    return keys.join(' ').toStdString();
}

// Brings an expected list into the form that members() returns. Empty parts are skipped, so
// doubled spaces do no harm.
std::string sorted(QString const& list)
{
    QStringList keys = list.split(' ', Qt::SkipEmptyParts);
    keys.sort();
    return keys.join(' ').toStdString();
}

// Any member, at any depth, named like a secret.
bool holdsSecret(QJsonValue const& value)
{
    // Arrays and objects are searched recursively; a plain value holds no names and ends the
    // search with false.
    if (value.isArray()) {
        for (QJsonValue const& item : value.toArray())
            if (holdsSecret(item))
                return true;
    }
    if (!value.isObject())
        return false;
    QJsonObject const object = value.toObject();
    // The key alone decides, so a secret's member counts even when its value is empty.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key() == "Password" || it.key() == "Passphrase" || it.key() == "DevicePassword" ||
            holdsSecret(it.value()))
            return true;
    return false;
}

class NxCampaignSerializersTest : public NxTest::LiveConfigurationTest {};

TEST_F(NxCampaignSerializersTest, EachDocumentCarriesItsMembers)
{
    struct Case {
        std::shared_ptr<NxConfSerializer> serializer;
        const char* extra;
    };
    // The core is left out of the rows, which name only what the kind adds. The shared pointers
    // let one loop run the different serializers through their common base.
    const Case cases[] = {
        {std::make_shared<NxConf::NxConfAlarmSerializer>(), "AlarmConfiguration AlarmConfigurationQuickstart"},
        {std::make_shared<NxConf::NxConfInrushSerializer>(), "InrushConfiguration InrushConfigurationQuickstart"},
        {std::make_shared<NxConf::NxConfTransientSerializer>(),
         "TransientAndSurgeConfiguration TransientConfigurationQuickstart"},
        {std::make_shared<NxConf::NxConfTrendSerializer>(),
         "EnergyConfiguration TrendConfiguration TrendConfigurationQuickstart"},
        {std::make_shared<NxConf::NxConfMonitorSerializer>(), "MonitorExtraParameters"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.extra);
        QJsonObject json;
        c.serializer->write(json);
        EXPECT_FALSE(holdsSecret(json)); // campaign documents leave the instrument on the card
        EXPECT_EQ(members(json), sorted(QString::fromLatin1(CORE) + ' ' + QString::fromLatin1(c.extra)));
    }
    // The screenshot companion: a user profile without its optional members.
    QJsonObject profile;
    NxConf::NxConfUserProfilSerializer().write(profile);
    // Finding a secret first gives the check after removeOptionalParameters its meaning: the
    // members were there and have been taken out.
    EXPECT_TRUE(holdsSecret(profile));
    NxConf::NxConfUserProfilSerializer::removeOptionalParameters(profile);
    EXPECT_FALSE(holdsSecret(profile));

    QJsonObject trend;
    NxConf::NxConfTrendSerializer().write(trend);
    // A trend campaign carries all four trends, while a monitoring profile carries only the first.
    EXPECT_EQ(members(trend.value("TrendConfiguration").toObject()),
              "TrendConfiguration1 TrendConfiguration2 TrendConfiguration3 TrendConfiguration4");
}

TEST_F(NxCampaignSerializersTest, KindMembersAreCheckedAfterTheCore)
{
    QJsonObject alarm;
    NxConf::NxConfAlarmSerializer().write(alarm);
    {
        NxConfiguration target;
        EXPECT_EQ(NxConf::NxConfAlarmSerializer().read(alarm, &target, false), 0);
    }
    // The core is applied before the quick start is found missing.
    QJsonObject json = NxTest::withNominalV(alarm, 127);
    json.remove("AlarmConfigurationQuickstart");
    NxConfiguration target;
    EXPECT_EQ(NxConf::NxConfAlarmSerializer().read(json, &target, false), 1);
    // The failed read has already changed the target: 127 came from the refused document. Callers
    // that need an untouched configuration on failure have to read into a spare one.
    EXPECT_EQ(target.nominal(false)->nominalV(), 127u);
    // A missing member gives 1, a member that is no object gives 4.
    json.insert("AlarmConfigurationQuickstart", QStringLiteral("x"));
    EXPECT_EQ(NxConf::NxConfAlarmSerializer().read(json, &target, false), 4);

    QJsonObject trend;
    NxConf::NxConfTrendSerializer().write(trend);
    trend = NxTest::stored(trend);
    EXPECT_EQ(NxConf::NxConfTrendSerializer().read(trend, &target, false), 0);
    QJsonObject noEnergy = trend;
    noEnergy.remove("EnergyConfiguration");
    EXPECT_EQ(NxConf::NxConfTrendSerializer().read(noEnergy, &target, false), 1);
    QJsonObject noSecond = trend;
    // toObject() returns a copy, so the shortened object has to be inserted again to take effect.
    // The document in trend stays whole.
    QJsonObject trends = noSecond.value("TrendConfiguration").toObject();
    trends.remove("TrendConfiguration2");
    noSecond.insert("TrendConfiguration", trends);
    EXPECT_EQ(NxConf::NxConfTrendSerializer().read(noSecond, &target, false), 1);

    QJsonObject inrush;
    NxConf::NxConfInrushSerializer().write(inrush);
    EXPECT_EQ(NxConf::NxConfInrushSerializer().read(inrush), 0);
    QJsonObject transient;
    NxConf::NxConfTransientSerializer().write(transient);
    EXPECT_EQ(NxConf::NxConfTransientSerializer().read(transient), 0);
    // An alarm document has the core but neither transient member, so the core alone does not make
    // it acceptable.
    EXPECT_EQ(NxConf::NxConfTransientSerializer().read(alarm), 1);
}

TEST_F(NxCampaignSerializersTest, MonitoringProfileDocumentIsAllOrNothing)
{
    NxConfiguration source;
    // 5 is a marker: finding it in the target later shows that this section travelled through the
    // document.
    source.monitorExtra(false)->setObject(QJsonObject{{"Band", 5}});
    QJsonObject profile;
    NxConf::NxConfMonitorSerializer().write(&source, profile);
    EXPECT_EQ(members(profile), "AlarmConfiguration MonitorExtraParameters TransientAndSurgeConfiguration "
                                "TrendConfiguration");
    EXPECT_EQ(members(profile.value("TrendConfiguration").toObject()), "TrendConfiguration1");

    NxConfiguration target;
    // Clears the change flags, so that those compared below come from the reading alone.
    target.resetConfigurationChanged();
    // A null target is allowed, and the document is judged with the same result as for a real one.
    EXPECT_EQ(NxConf::NxConfMonitorSerializer().read(profile, nullptr, true), 0);
    EXPECT_EQ(NxConf::NxConfMonitorSerializer().read(profile, &target, true), 0);
    EXPECT_EQ(target.monitorExtra(false)->object(), (QJsonObject{{"Band", 5}}));
    // Four flags for the four members of the profile. The comparison is exact, so a flag for a
    // section the profile does not carry would fail too.
    EXPECT_EQ(target.getConfigurationChanged(), (1ull << 16) | (1ull << 22) | (1ull << 13) | (1ull << 26));

    QJsonObject wrong = profile;
    wrong.insert("TransientAndSurgeConfiguration", 3);
    // This section is well formed and differs from the target's. If sections were applied one by
    // one, 9 could slip in before the broken one is met; the 5 found below shows that it did not.
    wrong.insert("MonitorExtraParameters", QJsonObject{{"Band", 9}});
    EXPECT_EQ(NxConf::NxConfMonitorSerializer().read(wrong, &target, true), 1);
    EXPECT_EQ(target.monitorExtra(false)->object(), (QJsonObject{{"Band", 5}}));

    // A monitoring campaign document is not a profile document.
    QJsonObject campaign;
    NxConf::NxConfMonitorSerializer().write(campaign);
    EXPECT_EQ(NxConf::NxConfMonitorSerializer().read(campaign, &target, true), 1);
}

} // namespace

namespace {

TEST_F(NxCampaignSerializersTest, RefusedTransientSectionStopsBeforeTheQuickStart)
{
    // Changes the live configuration, which write() uses when it is given no source, so the
    // document carries 7. The assertion further down makes sure that a new configuration does not
    // hold 7 already.
    withLive([](Root& c) { return c.transientQuickstart(false)->setCount(7); });
    QJsonObject json;
    NxConf::NxConfTransientSerializer().write(json);
    json = NxTest::stored(json);
    QJsonObject transient = json.value("TransientAndSurgeConfiguration").toObject();
    // Only the transient section is damaged. The quick start in the document stays readable, so an
    // unchanged count means that reading stopped before reaching it.
    transient.remove("SurgeConfiguration");
    QJsonObject refused = json;
    refused.insert("TransientAndSurgeConfiguration", transient);

    NxConfiguration target;
    const uint16_t before = target.transientQuickstart(false)->count();
    ASSERT_NE(before, 7);
    EXPECT_EQ(NxConf::NxConfTransientSerializer().read(refused, &target, false), 1);
    EXPECT_EQ(target.transientQuickstart(false)->count(), before);
    // The same target then takes the undamaged document, which shows that the 7 was there to be
    // read.
    EXPECT_EQ(NxConf::NxConfTransientSerializer().read(json, &target, false), 0);
    EXPECT_EQ(target.transientQuickstart(false)->count(), 7);
}

TEST_F(NxCampaignSerializersTest, RefusedTrendInAProfileChangesNothing)
{
    NxConfiguration source;
    // Different types go into the first and second trend, so that the one left out of the profile
    // can be recognised: 46 arrives in the target, 47 does not.
    ASSERT_EQ(source.trend(0, false)->setSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(46)), true), 0);
    ASSERT_EQ(source.trend(1, false)->setSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(47)), true), 0);
    QJsonObject profile;
    NxConf::NxConfMonitorSerializer().write(&source, profile);
    EXPECT_EQ(members(profile.value("TrendConfiguration").toObject()), "TrendConfiguration1");

    NxConfiguration target;
    EXPECT_EQ(NxConf::NxConfMonitorSerializer().read(profile, &target, true), 0);
    EXPECT_TRUE(*target.trend(0, false) == *source.trend(0, false));
    EXPECT_FALSE(target.trend(1, false)->getSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(47))));

    QJsonObject trends = profile.value("TrendConfiguration").toObject();
    QJsonObject first = trends.value("TrendConfiguration1").toObject();
    // Drops whichever key comes first, so the test depends on no setting's name. It does need at
    // least one key, because first() may not be called on an empty list.
    first.remove(first.keys().first());
    trends.insert("TrendConfiguration1", first);
    profile.insert("TrendConfiguration", trends);
    NxConfiguration untouched;
    untouched.resetConfigurationChanged();
    EXPECT_EQ(NxConf::NxConfMonitorSerializer().read(profile, &untouched, true), 1);
    EXPECT_TRUE(*untouched.trend(0, false) == NxConf::NxConfTrend());
    // No flag is set for any section, including those that were readable in the same document.
    EXPECT_EQ(untouched.getConfigurationChanged(), 0u);
}

} // namespace

namespace {

// A monitoring profile's alarm slot that would never raise an alarm is left empty, whatever
// the target held there; the profile's other slots and sections are read.
TEST_F(NxCampaignSerializersTest, MonitoringProfileSlotThatNeverFiresIsLeftEmpty)
{
    NxConfiguration source;
    source.monitorExtra(false)->setObject(QJsonObject{{"Band", 5}});
    NxConf::NxAlarmParameters taken;
    taken.setEnable(true);
    taken.setType(NxConf::ALARM_MEAS_VRMS);
    taken.setTriggeringThreshold(260.0f);
    ASSERT_EQ(source.alarm(false)->setAlarmParameters(0, taken), 0);
    NxConf::NxAlarmParameters silent = taken;
    silent.setType(NxConf::ALARM_MEAS_ARMS);
    silent.setFrameType(NxConf::NxPeriod(NxConf::PERIOD_200MS)); // Arms has 0.5c to 150/180c only
    // The section refuses such a slot; a document stored before may hold it.
    ASSERT_EQ(source.alarm(false)->setAlarmParameters(1, silent), NxConf::NxSection::NOT_APPLICABLE);
    QJsonObject profile;
    NxConf::NxConfMonitorSerializer().write(&source, profile);
    QJsonObject alarm = profile.value(QLatin1String(NxConf::NxConfSerializer::ALARM)).toObject();
    QJsonObject silentText;
    silent.write(silentText);
    // Slot keys count from 1 while setAlarmParameters counts from 0, so slotKey(2) is slot index
    // 1. The slot is inserted by hand because the section would not store it.
    alarm.insert(NxConf::NxConfAlarm::slotKey(2), silentText);
    profile.insert(QLatin1String(NxConf::NxConfSerializer::ALARM), alarm);

    NxConfiguration target;
    NxConf::NxAlarmParameters own;
    own.setType(NxConf::ALARM_MEAS_URMS);
    own.setTriggeringThreshold(300.0f);
    // Gives the target's slot a content of its own; without it, an emptied slot could not be told
    // from one that was skipped.
    ASSERT_EQ(target.alarm(false)->setAlarmParameters(1, own), 0);
    EXPECT_EQ(NxConf::NxConfMonitorSerializer().read(profile, nullptr, true), 0);
    // Dropping the silent slot does not count as a failure: the result is 0, so a caller is not
    // told by it that a slot was emptied.
    EXPECT_EQ(NxConf::NxConfMonitorSerializer().read(profile, &target, true), 0);
    EXPECT_TRUE(target.alarm(false)->getAlarmParameters(0) == taken);
    EXPECT_TRUE(target.alarm(false)->getAlarmParameters(1) == NxConf::NxAlarmParameters());
    EXPECT_EQ(target.monitorExtra(false)->object(), (QJsonObject{{"Band", 5}}));
}

} // namespace
