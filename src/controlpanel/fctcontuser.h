#pragma once

#include "controlpanel/nxcprequest.h"

#include <QVector>

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

// CONTrol:STATus: the sections changed on the instrument since the last call, as the queries
// that read them again ("cont:lang?,cont:net:wifi?"); clears the change mask.
int ContStat(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
// CONTrol:USER:SET: the current user profile, or a switch to another one.
int ContUserSet(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
// CONTrol:USER[:PROFILE]: the whole profile document, live (CURRENT) or stored (USER1..3).
int ContUserProfile(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
// CONTrol:RATIOsensors: the sensors-and-ratios section; its set form also has the
// configuration page re-read the sensors the instrument detected.
int ContRatio(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

} // namespace NxControlPanel
