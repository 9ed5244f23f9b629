/*
 * Pins the numbering, printing and stepping of the frame types, and the byte layout of the full
 * and simple frame headers. The types are plain numbers that print through a stream and stop at
 * the no-frame value when incremented, which lets a loop run over them. The headers are checked
 * twice, as memory and as the JSON description they give of themselves, and the two count offsets
 * from different origins.
 */
#include "FrameRaw/nxframetype.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace {

using NxFrameRaw::NxFrameType;

std::string printed(unsigned value)
{
    std::ostringstream out;
    out << NxFrameType(value);
    return out.str();
}

TEST(NxFrameTypeTest, PrintedNames)
{
    struct Case {
        unsigned value;
        const char* name;
    };
    // A name cannot be worked out from its number: 7 prints Frame4, and 19 prints Frame1b, far
    // from Frame1a at 4. Any number from 26 up that is tried here gets the same fallback text.
    const Case cases[] = {{0, "Frame0A"},
                          {3, "Frame0D"},
                          {4, "Frame1a"},
                          {7, "Frame4"},
                          {8, "Frame5"},
                          {15, "Frame12"},
                          {18, "Frame15"},
                          {19, "Frame1b"},
                          {20, "Frame10Min"},
                          {21, "Frame2h"},
                          {22, "Frame10s"},
                          {23, "Frame150180C"},
                          {24, "Frame 20 not used"},
                          {25, "Frame 21 not used"},
                          {26, "unknow Frame"},
                          {300, "unknow Frame"}};
    for (const Case& c : cases)
        EXPECT_EQ(printed(c.value), c.name) << c.value;
}

TEST(NxFrameTypeTest, IncrementSaturatesAtNoFrame)
{
    NxFrameType t = NxFrameType(25);
    // The increment returns the old value, as a built-in one does; at 26 the old and the new value
    // are equal.
    EXPECT_EQ(t++, 25);
    EXPECT_EQ(t, 26);
    EXPECT_EQ(t++, 26);
    EXPECT_EQ(t, 26);
    int visited = 0;
    for (NxFrameType w = NxFrameRaw::FRAME_0A; w < NxFrameRaw::FRAME_NONE; w++)
        ++visited;
    // Types 0 to 25 are visited. The loop ends because the increment reaches FRAME_NONE exactly.
    EXPECT_EQ(visited, 26);
}

TEST(NxFrameTypeTest, HeadersAreUnpaddedAndStartAtZero)
{
    // The sizes close without gaps: Marking takes 8 + 2 * 4 = 16, Flag 16 + 11 * 4 = 60, Reserved
    // 60 + 20 = 80. For the simple header, 4 + 8 = 12 and 12 + 12 = 24.
    EXPECT_EQ(sizeof(NxFrameRaw::NxFrameHeaderFull), 80u);
    EXPECT_EQ(offsetof(NxFrameRaw::NxFrameHeaderFull, numFrame), 2u);
    EXPECT_EQ(offsetof(NxFrameRaw::NxFrameHeaderFull, Marking), 8u);
    EXPECT_EQ(offsetof(NxFrameRaw::NxFrameHeaderFull, Flag), 16u);
    EXPECT_EQ(offsetof(NxFrameRaw::NxFrameHeaderFull, Reserved), 60u);
    EXPECT_EQ(sizeof(NxFrameRaw::NxFrameHeaderSimple), 24u);
    EXPECT_EQ(offsetof(NxFrameRaw::NxFrameHeaderSimple, Marking), 4u);
    EXPECT_EQ(offsetof(NxFrameRaw::NxFrameHeaderSimple, Reserved), 12u);
    const NxFrameRaw::NxFrameHeaderFull full;
    const NxFrameRaw::NxFrameHeaderSimple simple;
    const auto* f = reinterpret_cast<const unsigned char*>(&full);
    const auto* s = reinterpret_cast<const unsigned char*>(&simple);
    // Counting zeros over the raw bytes covers the fields before Marking too, without naming them.
    EXPECT_EQ(std::count(f, f + sizeof full, 0), 80);
    EXPECT_EQ(std::count(s, s + sizeof simple, 0), 24);
}

TEST(NxFrameTypeTest, HeaderLayoutDescriptions)
{
    auto field = [](const char* name, const char* format, int offset) {
        return QJsonObject{{"Name", name}, {"Format", format}, {"Offset", offset}};
    };
    QJsonObject full;
    NxFrameRaw::NxFrameHeaderFull::Serialize(full);
    // Offsets here start at Marking, not at the header: Flag is 16 - 8 = 8 and Reserved 60 - 8 =
    // 52, and in the simple header 12 - 4 = 8. The extra parentheses keep the commas in the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(full, (QJsonObject{{"Marking", field("Marking", "uint32<2>", 0)},
                                 {"Flag", field("Flag", "uint32<11>", 8)},
                                 {"Reserved", field("Reserved", "uint8<20>", 52)}}))
        << QJsonDocument(full).toJson().toStdString();
    QJsonObject simple;
    NxFrameRaw::NxFrameHeaderSimple::Serialize(simple);
    EXPECT_EQ(simple, (QJsonObject{{"Marking", field("Marking", "uint32<2>", 0)},
                                   {"Reserved", field("Reserved", "uint8<12>", 8)}}));
}

} // namespace
