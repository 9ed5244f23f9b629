#pragma once

#include "Monitor/Profile/nxbasequickstart.h"

#include <QtGlobal>

namespace NxMonit {

// The alarm quick start: its name and the largest number of alarms it records (at most 20,000).
class NxAlarmQuickStart : public NxBaseQuickStart {
public:
    static constexpr quint32 MAX_ALARMS = 20000;

    NxAlarmQuickStart();
    ~NxAlarmQuickStart() override;

    void Init() override;
    // Init, then the name and "MaxCount".
    void LoadFromJSON(QJsonObject const& quickStart) override;
    quint32 GetMaxNumAlarms() const { return m_maxNumAlarms; }

private:
    quint32 m_maxNumAlarms = 1000;
};

} // namespace NxMonit
