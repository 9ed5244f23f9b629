/*
 * Adds a set-up number and a period to the base quick start and reads only the number from a
 * document.
 */
#include "Monitor/Profile/nxtrendquickstart.h"

#include "Configuration/nxsettingreader.h"

#include <algorithm>

namespace NxMonit {

NxTrendQuickStart::NxTrendQuickStart()
{
    NxTrendQuickStart::Init();
}

NxTrendQuickStart::~NxTrendQuickStart() = default;

void NxTrendQuickStart::Init()
{
    NxBaseQuickStart::Init();
    m_recordingProfileNumFrom1 = 1;
    m_integrationPeriod_0For200ms = 0;
}

void NxTrendQuickStart::LoadFromJSON(QJsonObject const& quickStart)
{
    for (auto it = quickStart.begin(); it != quickStart.end(); ++it) {
        if (LoadFromJSONLevel(it.value().toObject()) || it.key() != QLatin1String("Setup"))
            continue;
        const QJsonValue v = it.value().toObject().value(QStringLiteral("Value"));
        // An entry without a "Value" selects set-up 1, and a number above the last set-up is
        // lowered to it: 7 becomes 4.
        m_recordingProfileNumFrom1 = std::min(v.isUndefined() ? 1 : NxConf::NxSettingReader::toInt32(v), 4);
    }
}

} // namespace NxMonit
