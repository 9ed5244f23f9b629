#pragma once

#include "Monitor/Profile/nxbasequickstart.h"

#include <QtGlobal>

namespace NxMonit {

// The transient quick start: its name and the largest number of transients it records.
class NxTransientQuickStart : public NxBaseQuickStart {
public:
    NxTransientQuickStart();
    ~NxTransientQuickStart() override;

    void Init() override;
    // The name and "MaxCount", the count as written.
    void LoadFromJSON(QJsonObject const& quickStart) override;
    quint32 GetMaxNumTransients() const { return m_maxNumTransients; }
    // 1 to 1000; any other count is logged and the old one kept.
    void SetMaxNumTransients(quint32 n);

private:
    quint32 m_maxNumTransients = 1000;
};

} // namespace NxMonit
