/*
 * Checks the reading of binary field descriptions from JSON: name, offset, format, element count,
 * unit and harmonic ranks. A read first decides whether the required keys are usable and returns a
 * nonzero code without writing if they are not; optional keys are then taken where their type
 * fits. Parsing a description says nothing about the record it points into, so jsonBinaryFieldFits
 * is the separate check to make before the bytes are read. Outputs start from sentinel values,
 * which makes an unwanted write visible.
 */
#include "tools/JsonBinary/nxreadjsonbinary.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using NxTools::jsonBinaryFieldFits;
using NxTools::readJsonBinary;
using NxTools::readJsonBinaryOffset;

namespace {
// Text that is not valid JSON ends up as an empty object, so a typo in a literal shows up as a
// missing key and not as a parse error.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Holds one set of outputs, preset to values that the malformed entries do not contain. After a
// failed read, untouched() detects a partial write as well as a complete one.
struct Out {
    QString name = QStringLiteral("n0");
    int offset = -7;
    QString format = QStringLiteral("f0");
    QString unit = QStringLiteral("u0");
    int count = -7;
    int first = -7, last = -7, odd = -7;

    int read(QJsonObject const& entry) { return readJsonBinary(entry, name, &offset, format, unit, &count, &first, &last, &odd); }
    bool untouched() const
    {
        return name == QLatin1String("n0") && offset == -7 && format == QLatin1String("f0") &&
               unit == QLatin1String("u0") && count == -7 && first == -7 && last == -7 && odd == -7;
    }
};
} // namespace

TEST(NxReadJsonBinary, MalformedEntriesWriteNothing)
{
    // Result 1 stands for a missing required key and 4 for a present key of the wrong type. A null
    // Offset counts as present, so it gives 4.
    struct Case {
        const char* json;
        int result;
    } cases[] = {
        {R"({})", 1},
        {R"({"Offset": 4, "Format": "float"})", 1},
        {R"({"Name": "P", "Format": "float"})", 1},
        {R"({"Name": "P", "Offset": 4})", 1},
        // Missing wins over wrong types.
        {R"({"Name": 3, "Offset": "x"})", 1},
        {R"({"Name": "P", "Offset": "4", "Format": "float"})", 4},
        {R"({"Name": 5, "Offset": 4, "Format": "float"})", 4},
        {R"({"Name": "P", "Offset": 4, "Format": ["float"]})", 4},
        {R"({"Name": "P", "Offset": null, "Format": "float"})", 4},
        {R"({"Name": "P", "Offset": true, "Format": "float"})", 4},
    };
    for (const Case& c : cases) {
        // A fresh Out per row keeps a write made by one row from being blamed on the next.
        Out out;
        EXPECT_EQ(out.read(parse(c.json)), c.result) << c.json;
        EXPECT_TRUE(out.untouched()) << c.json;
    }
}

TEST(NxReadJsonBinary, CountsFromTheFormat)
{
    // The count is the number in the first pair of angle brackets. If either bracket is missing
    // the field is a single element, so "float<3" gives 1. With both present but no number between
    // them in that order, as in "float<x>" or "a>b<4", it gives 0.
    struct Case {
        const char* format;
        int count;
    } cases[] = {
        {"float<11>", 11}, {"uint16", 1}, {"double<6656>", 6656}, {"float<x>", 0}, {"float<>", 0},
        {"float<3", 1},    {"float3>", 1}, {"a>b<4", 0},           {"uint8<20>x<5>", 20},
    };
    for (const Case& c : cases) {
        Out out;
        QJsonObject entry{{"Name", "V"}, {"Offset", 8}, {"Format", c.format}};
        // An unreadable count does not fail the entry: the result is still 0, and the caller has
        // to deal with a count of 0.
        ASSERT_EQ(out.read(entry), 0) << c.format;
        EXPECT_EQ(out.count, c.count) << c.format;
        EXPECT_EQ(out.format, QLatin1String(c.format));
    }
}

TEST(NxReadJsonBinary, FullEntry)
{
    Out out;
    ASSERT_EQ(out.read(parse(R"({"Name": "A-h", "Offset": 120, "Format": "float<50>", "Unit": "A",
                                 "FirstHarm": 1, "LastHarm": 50, "Odd": 1})")),
              0);
    EXPECT_EQ(out.name, QStringLiteral("A-h"));
    EXPECT_EQ(out.offset, 120);
    EXPECT_EQ(out.format, QStringLiteral("float<50>"));
    EXPECT_EQ(out.unit, QStringLiteral("A"));
    EXPECT_EQ(out.count, 50);
    EXPECT_EQ(out.first, 1);
    EXPECT_EQ(out.last, 50);
    EXPECT_EQ(out.odd, 1);

    // The long rank names are read as well.
    Out longNames;
    ASSERT_EQ(longNames.read(parse(R"({"Name": "U-h", "Offset": 0, "Format": "float<8>",
                                       "FirstHarmonic": 2, "LastHarmonic": 9})")),
              0);
    EXPECT_EQ(longNames.first, 2);
    EXPECT_EQ(longNames.last, 9);
    // Odd is absent from this entry, so its output keeps the preset value instead of being
    // cleared.
    EXPECT_EQ(longNames.odd, -7);
}

