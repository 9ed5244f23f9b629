#pragma once

#include "controlpanel/arbre.h"
#include "controlpanel/header.h"
#include "controlpanel/io.h"
#include "controlpanel/lex.h"
#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/tringbuffer.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace NxCpTest {

// Feeds the command language from a string; past its end every read gives LF.
class StringSource : public NxControlPanel::NxCharSource {
public:
    explicit StringSource(std::string data) : m_data(std::move(data)) { NxControlPanel::setCharSource(this); }
    ~StringSource() override { NxControlPanel::setCharSource(nullptr); }

    int read(unsigned char* buffer, int count) override
    {
        if (m_pos >= m_data.size()) {
            buffer[0] = '\n';
            return 1;
        }
        const size_t n = std::min(static_cast<size_t>(count), m_data.size() - m_pos);
        std::memcpy(buffer, m_data.data() + m_pos, n);
        m_pos += n;
        return static_cast<int>(n);
    }
    // Past the text only line ends come: a block being read ends there.
    bool ended() const override { return m_pos >= m_data.size(); }
    std::string rest() const { return m_data.substr(std::min(m_pos, m_data.size())); }

private:
    std::string m_data;
    size_t m_pos = 0;
};

// Looks a header path ("syst:err") up the way the interpreter does, level by level.
inline const NxControlPanel::entry* lookup(const std::string& path, NxControlPanel::indic* ind)
{
    *ind = NxControlPanel::indic{};
    for (auto& s : ind->suffix)
        s = 1;
    const NxControlPanel::node* level = NxControlPanel::tree();
    const NxControlPanel::entry* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find(':', start), path.size());
        NxControlPanel::lex token{};
        const std::string keyword = path.substr(start, end - start);
        std::strncpy(token.word, keyword.c_str(), NxControlPanel::WORD_MAX_LENGTH);
        token.wordLength = static_cast<unsigned short>(std::strlen(token.word));
        if (level == nullptr)
            return nullptr;
        NxControlPanel::explode(&token, ind);
        found = NxControlPanel::search(level, token.word, ind);
        if (found == nullptr)
            return nullptr;
        level = found->child;
        start = end + 1;
    }
    return found;
}

// A clock whose sleeps pass at once and add up.
class FakeClock : public NxControlPanel::NxControlPanelClock {
public:
    TimePoint now() const override { return TimePoint(std::chrono::microseconds(m_now.load())); }
    void sleepFor(std::chrono::microseconds duration) override
    {
        m_now += duration.count();
        if (duration >= std::chrono::milliseconds(50))
            m_longSleeps += duration.count();
        std::this_thread::yield();
    }
    // Time slept in waits of 50 ms or more (the listening restart, not the ring and drain polls).
    std::chrono::microseconds longSleeps() const { return std::chrono::microseconds(m_longSleeps.load()); }

private:
    std::atomic<long long> m_now{1000000};
    std::atomic<long long> m_longSleeps{0};
};

// Waits (bounded) until the TCP ring holds at least count bytes.
inline bool waitRingBytes(long count, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
{
    std::unique_lock<std::mutex> lock(NxControlPanel::o_g_charInFifoMutex);
    return NxControlPanel::o_g_charInFifoCond.wait_for(
        lock, timeout, [count] { return NxControlPanel::fifoLan_id.NBytes() >= count; });
}

} // namespace NxCpTest
