/*
 * Takes apart and builds the keyed objects with a "Value" member that programmed recordings use in
 * their documents.
 */
#include "Configuration/Sections/nxprogrecjson.h"

#include <cmath>

namespace NxConf {

QJsonValue NxProgRecJson::value(QJsonObject const& json, const char* key)
{
    // Needs no type checks: toObject gives an empty object for anything that is not one, and
    // looking up "Value" there gives undefined.
    return json.value(QLatin1String(key)).toObject().value(QStringLiteral("Value"));
}

bool NxProgRecJson::toUInt16(QJsonValue const& number, uint16_t& out)
{
    if (!number.isDouble())
        return false;
    const double d = std::trunc(number.toDouble());
    // Tested before the cast, since converting an out-of-range double to uint16_t is undefined. On
    // false, out keeps its old value.
    if (!(d >= 0 && d <= 65535))
        return false;
    out = uint16_t(d);
    return true;
}

void NxProgRecJson::writeNumber(QJsonObject& json, const char* key, int value, int minimum, int maximum)
{
    json.insert(QLatin1String(key), QJsonObject{{QStringLiteral("Description_RO"),
                                                 QJsonObject{{QStringLiteral("Format"), QStringLiteral("uint16")},
                                                             {QStringLiteral("Minimum"), minimum},
                                                             {QStringLiteral("Maximum"), maximum}}},
                                                {QStringLiteral("Value"), value}});
}

} // namespace NxConf