TEST(NxReadJsonBinary, OptionalKeysOfTheWrongTypeLeaveOutputsAlone)
{
    Out out;
    // Each optional key is present with an unusable type; false is a boolean and is not taken as
    // the number 0. The entry still succeeds, and the count of 1 comes from the format.
    ASSERT_EQ(out.read(parse(R"({"Name": "Hz", "Offset": 4, "Format": "float", "Unit": 7,
                                 "FirstHarm": "1", "LastHarm": null, "Odd": false})")),
              0);
    EXPECT_EQ(out.unit, QStringLiteral("u0"));
    EXPECT_EQ(out.first, -7);
    EXPECT_EQ(out.last, -7);
    EXPECT_EQ(out.odd, -7);
    EXPECT_EQ(out.count, 1);

    // Null rank and count pointers are skipped.
    QString name, format, unit;
    int offset = 0;
    // The rank pointers are left to their defaults although the entry has a FirstHarm, and the
    // count pointer is null despite "float<2>".
    EXPECT_EQ(readJsonBinary(parse(R"({"Name": "Hz", "Offset": 4, "Format": "float<2>", "FirstHarm": 1})"), name,
                             &offset, format, unit, nullptr),
              0);
    EXPECT_EQ(offset, 4);
}

TEST(NxReadJsonBinary, OffsetOfANamedField)
{
    const QJsonObject descriptor = parse(R"({"Marking": {"Name": "Marking", "Offset": 0, "Format": "uint32<2>"},
                                             "Flag": {"Name": "Flag", "Offset": 8, "Format": "uint32<11>"},
                                             "NoOffset": {"Name": "NoOffset", "Format": "float"},
                                             "NotObject": 12,
                                             "TextOffset": {"Offset": "16"}})");
    // -1 is returned for an absent name. An entry without a usable numeric offset gives 0, the
    // same answer as for Marking, which really lies at 0, so 0 alone does not prove that an offset
    // was given.
    EXPECT_EQ(readJsonBinaryOffset(descriptor, QStringLiteral("Flag")), 8);
    EXPECT_EQ(readJsonBinaryOffset(descriptor, QStringLiteral("Marking")), 0);
    EXPECT_EQ(readJsonBinaryOffset(descriptor, QStringLiteral("Missing")), -1);
    EXPECT_EQ(readJsonBinaryOffset(descriptor, QStringLiteral("NoOffset")), 0);
    EXPECT_EQ(readJsonBinaryOffset(descriptor, QStringLiteral("NotObject")), 0);
    EXPECT_EQ(readJsonBinaryOffset(descriptor, QStringLiteral("TextOffset")), 0);
}

TEST(NxReadJsonBinary, FieldsMustLieInsideTheRecord)
{
    // A field fits when offset + count * size does not exceed the record: 4 + 1 * 4 = 8 fits in 8
    // bytes, 5 + 4 = 9 does not. An empty field may sit exactly at the end. With a count of 2^62
    // and size 4 the product is 2^64, which no longer fits in 64 bits, so the check must not rely
    // on the plain product.
    struct Case {
        long long offset, count, size, record;
        bool fits;
    } cases[] = {
        {0, 2, 4, 8, true},          {4, 1, 4, 8, true},           {5, 1, 4, 8, false}, {8, 0, 4, 8, true},
        {9, 0, 4, 8, false},         {-4, 1, 4, 8, false},         {0, -1, 4, 8, false}, {0, 1, 0, 8, false},
        {0, 1, 4, 3, false},         {0, 1LL << 62, 4, 1024, false}, {1LL << 62, 1, 8, 1024, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jsonBinaryFieldFits(c.offset, c.count, c.size, c.record), c.fits)
            << c.offset << " " << c.count << " " << c.size << " " << c.record;
}

TEST(NxReadJsonBinary, DescriptorDrivenReadOfAShortRecordStaysInside)
{
    // A record of 10 bytes and a descriptor that claims 11 floats at offset 8.
    const QByteArray record(10, '\x01');
    Out out;
    ASSERT_EQ(out.read(parse(R"({"Name": "Flag", "Offset": 8, "Format": "float<11>"})")), 0);
    // The read succeeds because it knows nothing of the record, but 8 + 11 * 4 = 52 exceeds 10
    // bytes. The uint16 below ends at 8 + 2 = 10, exactly at the limit.
    EXPECT_FALSE(jsonBinaryFieldFits(out.offset, out.count, 4, record.size()));
    ASSERT_EQ(out.read(parse(R"({"Name": "Word", "Offset": 8, "Format": "uint16"})")), 0);
    EXPECT_TRUE(jsonBinaryFieldFits(out.offset, out.count, 2, record.size()));
}
