/*
 * Checks the shared descriptor tables against a hand-written list of what each should hold. A
 * parameterised test walks every record of each listed table, and another test reads the header's
 * text to prove that the list and the header name the same tables. The remaining tests cover the
 * positions of particular names, the independence of copies, and the packing of count and rank
 * range into one 32-bit shape.
 */
#include "Common/nxcontainerdescriptors.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using NxSerializer::st_MP;

namespace {

// One table's expectations, shared by all of its records; only the record names differ, and those
// come from the layout. count is the number of values in use and sizeMax the capacity, which can
// be larger.
struct TableCase {
    const char* name;
    const st_MP* table;
    std::size_t size;
    const char* layout;
    const char* unit;
    const char* type;
    unsigned count;
    std::int32_t sizeMax;
};

// Fills the first three fields of a TableCase in their declared order: the name as text, the table
// and its length. Reordering those fields means changing this macro too.
#define NX_TABLE(t) #t, NxContainer::t, std::size(NxContainer::t)

const TableCase TABLES[] = {
    {NX_TABLE(ALL_N_B), "ALL", "", "Boolean", 1, 1},
    {NX_TABLE(L123N_A_F), "L123N", "A", "float", 1, 1},
    {NX_TABLE(L123N_V_F), "L123N", "V", "float", 1, 1},
    {NX_TABLE(L123N_P_F), "L123N", "%", "float", 1, 1},
    {NX_TABLE(L123N_D_F), "L123N", "Deg", "float", 1, 1},
    {NX_TABLE(L123N_N_F), "L123N", "", "float", 1, 1},
    {NX_TABLE(L123N_N_UI16), "L123N", "", "uint16", 1, 1},
    {NX_TABLE(L123N_N_FLAG_16), "L123N", "", "flag16", 1, 1},
    {NX_TABLE(L123N_A_F_sizeMaxNbHarmonic), "L123N", "A", "float", 128, 128},
    {NX_TABLE(L123N_V_F_sizeMaxNbHarmonic), "L123N", "V", "float", 128, 128},
    {NX_TABLE(L123N_P_F_sizeMaxNbHarmonic), "L123N", "%", "float", 128, 128},
    {NX_TABLE(L123N_A_F_sizeMaxInterNbHarmonic), "L123N", "A", "float", 127, 127},
    {NX_TABLE(L123N_V_F_sizeMaxInterNbHarmonic), "L123N", "V", "float", 127, 127},
    {NX_TABLE(L123N_P_F_sizeMaxInterNbHarmonic), "L123N", "%", "float", 127, 127},
    {NX_TABLE(L123N_D_F_sizeMaxNbHarmDephasing), "L123", "Deg", "float", 62, 64},
    {NX_TABLE(L123N_A_I16_rawSamplesSize), "L123N", "A", "int16", 0, 0},
    {NX_TABLE(L123N_V_I16_rawSamplesSize), "L123N", "V", "int16", 0, 0},
    {NX_TABLE(L123N_A_D_rawSamplesSize), "L123N", "A", "double", 0, 0},
    {NX_TABLE(L123N_V_D_rawSamplesSize), "L123N", "V", "double", 0, 0},
    {NX_TABLE(L123N_N_F_maxNbCycle), "L123N", "", "float", 0, 0},
    {NX_TABLE(L123N_TSPEC_STR_maxNbCycle), "L123N", "timespec", "UnicodeString", 0, 0},
    {NX_TABLE(L123N_TSTEP_STR_maxNbCycle), "L123N", "timestep", "UnicodeString", 0, 0},
    {NX_TABLE(L123S_W_F), "L123S", "W", "float", 1, 1},
    {NX_TABLE(L123S_VAR_F), "L123S", "var", "float", 1, 1},
    {NX_TABLE(L123S_VARD_F), "L123S", "var", "float", 1, 1},
    {NX_TABLE(L123S_VA_F), "L123S", "VA", "float", 1, 1},
    {NX_TABLE(L123S_N_F), "L123S", "", "float", 1, 1},
    {NX_TABLE(L123S_N_B), "L123S", "", "Boolean", 1, 1},
    {NX_TABLE(L123S_N_FLAG_16), "L123S", "", "flag16", 1, 1},
    {NX_TABLE(L123S_ENERGY_UNIT_1_F), "L123S", "", "float", 1, 1},
    {NX_TABLE(L123S_ENERGY_UNIT_2_F), "L123S", "", "float", 1, 1},
    {NX_TABLE(L123S_ENERGY_UNIT_3_F), "L123S", "", "float", 1, 1},
    {NX_TABLE(L123S_ENERGY_UNIT_4_F), "L123S", "", "float", 1, 1},
    {NX_TABLE(L123S_ENERGY_CURRENCY_F), "L123S", "", "float", 1, 1},
    {NX_TABLE(L123_V_F_sizeMaxArrayPtPPtNDc3kHz), "L123", "V", "float", 750, 750},
    {NX_TABLE(A123_N_F), "A123", "", "float", 1, 1},
    {NX_TABLE(V123_N_F), "V123", "", "float", 1, 1},
    {NX_TABLE(AUV_P_F), "AUV", "%", "float", 1, 1},
    {NX_TABLE(S_TSPEC_STR), "S", "timespec", "UnicodeString", 1, 1},
};

// The record names in table order. Any layout not listed falls through to the single name S, so a
// misspelt layout shows up as a size mismatch in the tests of multi-record tables.
std::vector<const char*> layoutNames(const char* layout)
{
    const std::string l(layout);
    if (l == "L123N")
        return {"L1", "L2", "L3", "N"};
    if (l == "L123S")
        return {"L1", "L2", "L3", "S"};
    if (l == "L123")
        return {"L1", "L2", "L3"};
    if (l == "ALL")
        return {"A1", "A2", "A3", "AN", "U1", "U2", "U3", "V1", "V2", "V3", "VN"};
    if (l == "A123")
        return {"A1", "A2", "A3"};
    if (l == "V123")
        return {"V1", "V2", "V3"};
    if (l == "AUV")
        return {"A", "U", "V"};
    return {"S"};
}

class NxContainerDescriptorTable : public ::testing::TestWithParam<TableCase> {};

} // namespace

