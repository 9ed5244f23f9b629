#include "Common/nxeventlog.h"

namespace Nx {

NxEventLog::NxEventLog(QString const& log, NxAdvancedTimeSpec const& time) : QEvent(TYPE), m_log(log), m_time(time)
{
}

NxEventLog::~NxEventLog() = default;

} // namespace Nx
