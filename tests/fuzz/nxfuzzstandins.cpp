// What the command fuzzers stand in for: the GUI side of the hand-over, which answers every
// request with 0 at once, and the handlers that reach the board manager, the acquisition, the
// storage thread or the GUI, each answering what it answers when done (their own tests run the
// real ones).
#include "Context/Services/nxcontrolpanelcommand.h"
#include "controlpanel/fctcontstate.h"
#include "controlpanel/fcthcop.h"
#include "controlpanel/fctmeas.h"
#include "controlpanel/fctmmem.h"
#include "controlpanel/fctobl.h"
#include "controlpanel/fcttest.h"
#include "controlpanel/header.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxcpwaveformkey.h"
#include "controlpanel/nxtcpsendmessage.h"

#include <cstring>

namespace {

int nxCommandFuzzAnswer(NxControlPanel::NxTcpSendMessage* sender, const char* text)
{
    return sender->putMessage(text, static_cast<int>(std::strlen(text)));
}

} // namespace

namespace NxControlPanel {

QObject* po_g_contextMgr = nullptr;

// The GUI side: every request done at once, with 0; no recording uses any file.
void semV_controlPanel(QObject*, NxCpRequest request)
{
    if (request.getCommand() == NxCtx::CP_DELETION_CHECK && request.getParam2() != nullptr)
        static_cast<NxCtx::NxCpDeletionCheck*>(request.getParam2())->answered = true;
}
void semP_controlPanel(int) {}
void postWaveformKey(QObject*) {}

int Cls(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    meminit();
    return 0;
}
int Ese(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return ind->query ? nxCommandFuzzAnswer(s, "255\n\r") : 0;
}
int Esr(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return nxCommandFuzzAnswer(s, "0\n\r");
}
int Idn(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return nxCommandFuzzAnswer(s, ",unknowned,unknowned\n\r");
}
int Opc(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    ind->completion = ind->query ? 12 : 11;
    return 0;
}
int Rst(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    return 0;
}
int Sre(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return ind->query ? nxCommandFuzzAnswer(s, "255\n\r") : 0;
}
int Stb(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return nxCommandFuzzAnswer(s, "0\n\r");
}
int Tst(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return nxCommandFuzzAnswer(s, "1\n\r");
}
int Wai(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    ind->completion = 10;
    return 0;
}
void forgetIdentity() {}
// The screenshot, battery and key commands: what their handlers answer when done.
int HcopSdum(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    return 0;
}
int TestBatState(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return nxCommandFuzzAnswer(s, "1,inf-60,3900\n\r");
}
int TestKeyPressed(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return ind->query ? nxCommandFuzzAnswer(s, "0\n\r") : 0;
}
int TestKeyReleased(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)
{
    return ind->query ? nxCommandFuzzAnswer(s, "1\n\r") : 0;
}
// The measurement queries read the acquisition's snapshot, which this target does not build:
// a small block in their place (their own tests drive them on a filled snapshot).
#define NX_COMMAND_FUZZ_MEAS(name)                                                                                     \
    int name(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)                                                \
    {                                                                                                                  \
        return nxCommandFuzzAnswer(s, "#12{}");                                                                        \
    }
NX_COMMAND_FUZZ_MEAS(Meas)
NX_COMMAND_FUZZ_MEAS(MeasEnergy)
NX_COMMAND_FUZZ_MEAS(MeasHarm)
NX_COMMAND_FUZZ_MEAS(MeasInter)
NX_COMMAND_FUZZ_MEAS(MeasPower)
NX_COMMAND_FUZZ_MEAS(MeasWave)
#undef NX_COMMAND_FUZZ_MEAS
// The file, recording state and monitoring profile commands go through the storage thread and
// the GUI side, which this target does not build: what they answer when done (their own tests
// run the real ones; nx_mmem_path_fuzz their paths).
#define NX_COMMAND_FUZZ_FILE(name)                                                                                     \
    int name(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* s)                                            \
    {                                                                                                                  \
        return ind->query ? nxCommandFuzzAnswer(s, "0,0\n\r") : 0;                                                     \
    }
NX_COMMAND_FUZZ_FILE(MmemCat)
NX_COMMAND_FUZZ_FILE(MmemCatNo)
NX_COMMAND_FUZZ_FILE(MmemCdir)
NX_COMMAND_FUZZ_FILE(MmemData)
NX_COMMAND_FUZZ_FILE(MmemDel)
NX_COMMAND_FUZZ_FILE(MmemStat)
NX_COMMAND_FUZZ_FILE(ContAlarmState)
NX_COMMAND_FUZZ_FILE(ContTrendState)
NX_COMMAND_FUZZ_FILE(ContTransState)
NX_COMMAND_FUZZ_FILE(ContEnergyState)
NX_COMMAND_FUZZ_FILE(ContInrushState)
NX_COMMAND_FUZZ_FILE(ContMonitState)
NX_COMMAND_FUZZ_FILE(ContMonitSetup)
NX_COMMAND_FUZZ_FILE(ContMonitCat)
NX_COMMAND_FUZZ_FILE(ContMonitDel)
#undef NX_COMMAND_FUZZ_FILE

} // namespace NxControlPanel
