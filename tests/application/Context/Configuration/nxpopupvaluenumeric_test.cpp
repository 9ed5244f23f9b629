/*
 * Drives NxPopUpValue the way a user edits a number: a setter loads a value with its limits, key
 * calls move the cursor or step the field under it, and the result is read back. Factories wrap
 * these calls as Step closures, so a table row is a list of calls run in order on a fresh object.
 * joined() and flags() flatten the fields and their editable marks into strings that compare in
 * one go. Further tests check the editable marks, the typed getters and the harmonic-order limit,
 * which needs a fake board manager on a private bus.
 */
#include "Context/Configuration/nxpopupvalue.h"
#include "nxfakeboardmanager.h"
#include "nxtestbus.h"
#include "nxtestprocess.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace NxCtx;

namespace popup_numeric_test {

// The fields separated by "|", a middle dot for an empty one.
QString joined(NxPopUpValue const& value)
{
    // The dot keeps an empty field countable: 500 with no unit gives "5|0|0|·", so a missing unit
    // field and an empty one stay distinguishable in the expected texts.
    QStringList fields;
    for (QString const& field : value.value())
        fields << (field.isEmpty() ? QString(QChar(0x00B7)) : field);
    return fields.join(QLatin1Char('|'));
}

// "E" for an editable field, "N" for one that is not.
QString flags(NxPopUpValue const& value)
{
    // The letters follow the field order, so the fifth letter belongs to column 5. A value shown
    // as 0001.2345 gives "EEEENEEEEN", where the two N are the point and the unit.
    QString text;
    for (bool editable : value.editableValue())
        text += editable ? QLatin1Char('E') : QLatin1Char('N');
    return text;
}

using Step = std::function<void(NxPopUpValue&)>;

// Steps by the weight of the digit under the cursor. A sum above the maximum stops on the maximum,
// and the next step from there wraps to the minimum: 5 in 1..20000 becomes 10005, then 20000, then
// 1, whichever digit is selected at that moment.
const Step up = [](NxPopUpValue& v) { v.increase(); };
// The whole number is stepped, not the single digit, so a borrow runs through the other fields:
// 1000.0 stepped down on its last digit reads 0999.9. From the minimum the value goes to the
// maximum, as 1 in 1..20000 becomes 20000.
const Step down = [](NxPopUpValue& v) { v.decrease(); };
// Moves to the next editable field and starts again at the first one after the last. With the
// fields "0|5|A" two moves go from column 1 to 2 and back to 1, since the unit of an integer
// cannot be selected.
const Step right = [](NxPopUpValue& v) { v.selectNext(); };
// Columns count from 1 and include separators. In "0|0|0|1|.|2|3|4|5|·" the point is column 5, so
// the first decimal is column 6.
Step column(unsigned short c)
{
    return [c](NxPopUpValue& v) { v.setSelectedColumn(c); };
}
// The maximum fixes the number of digit fields: 20000 gives five, so 5 is shown as 00005, followed
// by the unit field.
Step number(unsigned current, unsigned minimum, unsigned maximum, const char* unit)
{
    // Captured by copy because the closure runs after this function has returned. The unit is kept
    // as a pointer, which holds as long as callers pass string literals.
    return [=](NxPopUpValue& v) { v.setNumber(current, minimum, maximum, QString::fromUtf8(unit)); };
}
// The value and both limits are integers scaled by the number of decimals: 12345 with four
// decimals reads 1.2345, and 15000 with one decimal reads 1500.0. The digits of the maximum again
// set the width, so 99999 with one decimal gives four fields before the point and one after it.
Step decimal(unsigned long long current, unsigned char decimals, unsigned long long minimum, unsigned long long maximum,
             const char* unit)
{
    return [=](NxPopUpValue& v) { v.setFloat(current, decimals, minimum, maximum, QString::fromUtf8(unit)); };
}
// No limits are passed; the rows fix them at 1 and 99. On the tens, 95 stops at 99 and 5 stops at
// 1, while 99 goes on to 1 and 1 goes back to 99. On the third column the unit cycles through
// minutes, hours and days and the number stays as it is.
Step duration(unsigned char value, NxConf::DurationUnit unit = NxConf::DURATION_UNIT_MINUTE)
{
    return [=](NxPopUpValue& v) { v.setDuration(value, unit); };
}
// Changing the unit keeps the digits and converts nothing: 150 mA becomes 150 A, then 150 kA, then
// 150 mA again. A display of 1 adds MV to the voltage units, and MV has a lower maximum of 2000.
// So 3500 kV becomes 2000 MV, and the next step gives 2000 V because the clamped digits are not
// restored. Once in V the maximum is 9999 again, and a step on the thousands gives 3000.
Step threshold(unsigned short value, NxConf::MeasurementUnit unit, int display = 0)
{
    return [=](NxPopUpValue& v) { v.setCurrentThreshold(value, 4, unit, NxConf::TransientOrSurgeDisplay(display)); };
}
// Both sides are given in tenths, so 10000 reads 1000.0 and 1000 reads 0100.0. The primary takes
// columns 1 to 8, with its scale at 7 and its root at 8; the slash is column 9; the secondary
// follows from 10 to 16, with its root at 16 and no scale of its own.
Step voltageRatio(unsigned primary, unsigned secondary, NxConf::NxRatiosScale scale)
{
    // Both roots start off. The secondary may reach 10000, which is 1000.0, so 100.0 stepped up by
    // a thousand at column 10 stops at 1000.0 instead of reading 1100.0.
    return [=](NxPopUpValue& v) { v.setVoltageRatio(primary, secondary, false, false, 1, 99999, 1, 10000, scale); };
}
// The secondary does not step by ones but through 1, 2 and 5: 5 goes up to 1 and down to 2, and 1
// goes down to 5. A value outside that series still finds a neighbour, as 3 goes down to 2. It has
// a single field, so 10 is shown as 1.
Step currentRatio(unsigned primary, unsigned secondary)
{
    // The primary has five digits because of the maximum 60000; 55000 stepped up on the first
    // digit stops there instead of reaching 65000.
    return [=](NxPopUpValue& v) { v.setCurrentRatio(primary, secondary, 1, 60000); };
}
// The frequency is in thousandths of the unit shown, so 1234 reads 1.234. Equal limits make a
// group fixed: it shows the limit instead of the loaded value and ignores the keys. With limits 0
// and 0 the 1234 reads 0.000, with 5000 and 5000 it reads 5.000, and the cursor then starts at
// column 8, the first digit of the level.
Step msv(unsigned short frequency, unsigned short fMin, unsigned short fMax, unsigned short level, unsigned short lMin,
         unsigned short lMax)
{
    // The level keeps three digits even for a small maximum: 20 in 0..50 stepped up on the
    // hundreds stops at 50 and reads 050.
    return [=](NxPopUpValue& v) {
        v.setMsv(frequency, fMin, fMax, QStringLiteral("kHz"), level, lMin, lMax, QStringLiteral("%"));
    };
}

// One edit per row: loading, keys, then the fields, the cursor and the kind.
TEST(NxPopUpValueNumeric, DigitByDigitEdits)
{
    // The load comes first in the steps, since a column has a meaning only once the layout exists.
    // As a worked row, 230 in 50..650000 has six digits, so column 4 is the hundreds: one step
    // down gives 130, and a second would give 30 and stops at 50.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // Held as UTF-8 and decoded with fromUtf8, because the texts contain the middle dot and
        // the root sign, which Latin-1 decoding would garble.
        const char* fields;
        // The cursor after the last step. Up and down must leave it in place even when the value
        // wraps or is clamped, so in those rows it equals the column that was selected before.
        unsigned short column;
        // Tells apart layouts that look alike: a threshold in V or kV has one kind when MV is
        // among its units and another when it is not.
        int kind;
    } const cases[] = {
        {"integer padded to the maximum", {number(5, 1, 20000, "")}, "0|0|0|0|5|·", 1, POPUP_KIND_INTEGER},
        {"integer up on the first digit", {number(5, 1, 20000, ""), up}, "1|0|0|0|5|·", 1, POPUP_KIND_INTEGER},
        {"integer up stops at the maximum", {number(5, 1, 20000, ""), up, up}, "2|0|0|0|0|·", 1, POPUP_KIND_INTEGER},
        {"integer wraps only from the maximum",
         {number(5, 1, 20000, ""), up, up, column(3), up},
         "0|0|0|0|1|·",
         3,
         POPUP_KIND_INTEGER},
        {"integer down from the minimum", {number(1, 1, 20000, ""), down}, "2|0|0|0|0|·", 1, POPUP_KIND_INTEGER},
        {"integer down by hundreds",
         {number(230, 50, 650000, "V"), column(4), down},
         "0|0|0|1|3|0|V",
         4,
         POPUP_KIND_INTEGER},
        {"integer down stops at the minimum",
         {number(230, 50, 650000, "V"), column(4), down, down},
         "0|0|0|0|5|0|V",
         4,
         POPUP_KIND_INTEGER},
        {"integer above the maximum steps to it",
         {number(700, 1, 500, ""), column(3), up},
         "5|0|0|·",
         3,
         POPUP_KIND_INTEGER},
        {"integer: the unit never takes the cursor",
         {number(5, 1, 99, "A"), right, right},
         "0|5|A",
         1,
         POPUP_KIND_INTEGER},
        {"decimal with four decimals",
         {decimal(12345, 4, 0, 99999999, "")},
         "0|0|0|1|.|2|3|4|5|·",
         1,
         POPUP_KIND_DECIMAL},
        {"decimal up right of the point",
         {decimal(12345, 4, 0, 99999999, ""), column(6), up},
         "0|0|0|1|.|3|3|4|5|·",
         6,
         POPUP_KIND_DECIMAL},
        {"decimal up left of the point",
         {decimal(12345, 4, 0, 99999999, ""), column(3), up},
         "0|0|1|1|.|2|3|4|5|·",
         3,
         POPUP_KIND_DECIMAL},
        {"rated current with one decimal", {decimal(15000, 1, 10, 99999, "A")}, "1|5|0|0|.|0|A", 1, POPUP_KIND_DECIMAL},
        {"decimal: right skips the point",
         {decimal(15000, 1, 10, 99999, "A"), column(4), right},
         "1|5|0|0|.|0|A",
         6,
         POPUP_KIND_DECIMAL},
        {"duration 99 up on the tens", {duration(99), up}, "0|1|min", 1, POPUP_KIND_DURATION},
        {"duration 99 up on the units", {duration(99), column(2), up}, "0|1|min", 2, POPUP_KIND_DURATION},
        {"duration 1 down on the tens", {duration(1), down}, "9|9|min", 1, POPUP_KIND_DURATION},
        {"duration 1 down on the units", {duration(1), column(2), down}, "9|9|min", 2, POPUP_KIND_DURATION},
        {"duration 95 up on the tens", {duration(95), up}, "9|9|min", 1, POPUP_KIND_DURATION},
        {"duration 5 down on the tens", {duration(5), down}, "0|1|min", 1, POPUP_KIND_DURATION},
        {"duration 2 down on the units", {duration(2), column(2), down}, "0|1|min", 2, POPUP_KIND_DURATION},
        {"duration 12 down on the tens", {duration(12), down}, "0|2|min", 1, POPUP_KIND_DURATION},
        {"duration unit up", {duration(3, NxConf::DURATION_UNIT_HOUR), column(3), up}, "0|3|d", 3, POPUP_KIND_DURATION},
        {"duration unit up wraps",
         {duration(3, NxConf::DURATION_UNIT_DAY), column(3), up},
         "0|3|min",
         3,
         POPUP_KIND_DURATION},
        {"duration unit down", {duration(3), column(3), down}, "0|3|d", 3, POPUP_KIND_DURATION},
        {"threshold mA up to A",
         {threshold(150, NxConf::MEASUREMENT_UNIT_MA), column(5), up},
         "0|1|5|0|A",
         5,
         POPUP_KIND_CURRENT_THRESHOLD},
        {"threshold A up to kA",
         {threshold(150, NxConf::MEASUREMENT_UNIT_MA), column(5), up, up},
         "0|1|5|0|kA",
         5,
         POPUP_KIND_CURRENT_THRESHOLD},
        {"threshold kA up to mA",
         {threshold(150, NxConf::MEASUREMENT_UNIT_MA), column(5), up, up, up},
         "0|1|5|0|mA",
         5,
         POPUP_KIND_CURRENT_THRESHOLD},
        {"threshold mA down to kA",
         {threshold(150, NxConf::MEASUREMENT_UNIT_MA), column(5), down},
         "0|1|5|0|kA",
         5,
         POPUP_KIND_CURRENT_THRESHOLD},
        {"threshold digit up to 9999",
         {threshold(9500, NxConf::MEASUREMENT_UNIT_A), up},
         "9|9|9|9|A",
         1,
         POPUP_KIND_CURRENT_THRESHOLD},
        {"threshold kV up to MV clamps",
         {threshold(3500, NxConf::MEASUREMENT_UNIT_KV, 1), column(5), up},
         "2|0|0|0|MV",
         5,
         POPUP_KIND_VOLTAGE_THRESHOLD_MV},
        {"threshold MV up to V",
         {threshold(3500, NxConf::MEASUREMENT_UNIT_KV, 1), column(5), up, up},
         "2|0|0|0|V",
         5,
         POPUP_KIND_VOLTAGE_THRESHOLD_MV},
        {"threshold maximum back to 9999 after MV",
         {threshold(3500, NxConf::MEASUREMENT_UNIT_KV, 1), column(5), up, up, column(1), up},
         "3|0|0|0|V",
         1,
         POPUP_KIND_VOLTAGE_THRESHOLD_MV},
        {"threshold in MV stops at 2000",
         {threshold(1500, NxConf::MEASUREMENT_UNIT_MV, 1), up},
         "2|0|0|0|MV",
         1,
         POPUP_KIND_VOLTAGE_THRESHOLD_MV},
        {"threshold V down to MV",
         {threshold(100, NxConf::MEASUREMENT_UNIT_V, 1), column(5), down},
         "0|1|0|0|MV",
         5,
         POPUP_KIND_VOLTAGE_THRESHOLD_MV},
        {"threshold without MV: kV up to V",
         {threshold(3500, NxConf::MEASUREMENT_UNIT_KV), column(5), up},
         "3|5|0|0|V",
         5,
         POPUP_KIND_VOLTAGE_THRESHOLD},
        {"threshold without MV: V up to kV",
         {threshold(3500, NxConf::MEASUREMENT_UNIT_V), column(5), up},
         "3|5|0|0|kV",
         5,
         POPUP_KIND_VOLTAGE_THRESHOLD},
        {"threshold without MV: V down to kV",
         {threshold(3500, NxConf::MEASUREMENT_UNIT_V), column(5), down},
         "3|5|0|0|kV",
         5,
         POPUP_KIND_VOLTAGE_THRESHOLD},
        {"voltage ratio layout",
         {voltageRatio(10000, 1000, NxConf::RATIOS_SCALE_KILO)},
         "1|0|0|0|.|0|k|·|/|0|1|0|0|.|0|·",
         1,
         POPUP_KIND_VOLTAGE_RATIO},
        {"voltage ratio scale down empties",
         {voltageRatio(10000, 1000, NxConf::RATIOS_SCALE_KILO), column(7), down},
         "1|0|0|0|.|0|·|·|/|0|1|0|0|.|0|·",
         7,
         POPUP_KIND_VOLTAGE_RATIO},
        {"voltage ratio scale up cycles",
         {voltageRatio(10000, 1000, NxConf::RATIOS_SCALE_UNIT), column(7), up, up},
         "1|0|0|0|.|0|M|·|/|0|1|0|0|.|0|·",
         7,
         POPUP_KIND_VOLTAGE_RATIO},
        {"voltage ratio root toggles",
         {voltageRatio(10000, 1000, NxConf::RATIOS_SCALE_KILO), column(8), up, column(16), down},
         "1|0|0|0|.|0|k|/√3|/|0|1|0|0|.|0|/√3",
         16,
         POPUP_KIND_VOLTAGE_RATIO},
        {"voltage ratio primary digit after the point",
         {voltageRatio(10000, 1000, NxConf::RATIOS_SCALE_KILO), column(6), down},
         "0|9|9|9|.|9|k|·|/|0|1|0|0|.|0|·",
         6,
         POPUP_KIND_VOLTAGE_RATIO},
        {"voltage ratio secondary stops at its maximum",
         {voltageRatio(10000, 1000, NxConf::RATIOS_SCALE_KILO), column(10), up},
         "1|0|0|0|.|0|k|·|/|1|0|0|0|.|0|·",
         10,
         POPUP_KIND_VOLTAGE_RATIO},
        {"voltage ratio: right skips the separators",
         {voltageRatio(10000, 1000, NxConf::RATIOS_SCALE_KILO), column(8), right},
         "1|0|0|0|.|0|k|·|/|0|1|0|0|.|0|·",
         10,
         POPUP_KIND_VOLTAGE_RATIO},
        {"current ratio layout", {currentRatio(100, 5)}, "0|0|1|0|0|/|5", 1, POPUP_KIND_CURRENT_RATIO},
        {"current ratio secondary 5 up",
         {currentRatio(100, 5), column(7), up},
         "0|0|1|0|0|/|1",
         7,
         POPUP_KIND_CURRENT_RATIO},
        {"current ratio secondary 5 down",
         {currentRatio(100, 5), column(7), down},
         "0|0|1|0|0|/|2",
         7,
         POPUP_KIND_CURRENT_RATIO},
        {"current ratio secondary 1 down",
         {currentRatio(100, 1), column(7), down},
         "0|0|1|0|0|/|5",
         7,
         POPUP_KIND_CURRENT_RATIO},
        {"current ratio other secondary down",
         {currentRatio(100, 3), column(7), down},
         "0|0|1|0|0|/|2",
         7,
         POPUP_KIND_CURRENT_RATIO},
        {"current ratio secondary keeps one digit",
         {currentRatio(100, 10)},
         "0|0|1|0|0|/|1",
         1,
         POPUP_KIND_CURRENT_RATIO},
        {"current ratio primary stops at 60000",
         {currentRatio(55000, 1), up},
         "6|0|0|0|0|/|1",
         1,
         POPUP_KIND_CURRENT_RATIO},
        {"signalling point with a fixed frequency",
         {msv(1234, 0, 0, 50, 0, 100)},
         "0|.|0|0|0|kHz|/|0|5|0|%",
         8,
         POPUP_KIND_MSV},
        {"signalling point fixed at its maximum",
         {msv(1234, 5000, 5000, 50, 0, 100)},
         "5|.|0|0|0|kHz|/|0|5|0|%",
         8,
         POPUP_KIND_MSV},
        {"signalling frequency up by thousands",
         {msv(1234, 100, 3000, 50, 0, 100), up},
         "2|.|2|3|4|kHz|/|0|5|0|%",
         1,
         POPUP_KIND_MSV},
        {"signalling frequency stops at the maximum",
         {msv(1234, 100, 3000, 50, 0, 100), up, up},
         "3|.|0|0|0|kHz|/|0|5|0|%",
         1,
         POPUP_KIND_MSV},
        {"signalling frequency down by tens",
         {msv(1234, 100, 3000, 50, 0, 100), column(4), down},
         "1|.|2|2|4|kHz|/|0|5|0|%",
         4,
         POPUP_KIND_MSV},
        {"signalling level up stops at a small maximum",
         {msv(1234, 0, 0, 20, 0, 50), up},
         "0|.|0|0|0|kHz|/|0|5|0|%",
         8,
         POPUP_KIND_MSV},
        {"signalling level down on the units",
         {msv(1234, 0, 0, 20, 0, 50), column(10), down},
         "0|.|0|0|0|kHz|/|0|1|9|%",
         10,
         POPUP_KIND_MSV},
        {"signalling: right goes from the frequency to the level",
         {msv(1234, 100, 3000, 50, 0, 100), column(5), right},
         "1|.|2|3|4|kHz|/|0|5|0|%",
         8,
         POPUP_KIND_MSV},
        {"signalling: a fixed group does not change",
         {msv(1234, 0, 0, 50, 60, 60), column(1), up, down},
         "0|.|0|0|0|kHz|/|0|6|0|%",
         1,
         POPUP_KIND_MSV},
    };
    for (Case const& c : cases) {
        // A new object for each row, so that no cursor, limit or unit carries over from the row
        // before.
        NxPopUpValue value;
        for (Step const& step : c.steps)
            step(value);
        // The row's description goes into the failure message, and the non-fatal checks let the
        // remaining rows run.
        EXPECT_EQ(joined(value), QString::fromUtf8(c.fields)) << c.what;
        EXPECT_EQ(value.selectedColumn(), c.column) << c.what;
        EXPECT_EQ(value.kind(), c.kind) << c.what;
    }
}

