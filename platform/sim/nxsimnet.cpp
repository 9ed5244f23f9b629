/*
 * Keeps the simulated board's network interfaces as one text value per name in the board's "net"
 * group, on top of a small table of built-in ones. A read goes through netRawValue, which picks
 * the stored value or the fallback, and netParse, which splits it into state and address.
 * Net::list gathers the names from the table and from the group's folder, then parses them one by
 * one. Net::set writes the same "state address" text back. Nothing is cached here, so a change
 * shows at the next call.
 */
#include "nxsimnet.h"

#include "nxsimboard.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>

namespace NxSim {

namespace {

const char* const NET_GROUP = "net";

struct NetDefault {
    const char* name;
    const char* value;
};
const NetDefault NET_DEFAULTS[] = {{"lo", "running 00:00:00:00:00:00"}, {"eth0", "down 02:4E:58:00:00:01"}};

bool netNameIsDefault(const std::string& name)
{
    return std::any_of(std::begin(NET_DEFAULTS), std::end(NET_DEFAULTS),
                       [&](const NetDefault& d) { return name == d.name; });
}

std::string netRawValue(const std::string& name)
{
    for (const NetDefault& d : NET_DEFAULTS)
        if (name == d.name)
            return Board::instance().value(NET_GROUP, name, d.value);
    return Board::instance().value(NET_GROUP, name, "absent");
}

// Fills out even when it returns false, and set() relies on that to get an address for an absent
// interface. False means the state is "absent" or an unknown word, which keeps the entry out of
// list().
bool netParse(const std::string& name, NetInterface& out)
{
    const std::string raw = netRawValue(name);
    const size_t blank = raw.find(' ');
    out.name = name;
    // Without a blank, find gives npos and the whole value is the state, as with "absent".
    out.state = raw.substr(0, blank);
    out.mac = blank == std::string::npos ? std::string() : Net::normalizeMac(raw.substr(blank + 1));
    if (out.mac.empty())
        out.mac = "00:00:00:00:00:00";
    return out.state == "down" || out.state == "up" || out.state == "running";
}

// A stable address for an interface created without one.
std::string netDerivedMac(const std::string& name)
{
    // Only the low 16 bits of the hash reach the address, as its last two bytes: "eth1" hashes to
    // 0x2FA9B8 and gives 02:4E:58:00:A9:B8.
    unsigned hash = 0;
    for (unsigned char c : name)
        hash = hash * 31u + c;
    static const char digits[] = "0123456789ABCDEF";
    std::string mac = "02:4E:58:00:00:00";
    mac[12] = digits[(hash >> 12) & 0xF];
    mac[13] = digits[(hash >> 8) & 0xF];
    mac[15] = digits[(hash >> 4) & 0xF];
    mac[16] = digits[hash & 0xF];
    return mac;
}

} // namespace

bool Net::validState(const std::string& state)
{
    return state == "absent" || state == "down" || state == "up" || state == "running";
}

std::string Net::normalizeMac(const std::string& mac)
{
    // Six digit pairs and five colons; the colons sit at indexes 2, 5, 8, 11 and 14, where i % 3
    // is 2.
    if (mac.size() != 17)
        return std::string();
    std::string out = mac;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i % 3 == 2) {
            if (out[i] != ':')
                return std::string();
        } else if (!std::isxdigit(static_cast<unsigned char>(out[i]))) {
            return std::string();
        } else {
            out[i] = char(std::toupper(static_cast<unsigned char>(out[i])));
        }
    }
    return out;
}

std::vector<NetInterface> Net::list()
{
    std::vector<std::string> names;
    for (const NetDefault& d : NET_DEFAULTS)
        names.push_back(d.name);
    std::vector<std::string> others;
    if (DIR* dir = ::opendir((Board::instance().folder() + "/" + NET_GROUP).c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // Skips ".", "..", and the temporary files of a write under way.
            if (name.empty() || name[0] == '.' || name.find('.') != std::string::npos || netNameIsDefault(name))
                continue;
            others.push_back(name);
        }
        ::closedir(dir);
    }
    // readdir gives no particular order, so sorting keeps the list stable between calls.
    std::sort(others.begin(), others.end());
    names.insert(names.end(), others.begin(), others.end());

    std::vector<NetInterface> result;
    for (const std::string& name : names) {
        NetInterface itf;
        if (netParse(name, itf))
            result.push_back(itf);
    }
    return result;
}

bool Net::set(const std::string& name, const std::string& state, const std::string& mac)
{
    if (name.empty() || !validState(state))
        return false;
    Board& board = Board::instance();
    // A built-in interface has to be stored as "absent", since removing its value would bring its
    // default back.
    if (state == "absent")
        return netNameIsDefault(name) ? board.setValue(NET_GROUP, name, "absent") : board.removeValue(NET_GROUP, name);
    std::string address;
    if (!mac.empty()) {
        address = normalizeMac(mac);
        if (address.empty())
            return false;
    } else {
        // The result is ignored on purpose: an absent name yields the all-zero address, which is
        // then replaced by a derived one. "lo" keeps its zeros.
        NetInterface current;
        netParse(name, current);
        address = current.mac != "00:00:00:00:00:00" || name == "lo" ? current.mac : netDerivedMac(name);
    }
    return board.setValue(NET_GROUP, name, state + " " + address);
}

} // namespace NxSim
