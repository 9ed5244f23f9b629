#pragma once

#include <string>

#ifdef QT_CORE_LIB
#include <QString>
#endif

namespace NxPlatform {

// Name of the environment variable holding the optional root of the instrument's
// file tree. Tests and the simulated board set it so nothing needs the real "/".
inline constexpr const char* ROOT_ENV = "NX_ROOT";

// The instrument root ("" when unset): absolute (a relative one is the working folder's),
// cleaned of "." and "..", without a trailing slash.
std::string hostRoot();

// Maps an absolute instrument path ("/tmp/SD/...") to the host: the root prefixed.
// Relative paths, resource paths and paths already under the root pass unchanged.
std::string hostPath(const std::string& instrumentPath);

// The inverse: the instrument path of a host path under the root.
std::string instrumentPath(const std::string& hostPath);

#ifdef QT_CORE_LIB
inline QString hostPath(const QString& instrumentPath)
{
    return QString::fromStdString(hostPath(instrumentPath.toStdString()));
}
inline QString instrumentPath(const QString& hostPath)
{
    return QString::fromStdString(instrumentPath(hostPath.toStdString()));
}
#endif

} // namespace NxPlatform
