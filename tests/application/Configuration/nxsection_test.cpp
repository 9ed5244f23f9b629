/*
 * Checks how a settings section is written to a JSON document, read back, and when it signals a
 * change. Tests usually write a section, alter one member of the document and read it again, then
 * compare the result code, the live values and the number of signals caught by spies. Code 0 means
 * accepted, 1 a missing key, 2 a value the setting refuses and 4 a wrong JSON type or shape.
 * Reading is all or nothing: a refused document must leave the section as it was.
 */
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"
#include "nxtestsections.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Records the values a signal carried.
template <typename T>
class Spy {
public:
    // Connects at construction, so only signals emitted after the spy is made are counted. Tests
    // rely on this by changing a section first and creating its spies afterwards.
    template <typename Sender, typename Signal>
    Spy(Sender* sender, Signal signal)
    {
        // The lambda captures this, so the connection is bound to m_context, which is destroyed
        // with the spy. A section that outlives its spy therefore can't call into a dead object.
        QObject::connect(sender, signal, &m_context, [this](T v) { m_values.push_back(v); });
    }
    int count() const { return int(m_values.size()); }
    T at(int i) const { return m_values.at(size_t(i)); }

private:
    // Being a QObject, it also makes the spy non-copyable, which keeps the captured pointer valid.
    QObject m_context;
    std::vector<T> m_values;
};

using NxTest::MiscSection;
using NxTest::NominalSection;

QJsonObject written(const NominalSection& s)
{
    QJsonObject json;
    s.write(json);
    return json;
}

QJsonObject written(const MiscSection& s)
{
    QJsonObject json;
    s.write(json);
    return json;
}

// Replaces one member of a setting object ("Value" by default) in a section document.
QJsonObject withSetting(QJsonObject json, const QString& key, const QJsonValue& value,
                        const QString& member = QStringLiteral("Value"))
{
    // A missing or non-object entry yields an empty object here, so the result would then hold
    // nothing but the new member.
    QJsonObject setting = json.value(key).toObject();
    setting.insert(member, value);
    json.insert(key, setting);
    return json;
}

struct NominalSpies {
    explicit NominalSpies(NominalSection& s)
        : freq(&s, &NominalSection::newFrequency), v(&s, &NominalSection::newNominalV),
          u(&s, &NominalSection::newNominalU)
    {
    }
    // Sums all three signals, so a total of 0 shows that the section stayed silent altogether.
    int total() const { return freq.count() + v.count() + u.count(); }
    Spy<NxConf::NxNominalFreq> freq;
    Spy<unsigned> v, u;
};

TEST(NxSectionWrite, NominalValuesDocumentForm)
{
    NominalSection s;
    const QJsonObject json = written(s);
    ASSERT_EQ(json.size(), 3);

    const QJsonObject freq = json.value("NominalFrequency").toObject();
    EXPECT_EQ(freq.value("Value"), QJsonValue(1));
    EXPECT_FALSE(freq.contains("Description_RO"));
    // The number in front of each text is the one stored in "Value", so the value 1 above stands
    // for "1: 50 Hz".
    EXPECT_EQ(freq.value("Available_RO").toArray(), (QJsonArray{"1: 50 Hz", "2: 60 Hz"}));

    for (const char* key : {"NominalPhaseToNeutralVoltage", "NominalPhaseToPhaseVoltage"}) {
        const QJsonObject setting = json.value(key).toObject();
        const QJsonObject description = setting.value("Description_RO").toObject();
        EXPECT_EQ(description.value("Format"), QJsonValue("uint32")) << key;
        EXPECT_EQ(description.value("Minimum"), QJsonValue(50)) << key;
        EXPECT_EQ(description.value("Maximum"), QJsonValue(650000)) << key;
        EXPECT_EQ(description.value("Unit"), QJsonValue("V")) << key;
        EXPECT_FALSE(setting.contains("Available_RO")) << key;
    }
    EXPECT_EQ(json.value("NominalPhaseToNeutralVoltage").toObject().value("Value"), QJsonValue(230));
    EXPECT_EQ(json.value("NominalPhaseToPhaseVoltage").toObject().value("Value"), QJsonValue(400));
}

TEST(NxSectionWrite, FloatsAreWidenedExactly)
{
    MiscSection s;
    ASSERT_EQ(s.setLimit(0.05f), 0);
    QJsonObject json = written(s);
    const QJsonObject limit = json.value("Limit").toObject();
    // 0.05 has no exact float form; the nearest float, widened to double, is 0.05000000074505806.
    // Comparing with the double 0.05 would fail.
    EXPECT_EQ(limit.value("Value").toDouble(), 0.05000000074505806);
    EXPECT_EQ(limit.value("Description_RO").toObject().value("Maximum").toDouble(), 9999.900390625);
    EXPECT_EQ(limit.value("Description_RO").toObject().value("Minimum").toDouble(), 0.05000000074505806);
    // The text form of a written document carries the widened value too.
    const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(text.contains("9999.900390625")) << text.constData();
}

