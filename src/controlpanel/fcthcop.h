#pragma once

#include "controlpanel/nxcprequest.h"

#include <QVector>

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

// HCOPy:SDUMp[:IMMediate]: the live screen saved as a PNG file of the SD card's screenshot
// folder of the model; a missing card or a refused path goes to the error queue.
int HcopSdum(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

} // namespace NxControlPanel