// One object takes one layout after another, so a setter must replace the fields of the previous
// one. A leftover field would lengthen the flags and fail the comparison.
TEST(NxPopUpValueNumeric, EditableFieldsOfEachLayout)
{
    NxPopUpValue value;
    value.setNumber(5, 1, 20000, QString());
    EXPECT_EQ(flags(value), QStringLiteral("EEEEEN"));
    value.setFloat(12345, 4, 0, 99999999, QStringLiteral("A"));
    EXPECT_EQ(flags(value), QStringLiteral("EEEENEEEEN"));
    // Unlike the unit of an integer or a decimal, the duration unit is editable, which is why the
    // third letter is an E.
    value.setDuration(5, NxConf::DURATION_UNIT_DAY);
    EXPECT_EQ(flags(value), QStringLiteral("EEE"));
    value.setCurrentThreshold(5, 4, NxConf::MEASUREMENT_UNIT_KA, NxConf::TransientOrSurgeDisplay(0));
    EXPECT_EQ(flags(value), QStringLiteral("EEEEE"));
    value.setCurrentThreshold(5, 4, NxConf::MeasurementUnit(0), NxConf::TransientOrSurgeDisplay(0));
    EXPECT_EQ(flags(value), QStringLiteral("EEEE")) << "no unit field for an unknown unit";
    // Sixteen fields, of which three are fixed: the two points and the slash. The scale and both
    // roots can be edited.
    value.setVoltageRatio(1, 1, true, false, 1, 99999, 1, 10000, NxConf::RATIOS_SCALE_MEGA);
    EXPECT_EQ(flags(value), QStringLiteral("EEEENEEENEEEENEE"));
    // Five digits for the primary, the slash, and the one field of the secondary.
    value.setCurrentRatio(1, 1, 1, 60000);
    EXPECT_EQ(flags(value), QStringLiteral("EEEEENE"));
    // An order is a single field of three digits, not one field per digit, so the cursor has just
    // columns 1 and 3, with an empty separator between them.
    value.setHarmonicOrder(2, 40);
    EXPECT_EQ(joined(value), QString::fromUtf8("002|·|040"));
    EXPECT_EQ(flags(value), QStringLiteral("ENE"));
    // Equal frequency limits lock the first seven fields, slash and unit included; the three level
    // digits stay editable.
    value.setMsv(1234, 0, 0, QStringLiteral("kHz"), 50, 0, 100, QStringLiteral("%"));
    EXPECT_EQ(flags(value), QStringLiteral("NNNNNNNEEEN"));
    // With a real range the four frequency digits open up, and the cursor starts on the first of
    // them instead of at column 8.
    value.setMsv(1234, 0, 3000, QStringLiteral("kHz"), 50, 0, 100, QStringLiteral("%"));
    EXPECT_EQ(flags(value), QStringLiteral("ENEEENNEEEN"));
    EXPECT_EQ(value.selectedColumn(), 1);
}

