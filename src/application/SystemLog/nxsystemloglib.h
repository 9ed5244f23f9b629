#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "SystemLog/nxsystemlogconstants.h"

#include <string>

namespace NxSystemLog {

class NxSystemLogManager;

// Logs one line from any thread: "[" UTC time "] " level " - " text, line feed. The line
// goes to the system-log manager as a log event; without a manager it is dropped.
void NxSystemLogLib(NxSystemLogType type, std::string text);

// The manager lines are posted to (null: lines are dropped). Set by the core, cleared by
// the manager when it goes away.
void setSystemLogManager(NxSystemLogManager* manager);
NxSystemLogManager* systemLogManager();

// The line of one call at the given UTC time (whole seconds, "+00h00").
std::string formatLogLine(NxSystemLogType type, std::string const& text, Nx::NxAdvancedTimeSpec const& time);
// Secrets never reach a log: the values of password, pass phrase, PSK, secret and key
// settings are replaced by "***".
std::string hideSecrets(std::string text);
// The stamp of a line: the instrument's clock now, UTC, no sub-seconds.
Nx::NxAdvancedTimeSpec logTimeNow();

} // namespace NxSystemLog
