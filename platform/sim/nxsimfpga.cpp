/*
 * Keeps the registers of a simulated FPGA in a memory-mapped file that several processes share.
 * current() maps the file of the present board folder once per process and gives a fresh file its
 * power-on values; from then on the accessors work on the mapping itself with atomic operations.
 * read() and write() add the hardware's behaviour: failure switches, acknowledge and ready
 * countdowns, calibration and the sensor fault summary. peek(), poke() and setBits() reach the
 * same words without it. Setters that stand for a key, charger or sensor change store the register
 * first and signal the event afterwards, so a woken reader finds the new state.
 */
#include "nxsimfpga.h"

#include "nxsimboard.h"
#include "nxsimevents.h"

#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NxSim {

// This struct is the file format, so processes that share a board must agree on it; LAYOUT
// identifies it. Zero has to be a valid start value for the switches and counters, because a new
// file is extended with zeros and initialise() touches only reg.
struct Fpga::Shared {
    uint32_t magic;
    uint32_t layout;
    uint32_t failReads;
    uint32_t failWrites;
    uint32_t readyAfterReads;
    uint32_t ackDelayPolls;
    uint32_t ackPending;
    uint32_t ackNever;
    uint32_t ackCount;
    uint32_t lastAck[4];
    uint32_t timeFailCount;
    uint32_t timeUpdates;
    // Completes sixteen 32-bit words, which puts the 64-bit members at offset 64 without hidden
    // padding.
    uint32_t reserved0;
    int64_t socTimeNs;
    uint64_t watchdogReads;
    uint32_t calibration;
    uint32_t reserved[31];
    uint32_t reg[65536];
};

namespace {
constexpr uint32_t MAGIC = 0x4E584650; // "NXFP"
constexpr uint32_t LAYOUT = 1;

template <typename T> T load(const T& v)
{
    return __atomic_load_n(&v, __ATOMIC_SEQ_CST);
}
template <typename T> void store(T& v, T x)
{
    __atomic_store_n(&v, x, __ATOMIC_SEQ_CST);
}

// Runs under the file lock, before the magic is stored. It writes only the non-zero power-on
// values and relies on the file being zero elsewhere.
void initialise(uint32_t* reg)
{
    reg[Reg::READY] = Reg::READY_BIT;
    reg[Reg::HPS_READY] = 1;
    reg[Reg::VERS_MEASCARD] = 0x00010005;
    reg[Reg::VERS_BASE_BOARD] = 0x00010002;
    reg[Reg::VERS_MODEL_BRAND] = 0x0001; // brand 0 (KX), model 1 (6103)
    for (unsigned i = 0; i < 4; ++i)
        reg[Reg::SENSOR_IDENT + i] = Reg::NO_SENSOR;
}

std::mutex g_mapMutex;
std::map<std::string, Fpga*>& mappings()
{
    static auto* m = new std::map<std::string, Fpga*>; // lives as long as the process, like the mappings
    return *m;
}
} // namespace

// Returns nullptr when the file cannot be opened, sized or mapped; a failure is not remembered, so
// the next call tries again. Mappings are kept per folder and never released, so a pointer
// obtained before a change of folder stays valid.
Fpga* Fpga::current()
{
    const std::string dir = Board::instance().folder();
    std::lock_guard<std::mutex> lock(g_mapMutex);
    auto& maps = mappings();
    if (auto it = maps.find(dir); it != maps.end())
        return it->second;
    Board::instance().ensureFolder();

    const std::string path = dir + "/fpga-registers.bin";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    ::fchmod(fd, 0600);
    // The first process to lock a fresh file gives it the power-on values.
    ::flock(fd, LOCK_EX);
    // The file must have its full size before it is used through the mapping, since touching a
    // page past its end raises SIGBUS.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (size_t(st.st_size) < sizeof(Shared) && ::ftruncate(fd, sizeof(Shared)) != 0)) {
        ::flock(fd, LOCK_UN);
        ::close(fd);
        return nullptr;
    }
    void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mem == MAP_FAILED) {
        ::flock(fd, LOCK_UN);
        ::close(fd);
        return nullptr;
    }
    auto* shared = static_cast<Shared*>(mem);
    // The magic goes in last: a process that dies half-way through a fresh file leaves it
    // unmarked, and the next one to take the lock initialises it again.
    if (load(shared->magic) != MAGIC || load(shared->layout) != LAYOUT) {
        initialise(shared->reg);
        store(shared->layout, LAYOUT);
        store(shared->magic, MAGIC);
    }
    ::flock(fd, LOCK_UN);
    ::close(fd); // the mapping stays valid
    auto* fpga = new Fpga(shared);
    maps[dir] = fpga;
    return fpga;
}

