/*
 * Takes one recording section through its JSON document: what write() puts out, what read()
 * accepts, and which integer codes come back for bad input. Most tests write an object with
 * written(), alter the document, read it into a second object and compare the getters. A spy has
 * to be attached before the call it counts, because QSignalSpy records nothing emitted earlier.
 * The codes seen here are 0 for accepted, 1 for an entry that is missing or has no usable value, 2
 * for a refused value and 4 for an entry that is not an object.
 */
#include "Configuration/Sections/nxconfprogrec.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

using NxConf::NxConfProgRec;

namespace {

// The const return type makes chained lookups such as written(rec)["Name"]["Value"] use the
// read-only operator[]; the non-const overload would insert a null for a missing key.
QJsonObject const written(NxConfProgRec const& rec)
{
    QJsonObject json;
    rec.write(json);
    return json;
}

TEST(NxConfProgRec, NewObjectWritesNoStopValueAndReadsBack)
{
    NxConfProgRec rec(nullptr, QStringLiteral("TREND"));
    const QJsonObject json = written(rec);
    for (auto key : {"Start", "StopProgrammed", "Stop", "Name", "StatusStop", "StatusStartTimeType",
                     "StatusStartTimeSynchro"})
        EXPECT_TRUE(json.value(key).isObject()) << key;
    EXPECT_TRUE(json["Start"].toObject().contains("Value"));
    EXPECT_TRUE(json["StopProgrammed"].toObject().contains("Value"));
    // Until a stop has happened, Stop and StatusStop are written as objects without a Value. The
    // read below has to accept that form and give back the default stop time.
    EXPECT_FALSE(json["Stop"].toObject().contains("Value"));
    EXPECT_FALSE(json["StatusStop"].toObject().contains("Value"));
    EXPECT_EQ(json["StatusStop"]["Available_RO"].toArray().size(), 6);
    EXPECT_EQ(json["StatusStop"]["Available_RO"].toArray().first().toString(), "Date_Reached");
    EXPECT_EQ(json["Name"]["Value"].toString(), "TREND");
    EXPECT_EQ(json["Name"]["Description_RO"]["MaxNbChar"].toInt(), 8);
    EXPECT_EQ(json["Name"]["Description_RO"]["AllowedChars"].toString(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789&_-");
    EXPECT_EQ(json["StatusStartTimeType"]["Value"].toString(), "Manual");
    EXPECT_EQ(json["StatusStartTimeType"]["Available_RO"].toArray(), QJsonArray({"Manual", "GPS", "NTP"}));
    EXPECT_EQ(json["StatusStartTimeSynchro"]["Value"].toString(), "Unsynchronized");

    // Starting from another name proves that "TREND" came from the document.
    NxConfProgRec other(nullptr, QStringLiteral("X"));
    EXPECT_EQ(other.read(json), 0);
    EXPECT_EQ(other.getName(), "TREND");
    EXPECT_TRUE(other.getStop() == NxConf::DEFAULT_STOP_TIME);
}

TEST(NxConfProgRec, StoppedRecordingRoundTrips)
{
    NxConfProgRec rec(nullptr, QStringLiteral("A"));
    ASSERT_EQ(rec.setName("MON&-_1"), 0);
    // The programmed stop is 3600 s after the start and the real stop 1800 s after it. With three
    // different times, a mix-up between the fields shows.
    rec.setStart(Nx::NxAdvancedTimeSpec(1600000000, 0));
    rec.setStopProgrammed(Nx::NxAdvancedTimeSpec(1600003600, 0));
    rec.setStop(Nx::NxAdvancedTimeSpec(1600001800, 0));
    rec.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
    // The source goes in as a DATE_TIME_SOURCE constant and is compared below with a
    // TIME_SYNCHRO_SRC one, so the two enumerations must stay matched by meaning.
    rec.setTimeSynchroSrc(NxConf::NxDateTimeSource(NxConf::DATE_TIME_SOURCE_NTP));
    rec.setSynchroState(NxConf::NxTimeSynchroState(NxConf::TIME_SYNCHRO_STATE_SYNCHRONIZED));
    const QJsonObject json = written(rec);
    EXPECT_TRUE(json["Stop"].toObject().contains("Value"));
    EXPECT_EQ(json["StatusStop"]["Value"].toString(), "Memory Full");
    EXPECT_EQ(json["StatusStartTimeType"]["Value"].toString(), "NTP");
    EXPECT_EQ(json["StatusStartTimeSynchro"]["Value"].toString(), "Synchronized");

    NxConfProgRec back(nullptr, QStringLiteral("B"));
    QSignalSpy stops(&back, &NxConfProgRec::newStop);
    ASSERT_EQ(back.read(json), 0);
    EXPECT_EQ(back.getName(), "MON&-_1");
    EXPECT_EQ(back.getStart().seconds, 1600000000u);
    EXPECT_EQ(back.getStopProgrammed().seconds, 1600003600u);
    EXPECT_EQ(back.getStop().seconds, 1600001800u);
    EXPECT_EQ(back.getStatusStop(), NxConf::STOP_TYPE_MEMORY_FULL);
    EXPECT_EQ(back.getTimeSynchroSrc(), NxConf::TIME_SYNCHRO_SRC_NTP);
    EXPECT_EQ(back.getStatusStartTimeSync(), NxConf::TIME_SYNCHRO_STATE_SYNCHRONIZED);
    EXPECT_EQ(stops.count(), 1);

    // Covers the two sources the round trip did not use; only the written text is checked.
    rec.setTimeSynchroSrc(NxConf::NxDateTimeSource(NxConf::DATE_TIME_SOURCE_GPS));
    EXPECT_EQ(written(rec)["StatusStartTimeType"]["Value"].toString(), "GPS");
    rec.setTimeSynchroSrc(NxConf::NxDateTimeSource(NxConf::DATE_TIME_SOURCE_MANUAL));
    EXPECT_EQ(written(rec)["StatusStartTimeType"]["Value"].toString(), "Manual");
}

TEST(NxConfProgRec, NameRule)
{
    // A name has one to eight characters from capitals A to Z, digits, &, _ and -. Eight letters
    // pass and nine fail, and accented capitals are refused too. The "TREND\n" row guards against
    // a pattern ending in a plain $, which also matches before a final newline.
    const struct {
        const char* name;
        int expected;
    } cases[] = {{"TREND01", 0}, {"ABCDEFGH", 0}, {"A1&-_", 0}, {"", 2}, {"ABCDEFGHI", 2}, {"Trend", 2},
                 {"TR END", 2}, {"TR/..", 2}, {"ÉTÉ", 2}, {"TREND\n", 2}};
    for (auto const& c : cases) {
        NxConfProgRec rec(nullptr, QStringLiteral("KEEP"));
        QSignalSpy names(&rec, &NxConfProgRec::newName);
        EXPECT_EQ(rec.setName(QString::fromUtf8(c.name)), c.expected) << c.name;
        EXPECT_EQ(rec.getName(), c.expected == 0 ? QString::fromUtf8(c.name) : QStringLiteral("KEEP")) << c.name;
        EXPECT_EQ(names.count(), c.expected == 0 ? 1 : 0) << c.name;
    }
}

TEST(NxConfProgRec, BadDocumentsRefuseTheWholeRead)
{
    NxConfProgRec source(nullptr, QStringLiteral("SRC"));
    source.setStart(Nx::NxAdvancedTimeSpec(1600000000, 0));
    source.setStop(Nx::NxAdvancedTimeSpec(1600001800, 0));
    const QJsonObject good = written(source);

    auto with = [&good](QString const& key, QJsonValue const& value) {
        QJsonObject json = good;
        json.insert(key, value);
        return json;
    };
    // Changes only Value and keeps the rest of the entry, while with() replaces the entry as a
    // whole. toObject() returns a copy, so the entry has to be inserted again.
    auto withValue = [&good](QString const& key, QJsonValue const& value) {
        QJsonObject json = good;
        QJsonObject entry = json[key].toObject();
        entry.insert("Value", value);
        json.insert(key, entry);
        return json;
    };
    QJsonObject noStart = good;
    noStart.remove("Start");
    // Leaving both time entries out is accepted, but an entry that is present without a Value
    // gives 1.
    QJsonObject noTypes = good;
    noTypes.remove("StatusStartTimeType");
    noTypes.remove("StatusStartTimeSynchro");

    const struct {
        const char* label;
        QJsonObject json;
        int expected;
    } cases[] = {
        {"name plain string", with("Name", "TREND"), 4},
        {"name number", withValue("Name", 12), 1},
        {"name lower case", withValue("Name", "trend"), 2},
        {"name too long", withValue("Name", "ABCDEFGHI"), 2},
        {"start missing", noStart, 1},
        {"stop malformed", withValue("Stop", "not a date"), 2},
        {"unknown stop type", withValue("StatusStop", "Lunch"), 2},
        {"unknown time type", withValue("StatusStartTimeType", "Radio"), 2},
        {"time type without value", with("StatusStartTimeType", QJsonObject()), 1},
        {"no time types", noTypes, 0},
    };
    for (auto const& c : cases) {
        NxConfProgRec target(nullptr, QStringLiteral("TARGET"));
        // GPS differs from the Manual that a new object writes, so the "no time types" row can
        // show that read() leaves the source as it was.
        target.setTimeSynchroSrc(NxConf::NxTimeSynchroSrc(NxConf::TIME_SYNCHRO_SRC_GPS));
        const QJsonObject before = written(target);
        QSignalSpy starts(&target, &NxConfProgRec::newStart);
        EXPECT_EQ(target.read(c.json), c.expected) << c.label;
        if (c.expected != 0) {
            // Comparing whole documents reveals any field stored before the bad entry was met, and
            // the spy reveals a signal sent for a read that failed.
            EXPECT_EQ(written(target), before) << c.label;
            EXPECT_EQ(starts.count(), 0) << c.label;
        } else {
            EXPECT_EQ(target.getName(), "SRC") << c.label;
            EXPECT_EQ(target.getTimeSynchroSrc(), NxConf::TIME_SYNCHRO_SRC_GPS) << c.label;
        }
    }
}

TEST(NxConfProgRec, AssignmentKeepsTheRuleAndCopiesStatus)
{
    // The constructor is given a name that setName() would refuse. Assignment must not carry it
    // over, yet it still copies the stop type and emits newStart once.
    NxConfProgRec bad(nullptr, QStringLiteral("bad name"));
    bad.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_ERROR));
    NxConfProgRec target(nullptr, QStringLiteral("GOOD"));
    QSignalSpy starts(&target, &NxConfProgRec::newStart);
    target = bad;
    EXPECT_EQ(target.getName(), "GOOD");
    EXPECT_EQ(target.getStatusStop(), NxConf::STOP_TYPE_ERROR);
    EXPECT_EQ(starts.count(), 1);
}

} // namespace
