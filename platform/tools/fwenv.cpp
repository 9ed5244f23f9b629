// fw_setenv and fw_printenv: the boot loader's environment tools, standing in on a PC. The
// variables live in the simulated board's folder ("nxsim get bootenv <name>"), one value each.
// The program's name chooses the tool:
//   fw_setenv NAME [VALUE...]   sets NAME to the values joined by spaces; no value removes it
//   fw_printenv [-n] [NAME...]  prints "NAME=VALUE" (only VALUE with -n), every variable without NAME

#include "nxsimboard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

constexpr const char* GROUP = "bootenv";

// Names become file names: letters, digits and '_' only.
bool safeName(const std::string& s)
{
    if (s.empty() || s.size() > 64)
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

int setEnv(const std::vector<std::string>& args)
{
    if (args.empty() || !safeName(args[0])) {
        std::fprintf(stderr, "usage: fw_setenv NAME [VALUE...]\n");
        return 1;
    }
    NxSim::Board& board = NxSim::Board::instance();
    board.ensureFolder();
    if (args.size() == 1)
        return board.removeValue(GROUP, args[0]) ? 0 : 1;
    std::string value;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].find('\n') != std::string::npos) {
            std::fprintf(stderr, "fw_setenv: a value holds no line break\n");
            return 1;
        }
        value += (i > 1 ? " " : "") + args[i];
    }
    if (!board.setValue(GROUP, args[0], value)) {
        std::fprintf(stderr, "fw_setenv: cannot write %s\n", args[0].c_str());
        return 1;
    }
    return 0;
}

int printEnv(std::vector<std::string> args)
{
    bool valueOnly = false;
    if (!args.empty() && args[0] == "-n") {
        valueOnly = true;
        args.erase(args.begin());
        if (args.size() != 1) {
            std::fprintf(stderr, "fw_printenv: -n takes one name\n");
            return 1;
        }
    }
    NxSim::Board& board = NxSim::Board::instance();
    if (args.empty()) {
        const std::string folder = board.folder() + "/" + GROUP;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (dirent* entry = ::readdir(dir))
                if (safeName(entry->d_name))
                    args.emplace_back(entry->d_name);
            ::closedir(dir);
        }
        std::sort(args.begin(), args.end());
    }
    int status = 0;
    for (const std::string& name : args) {
        if (!safeName(name) || !board.hasValue(GROUP, name)) {
            std::fprintf(stderr, "## Error: \"%s\" not defined\n", name.c_str());
            status = 1;
            continue;
        }
        const std::string value = board.value(GROUP, name);
        if (valueOnly)
            std::printf("%s\n", value.c_str());
        else
            std::printf("%s=%s\n", name.c_str(), value.c_str());
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const char* slash = std::strrchr(argv[0], '/');
    const std::string name = slash ? slash + 1 : argv[0];
    std::vector<std::string> args(argv + 1, argv + argc);
    if (name == "fw_printenv")
        return printEnv(args);
    if (name == "fw_setenv")
        return setEnv(args);
    std::fprintf(stderr, "%s: call me fw_setenv or fw_printenv\n", name.c_str());
    return 1;
}