TEST(NxSectionWrite, KeepsOtherMembersAndReplacesOwnKeys)
{
    NominalSection s;
    QJsonObject json{{"Other", 12}, {"NominalPhaseToNeutralVoltage", "stale"}};
    s.write(json);
    EXPECT_EQ(json.value("Other"), QJsonValue(12));
    EXPECT_EQ(json.value("NominalPhaseToNeutralVoltage").toObject().value("Value"), QJsonValue(230));
    // "Other" plus the section's three keys; the stale string was replaced by an object under the
    // same key, not kept beside it.
    EXPECT_EQ(json.size(), 4);
}

TEST(NxSectionWrite, AvailableListGivesEmptyTextForMissingEntries)
{
    // Entry 0 of the list is left out, and numbering runs from 1 to the given count. With a count
    // of 3 and texts only up to index 2, the last entry has a number and no text.
    EXPECT_EQ(NxConf::NxSettingWriter::availableList({"", "Manual", "NTP"}, 3),
              (QJsonArray{"1: Manual", "2: NTP", "3: "}));
}

TEST(NxSectionRead, IdenticalDocumentAnswers0AndEmitsNothing)
{
    NominalSection s;
    NominalSpies spies(s);
    EXPECT_EQ(s.read(written(s)), 0);
    EXPECT_EQ(spies.total(), 0);

    MiscSection m;
    Spy<float> limit(&m, &MiscSection::newLimit);
    Spy<QString> name(&m, &MiscSection::newName);
    EXPECT_EQ(m.read(written(m)), 0);
    EXPECT_EQ(limit.count() + name.count(), 0);
}

TEST(NxSectionRead, AcceptedDocumentReplacesAndEmitsOnlyChanges)
{
    NominalSection s;
    NominalSpies spies(s);
    // Two of the three settings change; nominalV keeps 230, so its spy must stay at 0 although
    // read() handled that key too.
    QJsonObject json = withSetting(written(s), "NominalFrequency", 2);
    json = withSetting(json, "NominalPhaseToPhaseVoltage", 690);
    EXPECT_EQ(s.read(json), 0);
    EXPECT_EQ(s.frequency().value(), 2);
    EXPECT_EQ(s.nominalV(), 230u);
    EXPECT_EQ(s.nominalU(), 690u);
    ASSERT_EQ(spies.freq.count(), 1);
    EXPECT_EQ(spies.freq.at(0).value(), 2);
    ASSERT_EQ(spies.u.count(), 1);
    EXPECT_EQ(spies.u.at(0), 690u);
    EXPECT_EQ(spies.v.count(), 0);
}

// Every failing document leaves all live values as they were and emits nothing,
// although earlier keys had been accepted by the scratch copy.
struct FailingCase {
    const char* name;
    std::function<QJsonObject(QJsonObject)> alter;
    int code;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const FailingCase& c, std::ostream* os) { *os << c.name; }

class NxSectionReadFailure : public ::testing::TestWithParam<FailingCase> {};

TEST_P(NxSectionReadFailure, LiveSectionUntouched)
{
    NominalSection s;
    // 240 differs from both the default 230 and the 120 in the document. A partly applied document
    // would show 120 and a section reset to defaults 230, so either mistake is caught.
    ASSERT_EQ(s.setNominalV(240), 0);
    // Valid as it stands and different from the live section in two settings. Each case then
    // spoils one thing, so the expected code comes from that alteration alone.
    const QJsonObject base = withSetting(withSetting(written(s), "NominalFrequency", 2),
                                         "NominalPhaseToNeutralVoltage", 120);
    // Created after setNominalV(240), whose own signal would otherwise be counted.
    NominalSpies spies(s);
    EXPECT_EQ(s.read(GetParam().alter(base)), GetParam().code);
    EXPECT_EQ(s.frequency().value(), 1);
    EXPECT_EQ(s.nominalV(), 240u);
    EXPECT_EQ(s.nominalU(), 400u);
    EXPECT_EQ(spies.total(), 0);
}

