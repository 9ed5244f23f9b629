#pragma once

// One log4cplus logger per class, messages formatted with {fmt} "{}" placeholders:
//   static const auto logger = NX_LOGGER("NxCore");
//   NX_INFO(logger, "started {} threads", n);
#include "Common/nxfmt.h"
#include <fmt/format.h>
#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#define NX_LOGGER(name) log4cplus::Logger::getInstance(LOG4CPLUS_TEXT(name))

#define NX_LOG_AT(level, logger, ...)                                                         \
    do {                                                                                      \
        const log4cplus::Logger& nx_l_ = (logger);                                            \
        if (nx_l_.isEnabledFor(level))                                                        \
            nx_l_.forcedLog(level, fmt::format(__VA_ARGS__), __FILE__, __LINE__,              \
                            LOG4CPLUS_MACRO_FUNCTION());                                      \
    } while (0)

#define NX_TRACE(logger, ...) NX_LOG_AT(log4cplus::TRACE_LOG_LEVEL, logger, __VA_ARGS__)
#define NX_DEBUG(logger, ...) NX_LOG_AT(log4cplus::DEBUG_LOG_LEVEL, logger, __VA_ARGS__)
#define NX_INFO(logger, ...) NX_LOG_AT(log4cplus::INFO_LOG_LEVEL, logger, __VA_ARGS__)
#define NX_WARN(logger, ...) NX_LOG_AT(log4cplus::WARN_LOG_LEVEL, logger, __VA_ARGS__)
#define NX_ERROR(logger, ...) NX_LOG_AT(log4cplus::ERROR_LOG_LEVEL, logger, __VA_ARGS__)
#define NX_FATAL(logger, ...) NX_LOG_AT(log4cplus::FATAL_LOG_LEVEL, logger, __VA_ARGS__)
