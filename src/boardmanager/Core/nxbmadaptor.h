#pragma once

#include <QDBusAbstractAdaptor>

// The base of every adaptor of the board manager. The bus library hands a method whose only
// argument is the call message every call of its name, whatever the call carries; a call
// whose arguments are not the method's is answered here, as the library answers a call no
// method takes ("no such method" with the call's signature), and the method does not run.
// Deliberately without Q_OBJECT: the adaptors' own meta-call goes through this one first.
class NxBmAdaptor : public QDBusAbstractAdaptor {
public:
    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

protected:
    explicit NxBmAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}
};