// The codes separate three kinds of failure: 1 when the key is absent, 4 when the entry or its
// value has the wrong JSON type, 2 when the type fits but the value is refused. A fraction such as
// 230.5 is a JSON number, so it passes the type check, is read as 0 and fails the minimum of 50
// with code 2, not 4.
INSTANTIATE_TEST_SUITE_P(
    Codes, NxSectionReadFailure,
    ::testing::Values(
        FailingCase{"KeyMissing",
                    [](QJsonObject j) {
                        j.remove("NominalPhaseToNeutralVoltage");
                        return j;
                    },
                    1},
        FailingCase{"LastKeyMissing",
                    [](QJsonObject j) {
                        j.remove("NominalPhaseToPhaseVoltage");
                        return j;
                    },
                    1},
        FailingCase{"KeyNotAnObject",
                    [](QJsonObject j) {
                        j.insert("NominalPhaseToPhaseVoltage", 400);
                        return j;
                    },
                    4},
        FailingCase{"NoValueButDescription",
                    [](QJsonObject j) {
                        QJsonObject o = j.value("NominalPhaseToPhaseVoltage").toObject();
                        // The entry is still an object with its description, so this counts as a
                        // wrong shape (4) and not as a missing key (1).
                        o.remove("Value");
                        j.insert("NominalPhaseToPhaseVoltage", o);
                        return j;
                    },
                    4},
        FailingCase{"NumberWrittenAsString",
                    [](QJsonObject j) { return withSetting(j, "NominalPhaseToPhaseVoltage", "230"); }, 4},
        FailingCase{"EnumerationAsBoolean",
                    [](QJsonObject j) { return withSetting(j, "NominalFrequency", true); }, 4},
        FailingCase{"FractionReadAs0AndRefused",
                    [](QJsonObject j) { return withSetting(j, "NominalPhaseToPhaseVoltage", 230.5); }, 2},
        FailingCase{"LastKeyOutOfRange",
                    [](QJsonObject j) { return withSetting(j, "NominalPhaseToPhaseVoltage", 20); }, 2},
        FailingCase{"NegativeUnsigned",
                    [](QJsonObject j) { return withSetting(j, "NominalPhaseToPhaseVoltage", -400); }, 2}),
    [](const ::testing::TestParamInfo<FailingCase>& info) { return std::string(info.param.name); });

TEST(NxSectionRead, EnumerationOutsideRangeGivesEntry1AndIsCutTo16Bits)
{
    struct Case {
        double value;
        int expected;
    };
    // A number outside the enumeration is not refused but becomes entry 1. The cut to 16 bits
    // comes first: 65538 is 65536 + 2 and so selects entry 2. The fraction 2.5 is read as 0, which
    // is outside the range and gives 1.
    for (const Case c : {Case{7, 1}, Case{65538, 2}, Case{0, 1}, Case{-1, 1}, Case{2, 2}, Case{2.5, 1}}) {
        NominalSection s;
        // Starts from the entry that is not expected, so that a read which does nothing can't
        // pass.
        ASSERT_EQ(s.setFrequency(NxConf::NominalFreq(c.expected == 2 ? 1 : 2)), 0);
        EXPECT_EQ(s.read(withSetting(written(s), "NominalFrequency", c.value)), 0) << c.value;
        EXPECT_EQ(s.frequency().value(), c.expected) << c.value;
    }
}

TEST(NxSectionRead, ReadOnlyMembersAndUnknownKeysAreIgnoredAndRewritten)
{
    NominalSection s;
    // The altered minimum of 1000 would refuse the 120 set below if it were taken from the
    // document; the section keeps to its own limit of 50.
    QJsonObject json = withSetting(written(s), "NominalPhaseToNeutralVoltage",
                                   QJsonObject{{"Minimum", 1000}}, "Description_RO");
    json = withSetting(json, "NominalFrequency", QJsonArray{"1: 40 Hz"}, "Available_RO");
    json = withSetting(json, "NominalPhaseToNeutralVoltage", 120);
    json.insert("Unknown", 5);
    EXPECT_EQ(s.read(json), 0);
    EXPECT_EQ(s.nominalV(), 120u);
    const QJsonObject again = written(s);
    EXPECT_EQ(again.value("NominalPhaseToNeutralVoltage").toObject().value("Description_RO").toObject().value("Minimum"),
              QJsonValue(50));
    EXPECT_EQ(again.value("NominalFrequency").toObject().value("Available_RO").toArray().at(0), QJsonValue("1: 50 Hz"));
}

TEST(NxSectionSetter, UnchangedValueEmitsNothingRefusedValueChangesNothing)
{
    NominalSection s;
    NominalSpies spies(s);
    EXPECT_EQ(s.setNominalV(230), 0);
    EXPECT_EQ(s.setNominalV(49), 2);
    EXPECT_EQ(s.setNominalV(650001), 2);
    // The setter refuses an unknown entry with 2, whereas read() turns such a number into entry 1.
    EXPECT_EQ(s.setFrequency(NxConf::NominalFreq(3)), 2);
    EXPECT_EQ(s.setFrequency(NxConf::NOMINAL_FREQ_NONE), 2);
    EXPECT_EQ(s.setFrequency(NxConf::NOMINAL_FREQ_50HZ), 0);
    EXPECT_EQ(s.nominalV(), 230u);
    EXPECT_EQ(spies.total(), 0);
    // The maximum itself is accepted, and 650001 above is the first value refused.
    EXPECT_EQ(s.setNominalV(650000), 0);
    EXPECT_EQ(spies.v.count(), 1);
}

