#pragma once
// A critical section as the platform knows it: a recursive lock for the threads of one
// process, entered and left explicitly.
#include <mutex>

namespace platform {

class CriticalSection {
public:
    void Enter() { m_mutex.lock(); }
    void Leave() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

} // namespace platform
