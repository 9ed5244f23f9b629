#pragma once

#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxenergyunit.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "controlpanel/nxcprequest.h"

#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <QVector>

namespace NxAcquisition {
class NxSnapshotData;
}

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

// MEASurement queries: the latest live values of one measure group, as a definite-length
// block of JSON (parameters: the group keyword, then compact output).
int Meas(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int MeasEnergy(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int MeasHarm(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int MeasInter(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int MeasPower(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int MeasWave(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

// One keyword of a group and its measures, the list ended by GT_NONE.
struct NxMeasRow {
    const char* keyword;
    const NxConf::GlobalType* measures;
};

struct NxMeasTable {
    const NxMeasRow* rows;
    int count;
};

extern const NxMeasTable to_l_measToTypeStandard;
extern const NxMeasTable to_l_measToTypeEnergy;
extern const NxMeasTable to_l_measToTypeHarm;
extern const NxMeasTable to_l_measToTypeInterHarm;
extern const NxMeasTable to_l_measToTypePower;
extern const NxMeasTable to_l_measToTypewaveform;

// Channel levels of a descriptor, then the sequence and unbalance components.
extern const QStringList o_g_channelKeys;
extern const QStringList o_g_genericKeys1;
extern const QStringList o_g_genericKeys2;

namespace NxMeas {

// What one answer looks its values up with: descriptor names whose text is not a measure
// name and the measure they describe, and whether the instrument is the smallest model.
struct NxMeasLookup {
    QHash<QString, NxConf::GlobalType> names;
    bool reduced = false;
    NxAcquisition::NxSnapshotData* snapshot = nullptr; // the frames the values are read from
    // The settings the values' places depend on.
    NxConf::NxNominalFreq frequency;
    NxConf::NxHarmRatiosRef reference;
    NxConf::NxDistributionSystem system;
};

// The descriptor tree with every "Offset" leaf replaced by its "Value" object (periods with a
// valid value only); the caller holds the lock of the lookup's snapshot, if it is shared.
QJsonObject fillJsonWithMeasValue(QJsonObject const& descriptors, QStringList& path, NxMeasLookup const& lookup);
// "UtcStart"/"UtcEnd" become "Start"/"Stop" with their "3s" stamp; "Hz" takes the half-cycle
// frequency under "0.5c".
void measFinalProcess(QJsonObject& answer);
// The energy meters of an answer in the unit the screens show them in: the watt-hour counts
// times the factor of the energy unit setting, each labelled "Wh", "varh" or "VAh" by its kind
// of energy, or with the setting's own unit.
void measEnergyUnits(QJsonObject& answer, NxConf::NxEnergyUnit unit);

} // namespace NxMeas

} // namespace NxControlPanel
