#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>

namespace NxCtx {

enum class NxMessageID : int32_t {
    ConfirmShutdownRecording = 0,
    LowBatteryWarning = 1,
    AutoShutdownLowBattery = 2,
    MainsLossShutdown = 3,
    ShuttingDown = 4,
    ConfirmFactoryReset = 5,
    // A loaded profile holds alarm slots the instrument does not take; its raiser adds their numbers.
    ProfileAlarmsRefused = 6
};

// How a message is answered: a question with soft key 1 ("NO") or 8 ("YES"), a notice with
// enter, an information that no key removes (its raiser does).
enum NxMessageKind : int32_t { MESSAGE_QUESTION = 0, MESSAGE_NOTICE = 1, MESSAGE_INFORMATION = 2 };

// One modal message: its identifier and its text. Two messages are the same message when
// their identifiers are, whatever their texts.
class NxMessages {
public:
    NxMessages();
    explicit NxMessages(NxMessageID id);

    NxMessageID messagesId() const { return m_id; }
    void setMessagesId(NxMessageID id) { m_id = id; }
    QString message() const { return m_text; }
    // A raiser completes the text (the time of an automatic shutdown).
    void setMessage(QString const& text) { m_text = text; }
    NxMessageKind messageType() const;

    // Short forms of messagesId() and messageType().
    NxMessageID id() const { return m_id; }
    NxMessageKind kind() const { return messageType(); }

    bool operator==(NxMessages const& other) const { return m_id == other.m_id; }
    bool operator!=(NxMessages const& other) const { return m_id != other.m_id; }

    // The translated text of an identifier; empty for an unknown one.
    static QString toString(NxMessageID id);

private:
    NxMessageID m_id = NxMessageID::ConfirmShutdownRecording;
    QString m_text;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxMessages)
