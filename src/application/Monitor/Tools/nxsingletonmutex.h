#pragma once

#include <QMutex>

namespace NxMonit {

// Serialises the creation and destruction of the library's singletons. Not recursive:
// nothing built under it asks for another singleton.
class SingletonMutex {
public:
    SingletonMutex();
    ~SingletonMutex();
    SingletonMutex(SingletonMutex const&) = delete;
    SingletonMutex& operator=(SingletonMutex const&) = delete;

private:
    // Constant-initialised, so a singleton asked for before main finds it ready.
    static QBasicMutex m_lock;
};

} // namespace NxMonit
