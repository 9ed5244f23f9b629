/*
 * Checks the small helpers around recording sessions: names and parameter texts, voltage levels
 * and alarm limits, sensor ratios, raw time stamps and reads at a file position. Most cases sit in
 * one table whose rows each compute a string, with small lambdas turning output parameters into
 * text. Probe flags, time stamps and file reads have their own tests, because there it matters
 * what happens to an output when the call fails. The file test works on files below a test root
 * supplied by its fixture.
 */
#include "Monitor/Tools/nxmonittimestamp.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <limits>

using namespace NxMonit;

namespace {

// Lets a row name a measurement type by number, including in places where the choice only switches
// the rounding.
MeasurementType helperMeas(int n)
{
    return static_cast<MeasurementType>(n);
}

} // namespace

// The edge cases of the session helpers, one row each: what is computed and what it gives.
TEST(NxSessionHelpersTest, EdgeCases)
{
    // The helper edits its argument in place, so the lambda takes a copy and returns it.
    const auto search = [](QString name) {
        CorrectSearchName(name);
        return name;
    };
    const auto level = [](bool use36kV, unsigned nominal) {
        // Both flags start true, so "low" can only appear if the function clears them both.
        bool medium = true;
        bool high = true;
        GetVoltageLevel(use36kV, nominal, medium, high);
        return QString(high ? "high" : medium ? "medium" : "low");
    };
    const auto alarm = [](double nominal, unsigned perMil, int quantity) {
        // The starting values are unlikely results. The failing row prints them back as "7 -1",
        // which proves that neither output was written.
        SIPrefixCode prefix = PrefixExa;
        double value = -1;
        if (!SetAlarmFromNominalAndPerMil(nominal, perMil, prefix, value, helperMeas(quantity)))
            return QStringLiteral("fails, untouched %1 %2").arg(prefix).arg(value);
        return QStringLiteral("%1 %2").arg(prefix == PrefixKilo ? "kilo" : prefix == PrefixNone ? "none" : "?").arg(value);
    };
    // Aggregation and interval are in seconds, with 0 standing for 200 ms: 600 over 0 gives 3000.
    // A ratio that is not whole, such as 600 over 7, yields 0.
    const auto ratio = [](unsigned agg, unsigned interval) { return QString::number(GetExactRatioOfAgg_0ForNone(agg, interval)); };
    // The decoder reads eight bytes, so each row must supply eight: seconds, then nanoseconds,
    // lowest byte first. The temporary list lives until the call returns, long enough for the
    // pointer passed on.
    const auto stamp = [](std::initializer_list<unsigned char> bytes) {
        const NxTimespec t = DecodeTimespecZeltor3(std::data(bytes));
        return QStringLiteral("%1 %2").arg(t.nSec, 0, 16).arg(t.nNanoSec);
    };
    // Alarm rows scale by per mil: 230 at 1100 gives 253, and 400000 gives 440 with the kilo
    // prefix. Type 42 keeps 0.333 where type 4 rounds to 0. The phase rows use the root of 3: 230
    // becomes 398 and 400 becomes 231.
    struct Case {
        // Computes the actual text only when the loop reaches the row. In the parameter rows a
        // backslash becomes \0, a comma \1 and a semicolon \2, so a value cannot break the list it
        // is put into; quotes are dropped and empty parts are left out.
        std::function<QString()> compute;
        // For the time stamps, the full seconds pattern FE FF FF FF is turned into 0, nanoseconds
        // included, while FE FF FF 00 is an ordinary value. 65535 minutes give 3932100000 ms,
        // which exceeds a signed 32-bit integer.
        const char* expected;
    } cases[] = {
        {[&] { return search("Monit 01"); }, "M01"},
        {[&] { return search("abc"); }, "_"},
        {[&] { return search("A&b_C-9."); }, "A&_C-9"},
        {[] { return GetAggregationString(0); }, ""},
        {[] { return GetAggregationString(59); }, "59 s"},
        {[] { return GetAggregationString(60); }, "1 min"},
        {[] { return GetAggregationString(3599); }, "59 min"},
        {[] { return GetAggregationString(3600); }, "1 h"},
        {[] { return GetAggregationString(5400); }, "1 h"},
        {[&] { return ratio(600, 0); }, "3000"},
        {[&] { return ratio(600, 3); }, "200"},
        {[&] { return ratio(600, 7); }, "0"},
        {[&] { return ratio(3, 600); }, "0"},
        {[&] { return ratio(600, 600); }, "1"},
        {[&] { return ratio(0, 0); }, "1"},
        {[&] { return alarm(230, 1100, 4); }, "none 253"},
        {[&] { return alarm(400000, 1100, 4); }, "kilo 440"},
        {[&] { return alarm(10000000, 1000, 4); }, "fails, untouched 7 -1"},
        {[&] { return alarm(1, 333, 42); }, "none 0.333"},
        {[&] { return alarm(1, 333, 4); }, "none 0"},
        {[&] { return level(false, 1000); }, "low"},
        {[&] { return level(false, 20000); }, "medium"},
        {[&] { return level(false, 35001); }, "high"},
        {[&] { return level(true, 35001); }, "medium"},
        {[&] { return level(true, 36001); }, "high"},
        {[] { return QString::number(GetUNominalFromV(230)); }, "398"},
        {[] { return QString::number(GetVNominalFromU(400)); }, "231"},
        {[&] { return stamp({0xFE, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}); }, "0 0"},
        {[&] { return stamp({0xFE, 0xFF, 0xFF, 0x00, 5, 0, 0, 0}); }, "fffffe 5"},
        {[&] { return stamp({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}); }, "ffffffff 0"},
        {[] { return FilterKorvexIparmParam("a,b;c\\d"); }, "a\\1b\\2c\\0d"},
        {[] { return FilterKorvexIparmParam("\"q\",\\"); }, "q\\1\\0"},
        {[] { return FormatKorvexIParmName(3, 2, "a", "b", "c"); }, "iParm=T3C2,a,b c;"},
        {[] { return FormatKorvexIParmName("a", "b", "", "d"); }, "iParm=a,b,d;"},
        {[] { return FormatKorvexIParmName("a", "b", "c", ""); }, "iParm=a,b,c;"},
        {[] { return FormatKorvexIParmName("x;y", "b", "c"); }, "iParm=x\\2y,b,c;"},
        {[] { return QString::number(GetTotalMS(5, UnitCentiseconds)); }, "50"},
        {[] { return QString::number(GetSeconds(2, UnitMinutes)); }, "120"},
        {[] { return QString::number(GetTotalMS(65535, UnitMinutes)); }, "3932100000"},
        {[] { return QString::number(GetMSFromSecMinCs(static_cast<SecMinCs>(7))); }, "1000"},
        {[] { return getUnitFromSecMinCs(UnitSeconds); }, "s"},
        {[] { return getUnitFromSecMinCs(UnitCentiseconds); }, "ms"},
        {[] { return getUnitFromSecMinCs(static_cast<SecMinCs>(9)); }, "min"},
        {[] { return GetMegaByteString(1260000); }, "1.3"},
        {[] { return GetMegaByteString(0); }, "0.0"},
        {[] { return GetCurrentRatio3Part(1, 5, 2.5); }, "152.5"},
        {[] { return GetIParmRef(6499); }, "EventChans"},
        {[] { return GetIParmRef(5553); }, ""},
        {[] { return GetFormattedStringWithConstInt(4994); }, "499425000"},
        {[] { return GetFormattedStringWithConstInt(6543); }, "65431000"},
        {[] { return GetFormattedStringWithConstInt(1); }, "10"},
        {[] { return QString::number(GetLongStrIDOFSetupConnection(SetupThreePhase4Wires)); }, "6446"},
        {[] { return QString::number(GetLongStrIDOFSetupConnection(SetupThreePhase5Wires)); }, "6447"},
        {[] { return QString::number(GetHysteresisPerMilFromAlarmHysteresisEnum(AlarmHysteresis10)); }, "100"},
        {[] { return QString::number(GetHysteresisPerMilFromAlarmHysteresisEnum(eAlarmHysteresis(7))); }, "10"},
    };
    // The row number counts from 0 and is the only hint at the failing case, since the lambdas
    // have no printable name.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].compute(), QString::fromUtf8(cases[i].expected)) << "row " << i;
}