TEST(NxPopUpValueNumeric, GettersReadTheEditedValue)
{
    NxPopUpValue value;
    // The getter returns the edited number as one integer: 5 plus 10000 from the first of five
    // digits.
    value.setNumber(5, 1, 20000, QString());
    value.increase();
    EXPECT_EQ(value.getNumber(), 10005u);

    // Column 6 is the first decimal, worth 1000 in the scaled integer, so 12345 becomes 13345 and
    // is returned without a point.
    value.setFloat(12345, 4, 0, 99999999, QString());
    value.setSelectedColumn(6);
    value.increase();
    EXPECT_EQ(value.getFloat(), 13345u);

    value.setDuration(42, NxConf::DURATION_UNIT_HOUR);
    EXPECT_EQ(value.getDuration(), 42);
    EXPECT_EQ(value.getDurationUnit(), NxConf::DURATION_UNIT_HOUR);
    // Seconds are not among the units of the popup: loading them falls back to minutes, in the
    // field as well as in the getter.
    value.setDuration(7, NxConf::DURATION_UNIT_SECOND);
    EXPECT_EQ(value.value().at(2), QStringLiteral("min"));
    EXPECT_EQ(value.getDurationUnit(), NxConf::DURATION_UNIT_MINUTE);
    value.setDuration(7, NxConf::DURATION_UNIT_DAY);
    EXPECT_EQ(value.getDurationUnit(), NxConf::DURATION_UNIT_DAY);

    // Each unit must survive the trip from setter to field and back. The MV row sets display to 1,
    // the setting that puts MV among the units.
    struct {
        NxConf::MeasurementUnit unit;
        int display;
    } const units[] = {{NxConf::MEASUREMENT_UNIT_MA, 0}, {NxConf::MEASUREMENT_UNIT_A, 0},
                       {NxConf::MEASUREMENT_UNIT_KA, 0}, {NxConf::MEASUREMENT_UNIT_V, 1},
                       {NxConf::MEASUREMENT_UNIT_KV, 0}, {NxConf::MEASUREMENT_UNIT_MV, 1}};
    for (auto const& u : units) {
        value.setCurrentThreshold(150, 4, u.unit, NxConf::TransientOrSurgeDisplay(u.display));
        unsigned short number = 0;
        NxConf::NxMeasurementUnit unit;
        value.getCurrentThreshold(number, unit);
        EXPECT_EQ(number, 150) << int(u.unit);
        EXPECT_EQ(unit, u.unit);
    }

    // Stepping the scale from k to none and switching a root on are marks beside the number, so
    // the primary still reads 10000 and the secondary 1000 afterwards.
    value.setVoltageRatio(10000, 1000, false, false, 1, 99999, 1, 10000, NxConf::RATIOS_SCALE_KILO);
    value.setSelectedColumn(7);
    value.decrease();
    value.setSelectedColumn(8);
    value.increase();
    EXPECT_TRUE(value.getPrimaryRootFlag());
    EXPECT_FALSE(value.getSecondaryRootFlag());
    EXPECT_EQ(value.getPrimaryVoltageRatioScale(), QString());
    EXPECT_EQ(value.getPrimaryVoltageRatio(), 10000u);
    EXPECT_EQ(value.getSecondaryVoltageRatio(), 1000u);
    // The fourth argument is the secondary root, already set by the load here, without a key.
    value.setVoltageRatio(4321, 1100, false, true, 1, 99999, 1, 10000, NxConf::RATIOS_SCALE_MEGA);
    EXPECT_EQ(value.getPrimaryVoltageRatioScale(), QStringLiteral("M"));
    EXPECT_TRUE(value.getSecondaryRootFlag());
    EXPECT_EQ(value.getPrimaryVoltageRatio(), 4321u);

    value.setCurrentRatio(60000, 5, 1, 60000);
    EXPECT_EQ(value.getPrimaryCurrentRatio(), 60000u);
    EXPECT_EQ(value.getSecondaryCurrentRatio(), 5u);

    value.setMsv(1234, 100, 3000, QStringLiteral("kHz"), 50, 0, 100, QStringLiteral("%"));
    EXPECT_EQ(value.getMsv().first, 1234);
    EXPECT_EQ(value.getMsv().second, 50);
    // A fixed frequency is returned as shown, so the getter gives the limit 5000 and not the 1234
    // that was passed in.
    value.setMsv(1234, 5000, 5000, QStringLiteral(""), 50, 0, 100, QStringLiteral(""));
    EXPECT_EQ(value.getMsv().first, 5000);
    EXPECT_EQ(value.getMsv().second, 50);
}

