// The leak checks of the fuzzers that read documents: what they leave out, and what they cost.
//
// Qt 5's JSON parser keeps what it held of an object member whose key comes again (it drops
// the entry it replaces without freeing it), and a card file or a message may repeat a key:
// the leak checks leave out what that parser allocates, and nothing else. The definition of
// QJsonDocument::fromJson below stands in front of Qt's for the calls of the target and the
// sources it links, and runs Qt's with leak checking off for the calling thread. Unlike a
// suppression, it needs no full allocation stacks (Qt has no frame pointers), whose unwinding
// at every allocation would cost most of a run.
//
// libFuzzer counts an input's mallocs and frees itself, whatever LeakSanitizer is told to
// ignore: an input that leaves more allocated than it found is run again and checked, and
// after a thousand such inputs without a leak found it stops checking inputs at all. So the
// blocks Qt's parser leaves behind are balanced at once: the document is handed out as a copy
// of its own, the parser's document is dropped, and for each block of the parse still
// allocated then (what the parser lost) one block of a reserve allocated before any input is
// freed. libFuzzer then counts an input's own leaks only, for every input.
//
// An input that leaves more allocated than it found (a leak of the readers) is checked for
// leaks at once, over every chunk of the heap, those waiting in the quarantine of freed
// memory among them: a quarantine of 32 MB (a few inputs' worth, instead of 256) keeps the
// check cheaper than the inputs. ASAN_OPTIONS still overrides it.
//
// A target whose inputs are many documents, most of them the same bytes as in the inputs
// before it (a mutation changes one part), may keep the last documents parsed
// (nxfuzzleakcheck.h): the same bytes give the same document, handed out again without being
// parsed. Qt's parser is not instrumented, so nothing of what is explored changes, and the
// readers get each document as they would from the parser.
#include "nxfuzzleakcheck.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>
#include <QVector>

#include <dlfcn.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// The blocks allocated by the parse in this thread and not freed since: an open-addressing
// table of addresses, filled by the allocator's hooks while a parse is followed.
class ParseBlocks {
public:
    static constexpr int SLOTS = 1 << 16;

    void start()
    {
        lock();
        m_overflow = false;
        m_count = 0;
        unlock();
        m_following.store(true, std::memory_order_release);
    }
    // The blocks still allocated, -1 when too many were followed; following ends.
    int stop()
    {
        m_following.store(false, std::memory_order_release);
        lock();
        const int left = m_overflow ? -1 : m_count;
        for (int i = 0; i < m_used; ++i)
            m_slots[m_usedSlots[i]] = nullptr;
        m_used = 0;
        m_count = 0;
        unlock();
        return left;
    }
    void allocated(const volatile void* block)
    {
        if (!t_parsing || !m_following.load(std::memory_order_acquire))
            return;
        lock();
        if (m_used >= SLOTS / 2) {
            m_overflow = true;
        } else {
            int i = slotOf(block);
            while (m_slots[i] != nullptr && m_slots[i] != TOMBSTONE)
                i = (i + 1) & (SLOTS - 1);
            m_slots[i] = block;
            m_usedSlots[m_used++] = i;
            ++m_count;
        }
        unlock();
    }
    void freed(const volatile void* block)
    {
        if (!m_following.load(std::memory_order_acquire))
            return;
        lock();
        for (int i = slotOf(block); m_slots[i] != nullptr; i = (i + 1) & (SLOTS - 1)) {
            if (m_slots[i] == block) {
                m_slots[i] = TOMBSTONE;
                --m_count;
                break;
            }
        }
        unlock();
    }

