/*
 * Guards access to a fixed array of set-ups whose numbers start at 1 while the array starts at 0.
 * Loading clamps a number out of range, whereas the getters and the setter log and refuse it.
 */
#include "Monitor/Profile/nxtrendsetup.h"

#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <algorithm>

namespace NxMonit {

namespace {
const QString tc_c_trendSetupClassName = QStringLiteral("NxTrendSetup");
} // namespace

NxTrendSetup::NxTrendSetup()
{
    Init();
    NxLogger::instance()->appendLog(tc_c_trendSetupClassName);
}

void NxTrendSetup::Init()
{
    for (NxTrendSetupConfigurationElement& c : m_configurations)
        c.Init();
}

void NxTrendSetup::LoadFromJSON(QJsonObject const& configuration, unsigned n)
{
    // Clamping comes before the subtraction, since 0 - 1 would wrap to a huge unsigned index.
    m_configurations[std::clamp(n, 1u, NUM_CONFIGS) - 1].LoadFromJSON(configuration);
}

NxTrendSetupConfigurationElement const* NxTrendSetup::GetConfigurationFrom1(unsigned n) const
{
    if (n < 1 || n > NUM_CONFIGS) {
        NxLogger::instance()->info(tc_c_trendSetupClassName, "invalid nSetupNumFrom1 {}", n);
        return nullptr;
    }
    return &m_configurations[n - 1];
}

NxTrendSetupConfigurationElement* NxTrendSetup::GetConfigurationNonConstFrom1(unsigned n)
{
    // Reuses the range check and log line of the const version; casting const away is valid
    // because this method runs on a non-const object.
    return const_cast<NxTrendSetupConfigurationElement*>(GetConfigurationFrom1(n));
}

void NxTrendSetup::SetConfigurationFrom1(unsigned n, NxTrendSetupConfigurationElement const* configuration)
{
    if (n < 1 || n > NUM_CONFIGS) {
        NxLogger::instance()->info(tc_c_trendSetupClassName, "invalid nSetupNumFrom1 {}", n);
        return;
    }
    if (!configuration) {
        NxLogger::instance()->info(tc_c_trendSetupClassName, "invalid trend setup configuration element", 0);
        return;
    }
    // The element is copied, so the caller keeps its own and may discard it afterwards.
    m_configurations[n - 1] = *configuration;
}

} // namespace NxMonit
