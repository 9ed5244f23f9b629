/*
 * Exercises the flagging section through its JSON form: four disturbances, each with a threshold
 * and a hysteresis in percent. Most tests take the document of a section from written(), change
 * one spot with edited() or withValue(), and read the result into a fresh section. The return code
 * tells success (0) from a missing member (1) and a malformed one (4), and signal spies on the
 * child objects show whether a read or an assignment touched them.
 */
#include "Configuration/Sections/nxconfflagging.h"
#include "nxsectiontestjson.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using NxConf::NxConfDisturbance;
using NxConf::NxConfFlagging;
using NxTest::written;

// The document with one member of one disturbance replaced (or removed when undefined).
QJsonObject edited(QJsonObject json, const char* disturbance, const char* key, const QJsonValue& value)
{
    // toObject() hands out copies, so a change to the child reaches the document only when child
    // and section are stored back, innermost first.
    QJsonObject section = json["FlaggingConfiguration"].toObject();
    QJsonObject child = section[disturbance].toObject();
    // Undefined stands for a member that is absent, which read() reports as 1, while a member of
    // the wrong type gives 4.
    if (value.isUndefined())
        child.remove(key);
    else
        child[key] = value;
    section[disturbance] = child;
    json["FlaggingConfiguration"] = section;
    return json;
}

QJsonObject withValue(const QJsonObject& json, const char* disturbance, const char* key, const QJsonValue& value)
{
    // Only "Value" is exchanged; the description beside it stays, so the setting differs from a
    // written one in that single point.
    QJsonObject setting = json["FlaggingConfiguration"].toObject()[disturbance].toObject()[key].toObject();
    setting["Value"] = value;
    return edited(json, disturbance, key, setting);
}

} // namespace

TEST(NxConfFlagging, FreshSectionWritesTheDefaults)
{
    const QJsonObject json = written(NxConfFlagging());
    ASSERT_EQ(json.keys(), QStringList({"FlaggingConfiguration"}));
    const QJsonObject section = json["FlaggingConfiguration"].toObject();
    const struct {
        const char* key;
        double threshold;
        double hysteresis;
    } cases[] = {{"DisturbanceDip", 90, 2},
                 {"DisturbanceSwell", 110, 2},
                 {"DisturbanceInterrupt", 5, 2},
                 {"DisturbanceRvc", 5, 2.5}};
    EXPECT_EQ(section.size(), 4);
    for (const auto& c : cases) {
        const QJsonObject d = section[c.key].toObject();
        // The fallback of -1 equals none of the expected numbers, so a missing or non-numeric
        // value fails here instead of passing as 0.
        EXPECT_EQ(d["Threshold"].toObject()["Value"].toDouble(-1), c.threshold) << c.key;
        EXPECT_EQ(d["Hysteresis"].toObject()["Value"].toDouble(-1), c.hysteresis) << c.key;
        // Both numbers of a pair carry the same description, so the one taken from the threshold
        // also serves as the expectation for the hysteresis.
        const QJsonObject description = d["Threshold"].toObject()["Description_RO"].toObject();
        EXPECT_EQ(description, QJsonObject({{"Format", "float"}, {"Unit", "%"}})) << c.key;
        EXPECT_EQ(d["Hysteresis"].toObject()["Description_RO"].toObject(), description) << c.key;
    }
}

