/*
 * Checks values from quick-start documents and builds the matching document entries. The reading
 * helpers fetch a "Value" by type and test it while it is still a double or a text, so that
 * narrowing happens only after the range is known. The writing helpers publish the limits beside
 * each value. These limits repeat those of the checks, partly as separate literals, so a change to
 * one needs the same change in the other.
 */
#include "Configuration/Sections/nxquickstartjson.h"

#include "Configuration/nxsection.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>

namespace NxConf {

namespace {
QJsonObject described(QJsonObject const& description, QJsonValue const& value)
{
    return QJsonObject{{QStringLiteral("Description_RO"), description}, {QStringLiteral("Value"), value}};
}

QJsonObject range(const char* format, int minimum, int maximum)
{
    return QJsonObject{{QStringLiteral("Format"), QLatin1String(format)},
                       {QStringLiteral("Minimum"), minimum},
                       {QStringLiteral("Maximum"), maximum}};
}

QJsonObject textDescription(int maxChars, const char* allowed)
{
    return QJsonObject{{QStringLiteral("Format"), QStringLiteral("UnicodeString")},
                       {QStringLiteral("MaxNbChar"), maxChars},
                       {QStringLiteral("AllowedChars"), QLatin1String(allowed)}};
}
} // namespace

// Narrower than unitOfText, which also knows the units below the minute: such a text is recognised
// there but fails this check.
bool NxQuickstartJson::isDurationUnit(NxDurationUnit const& unit)
{
    const int v = int(unit.value());
    return v >= DURATION_UNIT_MINUTE && v <= DURATION_UNIT_DAY;
}

bool NxQuickstartJson::isPeriod(NxAggregationPeriod const& period)
{
    // The same bounds as the loop in writePeriod, which lists the periods on offer.
    const int v = int(period.value());
    return v >= 1 && v <= 19;
}

bool NxQuickstartJson::isCampaignName(QString const& name)
{
    // Static, so the pattern is compiled once, at the first call. Lower case is refused: "AB-1"
    // passes, "Ab-1" does not.
    static const QRegularExpression l_s_pattern(QStringLiteral("^[A-Z0-9_&-]{1,8}$"));
    return l_s_pattern.match(name).hasMatch();
}

bool NxQuickstartJson::isProfileName(QString const& name)
{
    static const QRegularExpression l_s_pattern(QStringLiteral("^[a-zA-Z0-9_&-]{1,12}$"));
    return l_s_pattern.match(name).hasMatch();
}

int NxQuickstartJson::requireObjects(QJsonObject const& json, std::initializer_list<const char*> keys,
                                     bool missingIfNotObject)
{
    // Presence is checked for all keys before any type, so a missing key wins: with "Duration" a
    // bare number and "Name" absent, the result is KEY_MISSING, not WRONG_TYPE.
    for (const char* k : keys) {
        if (!json.contains(QLatin1String(k)))
            return NxSection::KEY_MISSING;
    }
    for (const char* k : keys) {
        // A key holding JSON null is present but not an object, so it is caught here.
        if (!json.value(QLatin1String(k)).isObject())
            return missingIfNotObject ? NxSection::KEY_MISSING : NxSection::WRONG_TYPE;
    }
    return NxSection::ACCEPTED;
}

// A missing key, a key that is not an object and a "Value" of another type all give false, and out
// is then left unchanged.
bool NxQuickstartJson::number(QJsonObject const& json, const char* key, double& out)
{
    const QJsonValue v = json.value(QLatin1String(key)).toObject().value(QStringLiteral("Value"));
    if (!v.isDouble())
        return false;
    out = v.toDouble();
    return true;
}

bool NxQuickstartJson::text(QJsonObject const& json, const char* key, QString& out)
{
    const QJsonValue v = json.value(QLatin1String(key)).toObject().value(QStringLiteral("Value"));
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

bool NxQuickstartJson::inRange(double number, int first, int last)
{
    // Fractions are refused, not rounded: 12.5 fails for 1 to 99. After a true result the caller
    // may cast to an integer type that holds first to last.
    return std::isfinite(number) && std::trunc(number) == number && number >= first && number <= last;
}

int NxQuickstartJson::unitOfText(QString const& text)
{
    // The comparison is exact, including case. The units start at 1, which leaves 0 free to mean
    // no match.
    for (int v = DURATION_UNIT_CENTISECOND; v <= DURATION_UNIT_DAY; ++v) {
        if (NxDurationUnit(DurationUnit(v)).toText() == text)
            return v;
    }
    return 0;
}

void NxQuickstartJson::writeDuration(QJsonObject& json, uint8_t duration)
{
    json.insert(QStringLiteral("Duration"), described(range("uint8", 1, MAX_DURATION), int(duration)));
}

void NxQuickstartJson::writeDurationUnit(QJsonObject& json, NxDurationUnit const& unit)
{
    QJsonArray available;
    // Lists just the units that isDurationUnit accepts; the current unit is written without a
    // check.
    for (int v = DURATION_UNIT_MINUTE; v <= DURATION_UNIT_DAY; ++v)
        available.append(NxDurationUnit(DurationUnit(v)).toText());
    json.insert(QStringLiteral("DurationUnit"),
                QJsonObject{{QStringLiteral("Available_RO"), available}, {QStringLiteral("Value"), unit.toText()}});
}

// maximum should be the maxCount given to readCounted, so that the published range is the one
// applied on reading.
void NxQuickstartJson::writeCount(QJsonObject& json, uint16_t count, int maximum)
{
    json.insert(QStringLiteral("MaxCount"), described(range("uint16", 1, maximum), int(count)));
}

void NxQuickstartJson::writeName(QJsonObject& json, QString const& name)
{
    // Length and characters repeat the pattern in isCampaignName.
    json.insert(QStringLiteral("Name"), described(textDescription(8, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789&_-"), name));
}

void NxQuickstartJson::writeProfileName(QJsonObject& json, QString const& name)
{
    // Length and characters repeat the pattern in isProfileName.
    json.insert(
        QStringLiteral("ProfileName"),
        described(textDescription(12, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789&_-"), name));
}

void NxQuickstartJson::writeSetup(QJsonObject& json, uint8_t setup)
{
    json.insert(QStringLiteral("Setup"), described(range("uint8", 1, 4), int(setup)));
}

void NxQuickstartJson::writePeriod(QJsonObject& json, NxAggregationPeriod const& period)
{
    QJsonArray available;
    // The entries pair number and text, but "Value" is the number alone: for period 3 it is 3, and
    // its entry in the list starts with "3: ".
    for (int v = 1; v <= 19; ++v)
        available.append(QStringLiteral("%1: %2").arg(v).arg(NxAggregationPeriod(AggregationPeriod(v)).toText()));
    json.insert(QStringLiteral("Period"), QJsonObject{{QStringLiteral("Available_RO"), available},
                                                      {QStringLiteral("Value"), int(period.value())}});
}

} // namespace NxConf