// The harmonic-order limit depends on the model, read once per process from the board
// manager: each model gets a process of its own.
class HarmonicOrder : public ::testing::Test {
protected:
    // To be called inside the test's own process and before any order is stepped, since the limit
    // read first stays for the life of that process. The bus has to run before the fake board
    // manager can appear on it. The function returns void because the ASSERT macros need that.
    void onModel(const char* model)
    {
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_fake->with([model](NxTest::FakeBoardState& s) {
            s.identity = {{"CRC", true}, {"Model", QString::fromLatin1(model)}, {"Brand", 1}};
        });
    }
    // Loads two orders, steps the one at the given column once (1 for the first, 3 for the last)
    // and returns the fields as text.
    static QString stepped(unsigned char first, unsigned char last, unsigned char subPage, unsigned short column,
                           bool up)
    {
        NxPopUpValue value;
        // Set before the step because the limit depends on it: sub page 3 allows one order less
        // than sub page 0.
        value.setsubpage(subPage);
        value.setHarmonicOrder(first, last);
        value.setSelectedColumn(column);
        if (up)
            value.increase();
        else
            value.decrease();
        return joined(value);
    }

    // Declared before m_fake so that it is destroyed after it; the fake leaves the bus while the
    // bus still exists.
    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
};

// Stepping up from the limit gives 0 and stepping down from 0 gives the limit. Sub page 3 ends at
// 126, so there 126 already wraps to 0, while on sub page 0 it goes on to 127.
TEST_F(HarmonicOrder, LargestModelGoesTo127)
{
    NxTest::inOwnProcess([this] {
        onModel("6103");
        EXPECT_EQ(stepped(127, 5, 0, 1, true), QString::fromUtf8("000|·|005"));
        EXPECT_EQ(stepped(126, 5, 0, 1, true), QString::fromUtf8("127|·|005"));
        EXPECT_EQ(stepped(126, 5, 3, 1, true), QString::fromUtf8("000|·|005"));
        EXPECT_EQ(stepped(5, 0, 0, 3, false), QString::fromUtf8("005|·|127"));
        EXPECT_EQ(stepped(5, 0, 3, 3, false), QString::fromUtf8("005|·|126"));
        EXPECT_EQ(stepped(5, 2, 0, 3, false), QString::fromUtf8("005|·|001")) << "the orders are independent";
    });
}

// The same wrap with 63 as the limit, or 62 on sub page 3. An order above the limit, such as 100,
// is treated like the limit itself and goes up to 0.
TEST_F(HarmonicOrder, OtherModelsGoTo63)
{
    NxTest::inOwnProcess([this] {
        onModel("6101");
        EXPECT_EQ(stepped(0, 0, 0, 1, false), QString::fromUtf8("063|·|000"));
        EXPECT_EQ(stepped(63, 0, 0, 1, true), QString::fromUtf8("000|·|000"));
        EXPECT_EQ(stepped(62, 0, 3, 1, true), QString::fromUtf8("000|·|000"));
        EXPECT_EQ(stepped(0, 0, 3, 3, false), QString::fromUtf8("000|·|062"));
        EXPECT_EQ(stepped(100, 0, 0, 1, true), QString::fromUtf8("000|·|000")) << "above the limit";
    });
}

} // namespace popup_numeric_test
