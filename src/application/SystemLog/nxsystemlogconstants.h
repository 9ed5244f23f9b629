#pragma once

#include <cstdint>

namespace NxSystemLog {

// Level of a system-log line.
enum NxSystemLogType : int32_t {
    SYSTEM_LOG_TRACE = 0,
    SYSTEM_LOG_DEBUG = 1,
    SYSTEM_LOG_INFO = 2,
    SYSTEM_LOG_WARN = 3,
    SYSTEM_LOG_ERROR = 4,
    SYSTEM_LOG_FATAL = 5
};

inline constexpr char const* TRACE_STRING = "TRACE";
inline constexpr char const* DEBUG_STRING = "DEBUG";
inline constexpr char const* INFO_STRING = "INFO";
inline constexpr char const* WARN_STRING = "WARN";
inline constexpr char const* ERROR_STRING = "ERROR";
inline constexpr char const* FATAL_STRING = "FATAL";

// Files of the logs: <mount>[/<name>]/Log/System_Events/<base>.log
inline constexpr char const* extFileLog = ".log";
inline constexpr char const* defaultNameSystemLog = "System";
inline constexpr char const* dirLog = "Log";
inline constexpr char const* dirSystemEvent = "System_Events";
inline constexpr char const* fileNameEmpty = "";

// When the per-recording log writes with respect to a monitoring session.
enum NxLogMonitoring : int32_t {
    LOG_MONITORING_NOT_RUNNING = 0, // only while no monitoring is in progress
    LOG_MONITORING_RUNNING = 1,     // only while monitoring is in progress
    LOG_MONITORING_ANY = 2          // regardless
};

} // namespace NxSystemLog
