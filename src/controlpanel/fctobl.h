#pragma once

#include "controlpanel/nxcprequest.h"

#include <QVector>

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

// IEEE 488.2 common commands: *CLS, *ESE, *ESR?, *IDN?, *OPC, *RST, *SRE, *STB?, *TST?, *WAI.
int Cls(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int Ese(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int Esr(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int Idn(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int Opc(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int Rst(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int Sre(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int Stb(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int Tst(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int Wai(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

// *IDN? keeps the identity and the revisions it read; a new interpreter reads them afresh.
void forgetIdentity();

} // namespace NxControlPanel
