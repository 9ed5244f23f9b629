#include "nxtestconnman.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <memory>

namespace NxTest {

namespace {

const QString c_fakeControlService = QStringLiteral("com.tervane.NxTest.FakeConnman");

} // namespace

FakeConnman::FakeConnman()
{
    m_process.setProgram(QStringLiteral(NX_FAKE_CONNMAN_BIN));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return;
    while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
    }
    m_running = m_process.readLine().trimmed() == "ready";
}

FakeConnman::~FakeConnman()
{
    stop();
}

void FakeConnman::stop()
{
    // The watcher is made before the name goes, so that its signal says this connection has
    // handled the name's loss: Qt keeps the owner of a watched name per connection, and a
    // loss handled only in the next test would leave that test's watches on the old owner.
    std::unique_ptr<QDBusServiceWatcher> watcher;
    QEventLoop loop;
    if (m_running) {
        watcher = std::make_unique<QDBusServiceWatcher>(QStringLiteral("net.connman"), QDBusConnection::systemBus(),
                                                        QDBusServiceWatcher::WatchForUnregistration);
        QObject::connect(watcher.get(), &QDBusServiceWatcher::serviceUnregistered, &loop, &QEventLoop::quit);
    }
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }
    if (m_running) {
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        m_running = false;
    }
}

QDBusMessage FakeConnman::control(const QString& method, const QVariantList& args)
{
    QDBusMessage msg =
        QDBusMessage::createMethodCall(c_fakeControlService, QStringLiteral("/nxtest"), c_fakeControlService, method);
    msg.setArguments(args);
    return QDBusConnection::systemBus().call(msg, QDBus::Block, 5000);
}

QDBusMessage FakeConnman::controlWhileServing(const QString& method, const QVariantList& args)
{
    QDBusMessage msg =
        QDBusMessage::createMethodCall(c_fakeControlService, QStringLiteral("/nxtest"), c_fakeControlService, method);
    msg.setArguments(args);
    QDBusPendingCall pending = QDBusConnection::systemBus().asyncCall(msg, 15000);
    (void)QTest::qWaitFor([&] { return pending.isFinished(); }, 20000);
    return pending.reply();
}

bool FakeConnman::makeUnknown(const QString& method)
{
    return control(QStringLiteral("Unknown"), {method}).type() == QDBusMessage::ReplyMessage;
}

bool FakeConnman::addScanResult(const QString& path, const QVariantMap& properties)
{
    return control(QStringLiteral("AddScanResult"), {QVariant::fromValue(QDBusObjectPath(path)), properties}).type() ==
           QDBusMessage::ReplyMessage;
}

bool FakeConnman::setPassphrase(const QString& path, const QString& passphrase)
{
    return control(QStringLiteral("SetPassphrase"), {QVariant::fromValue(QDBusObjectPath(path)), passphrase}).type() ==
           QDBusMessage::ReplyMessage;
}

FakeConnman::AgentAnswer FakeConnman::askAgent(const QString& service, const QVariantMap& fields)
{
    const QDBusMessage reply =
        controlWhileServing(QStringLiteral("AskAgent"), {QVariant::fromValue(QDBusObjectPath(service)), fields});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {QStringLiteral("no answer: ") + reply.errorMessage(), {}};
    return {reply.arguments().value(0).toString(), qdbus_cast<QVariantMap>(reply.arguments().value(1))};
}

QString FakeConnman::reportToAgent(const QString& service, const QString& error)
{
    const QDBusMessage reply =
        controlWhileServing(QStringLiteral("ReportToAgent"), {QVariant::fromValue(QDBusObjectPath(service)), error});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("no answer: ") + reply.errorMessage();
    return reply.arguments().value(0).toString();
}

bool FakeConnman::addTechnology(const QString& type, const QVariantMap& properties)
{
    return control(QStringLiteral("AddTechnology"), {type, properties}).type() == QDBusMessage::ReplyMessage;
}

bool FakeConnman::addService(const QString& path, const QVariantMap& properties)
{
    return control(QStringLiteral("AddService"), {QVariant::fromValue(QDBusObjectPath(path)), properties}).type() ==
           QDBusMessage::ReplyMessage;
}

bool FakeConnman::removeService(const QString& path)
{
    return control(QStringLiteral("RemoveService"), {QVariant::fromValue(QDBusObjectPath(path))}).type() ==
           QDBusMessage::ReplyMessage;
}

bool FakeConnman::setProperty(const QString& path, const QString& name, const QVariant& value, bool emitSignal)
{
    return control(QStringLiteral("SetProperty"), {QVariant::fromValue(QDBusObjectPath(path)), name,
                                                   QVariant::fromValue(QDBusVariant(value)), emitSignal})
               .type() == QDBusMessage::ReplyMessage;
}

bool FakeConnman::emitServicesChanged()
{
    return control(QStringLiteral("EmitServicesChanged")).type() == QDBusMessage::ReplyMessage;
}

bool FakeConnman::refuse(const QString& path, const QString& property, const QString& errorName, const QString& text)
{
    return control(QStringLiteral("Refuse"), {QVariant::fromValue(QDBusObjectPath(path)), property, errorName, text})
               .type() == QDBusMessage::ReplyMessage;
}

bool FakeConnman::stall(const QString& path, const QString& property)
{
    return control(QStringLiteral("Stall"), {QVariant::fromValue(QDBusObjectPath(path)), property}).type() ==
           QDBusMessage::ReplyMessage;
}

QStringList FakeConnman::calls()
{
    return control(QStringLiteral("Calls")).arguments().value(0).toStringList();
}

bool FakeConnman::clearCalls()
{
    return control(QStringLiteral("ClearCalls")).type() == QDBusMessage::ReplyMessage;
}

} // namespace NxTest
