/*
 * Tests five quick-start sections, first through their setters and then through the JSON they
 * write and read. Documents come from written(), get one or two values changed by withValue() and
 * are read back, which relies on each section accepting its own output. The sections do not share
 * one set of codes, so the same bad input may have a different expected result for each. Reading
 * and setting can differ as well: the trend section shortens a long name on reading but refuses it
 * in setName(). Where a refusal is followed by getter checks, the old values are expected to
 * remain.
 */
#include "Configuration/Sections/nxconfalarmquickstart.h"
#include "Configuration/Sections/nxconfinrushquickstart.h"
#include "Configuration/Sections/nxconfmonitorquickstart.h"
#include "Configuration/Sections/nxconftransientquickstart.h"
#include "Configuration/Sections/nxconftrendquickstart.h"
#include "nxsectiontestjson.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace NxConf;
using NxTest::withValue;
using NxTest::written;

TEST(NxConfQuickstartTest, RangesAndNames)
{
    NxConfAlarmQuickstart a;
    QSignalSpy spy(&a, &NxConfAlarmQuickstart::newDuration);
    EXPECT_EQ(a.setDuration(0), 2);
    EXPECT_EQ(a.setDuration(100), 2);
    // A duration runs from 1 to 99. The value 1 is what a new section holds, so setting it is
    // accepted without a signal, and 99 is the first real change.
    EXPECT_EQ(a.setDuration(1), 0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(a.setDuration(99), 0);
    EXPECT_EQ(spy.count(), 1);
    // Seconds and centiseconds exist in the enumeration but are too fine for this section;
    // minutes, hours and days are allowed.
    EXPECT_EQ(a.setDurationUnit(NxDurationUnit(DURATION_UNIT_CENTISECOND)), 2);
    EXPECT_EQ(a.setDurationUnit(NxDurationUnit(DURATION_UNIT_SECOND)), 2);
    for (DurationUnit u : {DURATION_UNIT_MINUTE, DURATION_UNIT_HOUR, DURATION_UNIT_DAY})
        EXPECT_EQ(a.setDurationUnit(NxDurationUnit(u)), 0);
    EXPECT_EQ(a.setMaxCount(20000), 0);
    EXPECT_EQ(a.setMaxCount(20001), 2);
    NxConfInrushQuickstart i;
    NxConfTransientQuickStart t;
    // Both numbers lie just outside the accepted range of 1 to 1000.
    for (unsigned short c : {0, 1001}) {
        EXPECT_EQ(i.setCount(c), 2);
        EXPECT_EQ(t.setCount(c), 2);
    }
    EXPECT_EQ(i.setCount(1000), 0);
    EXPECT_EQ(t.setCount(1000), 0);
    NxConfTrendQuickstart tr;
    // Setups are numbered 1 to 4, so 0 and 5 are the nearest refused values.
    EXPECT_EQ(tr.setConfigUsed(0), 2);
    EXPECT_EQ(tr.setConfigUsed(5), 2);
    EXPECT_EQ(tr.setAggregationPeriod(NxAggregationPeriod(AGGREGATION_NONE)), 2);
    EXPECT_EQ(tr.setAggregationPeriod(NxAggregationPeriod(AggregationPeriod(20))), 2);

    NxConfMonitorQuickStart m;
    struct Name {
        const char* name;
        bool ok;
    };
    // The refused names have nine characters, none, lower case letters or a space; the accepted
    // one has exactly eight. Only success or failure is compared, not the code of a refusal.
    for (const Name& n :
         {Name{"ABCDEFGHI", false}, Name{"", false}, Name{"Abc", false}, Name{"A B", false}, Name{"A1&_-Z9X", true}}) {
        EXPECT_EQ(a.setName(n.name) == 0, n.ok) << n.name;
        EXPECT_EQ(m.setName(n.name) == 0, n.ok) << n.name;
        EXPECT_EQ(tr.setName(n.name) == 0, n.ok) << n.name;
    }
    // The profile name follows a looser rule than the section name: lower case is allowed and the
    // limit is twelve characters, so the thirteenth makes it fail.
    EXPECT_EQ(m.setConfigFilename("abcDEF_12&-x"), 0);
    EXPECT_EQ(m.setConfigFilename("abcDEF_12&-xy"), 2);
    EXPECT_EQ(m.setConfigFilename("../etc"), 2);
}

TEST(NxConfQuickstartTest, AssignmentEmitsOnlyChanges)
{
    NxConfAlarmQuickstart a;
    NxConfAlarmQuickstart b;
    QSignalSpy names(&a, &NxConfAlarmQuickstart::newName);
    a = b;
    EXPECT_EQ(names.count(), 0);
    // Only the name differs now, so the second assignment has one newName to emit.
    b.setName("NEW");
    a = b;
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(a.name(), "NEW");
}

TEST(NxConfQuickstartTest, ReadingCodes)
{
    const QJsonObject alarm = written(NxConfAlarmQuickstart());
    const QJsonObject inrush = written(NxConfInrushQuickstart());
    QJsonObject onlyDuration{{"Duration", alarm.value("Duration")}};
    QJsonObject numberDurationA = alarm;
    // Duration becomes a bare number instead of an object holding a Value. The alarm section
    // answers 4 and the inrush section 1.
    numberDurationA.insert("Duration", 5);
    QJsonObject numberDurationI = inrush;
    numberDurationI.insert("Duration", 5);
    struct Case {
        const char* what;
        int alarmRc;
        int inrushRc;
        QJsonObject a;
        QJsonObject i;
    };
    // "Min" matches no unit because of its capital, while "s" is a known unit that is not allowed;
    // the inrush section tells them apart with 4 and 2, the alarm section gives 2 for both. The
    // large numbers test the order of checking and narrowing: 300 cut to eight bits is 44, which
    // lies within 1 to 99, and 65537 cut to 16 bits is 1.
    for (const Case& c :
         {Case{"only duration", 1, 1, onlyDuration, onlyDuration},
          Case{"duration not object", 4, 1, numberDurationA, numberDurationI},
          Case{"unit case", 2, 4, withValue(alarm, "DurationUnit", "Min"), withValue(inrush, "DurationUnit", "Min")},
          Case{"unit s", 2, 2, withValue(alarm, "DurationUnit", "s"), withValue(inrush, "DurationUnit", "s")},
          Case{"duration 300", 2, 2, withValue(alarm, "Duration", 300), withValue(inrush, "Duration", 300)},
          Case{"duration 256", 2, 2, withValue(alarm, "Duration", 256), withValue(inrush, "Duration", 256)},
          Case{"count 65537", 2, 2, withValue(alarm, "MaxCount", 65537), withValue(inrush, "MaxCount", 65537)},
          Case{"bad name", 2, 2, withValue(alarm, "Name", "low"), withValue(inrush, "Name", "low")}}) {
        NxConfAlarmQuickstart a;
        NxConfInrushQuickstart i;
        QSignalSpy spy(&a, &NxConfAlarmQuickstart::newDuration);
        EXPECT_EQ(a.read(c.a), c.alarmRc) << c.what;
        EXPECT_EQ(i.read(c.i), c.inrushRc) << c.what;
        EXPECT_EQ(a.duration(), 1);
        EXPECT_EQ(spy.count(), 0);
    }
    // A refused name after valid values leaves every field as it was.
    QJsonObject doc = withValue(withValue(alarm, "Duration", 7), "MaxCount", 55);
    NxConfAlarmQuickstart a;
    // Duration 7 and count 55 are valid and would stick if fields were stored as they were read.
    // The same document with its own name is accepted right after, so the name alone causes the
    // refusal.
    EXPECT_EQ(a.read(withValue(doc, "Name", "bad name")), 2);
    EXPECT_EQ(a.duration(), 1);
    EXPECT_EQ(a.maxCount(), 100);
    ASSERT_EQ(a.read(doc), 0);
    EXPECT_EQ(a.duration(), 7);
    EXPECT_EQ(a.maxCount(), 55);
}

TEST(NxConfQuickstartTest, MonitorReading)
{
    NxConfMonitorQuickStart m;
    // Name and ProfileName go together: a document with neither is accepted, but one without the
    // other gives 1.
    EXPECT_EQ(m.read(QJsonObject()), 0);
    const QJsonObject doc = written(m);
    EXPECT_EQ(m.read(QJsonObject{{"Name", doc.value("Name")}}), 1);
    EXPECT_EQ(m.read(QJsonObject{{"ProfileName", doc.value("ProfileName")}}), 1);
    EXPECT_EQ(m.read(withValue(doc, "ProfileName", "a/b")), 2);
    QJsonObject notObject = doc;
    notObject.insert("ProfileName", "x");
    EXPECT_EQ(m.read(notObject), 4);
    ASSERT_EQ(m.read(withValue(doc, "ProfileName", "mine")), 0);
    EXPECT_EQ(m.configFilename(), "mine");
}

TEST(NxConfQuickstartTest, TrendDocument)
{
    NxConfTrendQuickstart t;
    const QJsonObject doc = written(t);
    const QJsonArray periods = doc.value("Period").toObject().value("Available_RO").toArray();
    // Each choice is written as its number, a colon and its text, while Value holds the number
    // alone, so the default 3 means the third entry.
    ASSERT_EQ(periods.size(), 19);
    EXPECT_EQ(periods.first().toString(), "1: 0s2");
    EXPECT_EQ(periods.last().toString(), "19: 7200s");
    EXPECT_EQ(doc.value("Period").toObject().value("Value").toInt(), 3);
    EXPECT_EQ(doc.value("Setup").toObject().value("Value").toInt(), 1);
    // The written maximum has to agree with setConfigUsed(), which refuses 5.
    EXPECT_EQ(doc.value("Setup").toObject().value("Description_RO").toObject().value("Maximum").toInt(), 4);
    EXPECT_EQ(doc.value("DurationUnit").toObject().value("Available_RO").toArray(), (QJsonArray{"min", "h", "d"}));
    EXPECT_EQ(doc.value("DurationUnit").toObject().value("Value").toString(), "min");

    // Ten letters are cut to the first eight and the read succeeds. An empty name is still
    // refused, with 4.
    ASSERT_EQ(t.read(withValue(doc, "Name", "ABCDEFGHIJ")), 0);
    EXPECT_EQ(t.name(), "ABCDEFGH");
    EXPECT_EQ(t.read(withValue(doc, "Name", "")), 4);
    EXPECT_EQ(t.read(withValue(doc, "Period", 0)), 2);
    EXPECT_EQ(t.read(withValue(doc, "Period", 20)), 2);
    // A value the section refuses is never dropped with success.
    const QJsonObject setup7 = withValue(withValue(doc, "Setup", 7), "Duration", 9);
    EXPECT_EQ(t.read(setup7), 2);
    // Duration 9 was valid in that document, but the refused Setup keeps it from being stored.
    EXPECT_EQ(t.duration(), 1);
    EXPECT_EQ(t.read(withValue(doc, "DurationUnit", "s")), 2);
    EXPECT_EQ(t.read(withValue(doc, "Duration", 300)), 2);
    EXPECT_EQ(t.durationUnit(), DURATION_UNIT_MINUTE);

    // write() adds its entries to the object it is given. The foreign key has to survive, a second
    // write must change nothing, and read() must ignore the extra key.
    QJsonObject mine{{"Other", 1}};
    t.write(mine);
    QJsonObject twice = mine;
    t.write(twice);
    EXPECT_EQ(mine, twice);
    EXPECT_TRUE(mine.contains("Other"));
    NxConfTrendQuickstart back;
    EXPECT_EQ(back.read(mine), 0);
}

TEST(NxConfQuickstartTest, CopiesAndRoundTrips)
{
    NxConfTransientQuickStart t;
    t.setCount(42);
    // Copying carries the count over directly, without passing through a document.
    NxConfTransientQuickStart copy(t, nullptr);
    EXPECT_EQ(copy.count(), 42);
    NxConfTransientQuickStart back;
    ASSERT_EQ(back.read(written(t)), 0);
    EXPECT_EQ(back.count(), 42);
    NxConfInrushQuickstart i;
    i.setName("IN&1");
    NxConfInrushQuickstart ib;
    ASSERT_EQ(ib.read(written(i)), 0);
    EXPECT_EQ(ib.getName(), "IN&1");
}

} // namespace
