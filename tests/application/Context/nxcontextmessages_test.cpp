#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestroot.h"
#include "nxtestsystemlog.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace NxCtx;

namespace {

class MessagesTest : public NxTest::InstrumentRootTest {
protected:
    MessagesTest()
    {
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        QObject::connect(m_mgr.get(), &NxContextMgr::okShutdown, [this] { ++shutdowns; });
        QObject::connect(m_mgr.get(), &NxContextMgr::okPowerFailure, [this] { ++powerFailures; });
        QObject::connect(messages(), &NxContextMessages::newMessage,
                         [this](NxMessages m) { shown.push_back(int(m.messagesId())); });
        QObject::connect(messages(), &NxContext::newMenuButtonHighlighting, [this](uint8_t button, bool on) {
            highlights.push_back(std::to_string(button) + (on ? "+" : "-"));
        });
        QObject::connect(messages(), &NxContext::enterKeySelected,
                         [this](bool on, bool) { highlights.push_back(on ? "enter+" : "enter-"); });
    }
    ~MessagesTest() override
    {
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(nullptr);
    }
    NxContextMessages* messages() const { return m_mgr->contextMessages(); }
    NxContext* current() const { return m_mgr->getCurrentHistoryItem()->getContext(); }
    void raise(int id)
    {
        NxMessages message{NxMessageID(id)};
        m_mgr->setNewMessage(message);
    }
    // One step of a case: a front-panel key through the keyboard manager, a function key
    // given to the message, or a removal by identifier.
    void step(std::string const& what)
    {
        using NxKeyboard::NxKeyboardMgr;
        if (what == "NO")
            pressAndRelease(&NxKeyboardMgr::menu1KeyPressed, &NxKeyboardMgr::menu1KeyReleased);
        else if (what == "YES")
            pressAndRelease(&NxKeyboardMgr::menu8KeyPressed, &NxKeyboardMgr::menu8KeyReleased);
        else if (what == "ENTER")
            pressAndRelease(&NxKeyboardMgr::enterKeyPressed, &NxKeyboardMgr::enterKeyReleased);
        else if (what == "FUNCTION") {
            messages()->simulateKeyPressed();
            messages()->simulateKeyReleased();
        } else if (what.rfind("DELETE", 0) == 0)
            messages()->deleteAllMessages(NxMessageID(std::stoi(what.substr(6))));
    }
    template <typename Signal> void pressAndRelease(Signal pressed, Signal released)
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
    }

    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxContextMgr> m_mgr;
    int shutdowns = 0;
    int powerFailures = 0;
    std::vector<int> shown;
    std::vector<std::string> highlights;
};

} // namespace

TEST(NxMessagesValue, IdentifiersTextsAndKinds)
{
    struct Case {
        int id;
        NxMessageKind kind;
        const char* text;
    };
    const Case cases[] = {
        {0, MESSAGE_QUESTION, "Recording in progress or on standby.Are you sure you want to turn OFF the instrument ?"},
        {1, MESSAGE_NOTICE, "Low battery.Instrument will soon turn OFF"},
        {2, MESSAGE_NOTICE, "Instrument automatically turned OFF.Low battery : "},
        {3, MESSAGE_NOTICE, "Instrument suddenly turned OFF.Mains supply loss"},
        {4, MESSAGE_INFORMATION, "Instrument Shutting down..."},
        {5, MESSAGE_QUESTION,
         "Do you want to set the current profile user setting to factory configuarion? Press YES to set to default "
         "configuration (the device will Restart) or press another Tab to leave "},
        {9, MESSAGE_NOTICE, ""},
        {-1, MESSAGE_NOTICE, ""},
    };
    for (Case const& c : cases) {
        const NxMessages message{NxMessageID(c.id)};
        EXPECT_EQ(message.messageType(), c.kind) << c.id;
        EXPECT_EQ(message.message(), QString::fromUtf8(c.text)) << c.id;
        EXPECT_EQ(NxMessages::toString(NxMessageID(c.id)), QString::fromUtf8(c.text)) << c.id;
    }
    const NxMessages byDefault;
    EXPECT_EQ(byDefault.messagesId(), NxMessageID::ConfirmShutdownRecording);
    EXPECT_EQ(byDefault.message(), NxMessages::toString(NxMessageID::ConfirmShutdownRecording));

    // The same message whatever its text; assignment copies both.
    NxMessages completed{NxMessageID::AutoShutdownLowBattery};
    completed.setMessage(completed.message() + QStringLiteral("2025-03-14 09:26:53"));
    EXPECT_EQ(completed, NxMessages(NxMessageID::AutoShutdownLowBattery));
    EXPECT_NE(completed, NxMessages(NxMessageID::MainsLossShutdown));
    NxMessages copy;
    copy = completed;
    EXPECT_EQ(copy.message(), completed.message());
    copy.setMessagesId(NxMessageID::ShuttingDown);
    EXPECT_EQ(copy.messageType(), MESSAGE_INFORMATION);
}

