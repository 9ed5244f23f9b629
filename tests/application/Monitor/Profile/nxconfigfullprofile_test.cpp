/*
 * Checks how a monitoring profile and the records inside it take their values from a JSON
 * document, and what they hold when a value is absent, of the wrong type or out of range. Small
 * builders wrap the values the way the readers expect them, so a case spells out just what it
 * tests. Most cases load a document into a new object and compare its getters with the expected
 * numbers. Some load the same object twice on purpose, because a second load replaces one field,
 * keeps another and appends to a third. The two flags of the profile's load decide whether the
 * trend set-ups are skipped and whether the extra monitoring parameters are read.
 */
#include "Monitor/Params/nxmonitoringparams.h"
#include "Monitor/Profile/nxconfigfullprofile.h"
#include "Monitor/Profile/nxinstlcd.h"
#include "Monitor/Profile/nxprofileconfiguration.h"
#include "Monitor/Profile/nxwaveformmode.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <type_traits>

using namespace NxMonit;

namespace NxConfigfullprofileTestCases {

QJsonObject node(QJsonValue const& value)
{
    return QJsonObject{{"Value", value}};
}

// The parameters are JSON values rather than ints, so that a case can also pass a text or a number
// no int can hold.
QJsonObject hookup(QJsonValue scheme, QJsonValue missing)
{
    return QJsonObject{{"ElectricalConnectionConfiguration",
                        QJsonObject{{"DistributionSystem", node(scheme)}, {"MissingChannel", node(missing)}}}};
}

// Returns a whole document, not just the section. A caller that adds the nominals to another
// document has to take the inner object out again first.
QJsonObject nominals(QJsonObject const& values)
{
    return QJsonObject{{"CalculationMethodsConfiguration", QJsonObject{{"NominalValuesConfiguration", values}}}};
}

// Checked at compile time, so a profile that becomes copyable stops the build instead of failing a
// run.
static_assert(!std::is_copy_constructible_v<NxConfigFullProfile>, "a copy would delete the parameters twice");
static_assert(!std::is_copy_assignable_v<NxConfigFullProfile>, "a copy would delete the parameters twice");

TEST(NxConfigFullProfileTest, ConnectionSchemeAndMissingChannel)
{
    // Each number falls back by itself: scheme -3 with channel 2 gives 8 and 2, and scheme 3 with
    // channel -1 gives 3 and 1. The text "6" is not converted to a number, and 1e20 does not fit
    // an int; both end at scheme 8.
    struct Case {
        QJsonObject document;
        int scheme, missing;
    } cases[] = {
        {QJsonObject{}, 8, 1}, {hookup(0, 0), 8, 1},   {hookup(-3, 2), 8, 2},   {hookup(12, 4), 12, 4},
        {hookup(3, -1), 3, 1}, {hookup("6", 1), 8, 1}, {hookup(1e20, 1), 8, 1},
    };
    for (Case const& c : cases) {
        // New for each case, so that an expected 8 or 1 cannot be a leftover of the case before.
        NxConfigFullProfile p;
        p.LoadFromJSON(c.document, false, false);
        EXPECT_EQ(p.GetEsConnectionConfig(), c.scheme);
        EXPECT_EQ(p.GetMissingChan(), c.missing);
    }
    // One profile is loaded twice here: the phase answers have to follow the latest scheme, from
    // one phase with scheme 1 to three phases and a neutral with scheme 8.
    NxConfigFullProfile p;
    p.LoadFromJSON(hookup(1, 1), true, false);
    EXPECT_EQ(p.GetNumPhasesNotCountingAOrVNeutral(), 1u);
    EXPECT_FALSE(p.GetIs2OrMorePhases());
    p.LoadFromJSON(hookup(8, 1), true, false);
    EXPECT_TRUE(p.GetIs3OrMorePhases());
    EXPECT_TRUE(p.GetHasVNeutral());
}

TEST(NxConfigFullProfileTest, SkipFlagLeavesTheTrendSetUps)
{
    // 0x00000008 has bit 3 set, and in register 1 that bit carries measure 4, the index looked up
    // below.
    const QJsonObject document{
        {"TrendConfiguration",
         QJsonObject{{"TrendConfiguration2",
                      QJsonObject{{"Measures", QJsonObject{{"MeasuresRegister1", node("0x00000008")}}}}}}}};
    NxConfigFullProfile skipped;
    skipped.LoadFromJSON(document, true, false);
    EXPECT_FALSE(skipped.GetTrendSetup().GetConfigurationFrom1(2)->m_measIncluded[4]);
    NxConfigFullProfile read;
    read.LoadFromJSON(document, false, false);
    EXPECT_TRUE(read.GetTrendSetup().GetConfigurationFrom1(2)->m_measIncluded[4]);
    // The document names the second set-up alone, so the first one must stay as constructed.
    EXPECT_FALSE(read.GetTrendSetup().GetConfigurationFrom1(1)->m_measIncluded[4]);
}

TEST(NxConfigFullProfileTest, CopyOfNonMonitoringItemsKeepsTheNominals)
{
    NxConfigFullProfile source;
    QJsonObject document = hookup(5, 3);
    document.insert("DateTime", QJsonObject{{"TimeZone", node("(GMT+05:45) Kathmandu")}});
    // The builder returns the section under its own key. Inserting its result directly would nest
    // the section twice and the reader would not find the frequency.
    document.insert("CalculationMethodsConfiguration",
                    nominals(QJsonObject{{"NominalFrequency", node(2)}}).value("CalculationMethodsConfiguration"));
    source.LoadFromJSON(document, false, false);
    // The source has to stand at 60 Hz first; otherwise the 50 Hz expected of the target below
    // would not show that the frequency was left out of the copy.
    ASSERT_EQ(source.GetNominalFreq_Hz(), 60);

    NxConfigFullProfile target;
    target.CopyNonMonitoringConfigItems(source);
    EXPECT_EQ(target.GetNominalFreq_Hz(), 50);
    EXPECT_EQ(target.GetEsConnectionConfig(), 5);
    EXPECT_EQ(target.GetMissingChan(), 3);
    // 5 hours and 45 minutes are 18000 + 2700 = 20700 seconds, so the time zone did come along
    // with the copy.
    EXPECT_EQ(target.GetOffsetSecondsOfInstLocalTimeZone(), 20700);
}

TEST(NxConfigFullProfileTest, NominalFrequencyCodes)
{
    // The code runs against the setter's flag: a new profile gives 0, and passing false gives 1.
    NxConfigFullProfile p;
    EXPECT_EQ(p.GetNominalFreq(), 0);
    p.SetNominalFreq(false);
    EXPECT_EQ(p.GetNominalFreq(), 1);
    // The parameters hold a pointer back to their profile, which has to be the address of this
    // very object.
    EXPECT_EQ(p.GetMonitoringParams()->GetProfile(), &p);
    EXPECT_EQ(p.GetMonitoringParams()->GetTHDCalculationMaxHarmonic(), 40);
}

TEST(NxConfigFullProfileTest, ExtraParametersFollowTheFlag)
{
    const QJsonObject document{
        {"MonitorExtraParameters",
         QJsonObject{{"DefaultPeriod", node(60)},
                     {"THDCalculationMaxHarmonic", node(200)},
                     {"NominalValuesConfiguration", QJsonObject{{"NominalPhaseToNeutralVoltage", node(240)}}}}},
        {"MonitorConfiguration", QJsonObject{{"Title", node("Substation 4")}}}};
    // The third argument is off: the period in the document is ignored and 600 stays. The title
    // sits in another section and is read all the same.
    NxConfigFullProfile without;
    without.LoadFromJSON(document, true, false);
    EXPECT_EQ(without.GetMonitoringParams()->GetDefaultPeriodSeconds(), 600);
    EXPECT_EQ(without.GetMonitoringName().title, "Substation 4");
    NxConfigFullProfile with;
    with.LoadFromJSON(document, true, true);
    EXPECT_EQ(with.GetMonitoringParams()->GetDefaultPeriodSeconds(), 60);
    EXPECT_EQ(with.GetMonitoringParams()->GetNominalVoltageV(), 240);
    EXPECT_EQ(with.GetMonitoringParams()->GetTHDCalculationMaxHarmonic(), 40) << "200 is beyond 127";

    // The parameters can also stand without a profile. The second Init works on the same object
    // and has to replace what the first one set, such as the harmonic limit going from 40 to 50.
    NxMonitoringParams power(nullptr);
    power.Init(ReportPower, false);
    EXPECT_FALSE(power.GetEventKindEnabled(0));
    EXPECT_EQ(power.GetTHDCalculationMaxHarmonic(), 40);
    power.Init(ReportIEC62749, true);
    EXPECT_TRUE(power.GetEventKindEnabled(4));
    EXPECT_EQ(power.GetTHDCalculationMaxHarmonic(), 50);
    EXPECT_EQ(power.GetNominalVoltageU(), 398);
}

TEST(NxNominalsTest, ReaderAndSetters)
{
    // An empty object does not keep the constructed 50 Hz, 230 and 400: reading it ends at 60, 50
    // and 50. Voltages above 650000 are cut to it, even 5e12, which is too large for an int, while
    // 20 is taken as it is. A text such as "230" counts as absent.
    struct Case {
        QJsonObject values;
        int hz, v, u;
    } cases[] = {
        {QJsonObject{{"NominalFrequency", node(2)}}, 60, 50, 50},
        {QJsonObject{{"NominalFrequency", node(1)}}, 50, 50, 50},
        {QJsonObject{}, 60, 50, 50},
        {QJsonObject{{"NominalPhaseToNeutralVoltage", node(700000)}, {"NominalPhaseToPhaseVoltage", node(400)}}, 60,
         650000, 400},
        {QJsonObject{{"NominalPhaseToNeutralVoltage", node(20)}}, 60, 20, 50},
        {QJsonObject{{"NominalPhaseToNeutralVoltage", node(5e12)}}, 60, 650000, 50},
        {QJsonObject{{"NominalPhaseToNeutralVoltage", node("230")}}, 60, 50, 50},
    };
    for (Case const& c : cases) {
        NxNominals n;
        n.LoadFromJSON(c.values);
        EXPECT_EQ(n.GetNominalFrequency(), c.hz);
        EXPECT_EQ(n.GetNominalVoltageV(), c.v);
        EXPECT_EQ(n.GetNominalVoltageU(), c.u);
    }
    // Constructed values and default settings differ in the phase-to-phase voltage, 400 against
    // 398, which shows that the call took effect.
    NxNominals n;
    EXPECT_EQ(n.GetNominalFrequency(), 50);
    EXPECT_EQ(n.GetNominalVoltageV(), 230);
    EXPECT_EQ(n.GetNominalVoltageU(), 400);
    n.SetMonitoringSettingsToDefault();
    EXPECT_EQ(n.GetNominalVoltageU(), 398);
    // Unlike the reader, the setter raises a low voltage: 20 becomes 50 here but stays 20 when
    // read from a document.
    n.SetNominalVoltageV(20);
    EXPECT_EQ(n.GetNominalVoltageV(), 50);
    n.SetNominalVoltageU(900000);
    EXPECT_EQ(n.GetNominalVoltageU(), 650000);
    n.SetNominalFrequencyIs50Else60(false);
    EXPECT_FALSE(n.GetNominalFrequencyIs50Else60());
}

TEST(NxNominalsTest, ProfileReadsItsNominalsFromTheCalculationMethods)
{
    // 120 and 208 are neither the constructed values nor the reader's fallbacks, so finding them
    // proves that they came from the document.
    NxConfigFullProfile p;
    p.LoadFromJSON(nominals(QJsonObject{{"NominalFrequency", node(1)},
                                        {"NominalPhaseToNeutralVoltage", node(120)},
                                        {"NominalPhaseToPhaseVoltage", node(208)}}),
                   true, false);
    EXPECT_EQ(p.GetNominalFreq_Hz(), 50);
    EXPECT_EQ(p.GetNominalVFromProfile(), 120);
    EXPECT_EQ(p.GetNominalUFromProfile(), 208);
}

TEST(NxMonitoringNameTest, TitleOnlyFromAText)
{
    NxMonitoringName name;
    name.LoadFromJSON(QJsonObject{{"Title", node(5)}});
    EXPECT_TRUE(name.title.isEmpty());
    name.LoadFromJSON(QJsonObject{{"Title", node("Plant A")}});
    EXPECT_EQ(name.title, "Plant A");
    // Keys are compared with their case, so this document holds no title and the earlier one
    // stays. Clearing it takes Init.
    name.LoadFromJSON(QJsonObject{{"title", node("other case")}});
    EXPECT_EQ(name.title, "Plant A");
    name.Init();
    EXPECT_TRUE(name.title.isEmpty());
}

TEST(NxProfileConfigurationTest, NamesAreAppended)
{
    const QJsonObject o{
        {"CurrentProfile", node(2)}, {"ProfileName", node(QJsonArray{"Default", "Site"})}, {"Other", node(7)}};
    NxProfileConfiguration p;
    p.LoadFromJSON(o);
    EXPECT_EQ(p.currentProfile, 2);
    EXPECT_EQ(p.profileNames, (QStringList{"Default", "Site"}));
    // The names are added to those already held, 2 + 2 = 4, whereas the current profile is
    // replaced. A caller that wants one document's names needs a new object.
    p.LoadFromJSON(o);
    EXPECT_EQ(p.profileNames.size(), 4);
    // A node without a Value reads as 0 and does not keep the 2 read before.
    p.LoadFromJSON(QJsonObject{{"CurrentProfile", QJsonObject{}}});
    EXPECT_EQ(p.currentProfile, 0);
}

TEST(NxProfileConfigurationTest, RecordsWithoutReaderStartZeroed)
{
    NxWaveformMode w;
    EXPECT_EQ(w.GetCalcFactorKEHundredths(), 0);
    w.SetRatedLoadCurrentTenths(125);
    EXPECT_EQ(w.GetRatedLoadCurrentTenths(), 125);
    NxInstLCD lcd;
    lcd.SetLCDBrightness(80);
    // Loading leaves this record alone: the document says 10, yet the 80 set before stays.
    lcd.LoadFromJSON(QJsonObject{{"LCDBrightness", node(10)}});
    EXPECT_EQ(lcd.GetLCDBrightness(), 80u);
    EXPECT_FALSE(lcd.GetAutomaticShutdown());
}

} // namespace NxConfigfullprofileTestCases
