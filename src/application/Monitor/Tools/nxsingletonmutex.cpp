/*
 * A guard object holds one process-wide lock from construction to destruction.
 */
#include "Monitor/Tools/nxsingletonmutex.h"

namespace NxMonit {

QBasicMutex SingletonMutex::m_lock;

SingletonMutex::SingletonMutex()
{
    m_lock.lock();
}

SingletonMutex::~SingletonMutex()
{
    m_lock.unlock();
}

} // namespace NxMonit
