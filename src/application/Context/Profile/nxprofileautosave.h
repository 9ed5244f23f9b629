#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace NxCtx {

// Writes the profile documents handed to it on a thread of its own, so that a document's
// synced write never holds the GUI thread. Only the newest document waits: one handed over
// while another is being written replaces the one still waiting, so a burst of changes costs
// one write after the one in progress.
class NxProfileAutosave {
public:
    // Writes one document's text; the generation orders the documents handed over.
    using Write = std::function<void(QString const& path, QByteArray const& text, uint64_t generation)>;

    explicit NxProfileAutosave(Write write);
    // The document still waiting is written, then the thread ends.
    ~NxProfileAutosave();
    NxProfileAutosave(const NxProfileAutosave&) = delete;
    NxProfileAutosave& operator=(const NxProfileAutosave&) = delete;

    void submit(QString const& path, QByteArray const& text, uint64_t generation);

private:
    struct Job {
        QString path;
        QByteArray text;
        uint64_t generation = 0;
    };
    void run();

    Write m_write;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::unique_ptr<Job> m_pending;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace NxCtx
