#pragma once

#include "Monitor/Profile/nxbasescheduletype.h"

#include <QJsonObject>

namespace NxMonit {

// The schedule of a trend campaign: the base schedule, the trend set-up in use (1 to 4, 0
// when the document names no valid one) and the integration period (seconds, 0 for 200 ms).
class NxTrendScheduleType : public NxBaseScheduleType {
public:
    NxTrendScheduleType();

    void Init();
    // Every key holding an object; level is the offset given to the start and programmed end.
    void LoadFromJSON(QJsonObject const& schedule, int level);

    int GetRecordingProfileNumFrom1() const { return m_recordingProfileNumFrom1; }
    int GetIntegrationPeriod_0For200ms() const { return m_integrationPeriod_0For200ms; }
    void SetIntegrationPeriod_0For200ms(int seconds) { m_integrationPeriod_0For200ms = seconds; }

private:
    int m_recordingProfileNumFrom1 = 1;
    int m_integrationPeriod_0For200ms = 0;
};

} // namespace NxMonit
