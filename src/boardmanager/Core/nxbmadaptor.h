#pragma once

#include <QDBusAbstractAdaptor>
#include <QMetaMethod>
#include <QString>

class QDBusMessage;

// The base of every adaptor of the board manager. The bus library hands a method whose only
// argument is the call message every call of its name, whatever the call carries; a call
// whose arguments are not the method's is answered here, as the library answers a call no
// method takes ("no such method" with the call's signature), and the method does not run.
// Deliberately without Q_OBJECT: the adaptors' own meta-call goes through this one first.
class NxBmAdaptor : public QDBusAbstractAdaptor {
public:
    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

    // The position of a method's call message among its parameters, with the D-Bus signature
    // of the arguments before it; -1 when the method takes no call message or one of those
    // types has no signature.
    static int callMessageIndex(const QMetaMethod& method, QString* inputs);
    // The bus library's refusal of a call that no method takes: the error name and its text.
    static QString noSuchMethodName();
    static QString noSuchMethodText(const QDBusMessage& call);

protected:
    explicit NxBmAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}

private:
    // True when the call of the method was answered with the refusal.
    bool refuseMisshapenCall(const QMetaMethod& method, void** arguments);
};
