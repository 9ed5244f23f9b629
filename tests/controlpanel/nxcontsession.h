#pragma once

#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "controlpanel/nxcontrolpanel.h"
#include "nxcpsession.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QJsonObject>
#include <QObject>

#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace NxCpTest {

// A stand-in GUI side has no recording: it answers a deletion check "not refused".
inline void answerDeletionCheck(int command, void* pointer)
{
    if (command == NxCtx::CP_DELETION_CHECK && pointer != nullptr)
        static_cast<NxCtx::NxCpDeletionCheck*>(pointer)->answered = true;
}

// The GUI side of the hand-over: keeps each request and answers it with 0.
class ContReceiver : public QObject {
public:
    using Request = std::tuple<int, int, void*>;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* request = static_cast<Nx::NxEvent*>(e);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.emplace_back(request->first(), request->second(), request->pointer());
        }
        answerDeletionCheck(request->first(), request->pointer());
        if (request->first() == NxCtx::CP_PROFILE_DOCUMENT && request->pointer() != nullptr) {
            auto* asked = static_cast<NxCtx::NxCpProfileDocument*>(request->pointer());
            // The settings as the GUI side finds them, the document not yet taken.
            QJsonObject found;
            NxConf::NxConfUserProfilSerializer().write(found);
            const bool taken = asked->take && asked->take();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_settingsFound.push_back(found);
            if (taken)
                m_profileDocuments.push_back(asked->document);
        }
        if (request->first() == NxCtx::CP_HELD_SCHEDULE && request->pointer() != nullptr) {
            auto* asked = static_cast<NxCtx::NxCpHeldSchedule*>(request->pointer());
            std::lock_guard<std::mutex> lock(m_mutex);
            m_heldDocuments.push_back(asked->document);
            asked->result = m_heldResult;
            asked->answered = true;
        }
        NxControlPanel::semP_controlPanel(0);
        return true;
    }
    std::vector<Request> requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    // The schedule documents handed over, and what the stand-in answers them.
    std::vector<QJsonObject> heldDocuments()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_heldDocuments;
    }
    // The documents the current user's settings were replaced by, as handed over.
    std::vector<QJsonObject> profileDocuments()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_profileDocuments;
    }
    // The current user's settings as each such hand-over found them.
    std::vector<QJsonObject> settingsFound()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_settingsFound;
    }
    void setHeldResult(int result)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_heldResult = result;
    }

private:
    std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::vector<QJsonObject> m_heldDocuments;
    std::vector<QJsonObject> m_profileDocuments;
    std::vector<QJsonObject> m_settingsFound;
    int m_heldResult = 0;
};

// A loopback session over the live configuration and state machines, in a temporary root.
class ContSessionTest : public ::testing::Test {
protected:
    using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
    using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;

    void SetUp() override
    {
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        Machines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        openSession(&m_receiver);
    }
    // A session over TCP alone whose hand-over goes to receiver (none: nothing to ask).
    void openSession(QObject* receiver)
    {
        m_session.reset();
        NxControlPanel::NxControlPanelOptions options;
        options.receiver = receiver;
        options.startUsb = false;
        options.startDiscovery = false;
        m_session = std::make_unique<Session>(options);
        ASSERT_TRUE(m_session->connected());
    }
    void TearDown() override
    {
        m_session.reset();
        Machines::provide(nullptr);
        Live::provide(nullptr);
    }

    // One answer line, up to and with its "\n\r".
    std::string line(int timeoutMs = 5000)
    {
        std::string out;
        while (out.size() < 2 || out.compare(out.size() - 2, 2, "\n\r") != 0) {
            const std::string c = m_session->receive(1, timeoutMs);
            if (c.empty())
                break;
            out += c;
        }
        return out;
    }
    // The oldest queued error.
    std::string error()
    {
        m_session->send("SYST:ERR?\n");
        return line();
    }
    // A definite-length block answer: its header in head, its bytes returned.
    std::string block(std::string* head = nullptr)
    {
        std::string h = m_session->receive(2);
        if (h.size() != 2 || h[0] != '#' || h[1] < '1' || h[1] > '9')
            return "<no block: " + h + ">";
        const std::string digits = m_session->receive(size_t(h[1] - '0'));
        h += digits;
        if (head)
            *head = h;
        return m_session->receive(size_t(std::stoul(digits)));
    }
    std::string query(std::string const& command, std::string* head = nullptr)
    {
        m_session->send(command + "\n");
        return block(head);
    }
    // A set form with its document as a definite-length block.
    void set(std::string const& command, std::string const& document)
    {
        const std::string length = std::to_string(document.size());
        m_session->send(command + " #" + std::to_string(length.size()) + length + document + "\n");
    }

    NxTest::InstrumentRoot m_root;
    ContReceiver m_receiver;
    std::unique_ptr<Session> m_session;
};

} // namespace NxCpTest
