#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <string>
#include <vector>

namespace NxControlPanel {

// The discovery protocol's header: 0x01, "vendax", 0x01 0x02 0x03 0x04.
constexpr size_t SCOPE_ADMIN_HEADER_SIZE = 11;
extern const unsigned char tc_g_scopeAdminHeader[SCOPE_ADMIN_HEADER_SIZE];
// Requests are read and answers built up to this size.
constexpr size_t SCOPE_ADMIN_DATAGRAM_SIZE = 300;
constexpr unsigned char SCOPE_ADMIN_IDENTIFY = 1;

// What an identify answer says of the instrument itself: texts read once at start, "+" for
// each one the board manager did not give.
struct NxScopeAdminIdentity {
    std::string model = "+";
    std::string warranty = "+";
    std::string version = "+";
};

// The interface an answer describes; none when no interface is enabled.
struct NxScopeAdminInterface {
    bool active = false;
    std::string mac; // as the device context gives it, ":" separators
    bool dhcp = false;
    std::string address; // the effective IPv4 settings
    std::string netmask;
    std::string gateway;
};

struct NxScopeAdminReply {
    enum Kind { IGNORED, ANSWER, TOO_LONG };
    Kind kind = IGNORED;
    std::string datagram; // the header, 0x01 and the 13 fields, each followed by ","
};

// Whether a datagram is an identify request that addresses this instrument: the header's
// bytes 1 to 10, command 1, at most 31 characters in each of the first 20 fields, and a first
// field beginning with "+" or equal to the MAC text remembered from the last answer. The
// fields end at the datagram's end or at a zero byte; nothing past size is read; fewer than
// 12 bytes is no request.
bool scopeAdminAddressed(const unsigned char* data, size_t size, const std::string& rememberedMac);

// The answer to a datagram: ignored unless it is addressed (above); TOO_LONG when it would
// not fit in 300 bytes (never cut). An answer from an active interface makes its MAC
// address, with "-" for ":", the remembered text.
NxScopeAdminReply scopeAdminAnswer(const unsigned char* data, size_t size, const NxScopeAdminIdentity& identity,
                                   const NxScopeAdminInterface& network, std::string& rememberedMac);

// Whether a sender is the responder's own socket (one of the local addresses, the port it is
// bound to): an answer sent there would come back as a request for ever.
bool scopeAdminFromItself(const sockaddr_in& sender, unsigned short ownPort, const std::vector<in_addr>& localAddresses);

} // namespace NxControlPanel
