/*
 * Checks the record layouts that NxFrameBinary builds from a capture kind and a distribution
 * system, and the JSON descriptors it writes and reads. A layout is filled by init or read; after
 * that the getters look a measure up, hand the number back through a pointer and return false for
 * a measure the layout does not hold. The last two tests start from a written descriptor: one
 * reads it back and compares field by field, the other damages copies of it and checks the status
 * code of each refusal.
 */
#include "Configuration/Capture/nxframebinary.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace NxFrameBinaryTestCases {

using namespace NxTools::NxBinaryFiles;

NxConf::NxGlobalType binaryMeas(int v)
{
    return NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(v));
}

NxConf::NxDistributionSystem binarySystem(int v)
{
    return NxConf::NxDistributionSystem(static_cast<NxConf::DistributionSystem>(v));
}

// One expectation: init with kind and system must give this number of measures and this total size
// in bytes, with the measure meas starting at byte offset.
struct LayoutCase {
    NxMeasurementBinary kind;
    int system;
    int measures;
    unsigned size;
    int meas;
    int offset;
};

TEST(NxFrameBinaryTest, TablesByKindAndDistributionSystem)
{
    // Rows of one kind show what the system changes. TransientMeasure loses two measures and 148
    // bytes from system 7 to 6, while InrushWaveform keeps 74208 bytes and has 113 or 119 at the
    // same offset 37008. Kind 9 gets the same 13 measures and 5644 bytes as InrushMeasure.
    const LayoutCase cases[] = {
        {InrushMeasure, 7, 13, 5644, 95, 72},
        {InrushMeasure, 0, 13, 5644, 106, 3532},
        {static_cast<NxMeasurementBinary>(9), 3, 13, 5644, 2, 360},
        {InrushWaveform, 7, 14, 74208, 113, 37008},
        {InrushWaveform, 6, 14, 74208, 119, 37008},
        {InrushWaveform, 9, 14, 74208, 129, 74112},
        {TransientMeasure, 7, 17, 1208, 143, 1064},
        {TransientMeasure, 6, 15, 1060, 146, 324},
        {TransientWaveform, 4, 26, 120502, 128, 120282},
        {TransientWaveform, 1, 18, 80404, 131, 80400},
        {TransientWaveform, 6, 18, 80404, 132, 80400},
        {TransientWaveformNeutral, 2, 18, 80404, 125, 80184},
        {SurgeMeasure, 1, 5, 144, 163, 124},
        {SurgeWaveform, 6, 10, 16436, 164, 20},
        {SurgeWaveform, 0, 10, 16436, 173, 16428},
    };
    for (LayoutCase const& c : cases) {
        NxFrameBinary layout;
        ASSERT_TRUE(layout.init(c.kind, binarySystem(c.system))) << c.kind << " " << c.system;
        EXPECT_TRUE(layout.getStatusInit());
        EXPECT_EQ(layout.measures().size(), c.measures) << c.kind << " " << c.system;
        EXPECT_EQ(layout.getAllSize(), c.size) << c.kind << " " << c.system;
        int offset = -1;
        ASSERT_TRUE(layout.getOffset(binaryMeas(c.meas), &offset)) << c.meas;
        EXPECT_EQ(offset, c.offset) << c.kind << " " << c.meas;
    }
    // Systems 1 and 6 both give 80404 bytes, so the size cannot tell these two layouts apart.
    // Which of the measures 107 and 119 is present does.
    NxFrameBinary va;
    va.init(TransientWaveform, binarySystem(1));
    EXPECT_TRUE(va.getStatusMeasure(binaryMeas(107)));
    EXPECT_FALSE(va.getStatusMeasure(binaryMeas(119)));
    NxFrameBinary au;
    au.init(TransientWaveform, binarySystem(6));
    EXPECT_FALSE(au.getStatusMeasure(binaryMeas(107)));
    EXPECT_TRUE(au.getStatusMeasure(binaryMeas(119)));

    // The table above accepts this kind for system 2. A refused init must leave the status false
    // and no measure to find.
    for (int system : {1, 3, 6, 0, 9}) {
        NxFrameBinary neutral;
        EXPECT_FALSE(neutral.init(TransientWaveformNeutral, binarySystem(system))) << system;
        EXPECT_FALSE(neutral.getStatusInit());
        EXPECT_EQ(neutral.getMeasureIndex(binaryMeas(107)), -1);
    }
}

TEST(NxFrameBinaryTest, GettersOfAMeasure)
{
    NxFrameBinary layout;
    int out = -5;
    EXPECT_FALSE(layout.getSize(binaryMeas(136), &out));
    EXPECT_EQ(layout.getAllSize(), 0u);
    ASSERT_TRUE(layout.init(TransientMeasure, binarySystem(7)));
    ASSERT_TRUE(layout.getSize(binaryMeas(136), &out));
    // getSize counts the bytes of the whole field and getSizeArray its elements: 144 bytes are 6
    // elements of 24 bytes.
    EXPECT_EQ(out, 144);
    ASSERT_TRUE(layout.getSizeArray(binaryMeas(136), &out));
    EXPECT_EQ(out, 6);
    ASSERT_TRUE(layout.getOffset(binaryMeas(136), &out));
    EXPECT_EQ(out, 28);
    EXPECT_EQ(layout.getMeasureIndex(binaryMeas(147)), 0);
    // The preset shows that a failed lookup leaves the caller's variable alone.
    out = -5;
    EXPECT_FALSE(layout.getOffset(binaryMeas(144), &out));
    EXPECT_EQ(out, -5);
    // reset drops the measures but not the total size, so a nonzero getAllSize does not prove that
    // a layout can still be queried.
    layout.reset();
    EXPECT_EQ(layout.getMeasureIndex(binaryMeas(147)), -1);
    EXPECT_FALSE(layout.getOffset(binaryMeas(147), &out));
    EXPECT_EQ(layout.getAllSize(), 1208u);
}

