/*
 * Turns a file name from a remote client into a card-relative directory or into a host path below
 * the card's root. A purely textual step joins the current directory and applies "." and ".."; for
 * host paths a second step asks the file system where the links on the way really lead.
 * mmemHostPath runs both steps, while mmemCardPath needs the textual one alone. Nothing is kept
 * between calls, so an answer describes the card as it was at that moment.
 */
#include "controlpanel/nxmmempath.h"

#include "nxhostpath.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>

namespace NxControlPanel {

namespace {

constexpr int MMEM_PATH_REFUSED = 32;

// The real path of p; empty when it cannot be resolved.
std::string mmemRealPath(std::string const& p)
{
    char* resolved = ::realpath(p.c_str(), nullptr);
    if (resolved == nullptr)
        return std::string();
    std::string out(resolved);
    std::free(resolved);
    return out;
}

// The match must end at a component's end: with root "/tmp/SD", "/tmp/SD/a" passes and "/tmp/SDX"
// does not. An empty root matches nothing.
bool mmemUnder(std::string const& path, std::string const& root)
{
    if (root.empty() || path.compare(0, root.size(), root) != 0)
        return false;
    return path.size() == root.size() || path[root.size()] == '/' || root == "/";
}

// Components of a card-relative path, "." dropped and ".." applied; false when one climbs.
bool mmemSplit(std::string const& path, std::vector<std::string>* parts)
{
    size_t at = 0;
    // After a trailing slash at equals the size once, which gives a last empty part that is
    // dropped. "/a/../b" leaves just "b".
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (parts->empty())
                return false;
            parts->pop_back();
            continue;
        }
        parts->push_back(part);
    }
    return true;
}

std::string mmemJoin(std::vector<std::string> const& parts, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += "/" + parts[i];
    return out;
}

bool mmemLexical(const char* name, std::string const& currentDirectory, std::vector<std::string>* parts)
{
    if (name == nullptr)
        return false;
    const std::string text(name);
    const std::string joined = !text.empty() && text[0] == '/' ? text : currentDirectory + "/" + text;
    // The limit counts the text before "." and ".." are applied, so a long name that would shrink
    // to a few components is refused too.
    if (joined.size() > MMEM_PATH_MAX)
        return false;
    return mmemSplit(joined, parts);
}

} // namespace

bool mmemCardPath(const char* name, std::string const& currentDirectory, std::string* cardPath)
{
    std::vector<std::string> parts;
    if (!mmemLexical(name, currentDirectory, &parts))
        return false;
    *cardPath = mmemJoin(parts, parts.size()) + "/";
    return true;
}

std::string mmemResolvedPath(std::string const& hostPath, bool followLast)
{
    const std::string root = NxPlatform::hostPath(std::string(MMEM_CARD_ROOT));
    const std::string realRoot = mmemRealPath(root);
    if (realRoot.empty() || !mmemUnder(hostPath, root))
        return std::string();
    std::vector<std::string> parts;
    if (!mmemSplit(hostPath.substr(root.size()), &parts))
        return std::string();
    // The last component itself is resolved only when the caller will go through it.
    size_t depth = followLast ? parts.size() : (parts.empty() ? 0 : parts.size() - 1);
    for (;;) {
        const std::string ancestor = root + mmemJoin(parts, depth);
        struct stat st {};
        // lstat also finds a link whose target is missing; its real path is then empty and the
        // path is refused, where stat would have taken the link for a name that does not exist
        // yet.
        if (::lstat(ancestor.c_str(), &st) == 0) {
            const std::string real = mmemRealPath(ancestor);
            if (real.empty() || !mmemUnder(real, realRoot))
                return std::string();
            // What does not exist yet holds no link.
            std::string rest;
            for (size_t i = depth; i < parts.size(); ++i)
                rest += "/" + parts[i];
            // With a link "a" to "b" on the card and no "new" in it, "/a/new" stops at depth 1:
            // "/b" comes from the real path and "/new" is the rest.
            return root + (real.size() > realRoot.size() ? real.substr(realRoot.size()) : std::string()) + rest;
        }
        if (depth == 0)
            return std::string();
        --depth;
    }
}

bool mmemInsideCard(std::string const& hostPath, bool followLast)
{
    return !mmemResolvedPath(hostPath, followLast).empty();
}

int mmemHostPath(const char* name, std::string const& currentDirectory, NxMmemLast last, std::string* hostPath)
{
    std::vector<std::string> parts;
    if (!mmemLexical(name, currentDirectory, &parts))
        return MMEM_PATH_REFUSED;
    const std::string path = NxPlatform::hostPath(std::string(MMEM_CARD_ROOT)) + mmemJoin(parts, parts.size());
    // PATH_MAX counts the terminating zero, so a path of exactly that length is already too long.
    if (path.size() >= PATH_MAX)
        return MMEM_PATH_REFUSED;
    // The file the name resolves to, not the one it spells: a link on the card to a campaign's
    // folder is judged and used as that folder.
    const std::string resolved = mmemResolvedPath(path, last == NxMmemLast::Follow);
    if (resolved.empty() || resolved.size() >= PATH_MAX)
        return MMEM_PATH_REFUSED;
    *hostPath = resolved;
    return 0;
}

} // namespace NxControlPanel
