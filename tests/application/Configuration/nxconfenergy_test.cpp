/*
 * Tests the energy section: its unit and conversion ratios, the currency symbol, the tariffs and
 * the billing time windows. Setters work in natural values, while documents hold tariffs as whole
 * ten-thousandths and the currency as escape text, so the round trips pass through throughFile
 * before reading. Single-field window setters shorten a duration that runs past midnight, whereas
 * whole windows and documents are refused. A refused read must leave the section as it was,
 * without signals.
 */
#include "Configuration/Sections/nxconfenergy.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using NxConf::NxBillingTimeWindow;
using NxConf::NxConfEnergy;
using NxConf::NxEnergyUnit;

namespace {

QJsonObject written(const NxConfEnergy& s)
{
    QJsonObject json;
    s.write(json);
    return json;
}

// The document as a file holds it: doubled backslashes before "u" made single again.
QJsonObject throughFile(const QJsonObject& json)
{
    QByteArray bytes = QJsonDocument(json).toJson();
    // The literals are themselves escaped: two backslashes before "u" become one. The parser then
    // decodes the sequence as a character instead of returning it as literal text.
    bytes.replace("\\\\u", "\\u");
    return QJsonDocument::fromJson(bytes).object();
}

// Gives the exact bit pattern of a float, so that very small ratios can be compared without
// choosing a tolerance. Copying the bytes avoids the undefined behaviour of reading a float
// through an integer pointer.
uint32_t bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

} // namespace

TEST(NxConfEnergy, FreshSectionWritesTheDefaults)
{
    NxConfEnergy s;
    const QJsonObject json = written(s);
    EXPECT_EQ(json["EnergyUnit"].toObject()["Value"].toInt(), 1);
    EXPECT_EQ(json["EnergyUnit"].toObject()["Available_RO"].toArray().size(), 5);
    EXPECT_EQ(json["EnergyUnit"].toObject()["Available_RO"].toArray()[3].toString(), "4: toe(non nuclear)");
    // The value is the six-character escape text for the dollar sign, not the sign itself.
    EXPECT_EQ(json["CurrencySymbol"].toObject()["Value"].toString(), "\\u0024");
    const QJsonObject desc = json["CurrencySymbol"].toObject()["Description_RO"].toObject();
    EXPECT_EQ(desc["AllowedChars"].toString().size(), 324);
    EXPECT_EQ(desc["MaxLength"].toInt(), 3);
    // Tariffs are written as whole ten-thousandths, so 1223 stands for 0.1223.
    EXPECT_EQ(json["BaseTariff"].toObject()["Value"].toInt(), 1223);
    const QJsonObject values = json["BillingTimeWindows"].toObject()["Values"].toObject();
    ASSERT_EQ(values.size(), 8);
    const QJsonObject w8 = values["BillingTimeWindow8"].toObject();
    EXPECT_EQ(w8.size(), 11);
    // The fallback is the opposite of the expected value, so a missing key fails the check instead
    // of passing as false. The -1 below does the same for the tariff.
    EXPECT_FALSE(w8["BillingTimeWindowEnabled"].toBool(true));
    EXPECT_EQ(w8["Duration"].toInt(), 1);
    EXPECT_EQ(w8["SpecificTariff"].toInt(-1), 0);
    EXPECT_FALSE(w8["SundaySelected"].toBool(true));
}

TEST(NxConfEnergy, UnitsAndRatios)
{
    NxConfEnergy s;
    QSignalSpy spy(&s, &NxConfEnergy::newEnergyUnit);
    for (auto bad : {NxConf::ENERGY_UNIT_NONE, NxConf::ENERGY_UNIT_VAH, NxConf::ENERGY_UNIT_VARH})
        EXPECT_EQ(s.setEnergyUnit(NxEnergyUnit(bad)), 2);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(s.setEnergyUnit(NxEnergyUnit(NxConf::ENERGY_UNIT_WH)), 0);
    EXPECT_EQ(spy.count(), 1) << "always emits";

    // Ratios are relative to one watt-hour, which is 3600 joules.
    EXPECT_EQ(NxConfEnergy::unitToRatio(NxEnergyUnit(NxConf::ENERGY_UNIT_J)), 3600.0f);
    EXPECT_NEAR(NxConfEnergy::unitToRatio(NxEnergyUnit(NxConf::ENERGY_UNIT_BTU)), 3.41214, 5e-6);
    EXPECT_EQ(bits(NxConfEnergy::unitToRatio(NxEnergyUnit(NxConf::ENERGY_UNIT_TOE_NUCLEAR))), 0x348BE897u);
    EXPECT_EQ(bits(NxConfEnergy::unitToRatio(NxEnergyUnit(NxConf::ENERGY_UNIT_TOE_NON_NUCLEAR))), 0x33B8A67Eu);
    // Units without a conversion give 1, including those that setEnergyUnit refuses.
    for (auto one : {NxConf::ENERGY_UNIT_NONE, NxConf::ENERGY_UNIT_WH, NxConf::ENERGY_UNIT_VAH,
                     NxConf::ENERGY_UNIT_VARH})
        EXPECT_EQ(NxConfEnergy::unitToRatio(NxEnergyUnit(one)), 1.0f);
    EXPECT_EQ(NxConfEnergy::unitToString(NxEnergyUnit(NxConf::ENERGY_UNIT_VARH)), "varh");
}

