#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>

namespace NxCtx {

enum class NxMessageID : int32_t {
    ConfirmShutdownRecording = 0,
    LowBatteryWarning = 1,
    AutomaticShutdownLowBattery = 2,
    SuddenShutdownMainsLoss = 3
};

// How a message is answered: a question on soft key 1, a notice with enter, an information
// that only goes away with the next one.
enum NxMessageKind : int32_t { MESSAGE_QUESTION = 0, MESSAGE_NOTICE = 1, MESSAGE_INFORMATION = 2 };

// One modal message.
class NxMessages {
public:
    explicit NxMessages(NxMessageID id = NxMessageID::LowBatteryWarning);

    NxMessageID id() const { return m_id; }
    NxMessageKind kind() const { return m_kind; }
    QString message() const { return m_text; }
    void setMessage(QString const& text) { m_text = text; }

private:
    NxMessageID m_id;
    NxMessageKind m_kind;
    QString m_text;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxMessages)
