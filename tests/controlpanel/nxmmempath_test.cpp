#include "controlpanel/nxmmempath.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QDir>

#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string realOf(std::string const& p)
{
    char* r = ::realpath(p.c_str(), nullptr);
    const std::string out = r != nullptr ? r : "";
    std::free(r);
    return out;
}

// The deepest existing prefix of a path (by components), or empty.
std::string existingPrefix(std::string path)
{
    for (;;) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0)
            return path;
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0)
            return std::string();
        path.resize(slash);
    }
}

// Every name the card's path builder takes, over a card that holds links into itself and out of
// it: the path given back lies below the card's root with no link on its way (but its last
// component, when it is not followed), and names what the spelled path names.
TEST(NxMmemPath, ANameResolvesToTheFileItNamesWithNoLinkLeftOnItsWay)
{
    NxTest::InstrumentRoot root;
    const std::string card = root.makeDir("/tmp/SD").toStdString();
    root.makeDir("/tmp/SD/a/b");
    root.makeDir("/tmp/SD/m/Trend/c/1s");
    root.makeDir("/tmp/Other");
    root.writeFile("/tmp/SD/m/Trend/c/1s/0001.trd", "r");
    root.writeFile("/tmp/SD/a/f.txt", "f");
    const auto plant = [&](std::string const& target, std::string const& link) {
        ASSERT_EQ(::symlink(target.c_str(), (card + link).c_str()), 0) << link;
    };
    plant("a", "/in");
    plant(card + "/m", "/lnkm");
    plant(card + "/m/Trend/c", "/a/lnkc");
    plant("../../Other", "/a/out");
    plant("..", "/up");
    plant("missing", "/dangling");
    plant("f.txt", "/a/lf.txt");
    const std::string realCard = realOf(card);

    const char* parts[] = {"a", "b",     "in", "lnkm", "lnkc",     "out", "up", "dangling", "f.txt",  "lf.txt",
                           "m", "Trend", "c",  "1s",   "0001.trd", "..",  ".",  "",         "new.bin"};
    const char* currents[] = {"/", "/a/", "/in/", "/lnkm/Trend/", "/a/b/"};
    const char* env = std::getenv("NX_TEST_SEED");
    const unsigned seed = env != nullptr ? unsigned(std::strtoul(env, nullptr, 10)) : std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int accepted = 0;
    for (int walk = 0; walk < 4000; ++walk) {
        std::string name = random() % 3 == 0 ? "/" : "";
        const int count = 1 + int(random() % 6);
        for (int i = 0; i < count; ++i)
            name += std::string(i ? "/" : "") + parts[random() % (sizeof(parts) / sizeof(parts[0]))];
        const std::string current = currents[random() % (sizeof(currents) / sizeof(currents[0]))];
        for (NxControlPanel::NxMmemLast last :
             {NxControlPanel::NxMmemLast::Follow, NxControlPanel::NxMmemLast::NoFollow}) {
            const bool follow = last == NxControlPanel::NxMmemLast::Follow;
            SCOPED_TRACE(current + " " + name + (follow ? " followed" : ""));
            std::string path;
            if (NxControlPanel::mmemHostPath(name.c_str(), current, last, &path) != 0)
                continue;
            ++accepted;
            std::string cardPath;
            ASSERT_TRUE(NxControlPanel::mmemCardPath(name.c_str(), current, &cardPath));
            cardPath.pop_back();
            const std::string spelled = card + cardPath;
            ASSERT_EQ(path.compare(0, card.size(), card), 0) << path;
            // No link on its way: what exists of it is its own real path.
            const std::string way = follow ? path : path.substr(0, path.rfind('/'));
            const std::string prefix = existingPrefix(way.size() < card.size() ? card : way);
            ASSERT_FALSE(prefix.empty());
            EXPECT_EQ(realOf(prefix), realCard + prefix.substr(card.size())) << path;
            // The same file as the spelled name.
            if (follow) {
                EXPECT_EQ(realOf(existingPrefix(path)), realOf(existingPrefix(spelled))) << path;
            } else if (path != card) {
                EXPECT_EQ(path.substr(path.rfind('/')), spelled.substr(spelled.rfind('/'))) << path;
                EXPECT_EQ(realOf(existingPrefix(path.substr(0, path.rfind('/')))),
                          realOf(existingPrefix(spelled.substr(0, spelled.rfind('/')))))
                    << path;
            }
        }
    }
    EXPECT_GT(accepted, 1000);
}

} // namespace