TEST(NxConfEnergy, CurrencyAlphabet)
{
    const struct {
        QString text;
        int rc;
    } cases[] = {
        {QString::fromUtf8("\u20ac"), 0}, {"USD", 0}, {"R$", 0},  {QString::fromUtf8("\u20b9"), 0},
        {"usd", 2},                       {"", 2},    {"EURO", 2}, {"U D", 2},
        {" ", 2},                         {"\\u0024", 2},
        {QString(QChar(0xD800)), 2}, // a lone surrogate
    };
    // Accepted symbols have one to three characters. "EURO" is too long, "usd" fails because of
    // its lower case, and the escape text for the dollar is refused as plain input. After a
    // refusal the default "$" remains.
    for (const auto& c : cases) {
        NxConfEnergy s;
        EXPECT_EQ(s.setCurrency(c.text), c.rc) << c.text.toStdString();
        EXPECT_EQ(s.currency(), c.rc == 0 ? c.text : QString("$"));
    }
    NxConfEnergy s;
    // The text is cut at the null character before its length is checked: the full seven
    // characters would exceed the limit of three, but "GB" fits.
    EXPECT_EQ(s.setCurrency(QString("GB") + QChar(0) + "junk"), 0);
    EXPECT_EQ(s.currency(), "GB");
    // Each character becomes a backslash, "u" and four lower-case hex digits.
    EXPECT_EQ(NxConfEnergy::toUnicode(QString::fromUtf8("\u20ac$")), "\\u20ac\\u0024");
    EXPECT_EQ(NxConfEnergy::toUnicode(""), "");
}

TEST(NxConfEnergy, EuroSurvivesWriteAndRead)
{
    NxConfEnergy source;
    ASSERT_EQ(source.setCurrency(QString::fromUtf8("\u20ac")), 0);
    const QJsonObject file = throughFile(written(source));
    EXPECT_EQ(file["CurrencySymbol"].toObject()["Value"].toString(), QString::fromUtf8("\u20ac"));
    NxConfEnergy target;
    EXPECT_EQ(target.read(file), 0);
    EXPECT_EQ(target.currency(), QString::fromUtf8("\u20ac"));
    // Without the file form the escape stays literal text and is refused.
    EXPECT_EQ(NxConfEnergy().read(written(source)), 2);
}

TEST(NxConfEnergy, TariffsInTenThousandths)
{
    NxConfEnergy s;
    EXPECT_EQ(s.setBaseTariff(9999.9999), 0);
    EXPECT_EQ(s.setBaseTariff(0), 0);
    EXPECT_EQ(s.setBaseTariff(-0.0001), 2);
    EXPECT_EQ(s.setBaseTariff(10000), 2);
    // NaN makes every ordered comparison false, so a check that only asks whether the value is too
    // small or too large would let it through.
    EXPECT_EQ(s.setBaseTariff(std::nan("")), 2);
    ASSERT_EQ(s.setBaseTariff(0.57), 0);
    ASSERT_EQ(s.setTimeWindowTariff(2, 1.23456), 0);
    const QJsonObject json = written(s);
    // 0.57 * 10000 lies just below 5700 in double arithmetic, so plain truncation would store
    // 5699. The value has to be rounded.
    EXPECT_EQ(json["BaseTariff"].toObject()["Value"].toInt(), 5700);
    // Indexes count from 0 and document keys from 1, so index 2 is BillingTimeWindow3. 1.23456
    // becomes 12345.6, is rounded to 12346 and reads back as 1.2346.
    EXPECT_EQ(json["BillingTimeWindows"].toObject()["Values"].toObject()["BillingTimeWindow3"].toObject()
                  ["SpecificTariff"].toInt(),
              12346);
    NxConfEnergy back;
    ASSERT_EQ(back.read(throughFile(json)), 0);
    EXPECT_DOUBLE_EQ(back.baseTariff(), 0.57);
    EXPECT_DOUBLE_EQ(back.timeWindowTariff(2), 1.2346);
}

