/*
 * Tests the JSON descriptors that the shared NxToolsMeasNotTrend table writes for measured
 * quantities, and what it reads back from them. toJsonObject() adds a member named after the
 * quantity, with leaves for name, format, unit and byte offset; fromJsonObject() takes such a
 * member apart again. The first two tests pin the written layout, the third feeds written members
 * back in, and the last pins the status codes for damaged input.
 */
#include "Configuration/Trend/nxtoolsmeasnottrend.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace NxToolsMeasNotTrendJsonTestCases {

using NxTools::NxTrend::NxToolsMeasNotTrend;

NxConf::NxGlobalType quantity(int v)
{
    // The cast lets the tables and loops below pick quantities by plain number, without a named
    // constant for each.
    return NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(v));
}

QJsonObject leafOf(QJsonObject const& out, const char* member, const char* key)
{
    // A missing member or key gives an empty object at each step instead of failing, so the checks
    // on the leaf are what report it.
    return out.value(member).toObject().value(key).toObject();
}

struct ChannelCase {
    int value;
    int offset;
    int count;
    const char* member;
    const char* key;
    const char* format;
    const char* unit; // "" when the leaf carries none
    // Expected offset: the start offset plus the sizes of the channels before this one. Arms at
    // 100 puts N, the fourth channel, at 100 + 3 * 4 = 112.
    int leafOffset;
};

