#pragma once

#include "controlpanel/nxcprequest.h"

#include <QVector>

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

// FPGA:READ: the register at the 16-bit address, answered in decimal.
int FpgaRead(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
// FPGA:WRITE: the 32-bit value written straight into the register, without acknowledge word.
int FpgaWrite(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
// FPGA:WRITEACK: the masked bits changed by the FPGA context's register writer, on the GUI
// thread; its outcome goes to the error queue only.
int FpgaWriteAck(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

} // namespace NxControlPanel
