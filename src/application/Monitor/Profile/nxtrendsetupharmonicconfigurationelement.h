#pragma once

#include "Monitor/Tools/nxmeasattributes.h"

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace NxMonit {

// The recorded ranks of one harmonic or interharmonic series of a trend set-up.
class NxTrendSetupHarmonicConfigurationElement {
public:
    NxTrendSetupHarmonicConfigurationElement();

    // Type t, ranks 0 to 127 (126 for an interharmonic series), all ranks, not selected.
    void Init(TrendHarmonicType t);

    bool operator==(NxTrendSetupHarmonicConfigurationElement const& o) const;
    bool operator!=(NxTrendSetupHarmonicConfigurationElement const& o) const { return !(*this == o); }
    bool operator==(NxTrendSetupHarmonicConfigurationElement const* o) const { return o && *this == *o; }
    bool operator!=(NxTrendSetupHarmonicConfigurationElement const* o) const { return !(*this == o); }

    bool GetIsInterharmonic() const;
    // The union of the two rank ranges of one series; another series is logged and ignored.
    void AddToQuantities(NxTrendSetupHarmonicConfigurationElement const& other);
    void LoadFromJSON(QJsonObject const& series, TrendHarmonicType t);
    QString GetJSONGroupName() const;
    QString GetJSONWithinValuesName() const;
    QString GetJSONValuesField() const;

    TrendHarmonicType m_thtType;
    quint32 m_firstHarmonic;
    quint32 m_lastHarmonic;
    bool m_oddOnly;
    bool m_selected;
};

} // namespace NxMonit