TEST(NxToolsMeasNotTrendJsonTest, ChannelLeavesOfTheMembers)
{
    // With a count, a channel takes count values: 20 floats are 80 bytes, so N of Arms0.5c sits at
    // 3 * 80 = 240, and with count 0 at 0. The BIN members hold 150 floats per count: 5 gives 750,
    // so L3 sits at 2 * 750 * 4 = 6000. A timespec32 takes 8 bytes, so a channel of Utc0.5c takes
    // 160: A2 is in slot 1 and VN in slot 10, at 1600.
    const ChannelCase cases[] = {
        {3, 100, 0, "Arms", "N", "float", "A", 112},
        {4, 0, 0, "Urms", "L3", "float", "V", 8},
        {37, 0, 0, "P", "S", "float", "W", 12},
        {43, 0, 0, "PF", "L1", "float", "", 0},
        {97, 0, 20, "Arms0.5c", "N", "float<20>", "A", 240},
        {97, 0, 0, "Arms0.5c", "N", "float<0>", "A", 0},
        {98, 0, 20, "Urms0.5c", "L3", "float<20>", "V", 160},
        {75, 0, 5, "UBIN", "L3", "float<750>", "V", 6000},
        {221, 0, 5, "VBIN", "N", "float<750>", "V", 9000},
        {106, 0, 20, "Utc0.5c", "VN", "timespec32<20>", "timespec", 1600},
        {106, 0, 20, "Utc0.5c", "A2", "timespec32<20>", "timespec", 160},
        {179, 0, 10, "U-hang", "L2", "float<10>", "A", 40},
        {287, 0, 0, "VxZeroCrossingSamples", "N", "int16", "", 12},
        {289, 0, 0, "UxZeroCrossingSamples", "L3", "int16", "", 8},
    };
    for (ChannelCase const& c : cases) {
        QJsonObject out;
        ASSERT_TRUE(
            NxToolsMeasNotTrend::GetInstance()->toJsonObject(quantity(c.value), out, c.offset, c.count, 0, 0, 1, 0))
            << c.value;
        const QJsonObject leaf = leafOf(out, c.member, c.key);
        EXPECT_EQ(leaf.value("Name").toString(), c.key) << c.value;
        EXPECT_EQ(leaf.value("Format").toString(), c.format) << c.value;
        // The default of -1 keeps a missing Offset from passing as the valid offset 0.
        EXPECT_EQ(leaf.value("Offset").toInt(-1), c.leafOffset) << c.value;
        // Presence is checked apart from the text, since a missing Unit also reads as an empty
        // string.
        EXPECT_EQ(leaf.contains("Unit"), *c.unit != '\0') << c.value;
        EXPECT_EQ(leaf.value("Unit").toString(), c.unit) << c.value;
    }
    // Phase-to-phase quantities have three channels and no N. keys() returns the names sorted, so
    // this comparison says nothing about layout order.
    QJsonObject urms;
    NxToolsMeasNotTrend::GetInstance()->toJsonObject(quantity(4), urms, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(urms.value("Urms").toObject().keys(), (QStringList{"L1", "L2", "L3"}));
    QJsonObject ubin;
    NxToolsMeasNotTrend::GetInstance()->toJsonObject(quantity(75), ubin, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(ubin.value("UBIN").toObject().size(), 3);
}

TEST(NxToolsMeasNotTrendJsonTest, HarmonicsCharacteristicsAndTimeStamps)
{
    auto const* table = NxToolsMeasNotTrend::GetInstance();
    // The same object goes through all the calls below. The extra member shows at the end that
    // toJsonObject() adds to an object and doesn't clear it.
    QJsonObject out{{"keep", true}};
    ASSERT_TRUE(table->toJsonObject(quantity(46), out, 0, 50, 1, 50, 1, 0));
    for (const char* key : {"L1", "L2", "L3", "N"}) {
        const QJsonObject leaf = leafOf(out, "A-h", key);
        EXPECT_EQ(leaf.value("FirstHarm").toInt(), 1);
        EXPECT_EQ(leaf.value("LastHarm").toInt(), 50);
        EXPECT_EQ(leaf.value("Odd").toInt(-1), 0);
    }
    // Each channel holds 50 harmonics of 4 bytes, so N starts at 3 * 200 = 600.
    EXPECT_EQ(leafOf(out, "A-h", "N").value("Offset").toInt(), 600);

    ASSERT_TRUE(table->toJsonObject(quantity(136), out, 10, 0, 0, 0, 0, 0));
    const QJsonObject charac = out.value("TransCharacV1").toObject();
    EXPECT_EQ(charac.keys(), (QStringList{"#1", "#2", "#3", "#4", "#5", "#6"}));
    const QJsonObject second = charac.value("#2").toObject();
    // An entry is 24 bytes: time stamp 8, peak 4, RMS 4, peak time stamp 8. From offset 10, "#2"
    // starts at 10 + 24 = 34, and its parts follow at 42, 46 and 50.
    EXPECT_EQ(second.value("UtcFirstSample").toObject().value("Offset").toInt(), 34);
    EXPECT_EQ(second.value("UtcFirstSample").toObject().value("Unit").toString(), "timespec");
    EXPECT_EQ(second.value("PeakValue").toObject().value("Offset").toInt(), 42);
    EXPECT_EQ(second.value("PeakValue").toObject().value("Unit").toString(), "V");
    EXPECT_EQ(second.value("RmsValue").toObject().value("Offset").toInt(), 46);
    EXPECT_EQ(second.value("UtcPeakValue").toObject().value("Offset").toInt(), 50);

    ASSERT_TRUE(table->toJsonObject(quantity(159), out, 20, 0, 0, 0, 0, 0));
    EXPECT_EQ(leafOf(out, "SurgeCharac", "PeakValue").value("Unit").toString(), "V");
    // This field lies 36 bytes into the member: 20 + 36 = 56.
    EXPECT_EQ(leafOf(out, "SurgeCharac", "SurgeTwValue").value("Offset").toInt(), 56);
    ASSERT_TRUE(table->toJsonObject(quantity(161), out, 64, 0, 0, 0, 0, 0));
    // Here the peak's time stamp lies 12 bytes in: 64 + 12 = 76.
    EXPECT_EQ(leafOf(out, "SurgeCharacV2E", "UtcPeakValue").value("Offset").toInt(), 76);

    ASSERT_TRUE(table->toJsonObject(quantity(254), out, 500, 0, 0, 0, 0, 0));
    const QJsonObject start = out.value("UtcStart").toObject();
    // The offset of 500 passed in is not used for this quantity; 0 is written.
    EXPECT_EQ(start.value("Offset").toInt(-1), 0);
    EXPECT_TRUE(start.value("Description_RO").isObject());
    EXPECT_FALSE(start.contains("Value"));

    ASSERT_TRUE(table->toJsonObject(quantity(107), out, 30, 12288, 0, 0, 0, 0));
    // Comparing the whole object also proves that there are no extra keys. Raw samples form one
    // flat member without channel leaves, and the count goes into the format unchanged.
    EXPECT_EQ(out.value("VxRawSamples").toObject(),
              (QJsonObject{{"Name", "VxRawSamples"}, {"Format", "int16<12288>"}, {"Unit", "V"}, {"Offset", 30}}));
    ASSERT_TRUE(table->toJsonObject(quantity(173), out, 16428, 0, 0, 0, 0, 0));
    EXPECT_EQ(out.value("SurgeUtc").toObject(),
              (QJsonObject{{"Name", "SurgeUtc"}, {"Format", "timespec32"}, {"Offset", 16428}}));

    // Hz and Acf are the trend form's; Acf has no descriptor here.
    ASSERT_TRUE(table->toJsonObject(quantity(2), out, 8, 0, 0, 0, 1, 0));
    EXPECT_EQ(out.value("Hz").toObject(),
              (QJsonObject{{"Name", "Hz"}, {"Format", "float"}, {"Unit", "Hz"}, {"Offset", 8}}));
    ASSERT_TRUE(table->toJsonObject(quantity(12), out, 0, 0, 0, 0, 1, 0));
    EXPECT_TRUE(out.value("Acf").isObject());
    // A number the table doesn't know returns false, and the members already in the object stay.
    EXPECT_FALSE(table->toJsonObject(quantity(300), out, 0, 0, 0, 0, 1, 0));
    EXPECT_TRUE(out.value("keep").toBool());
}

// What the layout reader does: one member per call, entry 0, name, offset, format, unit, count.
int readBack(int value, QJsonObject const& in, QString* name, int* offset, QString* format, QString* unit, int* count,
             int* angles = nullptr, int* first = nullptr, int* last = nullptr)
{
    // The argument order differs from this helper's: first and last come before count and angles.
    // Callers that don't need harmonics or angles leave those pointers null.
    return NxToolsMeasNotTrend::GetInstance()->fromJsonObject(quantity(value), 0, in, name, offset, format, unit, first,
                                                              last, nullptr, count, angles);
}

TEST(NxToolsMeasNotTrendJsonTest, EveryWrittenMemberReadsBackItsOffsetAndCount)
{
    auto const* table = NxToolsMeasNotTrend::GetInstance();
    // Every quantity this table describes and lays out itself, apart from the two time stamps
    // (whose member has no leaf) and the zero-crossing members (read for the offset only).
    for (int v = 2; v <= 253; ++v) {
        // A negative size marks a quantity this table doesn't describe. 221 is left out because
        // reading it gives status 5, as the last test shows.
        if (table->getSize(quantity(v), 0) < 0 || v == 221 || v == 223)
            continue;
        // A fresh object per quantity, so a member left from an earlier round can't be the one
        // that is found.
        QJsonObject out;
        ASSERT_TRUE(table->toJsonObject(quantity(v), out, 40, 7, 1, 13, 0, 0)) << v;
        QString name, format, unit;
        // Starting at -1 makes an output that was never written differ from a real one.
        int offset = -1, count = -1, angles = -1, first = -1, last = -1;
        ASSERT_EQ(readBack(v, out, &name, &offset, &format, &unit, &count, &angles, &first, &last), 0) << v;
        EXPECT_EQ(offset, 40) << v;
        EXPECT_FALSE(format.isNull()) << v;
        // For these three the count passed in, 7, comes back as the number of angles, next to the
        // harmonic range 1 to 13.
        if (v >= 178 && v <= 180) {
            EXPECT_EQ(angles, 7) << v;
            EXPECT_EQ(first, 1) << v;
            EXPECT_EQ(last, 13) << v;
        }
    }
    QJsonObject out;
    table->toJsonObject(quantity(97), out, 0, 20, 0, 0, 0, 0);
    QString name, format, unit;
    int offset = -1, count = -1;
    ASSERT_EQ(readBack(97, out, &name, &offset, &format, &unit, &count), 0);
    EXPECT_EQ(format, "float<20>");
    EXPECT_EQ(count, 20);
    table->toJsonObject(quantity(3), out, 4, 0, 0, 0, 0, 0);
    // Arms has a plain "float" format without a count, so the reader must leave the caller's
    // variable alone; -7 shows that it does. The object still holds Arms0.5c too, and the longer
    // name must not be taken for Arms.
    count = -7;
    ASSERT_EQ(readBack(3, out, &name, &offset, &format, &unit, &count), 0);
    EXPECT_EQ(count, -7);
    EXPECT_EQ(offset, 4);
    EXPECT_EQ(name, "Arms");
}

TEST(NxToolsMeasNotTrendJsonTest, DamagedMembersAreRefused)
{
    struct Case {
        const char* what;
        int value;
        QJsonObject in;
        // 0 is success, 1 a missing key inside the member, 4 a value that is not an object, and 5
        // no member that matches the quantity.
        int status;
    };
    // The reader looks at the first channel or entry, so "L2" or "#2" alone doesn't help: without
    // "L1" or "#1" the result is 1.
    const Case cases[] = {
        {"no member", 3, QJsonObject{{"Aaa", 1}, {"Zzz", 2}}, 5},
        {"member not an object", 3, QJsonObject{{"Arms", 1}}, 4},
        {"no L1", 3, QJsonObject{{"Arms", QJsonObject{{"L2", QJsonObject{}}}}}, 1},
        {"L1 a number", 3, QJsonObject{{"Arms", QJsonObject{{"L1", 3}}}}, 4},
        {"leaf without Offset", 97,
         QJsonObject{{"Arms0.5c", QJsonObject{{"L1", QJsonObject{{"Name", "L1"}, {"Format", "float"}}}}}}, 1},
        {"no A1", 106, QJsonObject{{"Utc0.5c", QJsonObject{}}}, 1},
        {"no #1", 136, QJsonObject{{"TransCharacV1", QJsonObject{{"#2", QJsonObject{}}}}}, 1},
        {"#1 not an object", 136, QJsonObject{{"TransCharacV1", QJsonObject{{"#1", 2}}}}, 4},
        {"no UtcFirstSample", 136, QJsonObject{{"TransCharacV1", QJsonObject{{"#1", QJsonObject{}}}}}, 1},
        {"no TrigChannel", 159, QJsonObject{{"SurgeCharac", QJsonObject{}}}, 1},
        {"zero crossings never refused", 287, QJsonObject{{"VxZeroCrossingSamples", QJsonObject{}}}, 0},
        {"time stamp has no leaf", 254, QJsonObject{{"UtcStart", QJsonObject{{"Offset", 0}}}}, 1},
        {"VBIN goes to the trend form", 221, QJsonObject{{"VBIN", QJsonObject{{"L1", QJsonObject{}}}}}, 5},
        {"Acf has no name here", 12, QJsonObject{{"Acf", QJsonObject{}}}, 5},
    };
    for (Case const& c : cases) {
        QString name, format, unit;
        int offset = -1, count = -1, angles = -1;
        // EXPECT rather than ASSERT, so one wrong status doesn't hide the rows after it.
        EXPECT_EQ(readBack(c.value, c.in, &name, &offset, &format, &unit, &count, &angles), c.status) << c.what;
    }
    QString name, format, unit;
    int offset = -1, count = -1;
    readBack(3, QJsonObject{{"Aaa", 1}, {"Zzz", 2}}, &name, &offset, &format, &unit, &count);
    // When nothing matches, name is left with the last member looked at. QJsonObject walks its
    // keys in sorted order, hence "Zzz"; the offset isn't touched.
    EXPECT_EQ(name, "Zzz");
    EXPECT_EQ(offset, -1);
}

} // namespace NxToolsMeasNotTrendJsonTestCases
