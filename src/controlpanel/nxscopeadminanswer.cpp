/*
 * Reads identify requests and builds their answers, without a socket or stored state of its own.
 * scopeAdminAnswer repeats the check of scopeAdminAddressed, so it can be called on an unchecked
 * datagram. What links one request to the next is the remembered MAC text, which the caller owns
 * and passes in by reference.
 */
#include "controlpanel/nxscopeadminanswer.h"

#include <algorithm>
#include <arpa/inet.h>

namespace NxControlPanel {

const unsigned char tc_g_scopeAdminHeader[SCOPE_ADMIN_HEADER_SIZE] = {0x01, 'v',  'e',  'n',  'd', 'a',
                                                                      'x',  0x01, 0x02, 0x03, 0x04};

namespace {

constexpr size_t SCOPE_COMMAND_OFFSET = SCOPE_ADMIN_HEADER_SIZE;
// The command is byte 11 and the fields begin at byte 12, so a request of exactly 12 bytes has one
// empty field.
constexpr size_t SCOPE_FIELDS_OFFSET = SCOPE_COMMAND_OFFSET + 1;
constexpr size_t SCOPE_MAX_FIELDS = 20;
constexpr size_t SCOPE_MAX_FIELD_LENGTH = 31;

// The first field of a request, or false when the request is not one of ours.
bool scopeTarget(const unsigned char* data, size_t size, std::string& target)
{
    if (data == nullptr || size < SCOPE_FIELDS_OFFSET)
        return false;
    if (!std::equal(tc_g_scopeAdminHeader + 1, tc_g_scopeAdminHeader + SCOPE_ADMIN_HEADER_SIZE, data + 1))
        return false;
    if (data[SCOPE_COMMAND_OFFSET] != SCOPE_ADMIN_IDENTIFY)
        return false;
    const char* const begin = reinterpret_cast<const char*>(data) + SCOPE_FIELDS_OFFSET;
    // A sender's C string ends the text at its terminating zero.
    const char* const end = std::find(begin, reinterpret_cast<const char*>(data) + size, '\0');
    const char* field = begin;
    // For "+,abc" the target is "+" and "abc" is only measured. One field of 32 characters refuses
    // the whole request, while text after the twentieth comma is not looked at. The target may
    // already be set when false is returned, so it counts only on true.
    for (size_t count = 0; count < SCOPE_MAX_FIELDS; ++count) {
        const char* const comma = std::find(field, end, ',');
        if (static_cast<size_t>(comma - field) > SCOPE_MAX_FIELD_LENGTH)
            return false;
        if (count == 0)
            target.assign(field, comma);
        if (comma == end)
            break;
        field = comma + 1;
    }
    return true;
}

void scopeField(std::string& text, const std::string& value)
{
    text += value;
    text += ',';
}

} // namespace

bool scopeAdminAddressed(const unsigned char* data, size_t size, const std::string& rememberedMac)
{
    std::string target;
    if (!scopeTarget(data, size, target))
        return false;
    // The comparison is exact, and the remembered text has "-" between its parts, so the same
    // address written with ":" does not match.
    return (!target.empty() && target[0] == '+') || target == rememberedMac;
}

NxScopeAdminReply scopeAdminAnswer(const unsigned char* data, size_t size, const NxScopeAdminIdentity& identity,
                                   const NxScopeAdminInterface& network, std::string& rememberedMac)
{
    NxScopeAdminReply reply;
    if (!scopeAdminAddressed(data, size, rememberedMac))
        return reply;
    const bool active = network.active;
    // An address the board manager could not give is no target for the next request.
    const bool macKnown = active && !network.mac.empty();
    std::string mac = network.mac;
    std::replace(mac.begin(), mac.end(), ':', '-');
    std::string text(reinterpret_cast<const char*>(tc_g_scopeAdminHeader), SCOPE_ADMIN_HEADER_SIZE);
    text += static_cast<char>(SCOPE_ADMIN_IDENTIFY);
    scopeField(text, macKnown ? mac : "+");
    scopeField(text, identity.model);
    scopeField(text, identity.warranty);
    scopeField(text, identity.version);
    scopeField(text, active ? (network.dhcp ? "1" : "0") : "+");
    scopeField(text, active ? network.address : "+");
    scopeField(text, active ? network.netmask : "+");
    scopeField(text, active ? network.gateway : "+");
    // Eight fields are written above; these five bring the answer to 13.
    for (int i = 0; i < 5; ++i)
        scopeField(text, "+");
    // Header, command and 13 commas take 11 + 1 + 13 = 25 bytes, which leaves 275 for the texts of
    // the fields.
    if (text.size() > SCOPE_ADMIN_DATAGRAM_SIZE) {
        reply.kind = NxScopeAdminReply::TOO_LONG;
        return reply;
    }
    // Done only after the size test, so an answer that is not sent leaves the remembered text as
    // it was.
    if (macKnown)
        rememberedMac = mac;
    reply.kind = NxScopeAdminReply::ANSWER;
    reply.datagram = std::move(text);
    return reply;
}

bool scopeAdminFromItself(const sockaddr_in& sender, unsigned short ownPort, const std::vector<in_addr>& localAddresses)
{
    if (ntohs(sender.sin_port) != ownPort)
        return false;
    if ((ntohl(sender.sin_addr.s_addr) >> 24) == 127)
        return true;
    return std::any_of(localAddresses.begin(), localAddresses.end(),
                       [&](const in_addr& a) { return a.s_addr == sender.sin_addr.s_addr; });
}

} // namespace NxControlPanel