TEST(NxSessionHelpersTest, RatiosAndSensors)
{
    // The type numbers fall into three groups: those that use a ratio, type 9, which only raises
    // the flag, and those that do neither.
    struct Probe {
        int type;
        bool uses, flag;
    } probes[] = {{4, true, false}, {8, true, false}, {10, true, false}, {9, false, true}, {1, false, false},
                  {13, false, false}};
    for (Probe const& p : probes) {
        // Starts as the opposite of the expected flag, so the function must write it for types
        // without a ratio too.
        bool flag = !p.flag;
        EXPECT_EQ(DoesProbeTypeUseRatio(SensorType(p.type), flag), p.uses) << p.type;
        EXPECT_EQ(flag, p.flag) << p.type;
    }
    EXPECT_TRUE(GetIsVRatioChans1To1(RatiosChanSetup(1)));
    EXPECT_FALSE(GetIsVRatioChans1To1(RatiosChanSetup(2)));
    // Setup 3 takes phase 2 from channel 1 but not the neutral, whereas setup 2 includes the
    // neutral.
    EXPECT_FALSE(GetIsVRatioChanFromChan1(RatiosChanSetup(3), ChanNeutral));
    EXPECT_TRUE(GetIsVRatioChanFromChan1(RatiosChanSetup(3), ChanPhase2));
    EXPECT_FALSE(GetIsVRatioChanFromChan1(RatiosChanSetup(4), ChanPhase1));
    EXPECT_TRUE(GetIsVRatioChanFromChan1(RatiosChanSetup(2), ChanNeutral));
    // The prefix scales the first number: 20 kilo over 100 is 200. A flag marks its number as
    // divided by the root of 3, so one on the lower side multiplies 300 over 100 by that root, and
    // flags on both sides cancel out.
    EXPECT_DOUBLE_EQ(GetRatioFromComponents(PrefixKilo, 20, false, 100, false), 200.0);
    EXPECT_DOUBLE_EQ(GetRatioFromComponents(PrefixNone, 300, false, 100, true), 3 * 1.7320508075688772);
    EXPECT_DOUBLE_EQ(GetRatioFromComponents(PrefixNone, 300, true, 100, true), 3.0);
}

