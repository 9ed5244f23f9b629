#include "nxhostpath.h"

#include <cstdlib>

namespace NxPlatform {

std::string hostRoot()
{
    const char* env = std::getenv(ROOT_ENV);
    std::string root = env ? env : "";
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (root == "/")
        root.clear();
    return root;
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
