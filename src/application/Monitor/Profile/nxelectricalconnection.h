#pragma once

#include <QJsonObject>
#include <QtGlobal>

namespace NxMonit {

// How the instrument was connected for a campaign: the connection scheme (1 to 8, as the
// distribution systems number them; 8 three phases, 5 wires) and the missing channel of a
// three-phase connection (1 none, 2 V3/L3, 3 V1/L1, 4 V2/L2).
class NxElectricalConnection {
public:
    NxElectricalConnection();
    NxElectricalConnection(NxElectricalConnection const&) = default;
    NxElectricalConnection& operator=(NxElectricalConnection const&) = default;

    void Init();
    // "DistributionSystem" and "MissingChannel"; values below 1 give the defaults.
    void LoadFromJSON(QJsonObject const& connection);

    qint32 GetEsConnectionConfig() const { return esConnectionConfig; }
    qint32 GetMissingChan() const { return missingChan; }
    void SetMissingChan(qint32 channel) { missingChan = channel; }

    qint32 esConnectionConfig;
    qint32 missingChan;
};

} // namespace NxMonit
