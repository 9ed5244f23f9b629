/*
 * Pins down how a float becomes display text: sign field, digits, engineering prefix and unit. The
 * digit forms either choose a prefix from the magnitude or print the plain number, and further
 * forms take the scale from a model value, use fixed decimals, clamp to limits, or show money and
 * byte sizes. Most expectations are exact strings, so blanks, rounding against cutting, and the
 * place of the sign are part of the contract. Optional out-arguments return the number and prefix
 * shown, and their rules differ between the forms.
 */
#include "tools/Value/nxvalue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using NxTools::NxValue;

namespace {

// Builds marker patterns that are NaNs as floats and could not be written as ordinary number
// literals.
float fromBits(std::uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Built from the code point, so the expected text does not depend on the encoding of the source
// file.
const QString MICRO = QString(QChar(0x00B5));

struct DigitsCase {
    float value;
    const char* unit;
    const char* d3;
    const char* d4;
    const char* d7;
    const char* d3Plain;
    const char* d4Plain;
};

// Texts after the two-character sign field (minimum prefix m, show plus off).
const DigitsCase DIGITS_CASES[] = {
    {230.456f, "V", "230 V", "230.5 V", "230.4560 V", "230 V", "230.4 V"},
    {1234.5f, "V", "1.23 kV", "1.235 kV", "1.234500 kV", "1234 V", "1234 V"},
    {12345.0f, "V", "12.3 kV", "12.35 kV", "12.34500 kV", "12345 V", "12345 V"},
    {999.6f, "V", "1.00 kV", "999.6 V", "999.6000 V", "999 V", "999.6 V"},
    {0.5f, "A", "500 mA", "500.0 mA", "500.0000 mA", "0.50 A", "0.500 A"},
    {0.0123f, "A", "12.3 mA", "12.30 mA", "12.30000 mA", "0.01 A", "0.012 A"},
    {0.0005f, "A", "0.000 A", "0.000 A", "0.000 A", "0.00 A", "0.001 A"},
    {0.0f, "W", "0.00 W", "0.000 W", "0.000000 W", "0.00 W", "0.000 W"},
};

class NxValueDigits : public ::testing::TestWithParam<DigitsCase> {};

} // namespace

TEST_P(NxValueDigits, AutomaticAndPlainForms)
{
    const DigitsCase& c = GetParam();
    const QString unit = QString::fromLatin1(c.unit);
    const NxValue automatic(c.value, false, true, unit, NxValue::PREFIX_MILLI);
    const NxValue plain(c.value, false, false, unit, NxValue::PREFIX_MILLI);
    // The sign field is two characters wide and blank for a positive value when the plus sign is
    // off.
    const QString blanks = QStringLiteral("  ");
    EXPECT_EQ(automatic.toString3Digits(), blanks + QLatin1String(c.d3));
    EXPECT_EQ(automatic.toString4Digits(), blanks + QLatin1String(c.d4));
    EXPECT_EQ(automatic.toString7Digits(), blanks + QLatin1String(c.d7));
    EXPECT_EQ(plain.toString3Digits(), blanks + QLatin1String(c.d3Plain));
    EXPECT_EQ(plain.toString4Digits(), blanks + QLatin1String(c.d4Plain));

    // Zero has no negative text to compare. The other values keep their minus even where the
    // digits vanish: -0.0005 reads "- 0.000 A" in the automatic form.
    if (c.value != 0.0f) {
        // A negative value has the minus field and the same digits.
        const NxValue negative(-c.value, false, true, unit, NxValue::PREFIX_MILLI);
        const NxValue negativePlain(-c.value, false, false, unit, NxValue::PREFIX_MILLI);
        EXPECT_EQ(negative.toString3Digits(), QStringLiteral("- ") + QLatin1String(c.d3));
        EXPECT_EQ(negative.toString7Digits(), QStringLiteral("- ") + QLatin1String(c.d7));
        EXPECT_EQ(negativePlain.toString4Digits(), QStringLiteral("- ") + QLatin1String(c.d4Plain));
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, NxValueDigits, ::testing::ValuesIn(DIGITS_CASES));

TEST(NxValue, DigitOutArguments)
{
    float shown = -1.0f;
    int prefix = -1;
    // The minimum prefix is left to its default here; kilo lies above it, so the value is scaled.
    const NxValue kilo(1234.5f, false, true, QStringLiteral("V"));
    kilo.toString3Digits(&shown, &prefix);
    EXPECT_FLOAT_EQ(shown, 1.2345f); // scaled, before the text is rounded
    EXPECT_EQ(prefix, NxValue::PREFIX_KILO);

    // Below the minimum prefix: shown as 0.000, yet the automatic prefix is returned.
    const NxValue micro(0.0005f, false, true, QStringLiteral("A"), NxValue::PREFIX_MILLI);
    micro.toString3Digits(&shown, &prefix);
    EXPECT_EQ(shown, 0.0f);
    EXPECT_EQ(prefix, NxValue::PREFIX_MICRO);

    const NxValue plain(-12.5f, false, false, QStringLiteral("A"));
    plain.toString4Digits(&shown, &prefix);
    // The number handed back is the magnitude; the minus appears in the text alone.
    EXPECT_EQ(shown, 12.5f);
    EXPECT_EQ(prefix, NxValue::PREFIX_NONE);

    // Null out-arguments are allowed.
    EXPECT_EQ(kilo.toString4Digits(nullptr, nullptr), QStringLiteral("  1.235 kV"));
}

TEST(NxValue, PrefixCodesThreeIsMilliFourIsNone)
{
    // The text includes the blank that separates digits from unit, which is why code 4 gives a
    // single space rather than nothing. Codes outside 1 to 10 give an empty string.
    EXPECT_EQ(NxValue::prefixText(3), QStringLiteral(" m"));
    EXPECT_EQ(NxValue::prefixText(4), QStringLiteral(" "));
    EXPECT_EQ(NxValue::prefixText(2), QStringLiteral(" ") + MICRO);
    EXPECT_EQ(NxValue::prefixText(1), QStringLiteral(" n"));
    EXPECT_EQ(NxValue::prefixText(10), QStringLiteral(" E"));
    EXPECT_TRUE(NxValue::prefixText(0).isEmpty());
    EXPECT_TRUE(NxValue::prefixText(11).isEmpty());
}

TEST(NxValue, MinimumPrefixLetsSmallPrefixesThrough)
{
    // The value that read 0.000 A under a milli minimum now reads 500 with the micro prefix,
    // because nano as minimum admits micro as well.
    const NxValue micro(0.0005f, false, true, QStringLiteral("A"), NxValue::PREFIX_NANO);
    EXPECT_EQ(micro.toString3Digits(), QStringLiteral("  500 ") + MICRO + QStringLiteral("A"));
    const NxValue nano(3.3e-9f, false, true, QStringLiteral("F"), NxValue::PREFIX_NANO);
    EXPECT_EQ(nano.toString4Digits(), QStringLiteral("  3.300 nF"));
    // Only engineering prefixes of the configured minimum and above are used.
    const NxValue milliOnly(0.0123f, false, true, QStringLiteral("A"), NxValue::PREFIX_NONE);
    // 0.0123 would need milli, which lies below the configured minimum, so the text falls back to
    // zero without a prefix.
    EXPECT_EQ(milliOnly.toString3Digits(), QStringLiteral("  0.000 A"));
}

TEST(NxValue, ExponentOutOfRangeShowsZero)
{
    int prefix = -1;
    float shown = -1.0f;
    // An exponent of 25 has no prefix at all. In this case PREFIX_NONE is returned, unlike a value
    // that is merely below the minimum, where the automatic prefix still comes back.
    const NxValue huge(1e25f, false, true, QStringLiteral("W"), NxValue::PREFIX_NANO);
    EXPECT_EQ(huge.toString3Digits(&shown, &prefix), QStringLiteral("  0.000 W"));
    EXPECT_EQ(prefix, NxValue::PREFIX_NONE);
    EXPECT_EQ(shown, 0.0f);
    const NxValue tiny(1e-12f, false, true, QStringLiteral("A"), NxValue::PREFIX_NANO);
    EXPECT_EQ(tiny.toString4Digits(&shown, &prefix), QStringLiteral("  0.000 A"));
    EXPECT_EQ(prefix, NxValue::PREFIX_NONE);
    // Top of the range: exponent 20 is still exa.
    const NxValue exa(1.5e20f, false, true, QStringLiteral("J"));
    EXPECT_EQ(exa.toString3Digits(), QStringLiteral("  150 EJ"));
}

TEST(NxValue, ShowPlusSignField)
{
    const NxValue plus(230.456f, true, true, QStringLiteral("V"));
    EXPECT_EQ(plus.toString4Digits(), QStringLiteral("+ 230.5 V"));
    const NxValue zero(0.0f, true, true, QStringLiteral("V"));
    // Zero gets a blank sign field even with show plus on, and the field keeps its two characters.
    EXPECT_EQ(zero.toString4Digits(), QStringLiteral("  0.000 V"));
    const NxValue minus(-230.456f, true, true, QStringLiteral("V"));
    EXPECT_EQ(minus.toString4Digits(), QStringLiteral("- 230.5 V"));
}

TEST(NxValue, ModelScaling)
{
    // Despite its name the string holds just "W"; the k in the expected texts is the prefix chosen
    // from the model.
    const QString kW = QStringLiteral("W");
    // The model 1000 selects kilo, and the digits are cut to five characters: 123.456 becomes
    // 123.4, not 123.5. The scale stays with the model even for small values, so 5 W reads 0.005
    // kW.
    EXPECT_EQ(NxValue(123456.0f, false, true, kW).toString4DigitsFromModel(1000.0f), QStringLiteral("  123.4 kW"));
    EXPECT_EQ(NxValue(5.0f, false, true, kW).toString4DigitsFromModel(1000.0f), QStringLiteral("  0.005 kW"));
    // The cut leaves a trailing point.
    EXPECT_EQ(NxValue(1234567.0f, false, true, kW).toString4DigitsFromModel(1000.0f), QStringLiteral("  1234. kW"));
    // The magnitude of a negative model is used.
    EXPECT_EQ(NxValue(123456.0f, false, true, kW).toString4DigitsFromModel(-1000.0f), QStringLiteral("  123.4 kW"));
    // A NaN model scales by the value itself, also for a negative value.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(NxValue(1234.5f, false, true, kW).toString4DigitsFromModel(nan), QStringLiteral("  1.235 kW"));
    EXPECT_EQ(NxValue(-1234.5f, false, true, kW).toString4DigitsFromModel(nan), QStringLiteral("- 1.235 kW"));
}

TEST(NxValue, KernelOnNotANumberAndInfinity)
{
    const NxValue v(1.0f, false, true, QStringLiteral("V"));
    float shown = -1.0f;
    int prefix = -1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The kernel returns neither sign field nor unit, just the dashes and the blank that stands
    // for no prefix. A NaN value also resets both out-arguments.
    EXPECT_EQ(v.toFormatedStringFromModel(2, nan, 1.0f, &shown, &prefix), QStringLiteral("---- "));
    EXPECT_EQ(shown, 0.0f);
    EXPECT_EQ(prefix, NxValue::PREFIX_NONE);
    EXPECT_EQ(v.toFormatedStringFromModel(2, 1.0f, nan), QStringLiteral("---- "));
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(v.toFormatedString(2, inf, &shown, &prefix), QStringLiteral("---- "));
    // Infinity passes as a valid value, so the sign field still precedes the dashes. An invalid
    // value such as a NaN gives "---- V" without that field.
    EXPECT_EQ(NxValue(inf, false, true, QStringLiteral("V")).toString3Digits(), QStringLiteral("  ---- V"));
    // The first argument is the number of decimals for one leading digit, so 2 means three digits.
    // Rounding 999.96 to three digits reaches 1000, and the prefix moves up to kilo.
    EXPECT_EQ(v.toFormatedString(2, 999.96f), QStringLiteral("1.00 k"));
}

TEST(NxValue, InvalidValuesAndMarkers)
{
    NxValue v;
    // setValue returns 1 for a NaN, which includes both marker patterns, and 0 for a usable
    // number. The unit is stored even when the value is refused, because the texts below still
    // show it.
    EXPECT_EQ(v.setValue(std::numeric_limits<float>::quiet_NaN(), true, true, QStringLiteral("V")), 1);
    EXPECT_FALSE(v.isValid());
    EXPECT_EQ(v.setValue(fromBits(0xFFFFFFFFu), true, true, QStringLiteral("V")), 1);
    EXPECT_EQ(v.setValue(fromBits(0xFFFFFFFEu), true, true, QStringLiteral("V")), 1);
    float shown = -1.0f;
    int prefix = -1;
    EXPECT_EQ(v.toString3Digits(&shown, &prefix), QStringLiteral("---- V"));
    EXPECT_EQ(shown, 0.0f);
    EXPECT_EQ(prefix, NxValue::PREFIX_NONE);
    EXPECT_EQ(v.toString4DigitsFromModel(1000.0f), QStringLiteral("---- V"));
    shown = -1.0f;
    EXPECT_EQ(v.toStringFixedPoint(2, &shown), QStringLiteral("---- V"));
    // The digit forms write 0 for an invalid value, but the fixed-point form leaves its
    // out-argument alone, so a caller must set it beforehand.
    EXPECT_EQ(shown, -1.0f); // not written
    EXPECT_EQ(v.toStringFixedPoint(0.0f, 10.0f, 2), QStringLiteral("---- V"));
    // The money form puts the unit directly after the dashes, without the blank seen in the other
    // forms.
    EXPECT_EQ(v.toMoneyString(), QStringLiteral("----V"));
    v.setValue(fromBits(0xFFFFFFFFu), false, false, QStringLiteral("A"));
    EXPECT_EQ(v.toString3Digits(), QStringLiteral("---- A"));

    // The same object becomes valid again once it gets a usable number; the earlier refusal leaves
    // no lasting state.
    EXPECT_EQ(v.setValue(-1.5f, false, false, QStringLiteral("A")), 0);
    EXPECT_TRUE(v.isValid());
    EXPECT_EQ(v.getValue(), -1.5f);
}

TEST(NxValue, PlainDigitsCutWithoutRounding)
{
    // 12.96 is cut to 12.9, where rounding would give 13.0.
    EXPECT_EQ(NxValue(12.96f, false, false, QStringLiteral("V")).toString3Digits(), QStringLiteral("  12.9 V"));
    float shown = -1.0f;
    // The whole part is kept even when it is longer than the requested digits, and the
    // out-argument returns the uncut 1234.5, not the 1234 in the text.
    EXPECT_EQ(NxValue::toString(2, 1234.5f, &shown), QStringLiteral("1234 "));
    EXPECT_EQ(shown, 1234.5f);
    // With 0 decimals the number is rounded to a whole one instead of being cut: 5.7 gives 6.
    EXPECT_EQ(NxValue::toString(0, 5.7f), QStringLiteral("6 "));
    EXPECT_EQ(NxValue::toString(0, 123.4f), QStringLiteral("123 "));
    EXPECT_EQ(NxValue::toString(2, std::numeric_limits<float>::quiet_NaN(), &shown), QStringLiteral("---- "));
    EXPECT_EQ(shown, 0.0f);
}

TEST(NxValue, FixedPoint)
{
    float shown = -1.0f;
    // The minus comes from the original value, although -0.004 rounds to 0.00 at two decimals.
    EXPECT_EQ(NxValue(-0.004f, false, false, QStringLiteral("V")).toStringFixedPoint(2, &shown),
              QStringLiteral("- 0.00 V"));
    EXPECT_EQ(shown, 0.0f);
    EXPECT_EQ(NxValue(12.345f, false, false, QStringLiteral("Hz")).toStringFixedPoint(1, &shown),
              QStringLiteral("  12.3 Hz"));
    // The fixed-point form hands back the rounded number that the text shows, whereas the digit
    // forms return the scaled number before rounding.
    EXPECT_FLOAT_EQ(shown, 12.3f);
    EXPECT_EQ(NxValue(49.996f, true, false, QStringLiteral("Hz")).toStringFixedPoint(2, &shown),
              QStringLiteral("+ 50.00 Hz"));
    EXPECT_EQ(shown, 50.0f);
    EXPECT_EQ(NxValue(7.0f, false, false, QStringLiteral("%")).toStringFixedPoint(0), QStringLiteral("  7 %"));
}

TEST(NxValue, FixedPointWithinLimits)
{
    const QString u = QStringLiteral("V");
    float shown = -1.0f;
    // A two-character marker field comes first, ">" above the range, "<" below it and blank
    // inside, and the usual sign field follows. The text and the out-argument both carry the limit
    // instead of the value.
    EXPECT_EQ(NxValue(150.0f, false, false, u).toStringFixedPoint(0.0f, 100.0f, 1, &shown),
              QStringLiteral(">   100.0 V"));
    EXPECT_EQ(shown, 100.0f);
    // The sign belongs to the clamped number: -5 is replaced by the limit 0, so no minus is shown.
    EXPECT_EQ(NxValue(-5.0f, false, false, u).toStringFixedPoint(0.0f, 100.0f, 1, &shown),
              QStringLiteral("<   0.0 V"));
    EXPECT_EQ(shown, 0.0f);
    EXPECT_EQ(NxValue(50.04f, false, false, u).toStringFixedPoint(0.0f, 100.0f, 1), QStringLiteral("    50.0 V"));
    // The inner sign field follows the two-character marker.
    EXPECT_EQ(NxValue(-20.0f, true, false, u).toStringFixedPoint(-10.0f, 10.0f, 1), QStringLiteral("< - 10.0 V"));
    EXPECT_EQ(NxValue(20.0f, true, false, u).toStringFixedPoint(-10.0f, 10.0f, 1), QStringLiteral("> + 10.0 V"));
}

TEST(NxValue, Money)
{
    const QString euro = QString(QChar(0x20AC));
    struct Case {
        float amount;
        const char* text; // after the sign field, before the unit
        float shown;
    } cases[] = {
        {999.996f, "1000.00 ", 1000.0f}, {1234.5f, "1.23 k", 1.23f},     {2500000.0f, "2.50 M", 2.5f},
        {3.0e9f, "3.00 G", 3.0f},         {12.345f, "12.35 ", 12.35f},    {0.0f, "0.00 ", 0.0f},
    };
    for (const Case& c : cases) {
        float shown = -1.0f;
        // The money form scales large amounts although automatic prefixes are switched off, and it
        // returns the scaled and rounded number: 1.23 for 1234.5.
        EXPECT_EQ(NxValue(c.amount, false, false, euro).toMoneyString(&shown),
                  QStringLiteral("  ") + QLatin1String(c.text) + euro)
            << c.amount;
        EXPECT_FLOAT_EQ(shown, c.shown) << c.amount;
    }
    EXPECT_EQ(NxValue(-1234.5f, false, false, euro).toMoneyString(), QStringLiteral("- 1.23 k") + euro);
    EXPECT_EQ(NxValue(1234.5f, true, false, euro).toMoneyString(), QStringLiteral("+ 1.23 k") + euro);
    // An invalid amount has no sign field, so the dashes start the text.
    EXPECT_EQ(NxValue(std::numeric_limits<float>::quiet_NaN(), false, false, euro).toMoneyString(),
              QStringLiteral("----") + euro);
}

TEST(NxValue, FormatSize)
{
    const long long KB = 1024, MB = KB * KB, GB = MB * KB, TB = GB * KB, PB = TB * KB;
    // The unit is chosen before rounding: MB - 1 bytes is 1023.999 KB and reads 1024.00KB. A
    // negative size stays in bytes.
    struct Case {
        long long bytes;
        const char* text;
    } cases[] = {
        {1536, "1.50KB"},           {1023, "1023.00Bytes"}, {0, "0.00Bytes"},         {-5, "-5.00Bytes"},
        {1024, "1.00KB"},           {MB - 1, "1024.00KB"},  {MB + MB / 2, "1.50MB"}, {5 * GB, "5.00GB"},
        {3 * TB + TB / 4, "3.25TB"}, {PB, "1.00PB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NxValue::formatSize(c.bytes), QLatin1String(c.text)) << c.bytes;
    // Sizes beyond the last multiple stay in PB.
    EXPECT_TRUE(NxValue::formatSize(LLONG_MAX).endsWith(QLatin1String("PB")));
}

TEST(NxValue, ToFloat)
{
    EXPECT_EQ(NxValue::toFloat(1.5f, NxValue::PREFIX_KILO), 1500.0f);
    // The expected values are formed in double and then narrowed, since the comparison is exact
    // and multiplying by a float 1e-3 could differ in the last bit.
    EXPECT_EQ(NxValue::toFloat(2.0f, NxValue::PREFIX_MILLI), float(2.0 * 1e-3));
    EXPECT_EQ(NxValue::toFloat(7.0f, NxValue::PREFIX_NONE), 7.0f);
    EXPECT_EQ(NxValue::toFloat(3.0f, NxValue::PREFIX_MEGA), 3e6f);
    EXPECT_EQ(NxValue::toFloat(3.0f, NxValue::PREFIX_TERA), float(3.0 * 1e12));
    EXPECT_EQ(NxValue::toFloat(5.0f, NxValue::PREFIX_NANO), float(5.0 * 1e-9));
    EXPECT_EQ(NxValue::toFloat(1.0f, NxValue::PREFIX_EXA), float(1e18));
    // Codes outside 1 to 10 have no factor and give 0 rather than the unscaled number; PREFIX_NONE
    // is the code that leaves a value unchanged.
    EXPECT_EQ(NxValue::toFloat(1.0f, 0), 0.0f);
    EXPECT_EQ(NxValue::toFloat(1.0f, 11), 0.0f);
}
