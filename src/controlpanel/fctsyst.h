#pragma once

#include "controlpanel/nxcprequest.h"

#include <QVector>

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

// SYSTem:ERRor[:NEXT]?, SYSTem:PASSword, SYSTem:PASSword:STATe?, SYSTem:DATE, SYSTem:TIME.
int SystErr(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int SystPass(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int SystPassStat(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int SystDate(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int SystTime(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

} // namespace NxControlPanel
