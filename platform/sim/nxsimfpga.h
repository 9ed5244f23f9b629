#pragma once

#include <cstdint>
#include <string>

namespace NxSim {

// Event sources of the board: the five SoC sources and the ambient-light interrupt.
enum EventSource {
    EVENT_KEYBOARD = 0,
    EVENT_HPS_KO = 1,
    EVENT_FIFO_FULL = 2,
    EVENT_FIFO_ALERT = 3,
    EVENT_SENSORS = 4,
    EVENT_ALS = 5,
    EVENT_COUNT = 6
};

// Register addresses the simulated FPGA gives a behaviour to.
namespace Reg {
constexpr uint16_t ACK_FIRST = 0x004; // acknowledge word, 4 registers 0x004..0x007
constexpr uint16_t HPS_READY = 107;   // non-zero: HPS initialised
constexpr uint16_t WATCHDOG = 0x104;  // a read re-arms the FPGA watchdog
constexpr uint16_t WATCHDOG_ALT = 104;
constexpr uint16_t VERS_MEASCARD = 0x100;
constexpr uint16_t VERS_BASE_BOARD = 0x101;
constexpr uint16_t VERS_MODEL_BRAND = 0x103; // bits 0-7 model (e_model), bits 8-15 brand (e_brand)
constexpr uint16_t READY = 263;              // bit 1: FPGA ready
constexpr uint32_t READY_BIT = 0x2;
constexpr uint16_t SENSOR_IDENT = 0x300; // 0x300..0x303: identification words of A1, A2, A3, AN
constexpr uint32_t NO_SENSOR = 0x03F003F0;
constexpr uint16_t SENSOR_CONTROL = 0x304; // 0x304..0x307: bit 3 = supply fault of A1, A2, A3, AN
constexpr uint32_t SENSOR_FAULT_BIT = 0x8;
constexpr uint16_t SENSOR_STATUS = 0xF00; // bit 0: a sensor supply fault is present
constexpr uint16_t CALIBRATION_COMMAND = 0xB00;
constexpr uint16_t CALIBRATION_STATUS = 0xB02; // bit 2: result ready, bit 3: step failed
constexpr uint32_t CALIBRATION_READY_BIT = 0x4;
constexpr uint32_t CALIBRATION_FAILED_BIT = 0x8;
constexpr uint16_t COEFFICIENTS = 0x800; // 0x800..0x829: adjustment coefficients
constexpr uint16_t KEYS = 0x600; // set bit = key down; bit 30 = mains charger
constexpr uint32_t CHARGER_BIT = 1u << 30;
// The commands of the FPGA's own recordings and the status words it reports them in.
constexpr uint16_t TREND_COMMAND = 0x90A;     // 1 start, 2 stop
constexpr uint16_t TREND_STATUS = 0x90B;      // 0 stopped, 1 before the start, 2 within, 3 over
constexpr uint16_t TRANSIENT_COMMAND = 0xA0E; // 1 armed, 2 stopped
constexpr uint16_t TRANSIENT_STATUS = 0xA0F;  // bits 0-1 transients, 4-5 surges
constexpr uint16_t SURGE_ON = 0xA10;          // 1 surge detection on
} // namespace Reg

// How the calibration engine answers a step: it computes and reports ready, reports the
// step failed, never leaves its ready state, or never reports the result.
enum class Calibration : uint32_t { Normal = 0, Fail = 1, Busy = 2, Silent = 3 };

// Counters and switches of the simulated FPGA, for tests and nxsim.
struct FpgaStatus {
    bool failReads, failWrites, ackNever;
    uint32_t readyAfterReads, ackDelayPolls, ackCount, lastAck[4];
    uint32_t timeFailCount, timeUpdates;
    int64_t socTimeNs;
    uint64_t watchdogReads;
    Calibration calibration;
};

// The FPGA register file of the simulated board: 65536 32-bit registers and a small
// header in one owner-only file mapped shared by every process, so that all of them
// see the same registers at once. Accesses are atomic; nothing is cached per process.
class Fpga {
public:
    // The register file of the current board folder (mapped on first use).
    static Fpga* current();

    // Register access as the SoC library does it: 0 or -1 (read failure switched on).
    int read(uint16_t address, uint32_t* value);
    int write(uint16_t address, uint32_t value);
    // Raw access for the board itself (no behaviour, no failure).
    uint32_t peek(uint16_t address) const;
    void poke(uint16_t address, uint32_t value);
    void setBits(uint16_t address, uint32_t mask, bool on);

    // Copies the board's system time into the FPGA clock; 0, or -1 while failures are queued.
    int updateTime();
    // The board lost its power: the FPGA comes back configured afresh, its trend recording
    // and transient and surge captures off until the application starts them again.
    void powerLost();

    void setFailReads(bool on);
    void setFailWrites(bool on);
    // The next n reads of register 263 see the ready bit clear.
    void setReadyAfterReads(uint32_t n);
    // After a write of the acknowledge word, n polls still see it before the FPGA clears it.
    void setAckDelayPolls(uint32_t n);
    void setAckNever(bool on);
    // The next n SoC time updates fail (0xFFFFFFFF: all of them).
    void setTimeFailCount(uint32_t n);
    FpgaStatus status() const;

    // Key presses change register 0x600 and signal the keyboard event.
    void setKey(unsigned bit, bool down);
    void setCharger(bool connected);
    void setSensorWord(unsigned input, uint32_t word);
    // Supply fault of one current input: bit 3 of its control register, and bit 0 of the
    // status register while any input has one; signals the sensor event.
    void setSensorFault(unsigned input, bool on);
    void setCalibration(Calibration mode);

private:
    struct Shared;
    explicit Fpga(Shared* shared) : m_s(shared) {}
    void calibrationCommand(uint32_t command);
    void updateSensorStatus();
    Shared* m_s;
};

} // namespace NxSim
