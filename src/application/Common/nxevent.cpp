#include "Common/nxevent.h"

namespace Nx {

NxEvent::NxEvent() : QEvent(TYPE) {}

NxEvent::NxEvent(QString const& name, NxMode mode, NxSubMode subMode, int first, int second, void* pointer,
                 NxTimeSpec time)
    : QEvent(TYPE), m_name(name), m_mode(mode), m_subMode(subMode), m_first(first), m_second(second),
      m_pointer(pointer), m_time(time)
{
}

// A forwarded event is a fresh one: Qt deletes the event it delivered.
NxEvent::NxEvent(NxEvent const& other)
    : QEvent(TYPE), m_name(other.m_name), m_mode(other.m_mode), m_subMode(other.m_subMode),
      m_first(other.m_first), m_second(other.m_second), m_pointer(other.m_pointer), m_time(other.m_time)
{
}

NxEvent::~NxEvent() = default;

} // namespace Nx
