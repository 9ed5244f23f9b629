#pragma once

#include <QDBusMessage>
#include <QString>

// Named error replies of the board manager. Internal operations return one of the
// codes; a failed D-Bus call is answered with the matching name and a text.
class Error {
public:
    enum ErrorCode {
        None = 0,
        Undefined = 1,
        InvalidArguments = 2,
        ServiceUnrechable = 3,
        Process = 4,
        Read = 5,
        Write = 6,
        Configuration = 7,
        Initialisation = 8,
    };

    static const QString m_none;
    static const QString m_undefined;
    static const QString m_invalidArgument;
    static const QString m_serviceUnreachable;
    static const QString m_process;
    static const QString m_read;
    static const QString m_write;
    static const QString m_configuration;
    static const QString m_initialisation;

    // Name of a code; anything outside 0..8 is Undefined.
    static QString errorName(int code);

    // Answers the call with the named error and marks it answered, so no normal
    // reply follows. A lost reply (caller gone) is ignored; an internal call (no
    // method-call message) has nobody to answer.
    static void sendErrorReply(int code, const QString& text, const QDBusMessage& call);
    // The same with any error name (the bus's own ones too).
    static void sendNamedErrorReply(const QString& name, const QString& text, const QDBusMessage& call);

    Error() = delete;
};
