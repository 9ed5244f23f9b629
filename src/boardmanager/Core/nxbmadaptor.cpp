#include "boardmanager/Core/nxbmadaptor.h"

#include "boardmanager/Core/error.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QMetaMethod>

namespace {

// The position of a method's call message among its parameters, with the D-Bus signature of
// the arguments before it; -1 when the method takes no call message or one of those types has
// no signature.
int callMessageIndex(const QMetaMethod& method, QString* inputs)
{
    for (int i = 0; i < method.parameterCount(); ++i) {
        const int type = method.parameterType(i);
        if (type == qMetaTypeId<QDBusMessage>())
            return i;
        const char* part = QDBusMetaType::typeToSignature(type);
        if (part == nullptr)
            return -1;
        *inputs += QLatin1String(part);
    }
    return -1;
}

// The bus library's own answer to a call that no method takes.
QString noSuchMethodText(const QDBusMessage& call)
{
    const QString interface = call.interface().isEmpty() ? QStringLiteral("any interface")
                                                         : QStringLiteral("interface '%1'").arg(call.interface());
    return QStringLiteral("No such method '%1' in %2 at object path '%3' (signature '%4')")
        .arg(call.member(), interface, call.path(), call.signature());
}

// True when the call of the method was answered with the refusal.
bool refuseMisshapenCall(const QMetaMethod& method, void** arguments)
{
    QString expected;
    const int index = callMessageIndex(method, &expected);
    if (index < 0 || arguments == nullptr)
        return false;
    // Slot 0 of the arguments is the return value.
    const auto* call = static_cast<const QDBusMessage*>(arguments[index + 1]);
    // Signals relayed into a slot and calls made inside the process are not judged.
    if (call == nullptr || call->type() != QDBusMessage::MethodCallMessage || call->signature() == expected)
        return false;
    Error::sendNamedErrorReply(QDBusError::errorString(QDBusError::UnknownMethod), noSuchMethodText(*call), *call);
    return true;
}

} // namespace

int NxBmAdaptor::qt_metacall(QMetaObject::Call call, int id, void** arguments)
{
    // The id is the method's absolute index here: the adaptor's own meta-call has not
    // subtracted anything yet.
    if (call == QMetaObject::InvokeMetaMethod && id >= 0 && id < metaObject()->methodCount() &&
        refuseMisshapenCall(metaObject()->method(id), arguments))
        return -1;
    return QDBusAbstractAdaptor::qt_metacall(call, id, arguments);
}
