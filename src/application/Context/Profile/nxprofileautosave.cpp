/*
 * Hands profile documents from the submitting thread to a writer thread through one pending slot
 * guarded by m_mutex; m_quit and m_wake tell the writer when to go on.
 */
#include "Context/Profile/nxprofileautosave.h"

#include <utility>

namespace NxCtx {

// m_thread is declared last, so run() finds the other members built.
NxProfileAutosave::NxProfileAutosave(Write write) : m_write(std::move(write)), m_thread([this] { run(); }) {}

NxProfileAutosave::~NxProfileAutosave()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void NxProfileAutosave::submit(QString const& path, QByteArray const& text, uint64_t generation)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = std::make_unique<Job>(Job{path, text, generation});
    }
    m_wake.notify_all();
}

void NxProfileAutosave::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_pending; });
        if (!m_pending)
            return; // told to end with nothing waiting
        std::unique_ptr<Job> job = std::move(m_pending);
        // Released while writing, so submit can replace the slot without waiting.
        lock.unlock();
        m_write(job->path, job->text, job->generation);
        lock.lock();
    }
}

} // namespace NxCtx
