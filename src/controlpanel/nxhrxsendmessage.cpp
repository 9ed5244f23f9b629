#include "controlpanel/nxhrxsendmessage.h"

namespace NxControlPanel {

int NxHrxSendMessage::sendEmail(QString const& subject, QString const& body, QString const& recipient)
{
    Q_UNUSED(subject)
    Q_UNUSED(body)
    Q_UNUSED(recipient)
    return -1;
}

} // namespace NxControlPanel