TEST(NxFrameBinaryTest, EveryLayoutReadsBackFromItsDescriptor)
{
    const struct {
        NxMeasurementBinary kind;
        int system;
    } kinds[] = {{InrushMeasure, 7},    {InrushWaveform, 7},    {InrushWaveform, 6},    {TransientMeasure, 7},
                 {TransientMeasure, 6}, {TransientWaveform, 4}, {TransientWaveform, 1}, {TransientWaveform, 6},
                 {SurgeMeasure, 7},     {SurgeWaveform, 7}};
    for (auto const& k : kinds) {
        NxFrameBinary written;
        ASSERT_TRUE(written.init(k.kind, binarySystem(k.system)));
        QJsonObject json;
        written.write(json);
        NxFrameBinary back;
        ASSERT_EQ(back.read(json), 0) << k.kind << " " << k.system;
        EXPECT_EQ(back.getAllSize(), written.getAllSize()) << k.kind;
        EXPECT_EQ(back.measures().size(), written.measures().size());
        // Equal totals could hide two swapped fields, so offset and element count are compared for
        // each measure.
        for (NxStructMeasureBinary const& m : written.measures()) {
            int offset = -1, count = -1;
            ASSERT_TRUE(back.getOffset(m.measure, &offset)) << m.measure.value();
            ASSERT_TRUE(back.getSizeArray(m.measure, &count));
            EXPECT_EQ(offset, m.offset) << m.measure.value();
            EXPECT_EQ(count, m.count) << m.measure.value();
        }
        QJsonObject again;
        back.write(again);
        EXPECT_EQ(again, json) << k.kind;
    }
    NxFrameBinary surge;
    surge.init(SurgeMeasure, binarySystem(7));
    QJsonObject json;
    surge.write(json);
    EXPECT_TRUE(json.contains("Marking"));
    EXPECT_FALSE(json.contains("Flag"));
    NxFrameBinary inrush;
    inrush.init(InrushMeasure, binarySystem(7));
    QJsonObject full;
    inrush.write(full);
    EXPECT_TRUE(full.contains("Flag"));
}

TEST(NxFrameBinaryTest, DamagedDescriptorsAreRefused)
{
    NxFrameBinary surge;
    surge.init(SurgeWaveform, binarySystem(7));
    QJsonObject good;
    surge.write(good);

    // Changes one key inside one member. toObject returns a copy, so the changed member has to be
    // inserted again; good itself stays intact for the next case.
    auto withLeaf = [&good](const char* member, const char* key, QJsonValue value) {
        QJsonObject json = good;
        QJsonObject m = json.value(member).toObject();
        m.insert(key, value);
        json.insert(member, m);
        return json;
    };
    struct Case {
        const char* what;
        QJsonObject json;
        int status;
    };
    QJsonObject unknown = good;
    unknown.insert("NoSuchMeasure", QJsonObject{});
    QJsonObject number = good;
    number.insert("SurgeUtc", 3);
    QJsonObject trendOnly = good;
    trendOnly.insert("Acf", QJsonObject{});
    // Status 2 is a key that is no capture measure, 4 a member that is not an object, 1 a missing
    // offset and 5 a field that does not fit the record. 2000000000 elements of 2 bytes make
    // 4000000000 bytes, more than a signed 32-bit int holds, so the bounds check must not wrap.
    const Case cases[] = {
        {"unknown key", unknown, 2},
        {"not an object", number, 4},
        {"a quantity of no capture record", trendOnly, 2},
        {"offset past the record", withLeaf("SurgeUtc", "Offset", 16436), 5},
        {"negative offset", withLeaf("SurgeUtc", "Offset", -8), 5},
        {"huge count", withLeaf("SurgeRawSamplesVNE", "Format", "uint16<2000000000>"), 5},
        {"no offset", QJsonObject{{"SurgeUtc", QJsonObject{{"Name", "SurgeUtc"}, {"Format", "timespec32"}}}}, 1},
    };
    for (Case const& c : cases) {
        NxFrameBinary layout;
        EXPECT_EQ(layout.read(c.json), c.status) << c.what;
        EXPECT_FALSE(layout.getStatusInit()) << c.what;
        int offset = -1;
        EXPECT_FALSE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_SurgeUtc), &offset)) << c.what;
    }
    QJsonObject noHeader = good;
    noHeader.remove("Marking");
    noHeader.remove("Reserved");
    NxFrameBinary layout;
    // Without "Marking" the record starts with the first field: the first 20 bytes are missing.
    EXPECT_EQ(layout.read(noHeader), 5);
    // The same object has just refused a descriptor and must accept this one. One timespec32 at
    // offset 0 gives a record of 8 bytes.
    QJsonObject headerless{{"SurgeUtc", QJsonObject{{"Name", "SurgeUtc"}, {"Format", "timespec32"}, {"Offset", 0}}}};
    ASSERT_EQ(layout.read(headerless), 0);
    EXPECT_EQ(layout.getAllSize(), 8u);
}

} // namespace NxFrameBinaryTestCases
