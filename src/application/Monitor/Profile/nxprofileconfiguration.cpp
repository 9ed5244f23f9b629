/*
 * Walks the profile entries of the identity document, skips those that are not objects, and takes
 * the current profile's number and the names from their "Value".
 */
#include "Monitor/Profile/nxprofileconfiguration.h"

#include "Configuration/nxsettingreader.h"

#include <QJsonArray>

namespace NxMonit {

void NxProfileConfiguration::LoadFromJSON(QJsonObject const& profiles)
{
    for (auto it = profiles.begin(); it != profiles.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonValue value = it.value().toObject().value(QStringLiteral("Value"));
        if (it.key() == QLatin1String("CurrentProfile")) {
            currentProfile = NxConf::NxSettingReader::toInt32(value);
        } else if (it.key() == QLatin1String("ProfileName")) {
            // Each array element adds one entry, even a null, which adds an empty name, so the
            // names keep the order of the array.
            for (QJsonValue const& name : value.toArray())
                profileNames.append(name.toVariant().toString());
        }
    }
}

} // namespace NxMonit
