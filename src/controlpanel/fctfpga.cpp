#include "controlpanel/fctfpga.h"

#include "Context/Services/nxcontrolpanelcommand.h"
#include "controlpanel/header.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/params.h"

#include "nxsocmanager.h"

#include <cstdint>
#include <string>

namespace NxControlPanel {

namespace {

unsigned short fpgaAddress(char const* mass)
{
    return static_cast<unsigned short>(static_cast<uint32_t>(paramAt(mass, 0).value.integer) & 0xFFFFu);
}

} // namespace

int FpgaRead(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount != 1)
        return ERR_MISSING_PARAMETER;
    NxSocManager soc;
    unsigned int value = 0;
    if (soc.initSPI() != 0 || NxSocManager::getSoCRegister(fpgaAddress(mass), &value) != 0)
        return ERR_EXECUTION;
    const std::string text = std::to_string(value);
    const int written = sender->putParameterValue(3, text.data(), int(text.size()), "\n\r");
    return written <= 0 ? ERR_COMMUNICATION : ERR_NONE;
}

int FpgaWrite(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount != 2)
        return ERR_MISSING_PARAMETER;
    const auto value = static_cast<unsigned int>(paramAt(mass, 1).value.integer);
    NxSocManager soc;
    if (soc.initSPI() != 0 || NxSocManager::setSoCRegister(fpgaAddress(mass), value) != 0)
        return ERR_EXECUTION;
    return ERR_NONE;
}

int FpgaWriteAck(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount != 3)
        return ERR_MISSING_PARAMETER;
    // (mask, value): lives here while the hand-over waits for the GUI side.
    uint32_t words[2] = {static_cast<uint32_t>(paramAt(mass, 1).value.integer),
                         static_cast<uint32_t>(paramAt(mass, 2).value.integer)};
    semV_controlPanel(po_g_contextMgr, NxCpRequest(NxCtx::CP_FPGA_REGISTER_BITS, fpgaAddress(mass), words));
    return ERR_NONE;
}

} // namespace NxControlPanel
