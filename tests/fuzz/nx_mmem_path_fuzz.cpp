// The remote file commands' path builder on any name and current directory, over a card that
// holds links into itself and out of it: every path it accepts lies inside the card's real path
// (for a read or listing through the last component too), and its card-relative form never
// climbs.
//   cmake --build build-fuzz --target nx_mmem_path_fuzz
//   build-fuzz/tests/fuzz/nx_mmem_path_fuzz -max_total_time=60 <corpus> tests/fuzz/seeds-nx_mmem_path_fuzz
// An input is the current directory, a newline, then the name.
#include "controlpanel/nxmmempath.h"

#include "nxhostpath.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string l_g_realCard;

std::string realOf(std::string const& p)
{
    char* r = ::realpath(p.c_str(), nullptr);
    std::string out = r != nullptr ? r : "";
    std::free(r);
    return out;
}

bool insideCard(std::string const& real)
{
    return real == l_g_realCard || real.compare(0, l_g_realCard.size() + 1, l_g_realCard + "/") == 0;
}

void plant(std::string const& target, std::string const& link)
{
    if (::symlink(target.c_str(), link.c_str()) != 0)
        std::abort();
}

// Checks one accepted path: what exists of it (the path itself when followed, else its
// folder) resolves inside the card.
void check(std::string const& path, bool follow)
{
    const std::string card = NxPlatform::hostPath(std::string(NxControlPanel::MMEM_CARD_ROOT));
    if (path.compare(0, card.size(), card) != 0)
        std::abort();
    std::string probe = follow ? path : path.substr(0, path.rfind('/'));
    if (probe.size() < card.size())
        probe = card;
    for (;;) {
        struct stat st {};
        if (::lstat(probe.c_str(), &st) == 0) {
            const std::string real = realOf(probe);
            if (real.empty() || !insideCard(real)) {
                std::fprintf(stderr, "accepted off the card: %s (%s)\n", path.c_str(), real.c_str());
                std::abort();
            }
            return;
        }
        if (probe.size() <= card.size())
            return;
        probe = probe.substr(0, probe.rfind('/'));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static std::string root = "/tmp/nx_mmem_path_fuzz.XXXXXX";
    if (::mkdtemp(root.data()) == nullptr)
        std::abort();
    ::setenv("NX_ROOT", root.c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    });
    const std::string card = NxPlatform::hostPath(std::string(NxControlPanel::MMEM_CARD_ROOT));
    for (const char* dir : {"/tmp", "/tmp/SD", "/tmp/SD/a", "/tmp/SD/a/b", "/tmp/Other", "/tmp/SDX"})
        ::mkdir((root + dir).c_str(), 0775);
    plant("a", card + "/in");                  // inside, relative
    plant(card + "/a/b", card + "/a/abs");     // inside, absolute
    plant("/etc", card + "/etc");              // out, absolute
    plant("..", card + "/up");                 // out, to the card's parent
    plant("../../Other", card + "/a/rel");     // out, relative from a folder
    plant(root + "/tmp/SDX", card + "/a/b/x"); // out, to a sibling whose name starts alike
    plant("missing", card + "/dangling");
    plant("up", card + "/chain");              // a link to a link out
    l_g_realCard = realOf(card);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\n');
    std::string current = cut == std::string::npos ? "/" : input.substr(0, cut);
    std::string name = cut == std::string::npos ? input : input.substr(cut + 1);
    // C strings: what a parameter can hold.
    current = current.substr(0, current.find('\0'));
    name = name.substr(0, name.find('\0'));
    if (current.empty() || current.front() != '/')
        current.insert(0, "/");
    if (current.back() != '/')
        current += "/";

    std::string relative;
    if (NxControlPanel::mmemCardPath(name.c_str(), current, &relative)) {
        if (relative.find("/../") != std::string::npos || relative.find("/./") != std::string::npos ||
            relative.front() != '/' || relative.back() != '/')
            std::abort();
    }
    for (auto last : {NxControlPanel::NxMmemLast::Follow, NxControlPanel::NxMmemLast::NoFollow}) {
        std::string host;
        if (NxControlPanel::mmemHostPath(name.c_str(), current, last, &host) == 0)
            check(host, last == NxControlPanel::NxMmemLast::Follow);
    }
    return 0;
}