TEST(NxSectionSetter, AlwaysEmittingSettingEmitsOnEveryAcceptedCall)
{
    MiscSection m;
    Spy<bool> enabled(&m, &MiscSection::newEnabled);
    EXPECT_EQ(m.setEnabled(false), 0);
    // Repeats the value just set, so the second signal can't come from a change.
    EXPECT_EQ(m.setEnabled(false), 0);
    EXPECT_EQ(enabled.count(), 2);
    // read() assigns through the setters, so the always-emitting one emits once more.
    EXPECT_EQ(m.read(written(m)), 0);
    EXPECT_EQ(enabled.count(), 3);
}

// A section without a copy constructor: scratch by default construction and assignment.
TEST(NxSectionRead, OtherKindsOfSettings)
{
    MiscSection m;
    QJsonObject json = written(m);
    // 12.25 and 0.5 are exact in binary, so the float comparisons below need no tolerance.
    json = withSetting(json, "Limit", 12.25);
    json = withSetting(json, "Step", "0.5");
    json = withSetting(json, "Enabled", true);
    json = withSetting(json, "Name", "USER2");
    json = withSetting(json, "Tags", QJsonArray{1, 2});
    ASSERT_EQ(m.read(json), 0);
    EXPECT_EQ(m.limit(), 12.25f);
    EXPECT_EQ(m.step(), 0.5f);
    EXPECT_TRUE(m.enabled());
    EXPECT_EQ(m.name(), "USER2");
    EXPECT_EQ(m.tags(), (QJsonArray{1, 2}));

    struct Case {
        const char* key;
        QJsonValue value;
        int code;
    };
    for (const Case& c : {Case{"Step", "abc", 2},         // not a number: 0, not in the set
                          Case{"Step", 2, 4},             // a decimal is written as text
                          Case{"Limit", "12", 4},
                          Case{"Limit", 10000.0, 2},
                          Case{"Enabled", 1, 4},
                          Case{"Name", "user2", 2},
                          Case{"Name", 12, 4},
                          Case{"Tags", QJsonObject{}, 4}}) {
        // A new section for each case, so the defaults checked below can't be left over from an
        // earlier one.
        MiscSection fresh;
        Spy<float> limit(&fresh, &MiscSection::newLimit);
        EXPECT_EQ(fresh.read(withSetting(written(fresh), c.key, c.value)), c.code) << c.key;
        EXPECT_EQ(fresh.limit(), 9999.9f) << c.key;
        EXPECT_EQ(fresh.name(), "USER1") << c.key;
        EXPECT_EQ(limit.count(), 0) << c.key;
    }
}

TEST(NxSettingReader, IntegerConversion)
{
    struct Case {
        double in;
        qint32 asInt;
        quint32 asUInt;
    };
    // Numbers the target type can't hold become 0 instead of being clamped or wrapped. 2147483648
    // is one too large for qint32 but fits quint32, 4294967296 fits neither, and -7 is 0 only as
    // unsigned.
    for (const Case c : {Case{230, 230, 230}, Case{230.5, 0, 0}, Case{-7, -7, 0}, Case{2147483647.0, 2147483647, 2147483647u},
                         Case{2147483648.0, 0, 2147483648u}, Case{4294967296.0, 0, 0}, Case{-2147483648.0, -2147483647 - 1, 0}}) {
        EXPECT_EQ(NxConf::NxSettingReader::toInt32(QJsonValue(c.in)), c.asInt) << c.in;
        EXPECT_EQ(NxConf::NxSettingReader::toUInt32(QJsonValue(c.in)), c.asUInt) << c.in;
    }
}

TEST(NxSettingReader, StopsAtFirstRefusal)
{
    const QJsonObject json{{"A", QJsonObject{{"Value", 1}}}, {"B", QJsonObject{{"Value", 2}}}};
    int calls = 0;
    NxConf::NxSettingReader in(json, {"A", "B"});
    // The calls are chained in key order. The 5 returned for "A" becomes the result, and the
    // function for "B" is not run, hence a single call.
    in.integer("A", [&](qint32) { ++calls; return 5; }).integer("B", [&](qint32) { ++calls; return 0; });
    EXPECT_EQ(in.result(), 5);
    EXPECT_EQ(calls, 1);
}

} // namespace