    static thread_local bool t_parsing;

private:
    static inline const volatile void* const TOMBSTONE = reinterpret_cast<const volatile void*>(1);
    static int slotOf(const volatile void* block)
    {
        const auto v = reinterpret_cast<uintptr_t>(block);
        return int(((v >> 4) ^ (v >> 20)) & (SLOTS - 1));
    }
    void lock()
    {
        while (m_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    void unlock() { m_lock.clear(std::memory_order_release); }

    std::atomic<bool> m_following{false};
    std::atomic_flag m_lock = ATOMIC_FLAG_INIT;
    const volatile void* m_slots[SLOTS] = {};
    int m_usedSlots[SLOTS / 2] = {};
    int m_used = 0;
    int m_count = 0;
    bool m_overflow = false;
};

thread_local bool ParseBlocks::t_parsing = false;

ParseBlocks g_parseBlocks;

// Blocks allocated before the first input, freed one for each block a parse lost.
class Reserve {
public:
    static constexpr int BLOCKS = 1 << 20;

    Reserve()
    {
        for (int i = 0; i < BLOCKS; ++i)
            m_blocks[i] = std::malloc(1);
        m_left = BLOCKS;
    }
    // Frees count blocks; false when the reserve ran out first.
    bool release(int count)
    {
        for (; count > 0 && m_left > 0; --count)
            std::free(m_blocks[--m_left]);
        return count == 0;
    }

private:
    void* m_blocks[BLOCKS];
    int m_left = 0;
};

Reserve* g_reserve = nullptr;

void parseBlockAllocated(const volatile void* block, size_t)
{
    g_parseBlocks.allocated(block);
}

void parseBlockFreed(const volatile void* block)
{
    g_parseBlocks.freed(block);
}

// Before main: the reserve and the hooks exist before libFuzzer runs the first input.
const bool g_balancing = [] {
    g_reserve = new Reserve;
    return __sanitizer_install_malloc_and_free_hooks(&parseBlockAllocated, &parseBlockFreed) != 0;
}();

// The parse, with what it lost balanced; the document handed out shares nothing with it.
QJsonDocument balancedParse(QJsonDocument (*qt)(const QByteArray&, QJsonParseError*), const QByteArray& json,
                            QJsonParseError* error)
{
    // One parse followed at a time: the blocks are told apart by the parsing thread only.
    static std::mutex s_parsing;
    const std::lock_guard<std::mutex> lock(s_parsing);
    static bool warned = false;
    g_parseBlocks.start();
    ParseBlocks::t_parsing = true;
    __lsan_disable();
    QJsonDocument parsed = qt(json, error);
    __lsan_enable();
    ParseBlocks::t_parsing = false;
    QJsonDocument copy = parsed.isNull() ? QJsonDocument() : QJsonDocument::fromVariant(parsed.toVariant());
    parsed = QJsonDocument();
    const int lost = g_parseBlocks.stop();
    if (!g_balancing || lost < 0 || !g_reserve->release(lost)) {
        if (!warned)
            std::fprintf(stderr, "leak check: a parse's lost blocks could not be balanced\n");
        warned = true;
    }
    return copy;
}

} // namespace

QJsonDocument QJsonDocument::fromJson(const QByteArray& json, QJsonParseError* error)
{
    using Parse = QJsonDocument (*)(const QByteArray&, QJsonParseError*);
    static const Parse qt = [] {
        void* found = ::dlvsym(RTLD_NEXT, "_ZN13QJsonDocument8fromJsonERK10QByteArrayP15QJsonParseError", "Qt_5");
        if (found == nullptr) {
            std::fprintf(stderr, "Qt's QJsonDocument::fromJson not found\n");
            std::abort();
        }
        return reinterpret_cast<Parse>(found);
    }();
    struct Parsed {
        QByteArray json;
        uint hash;
        QJsonDocument document;
        QJsonParseError error;
    };
    static QVector<Parsed>* kept = new QVector<Parsed>();
    const int keep = NxFuzz::keptDocuments();
    const uint hash = keep > 0 ? qHash(json) : 0u;
    for (int i = 0; i < kept->size(); ++i) {
        Parsed const& p = kept->at(i);
        if (p.hash == hash && p.json.size() == json.size() && p.json == json) {
            if (error != nullptr)
                *error = p.error;
            return p.document;
        }
    }
    QJsonParseError parsed{};
    QJsonDocument document = balancedParse(qt, json, &parsed);
    if (error != nullptr)
        *error = parsed;
    if (keep > 0) {
        // The oldest goes first. The copy of the bytes is kept: a caller's may be raw data.
        while (kept->size() >= keep)
            kept->removeFirst();
        kept->append(Parsed{QByteArray(json.constData(), json.size()), hash, document, parsed});
    }
    return document;
}

namespace NxFuzz {

namespace {
int g_keptDocuments = 0;
}

void keepDocuments(int count)
{
    g_keptDocuments = count;
}

int keptDocuments()
{
    return g_keptDocuments;
}

} // namespace NxFuzz

extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32";
}
