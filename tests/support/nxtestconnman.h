#pragma once

#include <QDBusMessage>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>

#include "nxtiedprocess.h" // the stand-in ends with a crashed test

namespace NxTest {

// The scripted connman (nxfakeconnman) on the private system bus: started by the
// constructor, after a NxTest::PrivateSystemBus, and stopped by the destructor.
class FakeConnman {
public:
    FakeConnman();
    ~FakeConnman();
    FakeConnman(const FakeConnman&) = delete;
    FakeConnman& operator=(const FakeConnman&) = delete;

    bool isRunning() const { return m_running; }
    // Ends the program and waits until its names have left the bus.
    void stop();

    // Technology at "/net/connman/technology/<type>".
    bool addTechnology(const QString& type, const QVariantMap& properties);
    // Appended to the service list, or replaced in place.
    bool addService(const QString& path, const QVariantMap& properties);
    bool removeService(const QString& path);
    // Sets a property of a technology or service, and sends its "PropertyChanged" if asked.
    bool setProperty(const QString& path, const QString& name, const QVariant& value, bool emitSignal = true);
    bool emitServicesChanged();
    // Answers "SetProperty" of that property, or calls of that method, on that object with
    // the error; an empty name stops it.
    bool refuse(const QString& path, const QString& property, const QString& errorName, const QString& text);
    // Leaves "SetProperty" of that property, or calls of that method, on that object
    // unanswered (and without effect) from now on.
    bool stall(const QString& path, const QString& property);
    // Answers every call of that method with org.freedesktop.DBus.Error.UnknownMethod.
    bool makeUnknown(const QString& method);
    // A service that the next "AsyncScan" or "Scan" lists (and announces).
    bool addScanResult(const QString& path, const QVariantMap& properties);
    // The passphrase with which "Connect" to that "psk" service succeeds.
    bool setPassphrase(const QString& path, const QString& passphrase);

    // connman's own requests to the registered agent, which may live in this process:
    // the event loop runs while they are under way.
    struct AgentAnswer {
        QString error; // empty when answered
        QVariantMap answers;
    };
    AgentAnswer askAgent(const QString& service, const QVariantMap& fields);
    // The error the agent answers, empty for a normal reply.
    QString reportToAgent(const QString& service, const QString& error);
    // The calls seen, oldest first: "<member> <path>", for "SetProperty" followed by the
    // property name and its value as compact JSON (keys sorted).
    QStringList calls();
    bool clearCalls();

private:
    QDBusMessage control(const QString& method, const QVariantList& args = {});
    QDBusMessage controlWhileServing(const QString& method, const QVariantList& args);

    TiedProcess m_process;
    bool m_running = false;
};

} // namespace NxTest