// A failed read must be all or nothing. The dip in these documents is valid (80 instead of 90) and
// the trouble lies in the RVC part or above it, so a reader that applied values as it went would
// leave 80 in the section and emit a signal.
TEST(NxConfFlagging, ReadingCodesLeaveTheLiveSectionUnchanged)
{
    // The source differs from the defaults on purpose: with default values in the document, a
    // partly applied read would look the same as an untouched section.
    NxConfFlagging source;
    source.dip()->setThreshold(80);
    source.rvc()->setHysteresis(3);
    const QJsonObject base = written(source);
    QJsonObject noSection;
    QJsonObject sectionNumber{{"FlaggingConfiguration", 3}};
    QJsonObject noRvc = base;
    QJsonObject section = noRvc["FlaggingConfiguration"].toObject();
    section.remove("DisturbanceRvc");
    noRvc["FlaggingConfiguration"] = section;
    QJsonObject rvcNotObject = base;
    section = rvcNotObject["FlaggingConfiguration"].toObject();
    section["DisturbanceRvc"] = 5;
    rvcNotObject["FlaggingConfiguration"] = section;
    // A threshold object without "Value" counts as malformed (4), whereas a whole missing
    // "Hysteresis" member counts as missing (1).
    const struct {
        const char* name;
        QJsonObject json;
        int rc;
    } cases[] = {
        {"no section", noSection, 1},
        {"section a number", sectionNumber, 4},
        {"no RVC", noRvc, 1},
        {"RVC a number", rvcNotObject, 4},
        {"RVC threshold a text", withValue(base, "DisturbanceRvc", "Threshold", "5"), 4},
        {"RVC without hysteresis", edited(base, "DisturbanceRvc", "Hysteresis", QJsonValue::Undefined), 1},
        {"RVC hysteresis not an object", edited(base, "DisturbanceRvc", "Hysteresis", 3), 4},
        {"RVC threshold without Value", edited(base, "DisturbanceRvc", "Threshold", QJsonObject()), 4},
    };
    for (const auto& c : cases) {
        NxConfFlagging s;
        QSignalSpy dip(s.dip(), &NxConfDisturbance::newThreshold);
        EXPECT_EQ(s.read(c.json), c.rc) << c.name;
        EXPECT_EQ(s.dip()->threshold(), 90.0f) << c.name;
        EXPECT_EQ(s.rvc()->threshold(), 5.0f) << c.name;
        EXPECT_EQ(s.rvc()->hysteresis(), 2.5f) << c.name;
        EXPECT_EQ(dip.count(), 0) << c.name;
    }
}

TEST(NxConfFlagging, AnyValueIsAcceptedAndReadBack)
{
    // Reading does no range check on these values: a hysteresis of -3 or 1000 percent is stored as
    // it stands.
    const QJsonObject base = written(NxConfFlagging());
    QJsonObject json = withValue(base, "DisturbanceSwell", "Hysteresis", -3);
    json = withValue(json, "DisturbanceInterrupt", "Hysteresis", 1000);
    json = withValue(json, "DisturbanceRvc", "Threshold", 5.3);
    NxConfFlagging s;
    QSignalSpy rvc(s.rvc(), &NxConfDisturbance::newThreshold);
    ASSERT_EQ(s.read(json), 0);
    EXPECT_EQ(s.swell()->hysteresis(), -3.0f);
    EXPECT_EQ(s.interrupt()->hysteresis(), 1000.0f);
    // JSON numbers are doubles and the section keeps floats, so the comparison must be with 5.3f;
    // the double 5.3 would not be equal.
    EXPECT_EQ(s.rvc()->threshold(), 5.3f) << "narrowed to float";
    ASSERT_EQ(rvc.count(), 1);
    EXPECT_EQ(rvc.at(0).at(0).toFloat(), 5.3f);
    EXPECT_EQ(s.dip()->threshold(), 90.0f);

    // The same document again changes nothing and emits nothing.
    EXPECT_EQ(s.read(json), 0);
    EXPECT_EQ(rvc.count(), 1);
}

TEST(NxConfFlagging, AssignmentAndSettersCopyThePairs)
{
    // The pair has no parent and is only a source of numbers. The setters and the assignment copy
    // its 85 and 1.5 into the children that the section already owns.
    NxConfFlagging source;
    NxConfDisturbance pair(nullptr, 85, 1.5f);
    source.setDip(pair);
    source.setRvc(pair);
    NxConfFlagging target;
    // The spies are attached before the assignment and still count after it, because the target's
    // children stay the same objects. The swell is 110 on both sides and emits nothing; the dip
    // hysteresis goes from 2 to 1.5 and emits once.
    QSignalSpy swell(target.swell(), &NxConfDisturbance::newThreshold);
    QSignalSpy dipHysteresis(target.dip(), &NxConfDisturbance::newHysteresis);
    target = source;
    EXPECT_EQ(target.dip()->threshold(), 85.0f);
    EXPECT_EQ(target.dip()->hysteresis(), 1.5f);
    EXPECT_EQ(target.rvc()->threshold(), 85.0f);
    EXPECT_EQ(target.swell()->threshold(), 110.0f);
    EXPECT_EQ(swell.count(), 0);
    EXPECT_EQ(dipHysteresis.count(), 1);
    EXPECT_NE(target.dip(), source.dip()) << "children are the section's own";
    EXPECT_EQ(target.dip()->parent(), &target);
}
