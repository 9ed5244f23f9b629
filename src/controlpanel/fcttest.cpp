#include "controlpanel/fcttest.h"

#include "Context/Device/nxbatterystatus.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "controlpanel/header.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/params.h"

#include "nxsocmanager.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <string>

namespace NxControlPanel {

// clang-format off
const int to_g_Keys[TEST_KEY_COUNT] = {
    Qt::Key_1,  Qt::Key_2,  Qt::Key_3,  Qt::Key_4,    Qt::Key_5,     Qt::Key_6,      Qt::Key_7,     Qt::Key_8,
    Qt::Key_F2, Qt::Key_F3, Qt::Key_F1, Qt::Key_Up,   Qt::Key_Down,  Qt::Key_Left,   Qt::Key_Right, Qt::Key_Escape,
    Qt::Key_Enter, Qt::Key_T, Qt::Key_R, Qt::Key_I,   Qt::Key_A,     Qt::Key_M,      Qt::Key_E,     Qt::Key_W,
    Qt::Key_H,  Qt::Key_P,
};
const uint32_t to_g_fpgaRegisterValue[TEST_KEY_COUNT] = {
    0x00000010, 0x00000004, 0x00000002, 0x00000100, 0x00000020, 0x00000040, 0x00000080, 0x00000200,
    0x02000000, 0x00000001, 0x00000008, 0x00100000, 0x00040000, 0x00800000, 0x00008000, 0x00000400,
    0x00002000, 0x00200000, 0x00400000, 0x01000000, 0x00010000, 0x00020000, 0x00080000, 0x00000800,
    0x00001000, 0x00004000,
};
// clang-format on

namespace {

constexpr unsigned short KEY_REGISTER = 0x600;

// By battery status code.
const char* const tc_c_batteryTexts[] = {
    "0,unknown", "1,no",     "0,prwt",   "0,inf-20", "0,inf-40", "0,inf-60",  "0,inf-80",
    "0,inf-100", "1,inf-20", "1,inf-40", "1,inf-60", "1,inf-80", "1,inf-100", "1,full",
};
static_assert(sizeof(tc_c_batteryTexts) / sizeof(tc_c_batteryTexts[0]) == NxCtx::CHARGER_ON_BAT_FULL + 1,
              "one text per battery status");

int testKey(indic* ind, char* mass, NxTcpSendMessage* sender, bool pressed)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount < 1)
        return ERR_MISSING_PARAMETER;
    const int key = paramAt(mass, 0).value.integer;
    if (key < 0 || key >= TEST_KEY_COUNT)
        return ERR_ILLEGAL_PARAMETER_VALUE;
    if (ind->query) {
        NxSocManager soc;
        unsigned int keys = 0;
        if (soc.initSPI() != 0 || NxSocManager::getSoCRegister(KEY_REGISTER, &keys) != 0)
            keys = 0;
        const bool down = (keys & to_g_fpgaRegisterValue[key]) != 0;
        return sender->putMessage(down == pressed ? "1\n\r" : "0\n\r", 3);
    }
    auto* mgr = qobject_cast<NxCtx::NxContextMgr*>(po_g_contextMgr);
    QObject* keyboard = mgr != nullptr ? mgr->keyboard() : nullptr;
    if (keyboard != nullptr) {
        // Handled on the GUI thread as the front-panel key would be.
        QCoreApplication::postEvent(keyboard, new QKeyEvent(pressed ? QEvent::KeyPress : QEvent::KeyRelease,
                                                            to_g_Keys[key], Qt::NoModifier, QString(), false, 1));
    }
    return ERR_NONE;
}

} // namespace

int TestBatState(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (!ind->query)
        return ERR_COMMAND;
    NxCtx::BatteryStatus status = NxCtx::CHARGER_OFF_UNKNOWN_BAT;
    bool charging = false;
    unsigned short voltage = 0;
    if (!NxCtx::NxContextDevice::GetBatteryStatus(status, charging) ||
        !NxCtx::NxContextDevice::GetBatteryVoltage(voltage))
        return ERR_EXECUTION;
    if (status > NxCtx::CHARGER_ON_BAT_FULL)
        return ERR_EXECUTION;
    const std::string answer = std::string(tc_c_batteryTexts[status]) + "," + std::to_string(voltage) + "\n\r";
    return sender->putMessage(answer.data(), int(answer.size()));
}

int TestKeyPressed(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    return testKey(ind, mass, sender, true);
}

int TestKeyReleased(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    return testKey(ind, mass, sender, false);
}

} // namespace NxControlPanel
