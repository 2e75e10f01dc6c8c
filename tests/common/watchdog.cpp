/*
 * A thread waits on a condition variable until the destructor marks the scope finished or the
 * limit passes. On timeout it reports, opens the FIFO, and for EndRun ends the process with status
 * 3 through _Exit, skipping destructors.
 */
#include "watchdog.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

TWatchdog::TWatchdog(std::string what, std::chrono::milliseconds limit, std::string fifo, TOnFire onFire)
{
    m_thread = std::thread([this, what = std::move(what), limit, fifo = std::move(fifo), onFire] {
        std::unique_lock lock(m_mutex);
        if (m_done.wait_for(lock, limit, [this] { return m_finished; }))
            return;
        m_fired = true;
        std::fprintf(stderr, "watchdog: %s did not finish in %lld ms\n", what.c_str(),
                     static_cast<long long>(limit.count()));
        if (!fifo.empty()) {
            // Opened non-blocking, this fails at once when no reader holds the FIFO instead of
            // waiting for one.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        }
        if (onFire == TOnFire::EndRun)
            std::_Exit(3);
    });
}

TWatchdog::~TWatchdog()
{
    {
        // m_finished is set under the lock, so the waiting thread cannot test it and then miss the
        // notify.
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_one();
    m_thread.join();
}
