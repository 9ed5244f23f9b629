#include "controlpanel/nxscopeadminanswer.h"

#include <gtest/gtest.h>

#include <string>

namespace NxControlPanel {

namespace {

std::string scopePureRequest(const std::string& fields)
{
    return std::string(reinterpret_cast<const char*>(tc_g_scopeAdminHeader), SCOPE_ADMIN_HEADER_SIZE) + "\x01" +
           fields;
}

NxScopeAdminReply scopePureAnswer(const std::string& request, const NxScopeAdminIdentity& identity,
                                  const NxScopeAdminInterface& network, std::string& remembered)
{
    return scopeAdminAnswer(reinterpret_cast<const unsigned char*>(request.data()), request.size(), identity, network,
                            remembered);
}

NxScopeAdminInterface scopePureEthernet()
{
    NxScopeAdminInterface network;
    network.active = true;
    network.mac = "00:11:22:33:44:55";
    network.address = "192.168.1.10";
    network.netmask = "255.255.255.0";
    network.gateway = "192.168.1.1";
    return network;
}

} // namespace

TEST(ScopeAdminAnswer, AnswerAtTheLimitIsSentOneByteMoreIsNotAndNothingIsCut)
{
    // 12 + "00-11-22-33-44-55," + model + "," + "+,+," + "0,192.168.1.10,255.255.255.0,192.168.1.1," + 5 x "+,"
    const size_t fixed = 12 + 18 + 1 + 4 + 41 + 10;
    for (const size_t extra : {size_t(0), size_t(1)}) {
        SCOPED_TRACE(extra);
        NxScopeAdminIdentity identity;
        identity.model = std::string(SCOPE_ADMIN_DATAGRAM_SIZE - fixed + extra, 'M');
        std::string remembered;
        const NxScopeAdminReply reply = scopePureAnswer(scopePureRequest("+"), identity, scopePureEthernet(), remembered);
        if (extra == 0) {
            EXPECT_EQ(reply.kind, NxScopeAdminReply::ANSWER);
            EXPECT_EQ(reply.datagram.size(), SCOPE_ADMIN_DATAGRAM_SIZE);
            EXPECT_EQ(reply.datagram.back(), ',');
            EXPECT_EQ(remembered, "00-11-22-33-44-55");
        } else {
            EXPECT_EQ(reply.kind, NxScopeAdminReply::TOO_LONG);
            EXPECT_EQ(reply.datagram, "");
            EXPECT_EQ(remembered, "") << "an answer not sent names nobody";
        }
    }
}

TEST(ScopeAdminAnswer, NothingPastTheReceivedBytesIsRead)
{
    // The byte after the twelfth would make the target "+"; it was not received.
    const std::string request = scopePureRequest("+");
    std::string remembered = "00-11-22-33-44-55";
    EXPECT_FALSE(scopeAdminAddressed(reinterpret_cast<const unsigned char*>(request.data()), 12, remembered));
    EXPECT_TRUE(scopeAdminAddressed(reinterpret_cast<const unsigned char*>(request.data()), 13, remembered));
    EXPECT_FALSE(scopeAdminAddressed(reinterpret_cast<const unsigned char*>(request.data()), 11, ""));
    EXPECT_FALSE(scopeAdminAddressed(nullptr, 0, ""));
    EXPECT_EQ(scopeAdminAnswer(nullptr, 40, NxScopeAdminIdentity(), scopePureEthernet(), remembered).kind,
              NxScopeAdminReply::IGNORED);
}

TEST(ScopeAdminAnswer, InterfaceWhoseAddressIsUnknown)
{
    NxScopeAdminInterface network = scopePureEthernet();
    network.mac.clear();
    std::string remembered = "66-77-88-99-AA-BB";
    const NxScopeAdminReply reply = scopePureAnswer(scopePureRequest("+"), NxScopeAdminIdentity(), network, remembered);
    ASSERT_EQ(reply.kind, NxScopeAdminReply::ANSWER);
    EXPECT_EQ(reply.datagram.substr(12), "+,+,+,+,0,192.168.1.10,255.255.255.0,192.168.1.1,+,+,+,+,+,");
    EXPECT_EQ(remembered, "66-77-88-99-AA-BB");
}

} // namespace NxControlPanel
