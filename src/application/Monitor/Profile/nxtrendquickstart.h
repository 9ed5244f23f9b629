#pragma once

#include "Monitor/Profile/nxbasequickstart.h"

namespace NxMonit {

// The trend quick start: its name, the set-up it records (at most 4) and its period in
// seconds (0 for 200 ms, never read from a document).
class NxTrendQuickStart : public NxBaseQuickStart {
public:
    NxTrendQuickStart();
    ~NxTrendQuickStart() override;

    void Init() override;
    void LoadFromJSON(QJsonObject const& quickStart) override;

    int GetRecordingProfileNumFrom1() const { return m_recordingProfileNumFrom1; }
    int GetIntegrationPeriod_0For200ms() const { return m_integrationPeriod_0For200ms; }
    void SetIntegrationPeriod_0For200ms(int seconds) { m_integrationPeriod_0For200ms = seconds; }

private:
    int m_recordingProfileNumFrom1 = 1;
    int m_integrationPeriod_0For200ms = 0;
};

} // namespace NxMonit
