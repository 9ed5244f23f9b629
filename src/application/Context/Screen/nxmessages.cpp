#include "nxmessages.h"

#include <QCoreApplication>

namespace NxCtx {

NxMessages::NxMessages(NxMessageID id) : m_id(id)
{
    switch (id) {
    case NxMessageID::ConfirmShutdownRecording:
        m_kind = MESSAGE_QUESTION;
        m_text = QCoreApplication::translate(
            "NxMessages", "Recording in progress or on standby.Are you sure you want to turn OFF the instrument ?");
        break;
    case NxMessageID::LowBatteryWarning:
        m_kind = MESSAGE_NOTICE;
        m_text = QCoreApplication::translate("NxMessages", "Low battery.Instrument will soon turn OFF");
        break;
    case NxMessageID::AutomaticShutdownLowBattery:
        m_kind = MESSAGE_NOTICE;
        m_text = QCoreApplication::translate("NxMessages", "Instrument automatically turned OFF.Low battery : ");
        break;
    case NxMessageID::SuddenShutdownMainsLoss:
        m_kind = MESSAGE_NOTICE;
        m_text = QCoreApplication::translate("NxMessages", "Instrument suddenly turned OFF.Mains supply loss");
        break;
    default:
        m_kind = MESSAGE_INFORMATION;
        break;
    }
}

} // namespace NxCtx
