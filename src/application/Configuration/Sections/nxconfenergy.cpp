/*
 * Keeps the energy unit, currency symbol, base tariff and a fixed number of billing time windows,
 * and converts them to and from JSON. Every accepted change emits its signal, even if the value is
 * the same. A window can be replaced whole by setBillingTimeWindow, which refuses hours running
 * past midnight, or edited field by field through changeWindow, where the hour setters shorten the
 * duration instead. JSON reading ends in the whole-value setters, so it follows their limits.
 * Tariffs are doubles in memory and whole ten-thousandths in the document.
 */
#include "Configuration/Sections/nxconfenergy.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

#include <QJsonArray>

#include <cmath>

namespace NxConf {

namespace {

// Each symbol here is a single UTF-16 unit. setCurrency relies on that when it looks up one QChar
// at a time and counts the length with size().
const QString tc_c_alphabet = QString::fromUtf8(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$\u20ac\u00a3\u20b9\u0192\u00a5\u20a1\u20b1\u00a2\ufdfc\u20a9\u20a8"
    "\u20a6\u0e3f\u20bd\u20b4\u20ab\u20ba");

// Monday first, in the same order as dayOf(): reading and writing pair the two by index, so a
// change of order in one must be made in the other.
const char* const tc_c_dayKeys[] = {"MondaySelected",   "TuesdaySelected", "WednesdaySelected",
                                    "ThursdaySelected", "FridaySelected",  "SaturdaySelected",
                                    "SundaySelected"};

bool tariffValid(double t)
{
    // NaN fails the first comparison and infinity the second, so neither can be stored as a
    // tariff.
    return t >= 0 && t <= NxConfEnergy::MAX_TARIFF;
}

qint64 toTenThousandths(double tariff)
{
    // 0.1234 becomes 1234. Rounding matters because the product may land just below the whole
    // number, and plain truncation would then lose one unit.
    return qint64(std::llround(tariff * 10000.0));
}

// Day 0 is Monday and 6 is Sunday. The index is not checked, so callers must stay within that
// range; the pointer leads into w and is good only as long as w exists.
bool* dayOf(NxBillingTimeWindow& w, int day)
{
    bool* days[] = {&w.monday, &w.tuesday, &w.wednesday, &w.thursday, &w.friday, &w.saturday, &w.sunday};
    return days[day];
}

NxSettingDescription tariffDescription()
{
    // The maximum of 99999999 stands for 9999.9999 per kWh. It describes the value for the reader
    // of the document, while acceptance is decided by tariffValid().
    return NxSettingDescription()
        .format("uint32")
        .unit("10000th of Currency/kWh")
        .maximum(99999999)
        .minimum(0);
}

} // namespace

NxConfEnergy::NxConfEnergy(QObject* parent) : QObject(parent), m_currency(QStringLiteral("$"))
{
    // The energy counting and displays take these signals queued.
    static const bool o_g_registered = [] {
        // A queued connection has to copy its arguments, which needs the types registered under
        // the names used in the signals. The static initialiser runs this once per process,
        // however many objects are created.
        qRegisterMetaType<NxEnergyUnit>("NxConf::NxEnergyUnit");
        qRegisterMetaType<NxBillingTimeWindow>("NxConf::NxBillingTimeWindow");
        qRegisterMetaType<uint8_t>("uint8_t");
        return true;
    }();
    Q_UNUSED(o_g_registered)
}

NxConfEnergy::~NxConfEnergy() = default;

NxConfEnergy& NxConfEnergy::operator=(NxConfEnergy const& other)
{
    // Each setter announces its value, so one assignment emits for the unit, the currency, the
    // base tariff and each accepted window, changed or not. The setters' results are not looked
    // at.
    setEnergyUnit(other.m_energyUnit);
    setCurrency(other.m_currency);
    setBaseTariff(other.m_baseTariff);
    for (uint8_t i = 0; i < WINDOW_COUNT; ++i)
        setBillingTimeWindow(i, other.m_windows[i]);
    return *this;
}

int NxConfEnergy::setEnergyUnit(NxEnergyUnit const& unit)
{
    if (unit.value() < ENERGY_UNIT_WH || unit.value() > ENERGY_UNIT_BTU)
        return NxSection::INVALID;
    m_energyUnit = unit;
    emit newEnergyUnit(m_energyUnit);
    return NxSection::ACCEPTED;
}

int NxConfEnergy::setCurrency(QString const& text)
{
    // Through UTF-8 and back: a lone surrogate does not survive and is refused below.
    QString checked = QString::fromUtf8(text.toUtf8());
    // The text ends at the first null character: "$" followed by a null and more text is kept as
    // "$", and a leading null leaves nothing, which the length check refuses.
    const int nul = checked.indexOf(QChar(0));
    if (nul >= 0)
        checked.truncate(nul);
    if (checked.size() < 1 || checked.size() > 3)
        return NxSection::INVALID;
    // Every character must be in the alphabet and case counts: "USD" is accepted, "usd" is not.
    // The old symbol stays until all characters have passed.
    for (QChar c : checked)
        if (!tc_c_alphabet.contains(c, Qt::CaseSensitive))
            return NxSection::INVALID;
    m_currency = checked;
    emit newCurrencySymbol(m_currency);
    return NxSection::ACCEPTED;
}

int NxConfEnergy::setBaseTariff(double tariff)
{
    if (!tariffValid(tariff))
        return NxSection::INVALID;
    m_baseTariff = tariff;
    emit newBaseTariff(m_baseTariff);
    return NxSection::ACCEPTED;
}

int NxConfEnergy::setBillingTimeWindow(uint8_t i, NxBillingTimeWindow window)
{
    // The window has to end by midnight: start 20 with duration 4 is accepted, with 5 it is
    // refused because only 24 - 20 = 4 hours remain. The starting hour is tested first, so the
    // subtraction always leaves at least 1.
    if (i >= WINDOW_COUNT || window.duration < 1 || window.startingHour > 23
        || window.duration > 24 - window.startingHour || !tariffValid(window.specificTariff))
        return NxSection::INVALID;
    m_windows[i] = window;
    emit newBillingTimeWindow(i, m_windows[i]);
    return NxSection::ACCEPTED;
}

template <typename Change>
int NxConfEnergy::changeWindow(uint8_t i, Change&& change)
{
    if (i >= WINDOW_COUNT)
        return NxSection::INVALID;
    // The change works on a copy, so a callback that returns false leaves the stored window
    // untouched and nothing is emitted. The result is not checked again here: each callback must
    // itself keep the hours within the day and the tariff in range.
    NxBillingTimeWindow w = m_windows[i];
    if (!change(w))
        return NxSection::INVALID;
    m_windows[i] = w;
    emit newBillingTimeWindow(i, m_windows[i]);
    return NxSection::ACCEPTED;
}

int NxConfEnergy::setTimeWindowEnabled(uint8_t i, bool on)
{
    // The comma makes true the result of the callback whatever is assigned. Returning the
    // assignment alone would make switching off look like a refusal. The day setters below do the
    // same.
    return changeWindow(i, [on](NxBillingTimeWindow& w) { return w.enabled = on, true; });
}

int NxConfEnergy::setTimeWindowMonday(uint8_t i, bool on)
{
    return changeWindow(i, [on](NxBillingTimeWindow& w) { return *dayOf(w, 0) = on, true; });
}

int NxConfEnergy::setTimeWindowTuesday(uint8_t i, bool on)
{
    return changeWindow(i, [on](NxBillingTimeWindow& w) { return *dayOf(w, 1) = on, true; });
}

int NxConfEnergy::setTimeWindowWednesday(uint8_t i, bool on)
{
    return changeWindow(i, [on](NxBillingTimeWindow& w) { return *dayOf(w, 2) = on, true; });
}

int NxConfEnergy::setTimeWindowThursday(uint8_t i, bool on)
{
    return changeWindow(i, [on](NxBillingTimeWindow& w) { return *dayOf(w, 3) = on, true; });
}

int NxConfEnergy::setTimeWindowFriday(uint8_t i, bool on)
{
    return changeWindow(i, [on](NxBillingTimeWindow& w) { return *dayOf(w, 4) = on, true; });
}

int NxConfEnergy::setTimeWindowSaturday(uint8_t i, bool on)
{
    return changeWindow(i, [on](NxBillingTimeWindow& w) { return *dayOf(w, 5) = on, true; });
}

int NxConfEnergy::setTimeWindowSunday(uint8_t i, bool on)
{
    return changeWindow(i, [on](NxBillingTimeWindow& w) { return *dayOf(w, 6) = on, true; });
}

int NxConfEnergy::setTimeWindowStartingHour(uint8_t i, uint8_t hour)
{
    return changeWindow(i, [hour](NxBillingTimeWindow& w) {
        if (hour > 23)
            return false;
        w.startingHour = hour;
        // A later start shortens the window so that it still ends by midnight: with duration 10,
        // moving the start to 20 leaves 4 hours. Moving the start back does not restore the lost
        // hours.
        if (w.duration > 24 - hour)
            w.duration = uint8_t(24 - hour);
        return true;
    });
}

int NxConfEnergy::setTimeWindowDuration(uint8_t i, uint8_t duration)
{
    return changeWindow(i, [duration](NxBillingTimeWindow& w) {
        if (duration < 1 || duration > 24)
            return false;
        // A duration from 1 to 24 is accepted but cut to what is left of the day: 10 hours from a
        // start of 20 are stored as 4. To get both values as wanted, set the starting hour first.
        w.duration = uint8_t(std::min<int>(duration, 24 - w.startingHour));
        return true;
    });
}

int NxConfEnergy::setTimeWindowTariff(uint8_t i, double tariff)
{
    return changeWindow(i, [tariff](NxBillingTimeWindow& w) {
        if (!tariffValid(tariff))
            return false;
        w.specificTariff = tariff;
        return true;
    });
}

float NxConfEnergy::unitToRatio(NxEnergyUnit unit)
{
    // Factors that turn watt-hours into the chosen unit by multiplication: 1 Wh is 3600 J, about
    // 3.412 BTU, or 1/11630000 of a tonne of oil equivalent in the non-nuclear case. Any unit not
    // listed counts as watt-hours.
    switch (unit.value()) {
    case ENERGY_UNIT_J:
        return 3600.0f;
    case ENERGY_UNIT_TOE_NUCLEAR:
        return 2.606e-7f;
    case ENERGY_UNIT_TOE_NON_NUCLEAR:
        return float(1.0 / 11630000.0);
    case ENERGY_UNIT_BTU:
        return 1.0f / 0.2930712f;
    default:
        return 1.0f;
    }
}

QString NxConfEnergy::unitToString(NxEnergyUnit unit)
{
    return unit.toText();
}

QString NxConfEnergy::toUnicode(QString text)
{
    QString out;
    out.reserve(text.size() * 6);
    for (QChar c : text)
        out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

QString NxConfEnergy::currencyAlphabet()
{
    return tc_c_alphabet;
}

int NxConfEnergy::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfEnergy::_read(QJsonObject const& json)
{
    // All four parts are required, and all are checked for presence, then for being objects,
    // before any is applied. A missing key is therefore reported ahead of a wrong type elsewhere.
    const char* const keys[] = {"EnergyUnit", "CurrencySymbol", "BaseTariff", "BillingTimeWindows"};
    for (const char* key : keys)
        if (!json.contains(QLatin1String(key)))
            return NxSection::KEY_MISSING;
    for (const char* key : keys)
        if (!json.value(QLatin1String(key)).isObject())
            return NxSection::WRONG_TYPE;
    // From here on values take effect one by one: the first failure stops the sequence, but the
    // parts already applied stay and have emitted their signals.
    int rc = readEnergyUnit(json.value("EnergyUnit").toObject());
    if (rc == 0)
        rc = readCurrencySymbol(json.value("CurrencySymbol").toObject());
    if (rc == 0)
        rc = readBaseTariff(json.value("BaseTariff").toObject());
    if (rc == 0)
        rc = readBillingTimeWindows(json.value("BillingTimeWindows").toObject());
    return rc;
}

int NxConfEnergy::readEnergyUnit(QJsonObject const& obj)
{
    if (!obj.contains("Value"))
        return NxSection::KEY_MISSING;
    const QJsonValue v = obj.value("Value");
    if (!v.isDouble())
        return NxSection::WRONG_TYPE;
    // The unit travels as its number, not as text. A result outside the known units is refused by
    // setEnergyUnit.
    const int unit = NxSettingReader::toEnumeration(v, ENERGY_UNIT_BTU);
    return setEnergyUnit(NxEnergyUnit(EnergyUnit(unit)));
}

int NxConfEnergy::readCurrencySymbol(QJsonObject const& obj)
{
    if (!obj.contains("Value"))
        return NxSection::KEY_MISSING;
    const QJsonValue v = obj.value("Value");
    if (!v.isString())
        return NxSection::WRONG_TYPE;
    return setCurrency(v.toString());
}

int NxConfEnergy::readBaseTariff(QJsonObject const& obj)
{
    if (!obj.contains("Value"))
        return NxSection::KEY_MISSING;
    const QJsonValue v = obj.value("Value");
    if (!v.isDouble())
        return NxSection::WRONG_TYPE;
    // 1234 in the document is a tariff of 0.1234. The range is checked after the division, in the
    // setter.
    return setBaseTariff(v.toDouble() / 10000.0);
}

int NxConfEnergy::readBillingTimeWindows(QJsonObject const& obj)
{
    if (!obj.contains("Values"))
        return NxSection::KEY_MISSING;
    if (!obj.value("Values").isObject())
        return NxSection::WRONG_TYPE;
    const QJsonObject values = obj.value("Values").toObject();
    // Window names count from 1 while the array counts from 0. All windows must be present and be
    // objects before the first one is applied.
    for (int i = 0; i < WINDOW_COUNT; ++i)
        if (!values.contains(QStringLiteral("BillingTimeWindow%1").arg(i + 1)))
            return NxSection::KEY_MISSING;
    for (int i = 0; i < WINDOW_COUNT; ++i)
        if (!values.value(QStringLiteral("BillingTimeWindow%1").arg(i + 1)).isObject())
            return NxSection::WRONG_TYPE;

    for (uint8_t i = 0; i < WINDOW_COUNT; ++i) {
        const QJsonObject wo = values.value(QStringLiteral("BillingTimeWindow%1").arg(i + 1)).toObject();
        // The order matters: the type check below takes positions 1 to 3 as numbers and all
        // others, including the days appended next, as booleans. A new member must fit that rule
        // or the rule must change with it.
        QStringList members{"BillingTimeWindowEnabled", "StartingHour", "Duration", "SpecificTariff"};
        for (const char* day : tc_c_dayKeys)
            members << QLatin1String(day);
        for (const QString& m : members)
            if (!wo.contains(m))
                return NxSection::KEY_MISSING;
        for (int m = 0; m < members.size(); ++m) {
            const QJsonValue v = wo.value(members[m]);
            const bool number = m >= 1 && m <= 3;
            if (number ? !v.isDouble() : !v.isBool())
                return NxSection::WRONG_TYPE;
        }
        NxBillingTimeWindow w;
        w.enabled = wo.value("BillingTimeWindowEnabled").toBool();
        // Out-of-range hours are refused below rather than wrapped into range.
        const qint32 start = NxSettingReader::toInt32(wo.value("StartingHour"));
        const qint32 duration = NxSettingReader::toInt32(wo.value("Duration"));
        if (start < 0 || start > 255 || duration < 0 || duration > 255)
            return NxSection::INVALID;
        // Both values fit a byte by now, so the casts keep them exact. The tighter limits follow
        // in setBillingTimeWindow: a starting hour of 24 gets this far and is refused there.
        w.startingHour = uint8_t(start);
        w.duration = uint8_t(duration);
        w.specificTariff = wo.value("SpecificTariff").toDouble() / 10000.0;
        for (int d = 0; d < 7; ++d)
            *dayOf(w, d) = wo.value(QLatin1String(tc_c_dayKeys[d])).toBool();
        // The window is set as a whole, so start and duration are judged together and a window too
        // long is refused, not shortened. If a later window fails, the earlier ones keep their new
        // values.
        const int rc = setBillingTimeWindow(i, w);
        if (rc != 0)
            return rc;
    }
    return NxSection::ACCEPTED;
}

void NxConfEnergy::write(QJsonObject& json) const
{
    writeEnergyUnit(json);
    writeCurrencySymbol(json);
    writeBaseTariff(json);
    writeBillingTimeWindows(json);
}

void NxConfEnergy::writeEnergyUnit(QJsonObject& json) const
{
    QJsonObject o;
    o.insert("Available_RO",
             NxSettingWriter::availableList(NxSettingWriter::fixedTexts(NxEnergyUnit::textTable()), ENERGY_UNIT_BTU));
    o.insert("Value", int(m_energyUnit.value()));
    json.insert("EnergyUnit", o);
}

void NxConfEnergy::writeCurrencySymbol(QJsonObject& json) const
{
    // Symbol and alphabet are both written in escaped form, while the length limits of 1 and 3
    // count symbols as setCurrency does, not the six characters each one takes here.
    NxSettingWriter(json).text("CurrencySymbol", toUnicode(m_currency),
                               NxSettingDescription()
                                   .format("UnicodeString")
                                   .allowedChars(toUnicode(tc_c_alphabet))
                                   .maxLength(3)
                                   .minLength(1));
}

void NxConfEnergy::writeBaseTariff(QJsonObject& json) const
{
    NxSettingWriter(json).integer("BaseTariff", toTenThousandths(m_baseTariff), tariffDescription());
}

void NxConfEnergy::writeBillingTimeWindows(QJsonObject& json) const
{
    // One description serves all windows, and "<Day>Selected" stands for the seven day keys
    // together.
    QJsonObject description;
    description.insert("BillingTimeWindowEnabled", NxSettingDescription().format("Boolean").object());
    description.insert("StartingHour", NxSettingDescription().format("uint8").maximum(23).minimum(0).object());
    description.insert("Duration", NxSettingDescription()
                                       .format("uint8")
                                       .maximum(24)
                                       .minimum(1)
                                       .note("Duration < [MaximumDuration - StartingHour + 1]")
                                       .object());
    description.insert("SpecificTariff", tariffDescription().object());
    description.insert("<Day>Selected", NxSettingDescription().format("Boolean").object());

    QJsonObject values;
    for (int i = 0; i < WINDOW_COUNT; ++i) {
        // A copy is needed because dayOf() takes a window it may modify, and the stored one is
        // const here.
        NxBillingTimeWindow w = m_windows[size_t(i)];
        QJsonObject wo;
        wo.insert("BillingTimeWindowEnabled", w.enabled);
        wo.insert("StartingHour", int(w.startingHour));
        wo.insert("Duration", int(w.duration));
        wo.insert("SpecificTariff", toTenThousandths(w.specificTariff));
        for (int d = 0; d < 7; ++d)
            wo.insert(QLatin1String(tc_c_dayKeys[d]), *dayOf(w, d));
        values.insert(QStringLiteral("BillingTimeWindow%1").arg(i + 1), wo);
    }
    QJsonObject o;
    o.insert("Description_RO", description);
    o.insert("Values", values);
    json.insert("BillingTimeWindows", o);
}

} // namespace NxConf
