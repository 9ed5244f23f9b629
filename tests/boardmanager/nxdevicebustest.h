#pragma once

#include "Network/nxnettesthelpers.h"
#include "boardmanager/Device/nxidentityrecord.h"
#include "nxsimeeprom.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <gtest/gtest.h>

namespace NxBmTest {

// A device object of the test's own building, served on the private bus as
// "/NxDeviceMgr"; calls come from a second connection, as a client's would.
class DeviceOnBus : public ::testing::Test {
protected:
    void TearDown() override
    {
        QDBusConnection::systemBus().unregisterObject(QString::fromLatin1(NxBoardManagerService::M_devicePath));
    }
    // Registers the device object with the adaptors built on it so far.
    bool serve()
    {
        return m_bus.isRunning() &&
               QDBusConnection::systemBus().registerObject(QString::fromLatin1(NxBoardManagerService::M_devicePath),
                                                           &m_device, QDBusConnection::ExportAdaptors);
    }
    QDBusMessage call(const char* interfaceSuffix, const char* method, const QVariantList& args = {})
    {
        return NxNetTest::callOnOwnBus(m_bus.address(), QString::fromLatin1(NxBoardManagerService::M_devicePath),
                                       QStringLiteral(NX_BOARDMANAGER_SERVICE ".") +
                                           QString::fromLatin1(interfaceSuffix),
                                       QString::fromLatin1(method), args);
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    QObject m_device;
};

// Puts an identity record of that model (text such as "6101") into the main-board EEPROM.
inline bool writeIdentityOfModel(const QString& model)
{
    const QVariantMap identity{{QStringLiteral("Subsidiary"), 1},
                               {QStringLiteral("Fabrication"), 1},
                               {QStringLiteral("Brand"), 0},
                               {QStringLiteral("Type"), 2},
                               {QStringLiteral("Model"), model},
                               {QStringLiteral("SerialNumber"), QStringLiteral("12345678")},
                               {QStringLiteral("WarrantyNumber"), QStringLiteral("123456789")},
                               {QStringLiteral("TroubleshootingTag"), 0},
                               {QStringLiteral("RelaunchTag"), 0},
                               {QStringLiteral("FirstPassTag"), 0},
                               {QStringLiteral("HrxInstrumentPassword"), QStringLiteral("0")},
                               {QStringLiteral("HrxSessionPassword"), QStringLiteral("0")}};
    const QByteArray record = NxIdentityRecord::encode(identity);
    NxSim::Eeprom::setWriteEnabled(true);
    const bool written = NxSim::Eeprom::write(0, 0, unsigned(record.size()), record.constData());
    NxSim::Eeprom::setWriteEnabled(false);
    return written;
}

// Whether a reply is the named error of the board manager with that text.
inline ::testing::AssertionResult isBoardError(const QDBusMessage& reply, const char* name, const char* text)
{
    const QString expected = QStringLiteral(NX_BOARDMANAGER_SERVICE ".Error.") + QString::fromLatin1(name);
    if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == expected &&
        reply.errorMessage() == QString::fromUtf8(text))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "reply type " << int(reply.type()) << " " << reply.errorName().toStdString()
                                         << " \"" << reply.errorMessage().toStdString() << "\"";
}

// Whether a reply is a plain one.
inline ::testing::AssertionResult isPlainReply(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "reply type " << int(reply.type()) << " " << reply.errorName().toStdString()
                                         << " \"" << reply.errorMessage().toStdString() << "\"";
}

} // namespace NxBmTest
