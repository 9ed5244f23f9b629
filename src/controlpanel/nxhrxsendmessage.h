#pragma once

#include <QString>

namespace NxControlPanel {

// Messages sent through the relay service. There is no relay transport on this instrument
// yet: every mail is refused.
class NxHrxSendMessage {
public:
    // Subject, body, recipient; 0 when the mail is on its way, -1 when refused.
    static int sendEmail(QString const& subject, QString const& body, QString const& recipient);
};

} // namespace NxControlPanel
