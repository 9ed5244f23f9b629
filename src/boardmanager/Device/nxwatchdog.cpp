/*
 * Works in two stages. Until the MSP430 is acknowledged, a call must find the HPS register
 * non-zero and get the acknowledgement through; any failure there is answered with an error and
 * returns before the FPGA is reached. Once that has succeeded, a call is a single register read.
 */
#include "boardmanager/Device/nxwatchdog.h"

#include "boardmanager/Core/error.h"

NxWatchdog::NxWatchdog(QObject* parent) : NxBmAdaptor(parent)
{
    m_soc.initSPI();
}

NxWatchdog::~NxWatchdog() = default;

void NxWatchdog::keepAlive(const QDBusMessage& message)
{
    unsigned int word = 0;
    if (m_supervisorNotAcknowledged) {
        if (NxSocManager::getSoCRegister(m_hpsInitialisedRegister, &word) != 0) {
            Error::sendErrorReply(Error::Initialisation, QStringLiteral("Fail to read the HPS initialisation state"),
                                  message);
            return;
        }
        if (word == 0) {
            Error::sendErrorReply(Error::Initialisation, QStringLiteral("The HPS is not initialised yet"), message);
            return;
        }
        if (m_powerman.setAckWatchdog() != 0) {
            Error::sendErrorReply(Error::Initialisation,
                                  QStringLiteral("Fail to prevent the MSP430 from rebooting the sysem"), message);
            return;
        }
        // Cleared only after the acknowledgement went through, so a call that failed earlier
        // leaves the whole first stage to be tried again.
        m_supervisorNotAcknowledged = false;
    }
    // The read itself is the keep-alive; the word is not looked at.
    if (NxSocManager::getSoCRegister(m_keepAliveRegister, &word) != 0)
        Error::sendErrorReply(Error::Write, QStringLiteral("Fail to transfert the keepalive signal to the FPGA"),
                              message);
}
