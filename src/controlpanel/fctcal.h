#pragma once

#include "controlpanel/nxcprequest.h"

#include <QVector>

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

// CALibr: the factory bench's commands. Each action is a request for the FPGA context on the
// GUI thread; its outcome goes to the error queue, not into the answer.
// ADJUST: the adjustment record read (an indented JSON block) or written from a JSON block.
int CalAdjust(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
// BATTery: accepted, nothing to do.
int CalBatt(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
// EEPROM IDENTity | ADJUSTment: the record rewritten with its defaults.
int CalEeprom(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
// IDENTity: the identity record read (an indented JSON block) or written from a JSON block.
int CalIdent(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
// SENSors:RESET: the flexible current sensors' offset reset, after the command line.
int CalSensReset(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
// STEP n (0 to 14): that FPGA calibration step, after the command line.
int CalStep(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

namespace NxCal {
// The splash image link that names the model's boot picture; a new identity may change it.
constexpr const char* SPLASH_LINK = "/usr/bin/psplash-img/psplash-img-lnk.bgra";
} // namespace NxCal

} // namespace NxControlPanel