TEST(NxConfEnergy, WindowFieldSettersClipWholeWindowsAreRefused)
{
    NxConfEnergy s;
    ASSERT_EQ(s.setTimeWindowDuration(3, 10), 0);
    // A window must end by midnight: moving the start to 20 cuts the duration from 10 to 4, since
    // 20 + 4 = 24. Asking for 24 hours afterwards is cut to 4 as well.
    EXPECT_EQ(s.setTimeWindowStartingHour(3, 20), 0);
    EXPECT_EQ(s.timeWindowDuration(3), 4);
    EXPECT_EQ(s.setTimeWindowDuration(3, 24), 0);
    EXPECT_EQ(s.timeWindowDuration(3), 4);
    // Clipping applies only to durations from 1 to 24. Values outside that range are refused, as
    // are a starting hour of 24 and a window index of 8.
    EXPECT_EQ(s.setTimeWindowDuration(3, 0), 2);
    EXPECT_EQ(s.setTimeWindowDuration(3, 25), 2);
    EXPECT_EQ(s.setTimeWindowStartingHour(3, 24), 2);
    EXPECT_EQ(s.setTimeWindowEnabled(8, true), 2);
    EXPECT_EQ(s.setTimeWindowSunday(8, true), 2);
    EXPECT_EQ(s.setTimeWindowTariff(8, 1), 2);

    NxBillingTimeWindow w;
    w.startingHour = 20;
    w.duration = 5;
    // 20 + 5 = 25 runs past midnight, and a window passed as a whole is refused rather than
    // shortened.
    EXPECT_EQ(s.setBillingTimeWindow(0, w), 2);
    w.duration = 4;
    EXPECT_EQ(s.setBillingTimeWindow(0, w), 0);
    EXPECT_EQ(s.setBillingTimeWindow(8, w), 2);
    // Overlapping windows are each valid on their own.
    EXPECT_EQ(s.setBillingTimeWindow(1, w), 0);

    // Read from a document, a window that does not fit is refused, not clipped.
    QJsonObject json = throughFile(written(s));
    QJsonObject bw = json["BillingTimeWindows"].toObject();
    QJsonObject values = bw["Values"].toObject();
    QJsonObject w1 = values["BillingTimeWindow1"].toObject();
    w1["Duration"] = 5;
    // The nested objects are copies, so the changed window must be stored back level by level to
    // reach the document.
    values["BillingTimeWindow1"] = w1;
    bw["Values"] = values;
    json["BillingTimeWindows"] = bw;
    EXPECT_EQ(s.read(json), 2);
    EXPECT_EQ(s.timeWindowDuration(0), 4);
    w1["Duration"] = 260; // 4 once cut to 8 bits: refused rather than wrapped
    values["BillingTimeWindow1"] = w1;
    bw["Values"] = values;
    json["BillingTimeWindows"] = bw;
    EXPECT_EQ(s.read(json), 2);
}

TEST(NxConfEnergy, ReadingCodes)
{
    NxConfEnergy s;
    ASSERT_EQ(s.setEnergyUnit(NxEnergyUnit(NxConf::ENERGY_UNIT_J)), 0);
    const QJsonObject good = throughFile(written(NxConfEnergy()));

    QJsonObject unit9 = good;
    unit9["EnergyUnit"] = QJsonObject{{"Value", 9}};
    // An unknown unit number does not fail the read: the unit falls back to Wh, replacing the J
    // set before.
    EXPECT_EQ(s.read(unit9), 0);
    EXPECT_EQ(s.energyUnit().value(), NxConf::ENERGY_UNIT_WH);

    // The unit is set to J again because the good document holds Wh, so a refused read that still
    // applied the unit would be noticed at the end.
    ASSERT_EQ(s.setEnergyUnit(NxEnergyUnit(NxConf::ENERGY_UNIT_J)), 0);
    QSignalSpy spy(&s, &NxConfEnergy::newEnergyUnit);
    QJsonObject noWindows = good;
    noWindows.remove("BillingTimeWindows");
    // Code 1 means that a key is missing, code 4 that a value has the wrong type.
    EXPECT_EQ(s.read(noWindows), 1);

    QJsonObject noValue = good;
    noValue["BaseTariff"] = QJsonObject{};
    EXPECT_EQ(s.read(noValue), 1);

    QJsonObject notObject = good;
    notObject["CurrencySymbol"] = 3;
    EXPECT_EQ(s.read(notObject), 4);

    QJsonObject saturday = good;
    QJsonObject bw = saturday["BillingTimeWindows"].toObject();
    QJsonObject values = bw["Values"].toObject();
    QJsonObject w5 = values["BillingTimeWindow5"].toObject();
    w5["SaturdaySelected"] = 1;
    values["BillingTimeWindow5"] = w5;
    bw["Values"] = values;
    saturday["BillingTimeWindows"] = bw;
    EXPECT_EQ(s.read(saturday), 4);
    // The window now has a missing key as well as the mistyped Saturday flag, and the missing key
    // decides the code.
    w5.remove("Duration");
    values["BillingTimeWindow5"] = w5;
    bw["Values"] = values;
    saturday["BillingTimeWindows"] = bw;
    EXPECT_EQ(s.read(saturday), 1);

    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(s.energyUnit().value(), NxConf::ENERGY_UNIT_J);

    QSignalSpy windows(&s, &NxConfEnergy::newBillingTimeWindow);
    EXPECT_EQ(s.read(good), 0);
    EXPECT_EQ(windows.count(), 8) << "a successful read emits every window";
}
