#pragma once

#include "Monitor/Profile/nxtrendsetupconfigurationelement.h"

#include <QJsonObject>

namespace NxMonit {

// The four trend set-ups of a campaign's profile, numbered from 1.
class NxTrendSetup {
public:
    static constexpr unsigned NUM_CONFIGS = 4;

    NxTrendSetup();

    void Init();
    // Set-up n, n below 1 read as 1 and above 4 as 4.
    void LoadFromJSON(QJsonObject const& configuration, unsigned n);
    // Null (and a log line) outside 1 to 4.
    NxTrendSetupConfigurationElement const* GetConfigurationFrom1(unsigned n) const;
    NxTrendSetupConfigurationElement* GetConfigurationNonConstFrom1(unsigned n);
    void SetConfigurationFrom1(unsigned n, NxTrendSetupConfigurationElement const* configuration);

private:
    NxTrendSetupConfigurationElement m_configurations[NUM_CONFIGS];
};

} // namespace NxMonit
