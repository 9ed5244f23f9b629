/*
 * Checks how the agent answers connman's requests for credentials. The fixture exports the agent
 * on a private bus and announces it with RegisterAgent; the scripted connman then calls it, and
 * the tests compare the returned fields or the error name. Each setCredentials brings an allowance
 * of two answers, which the tests use up, renew, or try to draw on from a foreign connection.
 */
#include "boardmanager/Network/nxconnmanagent.h"
#include "nxnettesthelpers.h"
#include "nxtestbus.h"
#include "nxtestconnman.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <gtest/gtest.h>

namespace {

const QString c_agentService = QStringLiteral("/net/connman/service/wifi_0250c2_4c756d_managed_psk");
const QString c_agentTestCanceled = QStringLiteral("net.connman.Agent.Error.Canceled");

// Describes one requested field in the form connman sends. Type is psk whatever the field, as the
// tests vary the requirement.
QVariantMap agentInput(const char* requirement)
{
    return {{QStringLiteral("Type"), QStringLiteral("psk")},
            {QStringLiteral("Requirement"), QLatin1String(requirement)}};
}

QVariantMap agentPassphraseRequest()
{
    return {{QStringLiteral("Passphrase"), agentInput("mandatory")}};
}

// The agent on its object of the private bus, announced to the scripted connman, which
// asks it as connman would.
class NxConnmanAgentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        ASSERT_TRUE(m_connman.isRunning());
        // Created before registerObject, so that exporting the adaptors finds the agent on the
        // object. The object is its parent and deletes it.
        m_agent = new NxConnmanAgent(&m_object);
        QDBusConnection bus = QDBusConnection::systemBus();
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/NxComMgr/Agent"), &m_object, QDBusConnection::ExportAdaptors));
        QDBusMessage announce =
            QDBusMessage::createMethodCall(QStringLiteral("net.connman"), QStringLiteral("/"),
                                           QStringLiteral("net.connman.Manager"), QStringLiteral("RegisterAgent"));
        announce << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/NxComMgr/Agent")));
        ASSERT_EQ(bus.call(announce, QDBus::Block, 5000).type(), QDBusMessage::ReplyMessage);
    }
    // Withdraws the path while the object still exists; the members are destroyed after TearDown.
    void TearDown() override { QDBusConnection::systemBus().unregisterObject(QStringLiteral("/NxComMgr/Agent")); }

    NxTest::FakeConnman::AgentAnswer ask(const QVariantMap& fields = agentPassphraseRequest())
    {
        return m_connman.askAgent(c_agentService, fields);
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::FakeConnman m_connman;
    QObject m_object;
    NxConnmanAgent* m_agent = nullptr;
};

TEST_F(NxConnmanAgentTest, TwoAnswersPerConnectThenCanceled)
{
    // One row per request, in order; credentials given before the row when set.
    struct Row {
        const char* passphrase; // nullptr: no new credentials
        bool answered;
    };
    // Row 0 is refused because no credentials were given yet. Row 1 gives them and draws the first
    // answer, row 2 draws the second, and rows 3 and 4 are refused. New credentials in row 5 bring
    // two more answers, for rows 5 and 6, and row 7 is refused again.
    const Row rows[] = {
        {nullptr, false}, {"first", true},  {nullptr, true}, {nullptr, false},
        {nullptr, false}, {"second", true}, {nullptr, true}, {nullptr, false},
    };
    QString passphrase;
    int i = 0;
    for (const Row& row : rows) {
        // passphrase keeps its value across rows, because the second answer must repeat the
        // credentials of the row before it.
        if (row.passphrase) {
            passphrase = QLatin1String(row.passphrase);
            m_agent->setCredentials(QStringLiteral("Lumetra2"), passphrase);
        }
        const NxTest::FakeConnman::AgentAnswer answer = ask();
        if (row.answered) {
            EXPECT_EQ(answer.error, QString()) << "request " << i;
            EXPECT_EQ(answer.answers, (QVariantMap{{QStringLiteral("Passphrase"), passphrase}})) << "request " << i;
        } else {
            EXPECT_EQ(answer.error, c_agentTestCanceled) << "request " << i;
        }
        ++i;
    }
}