// Supplying one of these texts makes this test fail, and its expectation then has to change along
// with the table.
TEST(NxSessionHelpersTest, TextsOfKindsAndChannelsAreEmptyForNow)
{
    // Their identifiers are not in the resource table: nothing shows until texts are supplied.
    for (int t = 0; t <= 8; ++t)
        EXPECT_TRUE(GetDataTypeName(static_cast<DataType>(t)).isEmpty()) << t;
    for (int c = 0; c <= 4; ++c) {
        EXPECT_TRUE(GetChanIndexTypeString(static_cast<ChanIndexType>(c), true).isEmpty());
        EXPECT_TRUE(GetLineNameOfChanMeas(ChanMeas(static_cast<ChanIndexType>(c), helperMeas(2), 1)).isEmpty());
        EXPECT_TRUE(GetCurrentPhaseName(unsigned(c)).isEmpty());
    }
    EXPECT_TRUE(GetLongStrOFSetupConnection(SetupSinglePhase2Wires).isEmpty());
    for (int a = 1; a <= 6; ++a)
        EXPECT_TRUE(GetNAString(static_cast<SampleAvailability>(a)).isEmpty());
}

TEST(NxSessionHelpersTest, TimeStampsWithTheirYear)
{
    NxTimespec t;
    // The seconds are stored lowest byte first, so 80 99 47 65 reads as 0x65479980.
    const unsigned char year2023[8] = {0x80, 0x99, 0x47, 0x65, 0x10, 0, 0, 0}; // 1699191168 s
    EXPECT_TRUE(GetTimespecZeltor3FromBytes(year2023, t));
    EXPECT_EQ(t.nSec, 0x65479980u);
    EXPECT_EQ(t.nNanoSec, 16u);
    // Sixty seconds after the epoch lies in 1970 and fails the year check. Read as a difference
    // the same bytes are acceptable, so durations need the Diff function.
    const unsigned char span[8] = {60, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetTimespecZeltor3FromBytes(span, t));
    EXPECT_TRUE(GetTimespecZeltor3_DiffFromBytes(span, t));
    EXPECT_EQ(t.nSec, 60u);
}

class NxSessionHelpersFileTest : public NxTest::InstrumentRootTest {};

TEST_F(NxSessionHelpersFileTest, RawReadersReadAllOrNothing)
{
    // The length is passed along so that the file holds exactly three bytes. At offset 1 two bytes
    // remain and give 0x0302; at offset 2 one remains, and the read must fail without touching w.
    QFile f(m_root.writeFile("/tmp/SD/three.bin", QByteArray("\x01\x02\x03", 3)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The outputs start at 7, a value that no read here produces, so a failed read that wrote to
    // them would show.
    unsigned short w = 7;
    unsigned int d = 7;
    EXPECT_TRUE(GetUINT16FromFile(&f, 1, w));
    EXPECT_EQ(w, 0x0302);
    EXPECT_FALSE(GetUINT16FromFile(&f, 2, w));
    EXPECT_EQ(w, 0x0302);
    EXPECT_FALSE(GetUINT32FromFile(&f, 0, d));
    EXPECT_EQ(d, 7u);
    // A position beyond what a file can seek to, and a negative offset sign-extended: the
    // seek is refused and the old position's bytes must not be taken for the value.
    ASSERT_TRUE(f.seek(0));
    // Taken as signed file positions both offsets are negative. The file stands at 0 with readable
    // bytes ahead, so ignoring the refused seek would deliver 0x0201 as if it were valid.
    EXPECT_FALSE(GetUINT16FromFile(&f, 1ull << 63, w));
    EXPECT_FALSE(GetUINT16FromFile(&f, ~0ull, w));
    EXPECT_EQ(w, 0x0302);
    EXPECT_FALSE(GetUINT32FromFile(&f, 1ull << 63, d));
    EXPECT_EQ(d, 7u);
    EXPECT_FALSE(GetUINT32FromFile(nullptr, 0, d));

    // The file exists but this object was never opened, which must fail just like the null pointer
    // above.
    QFile closed(m_root.host("/tmp/SD/three.bin"));
    EXPECT_FALSE(GetUINT16FromFile(&closed, 0, w));

    // Only the names matter to the comparison, so these files are neither created nor opened.
    QFile a(m_root.host("/tmp/SD/0002.trd"));
    QFile b(m_root.host("/tmp/SD/0010.TRD"));
    QFile c(m_root.host("/tmp/SD/0010.trd"));
    EXPECT_TRUE(FirstTrendFileLessThan2nd(&a, &b));
    EXPECT_FALSE(FirstTrendFileLessThan2nd(&b, &a));
    // Names that differ only in case rank as equal, and equal must mean "not less", because
    // sorting relies on a strict order.
    EXPECT_FALSE(FirstTrendFileLessThan2nd(&b, &c));
}