// The cases above are the header's tables, every one of them: read from the header itself.
TEST(NxContainerDescriptors, ThirtyNineTables)
{
    const std::string header = std::string(NX_SOURCE_DIR) + "/src/application/Common/nxcontainerdescriptors.h";
    QFile in(QString::fromStdString(header));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << header;
    const QString text = QString::fromUtf8(in.readAll());
    const QRegularExpression declaration(QStringLiteral(R"(inline\s+const\s+st_MP\s+(\w+)\s*\[)"));
    std::set<std::string> declared;
    for (auto it = declaration.globalMatch(text); it.hasNext();)
        declared.insert(it.next().captured(1).toStdString());
    std::set<std::string> tested;
    for (TableCase const& c : TABLES)
        tested.insert(c.name);
    EXPECT_EQ(declared.size(), 39u);
    EXPECT_EQ(tested, declared);
}

TEST_P(NxContainerDescriptorTable, Records)
{
    const TableCase& c = GetParam();
    const std::vector<const char*> names = layoutNames(c.layout);
    // Must stop the test on a mismatch, because the loop indexes names with the table's own size
    // and would otherwise run past its end.
    ASSERT_EQ(c.size, names.size()) << c.name;
    for (std::size_t i = 0; i < c.size; ++i) {
        const st_MP& r = c.table[i];
        EXPECT_STREQ(r.name, names[i]) << c.name << " " << i;
        EXPECT_EQ(r.unit, QLatin1String(c.unit)) << c.name;
        EXPECT_STREQ(r.type, c.type) << c.name;
        EXPECT_EQ(r.nbValue(), c.count) << c.name;
        EXPECT_EQ(r.sizeMax, c.sizeMax) << c.name;
        // The one table with a rank range. Ranks 2 to 63 make 63 - 2 + 1 = 62 values, held in a
        // capacity of 64.
        if (std::strcmp(c.name, "L123N_D_F_sizeMaxNbHarmDephasing") == 0) {
            EXPECT_TRUE(r.hasRankRange());
            EXPECT_EQ(r.firstRank(), 2u);
            EXPECT_EQ(r.lastRank(), 63u);
            EXPECT_FALSE(r.interHarmonic());
            EXPECT_EQ(r.shape, 0x1F82003Eu);
        } else {
            EXPECT_FALSE(r.hasRankRange()) << c.name;
        }
    }
}

