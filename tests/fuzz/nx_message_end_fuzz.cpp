// Where a message ends, two ways over the same bytes: the interpreter runs them (its handlers
// reading blocks in part and failing now and then), and a channel ring is given them one byte
// at a time. After every byte the ring must say that a message may begin exactly when the
// interpreter has ended one there; or when the ring is full; or, at the end, when bytes are
// left. The first byte chooses the ring's size.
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
#include <vector>

namespace {

using NxControlPanel::indic;
using NxControlPanel::NxCpRequest;
using NxControlPanel::NxTcpSendMessage;

// A block's handler reads a part of it, and fails for an odd length; a number's fails for an
// odd value: what follows a failed command is read all the same. No handler reads past the
// block its command announced.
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

int nxFuzzNumber(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    if (ind->query)
        return 0;
    return NxControlPanel::paramAt(mass, 0).value.integer % 2 != 0 ? NxControlPanel::ERR_EXECUTION : 0;
}

int nxFuzzDone(indic*, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    return 0;
}

constexpr unsigned char Y = 1;
constexpr unsigned char n = 0;
const NxControlPanel::entry c_level[] = {
    {Y, Y, 4, 4, "data", nxFuzzBlock, "o", nullptr, n},
    {Y, Y, 3, 5, "value", nxFuzzNumber, "ce", nullptr, n},
};
const NxControlPanel::node c_levelNode = {2, c_level, 0};
const NxControlPanel::entry c_root[] = {
    {n, Y, 4, 4, "*idn", nxFuzzDone, nullptr, nullptr, n},    {Y, Y, 3, 5, "block", nxFuzzBlock, "ko", nullptr, n},
    {Y, n, 3, 5, "level", nullptr, nullptr, &c_levelNode, n}, {Y, Y, 3, 6, "number", nxFuzzNumber, "c", nullptr, n},
    {Y, Y, 3, 4, "text", nxFuzzDone, "l", nullptr, n},        {Y, Y, 3, 6, "option", nxFuzzDone, "s", nullptr, n},
};
const NxControlPanel::node c_rootNode = {6, c_root, 2};

void nxFuzzCheck(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

// The grammar of the rings and the interpreter made without one.
namespace NxControlPanel {
const node* tree()
{
    return &c_rootNode;
}
} // namespace NxControlPanel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int ringSize = data[0] < 128 ? 8 + data[0] : NxControlPanel::RING_SIZE;
    ++data;
    --size;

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
        NxControlPanel::NxCpInterpreter interpreter(nullptr, hooks);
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

    // The ring, a byte at a time; the interpreter's side takes each message when the ring says
    // one may begin, or what the ring holds of a message when it is full.
    NxControlPanel::TRingBuffer ring(ringSize);
    size_t taken = 0;
    size_t next = 1; // the next message end in begins
    size_t put = 0;
    char out[NxControlPanel::RING_SIZE];
    const auto takeTo = [&](size_t end) {
        while (taken < end) {
            const long n = ring.Get(out, static_cast<long>(std::min(end - taken, sizeof out)));
            nxFuzzCheck(n > 0);
            taken += static_cast<size_t>(n);
        }
        if (taken == begins[next]) {
            ++next;
            ring.MessageBegins();
        }
    };
    // Only outside a message begun in a full ring does the ring know where messages end.
    const auto check = [&] {
        for (;;) {
            const bool inside = taken > begins[next - 1];
            const bool full = ring.NBytes() == ringSize - 1;
            const bool whole = begins[next] <= put;
            if (!inside && !full)
                nxFuzzCheck(ring.HoldsMessage() == whole);
            if (full)
                nxFuzzCheck(ring.HoldsMessage() || inside);
            if (!whole)
                return;
            takeTo(begins[next]);
        }
    };
    while (put < size) {
        if (ring.Put(reinterpret_cast<const char*>(data) + put, 1) == 1) {
            ++put;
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
