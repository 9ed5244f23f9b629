#include "Context/Screen/nxmessages.h"

#include <QObject>

namespace NxCtx {

namespace {

struct NxMessagesEntry {
    NxMessageKind kind;
    const char* text;
};

// By identifier. The texts have no line break; the dialog wraps them.
const NxMessagesEntry tc_c_messagesTable[] = {
    {MESSAGE_QUESTION, QT_TRANSLATE_NOOP("QObject", "Recording in progress or on standby.Are you sure you want to "
                                                    "turn OFF the instrument ?")},
    {MESSAGE_NOTICE, QT_TRANSLATE_NOOP("QObject", "Low battery.Instrument will soon turn OFF")},
    {MESSAGE_NOTICE, QT_TRANSLATE_NOOP("QObject", "Instrument automatically turned OFF.Low battery : ")},
    {MESSAGE_NOTICE, QT_TRANSLATE_NOOP("QObject", "Instrument suddenly turned OFF.Mains supply loss")},
    {MESSAGE_INFORMATION, QT_TRANSLATE_NOOP("QObject", "Instrument Shutting down...")},
    {MESSAGE_QUESTION,
     QT_TRANSLATE_NOOP("QObject", "Do you want to set the current profile user setting to factory configuarion? Press "
                                  "YES to set to default configuration (the device will Restart) or press another Tab "
                                  "to leave ")},
    {MESSAGE_NOTICE, QT_TRANSLATE_NOOP("QObject", "Profile alarms this instrument does not support, left empty and "
                                                  "kept in the profile until changed : ")},
};

NxMessagesEntry const* nxMessagesEntry(NxMessageID id)
{
    const auto index = static_cast<int32_t>(id);
    constexpr int32_t count = sizeof(tc_c_messagesTable) / sizeof(tc_c_messagesTable[0]);
    return index >= 0 && index < count ? &tc_c_messagesTable[index] : nullptr;
}

} // namespace

NxMessages::NxMessages() : NxMessages(NxMessageID::ConfirmShutdownRecording) {}

NxMessages::NxMessages(NxMessageID id) : m_id(id), m_text(toString(id)) {}

NxMessageKind NxMessages::messageType() const
{
    NxMessagesEntry const* entry = nxMessagesEntry(m_id);
    return entry != nullptr ? entry->kind : MESSAGE_NOTICE;
}

QString NxMessages::toString(NxMessageID id)
{
    NxMessagesEntry const* entry = nxMessagesEntry(id);
    return entry != nullptr ? QObject::tr(entry->text) : QString();
}

} // namespace NxCtx