int Fpga::read(uint16_t address, uint32_t* value)
{
    if (load(m_s->failReads))
        return -1;
    uint32_t v = load(m_s->reg[address]);
    if (address >= Reg::ACK_FIRST && address < Reg::ACK_FIRST + 4) {
        // The FPGA clears the acknowledge word once it has taken the batch; polls of the
        // first word count down the configured delay.
        if (address == Reg::ACK_FIRST && !load(m_s->ackNever)) {
            bool any = false;
            for (unsigned i = 0; i < 4; ++i)
                any = any || load(m_s->reg[Reg::ACK_FIRST + i]) != 0;
            if (any) {
                // With a delay of 2, the first two polls return the word and count 2 to 1 to 0;
                // the third clears all four registers and returns 0. A lost exchange is not
                // retried, because another poll has changed the count meanwhile.
                uint32_t pending = load(m_s->ackPending);
                if (pending > 0) {
                    __atomic_compare_exchange_n(&m_s->ackPending, &pending, pending - 1, false, __ATOMIC_SEQ_CST,
                                                __ATOMIC_SEQ_CST);
                } else {
                    for (unsigned i = 0; i < 4; ++i)
                        store(m_s->reg[Reg::ACK_FIRST + i], 0u);
                    __atomic_add_fetch(&m_s->ackCount, 1u, __ATOMIC_SEQ_CST);
                    v = 0;
                }
            }
        }
    } else if (address == Reg::WATCHDOG || address == Reg::WATCHDOG_ALT) {
        __atomic_add_fetch(&m_s->watchdogReads, uint64_t(1), __ATOMIC_SEQ_CST);
    } else if (address == Reg::READY) {
        // A failed exchange reloads left, so the loop ends when this read has used up one count or
        // none remain. After a success left still holds the value before the decrement, hence the
        // test below: with 2 configured, two reads see the bit clear.
        uint32_t left = load(m_s->readyAfterReads);
        while (left > 0 && !__atomic_compare_exchange_n(&m_s->readyAfterReads, &left, left - 1, false, __ATOMIC_SEQ_CST,
                                                        __ATOMIC_SEQ_CST)) {
        }
        if (left > 0)
            v &= ~Reg::READY_BIT;
    }
    if (value)
        *value = v;
    return 0;
}

int Fpga::write(uint16_t address, uint32_t value)
{
    if (load(m_s->failWrites))
        return -1;
    if (address >= Reg::ACK_FIRST && address < Reg::ACK_FIRST + 4) {
        // lastAck preserves the word for status() after the register has been cleared. The delay
        // is loaded before the register is stored, so a poll that sees the new word also finds its
        // countdown.
        store(m_s->lastAck[address - Reg::ACK_FIRST], value);
        store(m_s->ackPending, load(m_s->ackDelayPolls));
    }
    store(m_s->reg[address], value);
    // These reactions follow the store because updateSensorStatus() reads the control registers
    // back.
    if (address == Reg::CALIBRATION_COMMAND)
        calibrationCommand(value);
    else if (address >= Reg::SENSOR_CONTROL && address < Reg::SENSOR_CONTROL + 4)
        updateSensorStatus();
    return 0;
}

namespace {
// Coefficient addresses (from, count) that calibration step 1..14 computes.
struct CalibrationResult {
    uint16_t first;
    uint16_t count;
};
// Indexed by step, with offsets relative to Reg::COEFFICIENTS. Steps 0, 11 and 14 have a count of
// 0 and write no coefficient, yet still report ready.
constexpr CalibrationResult tc_c_calibrationResults[15] = {
    {0, 0},      {0x1E, 8}, {0x26, 4}, {0x1E, 8}, {0x26, 4},  {0x1E, 8}, {0x26, 4}, {0x1E, 8},
    {0x26, 4},   {0x00, 10}, {0x0A, 5}, {0, 0},   {0x0F, 10}, {0x19, 5}, {0, 0}};
} // namespace

// 1 prepares the engine, bit 8 starts the step in bits 2-5, bit 7 takes its result.
void Fpga::calibrationCommand(uint32_t command)
{
    const auto mode = Calibration(load(m_s->calibration));
    const uint16_t status = Reg::CALIBRATION_STATUS;
    if (mode == Calibration::Busy) {
        setBits(status, Reg::CALIBRATION_READY_BIT, true);
        return;
    }
    // The mask 0x181 looks at bits 0, 7 and 8. So 0x105 starts step 1, as (0x105 >> 2) & 0xF is 1,
    // and 0x185 takes that step's result and drops the ready bit.
    if (command == 1) {
        setBits(status, Reg::CALIBRATION_READY_BIT | Reg::CALIBRATION_FAILED_BIT, false);
    } else if ((command & 0x181u) == 0x101u) {
        const uint32_t step = (command >> 2) & 0xFu;
        if (mode == Calibration::Silent)
            return;
        if (mode == Calibration::Fail) {
            setBits(status, Reg::CALIBRATION_READY_BIT | Reg::CALIBRATION_FAILED_BIT, true);
            return;
        }
        if (step < 15) {
            const CalibrationResult r = tc_c_calibrationResults[step];
            // The stored value shows where it came from: step 9 with k = 3 writes 0x00C00903 to
            // register 0x803.
            for (uint16_t k = 0; k < r.count; ++k)
                poke(uint16_t(Reg::COEFFICIENTS + r.first + k), 0x00C00000u | (step << 8) | uint32_t(r.first + k));
        }
        setBits(status, Reg::CALIBRATION_READY_BIT, true);
    } else if ((command & 0x181u) == 0x181u) {
        setBits(status, Reg::CALIBRATION_READY_BIT, false);
    }
}

