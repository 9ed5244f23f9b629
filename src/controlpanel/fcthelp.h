#pragma once

#include "controlpanel/nxcprequest.h"

#include <QVector>

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

// HELP and HELP?: the directory text, or the command list of one directory.
int Help(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

} // namespace NxControlPanel