TEST_F(NxConnmanAgentTest, OnlyMandatoryInputsAreAnswered)
{
    struct Case {
        const char* name;
        QVariantMap fields;
        QVariantMap answers;
    };
    const QString user = QStringLiteral("Lumetra2");
    const QString secret = QStringLiteral("s3cret phrase");
    // An empty answers map means a normal reply without fields, not an error. The requirement is
    // compared exactly, so the capital spelling does not count, and a field that is no dictionary
    // or has no Requirement is passed over.
    const Case cases[] = {
        {"passphrase", agentPassphraseRequest(), {{QStringLiteral("Passphrase"), secret}}},
        {"optional", {{QStringLiteral("Passphrase"), agentInput("optional")}}, {}},
        {"capital", {{QStringLiteral("Passphrase"), agentInput("Mandatory")}}, {}},
        {"identity and passphrase",
         {{QStringLiteral("Identity"), agentInput("mandatory")},
          {QStringLiteral("Passphrase"), agentInput("mandatory")}},
         {{QStringLiteral("Identity"), user}, {QStringLiteral("Passphrase"), secret}}},
        {"user name", {{QStringLiteral("Username"), agentInput("mandatory")}}, {{QStringLiteral("Username"), user}}},
        {"other input", {{QStringLiteral("WPS"), agentInput("mandatory")}}, {}},
        {"not a dictionary", {{QStringLiteral("Passphrase"), QStringLiteral("mandatory")}}, {}},
        {"no requirement",
         {{QStringLiteral("Passphrase"), QVariantMap{{QStringLiteral("Type"), QStringLiteral("psk")}}}},
         {}},
    };
    for (const Case& c : cases) {
        // Given again for each row, so that no row depends on the allowance left by the rows
        // before it.
        m_agent->setCredentials(user, secret);
        const NxTest::FakeConnman::AgentAnswer answer = ask(c.fields);
        EXPECT_EQ(answer.error, QString()) << c.name;
        EXPECT_EQ(answer.answers, c.answers) << c.name;
    }
}

TEST_F(NxConnmanAgentTest, AnEmptyPassphraseIsSentEmpty)
{
    m_agent->setCredentials(QStringLiteral("Lumetra2"), QString());
    const NxTest::FakeConnman::AgentAnswer answer = ask();
    ASSERT_EQ(answer.error, QString());
    // Checked separately because value returns an empty string for a missing key too; the
    // passphrase must be present and empty.
    ASSERT_TRUE(answer.answers.contains(QStringLiteral("Passphrase")));
    EXPECT_EQ(answer.answers.value(QStringLiteral("Passphrase")).toString(), QString());
}

TEST_F(NxConnmanAgentTest, EveryReportedErrorAsksForARetry)
{
    // No credentials are set in this test: the reply to a reported error depends neither on them
    // nor on the error's text, which may be empty.
    for (const char* error : {"invalid-key", "connect-failed", ""})
        EXPECT_EQ(m_connman.reportToAgent(c_agentService, QLatin1String(error)),
                  QStringLiteral("net.connman.Agent.Error.Retry"))
            << error;
    // Also once the allowance is used up.
    EXPECT_EQ(ask().error, c_agentTestCanceled);
    EXPECT_EQ(m_connman.reportToAgent(c_agentService, QStringLiteral("invalid-key")),
              QStringLiteral("net.connman.Agent.Error.Retry"));
}

TEST_F(NxConnmanAgentTest, ACallerOtherThanConnmanIsCanceledAndUsesNoAllowance)
{
    m_agent->setCredentials(QStringLiteral("Lumetra2"), QStringLiteral("secret"));
    // The path, interface and arguments are those connman would use; what differs is the
    // connection, which does not own connman's bus name.
    const QDBusMessage intruder =
        NxNetTest::callOnOwnBus(m_bus.address(), QStringLiteral("/NxComMgr/Agent"), QStringLiteral("net.connman.Agent"),
                                QStringLiteral("RequestInput"),
                                {QVariant::fromValue(QDBusObjectPath(c_agentService)), agentPassphraseRequest()});
    ASSERT_EQ(intruder.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(intruder.errorName(), c_agentTestCanceled);
    // The refusal carries the error name without any explanation.
    EXPECT_TRUE(intruder.errorMessage().isEmpty());
    // connman still has its two answers.
    EXPECT_EQ(ask().error, QString());
    // Had the foreign request been counted, this second answer would already be canceled.
    EXPECT_EQ(ask().error, QString());
    EXPECT_EQ(ask().error, c_agentTestCanceled);
}

} // namespace
