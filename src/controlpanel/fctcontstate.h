#pragma once

#include "controlpanel/nxcprequest.h"

#include <QVector>

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

// CONTrol:<kind>:STATE: the set form queues the start, stop, quick start or reset for the kind's
// controller on the GUI side (its refusal reaches the error queue); the query answers the state.
int ContAlarmState(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContTrendState(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContTransState(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContEnergyState(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContInrushState(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContMonitState(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

// CONTrol:MONIToring: the monitoring profile files (".mup") of the read-only and the editable
// folder: one uploaded or downloaded as a block, all listed, an editable one deleted.
int ContMonitSetup(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContMonitCat(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContMonitDel(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

} // namespace NxControlPanel