// The table name doubles as the test's name, so each table may be listed only once.
INSTANTIATE_TEST_SUITE_P(AllTables, NxContainerDescriptorTable, ::testing::ValuesIn(TABLES),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// Code that indexes by position depends on this order: the fourth record is the neutral in one
// layout and the total in another, and in the eleven-record layout the two neutrals sit at 3 and
// 10.
TEST(NxContainerDescriptors, NeutralTotalAndAllPositions)
{
    EXPECT_STREQ(NxContainer::L123N_A_F[3].name, "N");
    EXPECT_STREQ(NxContainer::L123S_W_F[3].name, "S");
    EXPECT_STREQ(NxContainer::ALL_N_B[3].name, "AN");
    EXPECT_STREQ(NxContainer::ALL_N_B[10].name, "VN");
    EXPECT_EQ(NxContainer::L123S_VAR_F[0].unit, NxContainer::L123S_VARD_F[0].unit);
}

TEST(NxContainerDescriptors, CopiesAreAdjustedAloneAndRanksPack)
{
    auto harmonic = NxContainer::descriptorCopy(NxContainer::L123N_A_F_sizeMaxInterNbHarmonic);
    // The loop must take references, or the changes would go to temporary copies of the records.
    for (st_MP& r : harmonic) {
        r.setNbValue(128);
        r.setRankRange(0, 127, true);
    }
    EXPECT_EQ(harmonic[0].nbValue(), 128u);
    EXPECT_EQ(harmonic[0].firstRank(), 0u);
    EXPECT_EQ(harmonic[0].lastRank(), 127u);
    EXPECT_TRUE(harmonic[0].interHarmonic());
    EXPECT_TRUE(harmonic[0].hasRankRange());
    // Raising the count to 128 neither changes the capacity of 127 nor is limited by it, so a
    // caller who adjusts the one must look after the other.
    EXPECT_EQ(harmonic[0].sizeMax, 127);
    // Clearing the ranks of one record leaves its count alone, although both are packed in the
    // same shape.
    harmonic[1].clearRankRange();
    EXPECT_FALSE(harmonic[1].hasRankRange());
    EXPECT_EQ(harmonic[1].nbValue(), 128u);

    auto energy = NxContainer::descriptorCopy(NxContainer::L123S_ENERGY_UNIT_1_F);
    energy[0].unit = QStringLiteral("kWh");
    // The shared table is untouched.
    EXPECT_TRUE(NxContainer::L123S_ENERGY_UNIT_1_F[0].unit.isEmpty());
    EXPECT_EQ(NxContainer::L123N_A_F_sizeMaxInterNbHarmonic[0].nbValue(), 127u);
    EXPECT_FALSE(NxContainer::L123N_A_F_sizeMaxInterNbHarmonic[0].hasRankRange());

    // The count sits in the low bits, the first rank from bit 16 and the last rank from bit 23: 62
    // is 0x3E, 2 << 16 is 0x20000 and 63 << 23 is 0x1F800000, together 0x1F82003E.
    EXPECT_EQ(st_MP::makeShape(62, 2, 63), 0x1F82003Eu);
    // Bit 31 marks inter-harmonics. A first rank of 0 adds no bits, so only the flag, the last
    // rank and the count appear in the expected value.
    EXPECT_EQ(st_MP::makeShape(127, 0, 126, true), 0x80000000u | (126u << 23) | 127u);
}