TEST_F(MessagesTest, AnswersByKindAndStack)
{
    struct Case {
        const char* name;
        std::vector<int> raised; // bottom first
        std::vector<std::string> steps;
        int left;        // messages still pending
        int currentId;   // the message current at the end
        bool onMessages; // the messages context still current
        int shutdowns;
        int powerFailures;
        std::vector<int> shownAfterRaising; // newMessage identifiers during the steps
        std::vector<std::string> highlights;
    };
    const Case cases[] = {
        {"question answered YES shuts down", {0}, {"YES"}, 0, 0, false, 1, 0, {}, {"7+", "7-"}},
        {"question answered NO does nothing else", {0}, {"NO"}, 0, 0, false, 0, 0, {}, {"0+", "0-"}},
        {"YES on 0 over 1 shows 1 and hands over 0", {1, 0}, {"YES"}, 1, 1, true, 1, 0, {1}, {"7+", "7-"}},
        {"then enter acknowledges 1",
         {1, 0},
         {"YES", "ENTER"},
         0,
         1,
         false,
         1,
         1,
         {1},
         {"7+", "7-", "enter+", "enter-"}},
        {"delete 1 over 1, 3, 1 shows 3 once", {1, 3, 1}, {"DELETE1"}, 1, 3, true, 0, 0, {3}, {}},
        {"delete 1 over 1 alone leaves", {1}, {"DELETE1"}, 0, 1, false, 0, 0, {}, {}},
        {"delete of another keeps the shown one", {3, 1}, {"DELETE3"}, 1, 1, true, 0, 0, {}, {}},
        {"kind 2 ignores every key", {4}, {"YES", "NO", "ENTER", "FUNCTION"}, 1, 4, true, 0, 0, {}, {}},
        {"a function key says NO to a question", {0}, {"FUNCTION"}, 0, 0, false, 0, 0, {}, {"0+", "0-"}},
        {"a function key acknowledges a notice", {3}, {"FUNCTION"}, 0, 3, false, 0, 0, {}, {"enter+", "enter-"}},
        {"enter on a question does nothing", {0}, {"ENTER"}, 1, 0, true, 0, 0, {}, {}},
        {"soft keys on a notice do nothing", {1}, {"YES", "NO"}, 1, 1, true, 0, 0, {}, {}},
        {"an unknown identifier is a notice", {9}, {"ENTER"}, 0, 9, false, 0, 0, {}, {"enter+", "enter-"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(current(), m_mgr->contextWaveform());
        shutdowns = powerFailures = 0;
        shown.clear();
        for (int id : c.raised)
            raise(id);
        ASSERT_EQ(current(), messages());
        ASSERT_EQ(shown, std::vector<int>(c.raised.begin(), c.raised.end())) << "each raise shows its message";
        EXPECT_EQ(messages()->currentMessage()->messagesId(), NxMessageID(c.raised.back()));
        shown.clear();
        highlights.clear();
        for (std::string const& s : c.steps)
            step(s);
        EXPECT_EQ(messages()->messageCount(), c.left);
        EXPECT_EQ(int(messages()->currentMessage()->messagesId()), c.currentId);
        EXPECT_EQ(current() == messages(), c.onMessages);
        EXPECT_EQ(shutdowns, c.shutdowns);
        EXPECT_EQ(powerFailures, c.powerFailures);
        EXPECT_EQ(shown, c.shownAfterRaising);
        EXPECT_EQ(highlights, c.highlights);
        // Back to the screen for the next case.
        while (messages()->messageCount() > 0)
            messages()->deleteAllMessages(messages()->currentMessage()->messagesId());
        EXPECT_EQ(current(), m_mgr->contextWaveform());
    }
}

TEST_F(MessagesTest, KeysReachTheContextOnlyWhileItIsCurrent)
{
    raise(1);
    m_mgr->exitContextMessage();
    ASSERT_EQ(current(), m_mgr->contextWaveform());
    step("ENTER");
    EXPECT_EQ(powerFailures, 0) << "the keys were let go with the context";
    EXPECT_EQ(messages()->messageCount(), 1);
}

TEST_F(MessagesTest, AnAnswerThatDisagreesWithTheStackIsLoggedAndHandled)
{
    NxTest::SystemLogLines systemLog;
    raise(1);
    raise(3);
    messages()->manageCurrentMessage(NxMessages(NxMessageID::LowBatteryWarning));
    EXPECT_TRUE(shown.size() == 2) << "made current without being shown";
    messages()->nextMessage();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(systemLog.count("WARN - NxContextMessages::nextMessage problem current message 1 is different of old "
                              "message 3\n"),
              1);
    EXPECT_EQ(messages()->messageCount(), 1);
    EXPECT_EQ(messages()->currentMessage()->messagesId(), NxMessageID::LowBatteryWarning);
    messages()->nextMessage();
    EXPECT_EQ(current(), m_mgr->contextWaveform());
    messages()->nextMessage();
    EXPECT_EQ(current(), m_mgr->contextWaveform()) << "nothing left to drop";
}
