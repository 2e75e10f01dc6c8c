#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Keeps a test that blocks from hanging for ever. When the scope has not ended within the
// limit, it says what did not finish, opens the FIFO (if one is named) for writing, which
// sets a reader blocked on it free, and then either ends the whole run (a window that stopped
// turning cannot fail a test from inside) or lets the test go on to fail on Fired().
class TWatchdog
{
public:
    enum class TOnFire { EndRun, Release };

    TWatchdog(std::string what, std::chrono::milliseconds limit, std::string fifo = {},
              TOnFire onFire = TOnFire::EndRun);
    ~TWatchdog();
    TWatchdog(const TWatchdog &) = delete;
    TWatchdog &operator=(const TWatchdog &) = delete;

    bool Fired() const { return m_fired; }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::atomic<bool> m_fired = false;
    std::thread m_thread;
};
