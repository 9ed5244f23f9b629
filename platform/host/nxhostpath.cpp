#include "nxhostpath.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace NxPlatform {

std::string hostRoot()
{
    const char* env = std::getenv(ROOT_ENV);
    if (!env || !*env)
        return std::string();
    // One absolute spelling: a relative root is the working folder's, and every path built on
    // it is absolute as the file system code expects ("/tmp/SD/..." mapped, never "root/tmp").
    std::filesystem::path root(env);
    if (root.is_relative()) {
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        if (!error)
            root = here / root;
    }
    std::string text = root.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    if (text == "/")
        text.clear();
    return text;
}

namespace {
bool isUnder(const std::string& path, const std::string& root)
{
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}
} // namespace

std::string hostPath(const std::string& instrumentPath)
{
    const std::string root = hostRoot();
    if (root.empty() || instrumentPath.empty() || instrumentPath.front() != '/' || isUnder(instrumentPath, root))
        return instrumentPath;
    return root + instrumentPath;
}

std::string instrumentPath(const std::string& hostPath)
{
    const std::string root = hostRoot();
    if (root.empty() || !isUnder(hostPath, root))
        return hostPath;
    const std::string rest = hostPath.substr(root.size());
    return rest.empty() ? std::string("/") : rest;
}

} // namespace NxPlatform
