// Where a message ends, two ways over the same bytes, on the instrument's own keyword tree (its
// levels, short and long forms, defaults and parameter descriptors): the interpreter runs them,
// each command's handler reading its block in part and failing now and then; and a channel ring
// is given them in puts of varying sizes. After every put the ring must say that a message may
// begin exactly when the interpreter has ended one among the bytes put; or when the ring is
// full; or, at the end, when bytes are left. The first byte chooses the ring's size, the second
// the sizes of the puts (0: a byte each).
#include "controlpanel/arbre.h"
#include "controlpanel/header.h"
#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcpinterpreter.h"
#include "controlpanel/paramg.h"
#include "controlpanel/params.h"
#include "controlpanel/tringbuffer.h"
#include "nxfuzzcharsource.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

namespace {

using NxControlPanel::indic;
using NxControlPanel::NxCpRequest;
using NxControlPanel::NxTcpSendMessage;

// A block's command reads a part of its block, and fails for an odd length; any other fails for
// an odd number of parameters: what follows a failed command is read all the same. No handler
// reads past the block its command announced.
int nxFuzzBlock(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    // As the upload handlers do, only the block announced is read (none in a query).
    const long long left = ind->query ? 0 : NxControlPanel::blockRemaining();
    char part[9];
    int read = 0;
    const int count = static_cast<int>(std::min<long long>(left, left % 9));
    if (count > 0)
        NxControlPanel::getParameterValue(3, part, count, &read, 0);
    return left % 2 != 0 ? NxControlPanel::ERR_EXECUTION : 0;
}

int nxFuzzCommand(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    return ind->paramCount % 2 != 0 ? NxControlPanel::ERR_EXECUTION : 0;
}

// The instrument's tree, each handler replaced by one of the target's: the tree's shape is the
// instrument's, what its commands do is not explored here.
class NxFuzzTree {
public:
    NxFuzzTree() : m_root(copy(NxControlPanel::tree())) {}
    const NxControlPanel::node* root() const { return m_root; }

private:
    const NxControlPanel::node* copy(const NxControlPanel::node* level)
    {
        if (level == nullptr)
            return nullptr;
        const auto known = m_copies.find(level);
        if (known != m_copies.end())
            return known->second;
        m_entries.emplace_back(level->entries, level->entries + level->count);
        std::vector<NxControlPanel::entry>& entries = m_entries.back();
        m_nodes.push_back({level->count, entries.data(), level->defaultIndex});
        NxControlPanel::node* const copied = &m_nodes.back();
        m_copies[level] = copied;
        for (NxControlPanel::entry& e : entries) {
            if (e.handler != nullptr)
                e.handler = e.params != nullptr && std::strchr(e.params, 'o') != nullptr ? nxFuzzBlock : nxFuzzCommand;
            e.service = 0;
            e.child = copy(e.child);
        }
        return copied;
    }

    std::deque<std::vector<NxControlPanel::entry>> m_entries;
    std::deque<NxControlPanel::node> m_nodes;
    std::map<const NxControlPanel::node*, const NxControlPanel::node*> m_copies;
    const NxControlPanel::node* m_root;
};

void nxFuzzCheck(bool holds)
{
    if (!holds)
        std::abort();
}

// The sizes of the puts: a byte each, or sizes up to a bound drawn from the pattern byte.
class NxFuzzPuts {
public:
    explicit NxFuzzPuts(uint8_t pattern) : m_state(0x9E3779B9u ^ pattern), m_bound(pattern < 128 ? pattern : 20000) {}
    size_t next()
    {
        if (m_bound == 0)
            return 1;
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return 1 + m_state % m_bound;
    }

private:
    uint32_t m_state;
    uint32_t m_bound;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    static const NxFuzzTree grammar;
    const int ringSize = data[0] < 128 ? 8 + data[0] : NxControlPanel::RING_SIZE;
    NxFuzzPuts puts(data[1]);
    data += 2;
    size -= 2;

    // Where the interpreter begins each message.
    std::vector<size_t> begins;
    {
        NxFuzzCharSource source(data, size, true);
        NxControlPanel::setCharSource(&source);
        NxControlPanel::meminit();
        NxControlPanel::NxCpInterpreter::Hooks hooks;
        hooks.activity = [] {};
        hooks.handOver = [](NxCpRequest const&) {};
        hooks.serviceMode = [] { return false; };
        NxControlPanel::NxCpInterpreter interpreter(grammar.root(), hooks);
        for (long steps = 0; steps < 1000000; ++steps) {
            if (interpreter.state() == 0) {
                if (source.past() || source.position() >= size)
                    break;
                begins.push_back(source.position());
            }
            interpreter.step();
        }
        NxControlPanel::setCharSource(nullptr);
        NxControlPanel::openCharacters();
        // Where the last message ends: past the input when it did not end inside it; then
        // no message more.
        begins.push_back(source.past() ? size + 1 : size);
        begins.push_back(SIZE_MAX);
    }

    // The ring, in puts of their sizes; the interpreter's side takes each message when the ring
    // says one may begin, or what the ring holds of a message when it is full.
    NxControlPanel::TRingBuffer ring(ringSize, grammar.root());
    size_t taken = 0;
    size_t next = 1; // the next message end in begins
    size_t put = 0;
    static char out[NxControlPanel::RING_SIZE];
    const auto takeTo = [&](size_t end) {
        while (taken < end) {
            const long n = ring.Get(out, static_cast<long>(std::min(end - taken, sizeof out)));
            nxFuzzCheck(n > 0);
            taken += static_cast<size_t>(n);
        }
        if (taken == begins[next])
            ++next;
    };
    // The ring reads on over every byte put, inside a message begun in a full ring too.
    const auto check = [&] {
        for (;;) {
            const bool full = ring.NBytes() == ringSize - 1;
            const bool whole = begins[next] <= put;
            nxFuzzCheck(ring.HoldsMessage() == (whole || full));
            if (!whole)
                return;
            takeTo(begins[next]);
        }
    };
    while (put < size) {
        const size_t want = std::min(puts.next(), size - put);
        const long done = ring.Put(reinterpret_cast<const char*>(data) + put, static_cast<long>(want));
        if (done > 0) {
            put += static_cast<size_t>(done);
            check();
            continue;
        }
        // Full: the interpreter takes the start of the message and reads on inside it.
        nxFuzzCheck(ring.HoldsMessage() || taken > begins[next - 1]);
        takeTo(std::min(begins[next], taken + static_cast<size_t>(ring.NBytes())));
        check();
    }
    return 0;
}
