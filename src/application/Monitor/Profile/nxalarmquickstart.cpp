#include "Monitor/Profile/nxalarmquickstart.h"

#include "Configuration/nxsettingreader.h"

namespace NxMonit {

NxAlarmQuickStart::NxAlarmQuickStart()
{
    NxAlarmQuickStart::Init();
}

NxAlarmQuickStart::~NxAlarmQuickStart() = default;

void NxAlarmQuickStart::Init()
{
    NxBaseQuickStart::Init();
    m_maxNumAlarms = 1000;
}

void NxAlarmQuickStart::LoadFromJSON(QJsonObject const& quickStart)
{
    Init();
    for (auto it = quickStart.begin(); it != quickStart.end(); ++it) {
        if (LoadFromJSONLevel(it.value().toObject()) || it.key() != QLatin1String("MaxCount"))
            continue;
        const QJsonValue v = it.value().toObject().value(QStringLiteral("Value"));
        // A negative count read as unsigned is far above the limit too.
        const quint32 n = v.isUndefined() ? 1u : quint32(NxConf::NxSettingReader::toInt32(v));
        m_maxNumAlarms = n > MAX_ALARMS ? MAX_ALARMS : n;
    }
}

} // namespace NxMonit
