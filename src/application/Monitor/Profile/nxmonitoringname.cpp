/*
 * Holds the campaign title and replaces it on loading only when the document has a text for it.
 */
#include "Monitor/Profile/nxmonitoringname.h"

namespace NxMonit {

NxMonitoringName::NxMonitoringName()
{
    Init();
}

NxMonitoringName::~NxMonitoringName() = default;

void NxMonitoringName::Init()
{
    title.clear();
}

void NxMonitoringName::LoadFromJSON(QJsonObject const& monitorConfiguration)
{
    const QJsonValue node = monitorConfiguration.value(QStringLiteral("Title"));
    if (!node.isObject())
        return;
    // An empty text is still a text and clears the title, whereas a number or null leaves it.
    const QJsonValue value = node.toObject().value(QStringLiteral("Value"));
    if (value.isString())
        title = value.toString();
}

} // namespace NxMonit
