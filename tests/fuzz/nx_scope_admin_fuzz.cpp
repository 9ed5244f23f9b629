// Feeds arbitrary datagrams to the discovery responder's request check and answer building.
// The first byte of a request is not examined by the responder: its low bits choose the
// instrument's side here (an active interface, a remembered address, identity texts near the
// answer's limit).
#include "controlpanel/nxscopeadminanswer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void nxFuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace NxControlPanel;
    // The responder reads at most this much of a datagram.
    size = std::min(size, SCOPE_ADMIN_DATAGRAM_SIZE);
    const unsigned choice = size > 0 ? data[0] : 0;

    NxScopeAdminIdentity identity;
    if (choice & 4) {
        identity.model = std::string(120 + (choice >> 3), 'M');
        identity.warranty = std::string(60, 'W');
    } else {
        identity.model = "6103";
        identity.warranty = "000000001";
        identity.version = "1.21";
    }
    NxScopeAdminInterface network;
    network.active = (choice & 1) != 0;
    network.mac = "00:11:22:33:44:55";
    network.dhcp = (choice & 16) != 0;
    network.address = "192.168.100.100";
    network.netmask = "255.255.255.255";
    network.gateway = "192.168.100.254";
    const std::string before = (choice & 2) ? "00-11-22-33-44-55" : "";
    std::string remembered = before;

    // An exact copy: nothing past size may be read (the address sanitizer sees it).
    uint8_t* copy = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    if (size > 0)
        std::memcpy(copy, data, size);
    const bool addressed = scopeAdminAddressed(copy, size, remembered);
    const NxScopeAdminReply reply = scopeAdminAnswer(copy, size, identity, network, remembered);
    std::free(copy);

    nxFuzzCheck(addressed == (reply.kind != NxScopeAdminReply::IGNORED));
    if (reply.kind != NxScopeAdminReply::ANSWER) {
        nxFuzzCheck(reply.datagram.empty());
        nxFuzzCheck(remembered == before);
        return 0;
    }
    // Only an identify request with the protocol's header is answered.
    nxFuzzCheck(size >= SCOPE_ADMIN_HEADER_SIZE + 1);
    nxFuzzCheck(std::memcmp(data + 1, tc_g_scopeAdminHeader + 1, SCOPE_ADMIN_HEADER_SIZE - 1) == 0);
    nxFuzzCheck(data[SCOPE_ADMIN_HEADER_SIZE] == SCOPE_ADMIN_IDENTIFY);
    // The answer: never longer than 300 bytes, the header, 0x01, 13 fields each ended by ",".
    const std::string& answer = reply.datagram;
    nxFuzzCheck(answer.size() <= SCOPE_ADMIN_DATAGRAM_SIZE);
    nxFuzzCheck(answer.compare(0, SCOPE_ADMIN_HEADER_SIZE,
                               std::string(reinterpret_cast<const char*>(tc_g_scopeAdminHeader),
                                           SCOPE_ADMIN_HEADER_SIZE)) == 0);
    nxFuzzCheck(static_cast<unsigned char>(answer[SCOPE_ADMIN_HEADER_SIZE]) == SCOPE_ADMIN_IDENTIFY);
    nxFuzzCheck(std::count(answer.begin() + SCOPE_ADMIN_HEADER_SIZE + 1, answer.end(), ',') == 13);
    nxFuzzCheck(answer.back() == ',');
    nxFuzzCheck(remembered == (network.active ? "00-11-22-33-44-55" : before));
    return 0;
}