void Fpga::setCalibration(Calibration mode)
{
    store(m_s->calibration, uint32_t(mode));
}

// Recomputed from all four inputs, so that clearing one fault does not hide another that is still
// present.
void Fpga::updateSensorStatus()
{
    bool fault = false;
    for (uint16_t i = 0; i < 4; ++i)
        fault = fault || (peek(uint16_t(Reg::SENSOR_CONTROL + i)) & Reg::SENSOR_FAULT_BIT) != 0;
    setBits(Reg::SENSOR_STATUS, 1u, fault);
}

void Fpga::setSensorFault(unsigned input, bool on)
{
    if (input > 3)
        return;
    setBits(uint16_t(Reg::SENSOR_CONTROL + input), Reg::SENSOR_FAULT_BIT, on);
    updateSensorStatus();
    Events::signal(EVENT_SENSORS);
}

uint32_t Fpga::peek(uint16_t address) const
{
    return load(m_s->reg[address]);
}
void Fpga::poke(uint16_t address, uint32_t value)
{
    store(m_s->reg[address], value);
}

// One atomic read-modify-write, so processes that change different bits of a register do not undo
// each other, as a peek() followed by a poke() could.
void Fpga::setBits(uint16_t address, uint32_t mask, bool on)
{
    if (on)
        __atomic_fetch_or(&m_s->reg[address], mask, __ATOMIC_SEQ_CST);
    else
        __atomic_fetch_and(&m_s->reg[address], ~mask, __ATOMIC_SEQ_CST);
}

int Fpga::updateTime()
{
    uint32_t fails = load(m_s->timeFailCount);
    if (fails == 0xFFFFFFFFu)
        return -1;
    // Each call uses up one queued failure: with 2 queued, two calls fail and the third copies the
    // time. If another process takes the last one first, the exchange reloads 0 and this call
    // succeeds.
    while (fails > 0) {
        if (__atomic_compare_exchange_n(&m_s->timeFailCount, &fails, fails - 1, false, __ATOMIC_SEQ_CST,
                                        __ATOMIC_SEQ_CST))
            return -1;
    }
    store(m_s->socTimeNs, Board::instance().boardTimeNs());
    __atomic_add_fetch(&m_s->timeUpdates, 1u, __ATOMIC_SEQ_CST);
    return 0;
}

void Fpga::powerLost()
{
    for (uint16_t address :
         {Reg::TREND_COMMAND, Reg::TREND_STATUS, Reg::TRANSIENT_COMMAND, Reg::TRANSIENT_STATUS, Reg::SURGE_ON})
        poke(address, 0);
}

void Fpga::setFailReads(bool on)
{
    store(m_s->failReads, uint32_t(on));
}
void Fpga::setFailWrites(bool on)
{
    store(m_s->failWrites, uint32_t(on));
}
void Fpga::setReadyAfterReads(uint32_t n)
{
    store(m_s->readyAfterReads, n);
}
void Fpga::setAckDelayPolls(uint32_t n)
{
    store(m_s->ackDelayPolls, n);
}
void Fpga::setAckNever(bool on)
{
    store(m_s->ackNever, uint32_t(on));
}
void Fpga::setTimeFailCount(uint32_t n)
{
    store(m_s->timeFailCount, n);
}

FpgaStatus Fpga::status() const
{
    // The fields are loaded one after another, so they need not all belong to the same moment
    // while other processes are active.
    FpgaStatus s{};
    s.failReads = load(m_s->failReads) != 0;
    s.failWrites = load(m_s->failWrites) != 0;
    s.ackNever = load(m_s->ackNever) != 0;
    s.readyAfterReads = load(m_s->readyAfterReads);
    s.ackDelayPolls = load(m_s->ackDelayPolls);
    s.ackCount = load(m_s->ackCount);
    for (unsigned i = 0; i < 4; ++i)
        s.lastAck[i] = load(m_s->lastAck[i]);
    s.timeFailCount = load(m_s->timeFailCount);
    s.timeUpdates = load(m_s->timeUpdates);
    s.socTimeNs = load(m_s->socTimeNs);
    s.watchdogReads = load(m_s->watchdogReads);
    s.calibration = Calibration(load(m_s->calibration));
    return s;
}

void Fpga::setKey(unsigned bit, bool down)
{
    // Shifting a 32-bit value by more than 31 is undefined, so such bits are ignored, without an
    // event.
    if (bit > 31)
        return;
    setBits(Reg::KEYS, 1u << bit, down);
    Events::signal(EVENT_KEYBOARD);
}

void Fpga::setCharger(bool connected)
{
    setKey(30, connected);
}

void Fpga::setSensorWord(unsigned input, uint32_t word)
{
    if (input > 3)
        return;
    poke(uint16_t(Reg::SENSOR_IDENT + input), word);
    Events::signal(EVENT_SENSORS);
}

} // namespace NxSim
