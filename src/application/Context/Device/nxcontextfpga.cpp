/*
 * Turns measurement settings and control requests into FPGA register writes, and runs the
 * current-sensor scan and the calibration steps. activate connects the change signals of the
 * settings to slots and then programs the registers once from the whole configuration; later a
 * slot rewrites the registers its setting affects. Values are queued in m_writer with
 * setRegisterInFifo and a writeRegistersToFpga call closes the batch, so a helper that just queues
 * depends on its caller for that call. Adjustment coefficients come from the EEPROM record, which
 * the calibration steps also update. m_sensors keeps sensor status and type from one scan to the
 * next.
 */
#include "Context/Device/nxcontextfpga.h"

#include "Acquisition/nxacqclock.h"
#include "Acquisition/nxacqconfig.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxadjustmentcoefficients.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/nxcontextmgr.h"
#include "DateTime/nxdatetimemgr.h"
#include "nxsocmanager.h"

#include <QDateTime>
#include <QMap>

#include <chrono>

namespace NxCtx {

namespace {

const auto contextFpgaLogger = NX_LOGGER("NxContextFpga");

using NxAcquisition::NxAcqConfig;

// Register identifiers.
constexpr quint16 FPGA_REG_HPS_CONTROL = 9;
constexpr quint16 FPGA_REG_CLOCK_SYNC = 11;
constexpr quint16 FPGA_REG_TIME_FIRST = 12;
constexpr quint16 FPGA_REG_TIME_SECOND = 13;
constexpr quint16 FPGA_REG_SENSOR_CONTROL = 18; // 18-21
constexpr quint16 FPGA_REG_SENSOR_SCALING = 26; // 26-29
constexpr quint16 FPGA_REG_DC_FILTER = 39;
constexpr quint16 FPGA_REG_RATIO_V = 40; // 40-43
constexpr quint16 FPGA_REG_RATIO_U = 44; // 44-46
constexpr quint16 FPGA_REG_WAVEFORM = 50;
constexpr quint16 FPGA_REG_NOMINAL_V = 51;
constexpr quint16 FPGA_REG_MSV1 = 52;
constexpr quint16 FPGA_REG_MSV2 = 53;
constexpr quint16 FPGA_REG_CONNECTION = 54;
constexpr quint16 FPGA_REG_FREQUENCY = 55;
constexpr quint16 FPGA_REG_RATED_CURRENT = 57;
constexpr quint16 FPGA_REG_NOMINAL_U = 58;
// A set is three groups of five inputs: 68-72 hold coefficient 1, 73-77 coefficient 2 and 78-82
// coefficient 3. Set 2 repeats this layout 15 registers higher.
constexpr quint16 FPGA_REG_VOLTAGE_COEFFICIENTS = 68; // 68-97: set 1 (68-82), set 2 (83-97)
// Three groups of four inputs: 98-101 hold coefficient 1, 102-105 coefficient 2 and 106-109
// coefficient 3.
constexpr quint16 FPGA_REG_CURRENT_COEFFICIENTS = 98; // 98-109
constexpr quint16 FPGA_REG_LAST_COEFFICIENT = 109;
constexpr quint16 FPGA_REG_TREND_SELECTION = 144; // 144-147
constexpr quint16 FPGA_REG_TREND_HARMONICS_A = 148;
constexpr quint16 FPGA_REG_TREND_HARMONICS_U = 149;
constexpr quint16 FPGA_REG_TREND_HARMONICS_V = 150;
constexpr quint16 FPGA_REG_TREND_PERIOD = 151;
constexpr quint16 FPGA_REG_TREND_START = 152;
constexpr quint16 FPGA_REG_TREND_STOP = 153;
constexpr quint16 FPGA_REG_TREND_COMMAND = 154;
constexpr quint16 FPGA_REG_TRANSIENT_V = 156; // 156-159
constexpr quint16 FPGA_REG_TRANSIENT_U = 160; // 160-162
constexpr quint16 FPGA_REG_TRANSIENT_A = 163; // 163-166
constexpr quint16 FPGA_REG_TRANSIENT_CYCLES = 167;
constexpr quint16 FPGA_REG_TRANSIENT_START = 168;
constexpr quint16 FPGA_REG_TRANSIENT_STOP = 169;
constexpr quint16 FPGA_REG_TRANSIENT_COMMAND = 170;
constexpr quint16 FPGA_REG_SURGE_DETECTION = 172;
constexpr quint16 FPGA_REG_TRANSIENT_MODE = 173;
constexpr quint16 FPGA_REG_SURGE_THRESHOLD = 176; // 176-179
constexpr quint16 FPGA_REG_CALIBRATION_COMMAND = 180;
constexpr quint16 FPGA_REG_CALIBRATION_STATUS = 182;
constexpr quint16 FPGA_REG_SENSOR_STATUS = 228;
constexpr quint16 FPGA_REG_SENSOR_SCAN = 229;

// Start and stop are shared by the trend and the transient command registers.
constexpr quint32 FPGA_CAPTURE_START = 1;
constexpr quint32 FPGA_CAPTURE_STOP = 2;
constexpr quint32 FPGA_TRANSIENT_MODE = 15;
constexpr quint32 FPGA_HPS_START_BIT = 0x2;
constexpr quint32 FPGA_SENSOR_OFFSET_BIT = 0x2;
constexpr quint32 FPGA_SENSOR_FAULT_CLEARED_BIT = 0x4;
constexpr quint32 FPGA_SENSOR_FAULT_BIT = 0x8;
// Not read from the hardware: scanSensors puts this value into the stored status of an input whose
// control word carries the fault bit.
constexpr quint32 FPGA_SENSOR_STATUS_SUPPLY_FAULT = 5;
constexpr quint32 FPGA_CALIBRATION_READY_BIT = 0x4;
constexpr quint32 FPGA_CALIBRATION_FAILED_BIT = 0x8;
// With one poll each 100 ms, the three limits allow about 20 s, 50 s and 20 s, so a calibration
// step can hold its caller for roughly 90 s.
constexpr int FPGA_CALIBRATION_PREPARE_POLLS = 200;
constexpr int FPGA_CALIBRATION_RESULT_POLLS = 500;
constexpr int FPGA_CALIBRATION_RELEASE_POLLS = 200;
constexpr std::chrono::milliseconds FPGA_CALIBRATION_POLL_INTERVAL{100};

// Neutral adjustment coefficients 1, 2 and 3.
constexpr quint32 tc_c_neutralCoefficients[3] = {0, 0x10000, 0x600};

// Connection code by distribution system (0-8) and missing channel (0-4).
constexpr quint32 tc_c_fpgaConnectionCodes[9][5] = {
    {0, 0, 0, 0, 0},       {0, 5, 5, 5, 5},       {0, 13, 13, 13, 13},   {0, 2, 2, 2, 2},      {0, 6, 6, 6, 6},
    {0, 14, 14, 14, 14},   {0, 3, 115, 83, 99},   {0, 7, 183, 151, 167}, {0, 15, 191, 159, 175}};

// Trend period code by aggregation period 0-19: frame mask, period in seconds above.
constexpr quint32 tc_c_fpgaTrendPeriodCodes[20] = {
    0x0000DEAD, 0x000000FE, 0x000100FD, 0x000000FC, 0x000500F9, 0x000000F8, 0x001400F1,
    0x001E00F1, 0x000000F0, 0x007800E1, 0x00B400E1, 0x00F000E1, 0x012C00E1, 0x000000E0,
    0x02D000C1, 0x000000C0, 0x04B00081, 0x07080081, 0x0E100081, 0x00000080};

// One calibration step: the current inputs' sensor parameter and scaling, which coefficient
// groups are loaded from the stored list (the others get neutral values), and which
// registers the step computes, stored from which list index on.
struct CalibrationStep {
    // Written unchanged to the control registers of all four current inputs (18-21).
    quint32 sensorParameter;
    // Goes to registers 26-29 as a raw 32-bit word, through the unsigned int form of the queue
    // call.
    quint32 scalingBits;
    bool voltage1Gains;   // set 1, coefficients 1 and 2 (68-77)
    bool voltage1Phase;   // set 1, coefficient 3 (78-82)
    bool voltage2Gains;   // set 2, coefficients 1 and 2 (83-92)
    bool voltage2Phase;   // set 2, coefficient 3 (93-97)
    // Also the base index for the lookup: block + 0-3 is coefficient 1 and block + 4-7 is
    // coefficient 2. Coefficient 3 of the current inputs is not taken from the list during a step.
    int storedCurrentBlock;   // list block of coefficients 1 and 2 of the current inputs, -1: neutral
    // A step with no result register also has a count of 0, so the copy loop of
    // writeCalibrationToEeprom does not run for it.
    quint16 firstResult;  // first register computed, 0: none
    quint16 resultCount;
    // Result k goes to list entry firstIndex + k; this has to match the positions that
    // programAllRegisters and queueCurrentCoefficients read back.
    int firstIndex;
};

// The row number is the step number. For the current inputs the steps work in pairs, the second
// one needing what the first one stored: step 3 stores registers 98-105 at entries 24-31, then
// step 4 loads block 24 and stores registers 106-109 at entries 36-39. Running step 4 before step
// 3 would compute coefficient 3 from older values. Blocks 0, 24, 48 and 72 are the ones
// fpgaCurrentBlock returns.
constexpr CalibrationStep tc_c_calibrationSteps[15] = {
    {0, 0, false, false, false, false, -1, 0, 0, 0},
    {0x02, 0x3B05E798, true, true, true, true, -1, 98, 8, 0},
    {0x02, 0x3B05E798, true, true, true, true, 0, 106, 4, 12},
    {0x72, 0x3B173E06, true, true, true, true, -1, 98, 8, 24},
    {0x72, 0x3B173E06, true, true, true, true, 24, 106, 4, 36},
    {0x52, 0x3CBDB8F5, true, true, true, true, -1, 98, 8, 48},
    {0x52, 0x3CBDB8F5, true, true, true, true, 48, 106, 4, 60},
    {0x32, 0x3E6D4B0E, true, true, true, true, -1, 98, 8, 72},
    {0x32, 0x3E6D4B0E, true, true, true, true, 72, 106, 4, 84},
    {0x02, 0x3B05E798, false, false, true, true, -1, 68, 10, 96},
    {0x02, 0x3B05E798, true, false, true, true, -1, 78, 5, 108},
    {0x02, 0x3B05E798, true, false, true, true, -1, 0, 0, 0},
    {0x02, 0x3B05E798, true, true, false, true, -1, 83, 10, 132},
    {0x02, 0x3B05E798, true, true, true, true, -1, 93, 5, 144},
    {0x02, 0x3B05E798, true, true, true, true, -1, 0, 0, 0},
};

// The three keys must match the record's entries letter for letter. Under another spelling
// QMap::value gives an invalid QVariant, and the record is then treated as unusable.
const QString tc_c_coefficientsKey = QStringLiteral("AdjustementCoefficients");
const QString tc_c_dateKey = QStringLiteral("AdjustementDate");
const QString tc_c_crcKey = QStringLiteral("CRC");

// Looks up the row by distribution system and the column by missing channel, so system 6 with
// missing value 2 gives 115. An index outside the table gives 0, the same code as system 0, and
// column 0 is 0 in every row.
quint32 fpgaConnectionCode(int distribution, int missing)
{
    if (distribution < 0 || distribution > 8 || missing < 0 || missing > 4)
        return 0;
    return tc_c_fpgaConnectionCodes[distribution][missing];
}

// Packs two settings from different configuration sections into one register, which is why a
// change of either needs the whole word rebuilt. Bit 0 is set for any nominal frequency other than
// 60 Hz and bit 1 for the ten-second frequency: both together give 3, 60 Hz alone gives 0.
quint32 fpgaFrequencyWord(NxConf::NxConfigurationWithoutMonitorMgnt& conf)
{
    const bool fiftyHertz = conf.nominal(false)->nominalFreq().value() != NxConf::NOMINAL_FREQ_60HZ;
    return (fiftyHertz ? 0x1u : 0u) | (conf.rtValues(false)->tenSecFrequency() ? 0x2u : 0u);
}

// Bits 0-4 hold Q in tenths, bits 5-8 hold E in hundredths and bit 9 is the sliding method. Q =
// 1.5 gives 15 (0x00F), E = 0.125 gives 12.5, cut to 12 (0x180), and with sliding (0x200) the word
// is 0x38F. The casts drop the fraction instead of rounding, and the masks keep just 0-31 and
// 0-15, so a larger coefficient would lose its high bits without spilling into the next field.
quint32 fpgaWaveformWord(NxConf::NxConfWaveform const& waveform)
{
    const auto q = unsigned(waveform.fkCoeffQ() * 10.0f);
    const auto e = unsigned(waveform.fkCoeffE() * 100.0f);
    const bool sliding = waveform.pltCalcMethod().value() == NxConf::PLT_CALC_SLIDING;
    return (q & 0x1Fu) | ((e & 0xFu) << 5) | (sliding ? 0x200u : 0u);
}

// The two top bits are set for every method; the AC+DC method adds the low 14 bits.
quint32 fpgaDcFilterWord(NxConf::NxConfWaveform const& waveform)
{
    return waveform.dcCalcMethod().value() == NxConf::DC_CALC_AC_DC ? 0xC0003FFFu : 0xC0000000u;
}

// Period 2 gives 0x000100FD, mask 0xFD with 1 second above it, and period 9 gives 0x007800E1, mask
// 0xE1 with 120 seconds. An unknown period falls back to the entry of period 0, so the table is
// not read out of bounds.
quint32 fpgaTrendPeriodCode(int period)
{
    if (period < 0 || period > 19) {
        NX_WARN(contextFpgaLogger, "trend aggregation period {} unknown, trend frames switched off", period);
        return tc_c_fpgaTrendPeriodCodes[0];
    }
    return tc_c_fpgaTrendPeriodCodes[period];
}

// Inter-harmonic ranks in the high half, harmonic ranks in the low half.
quint32 fpgaHarmonicRangeWord(NxConf::NxConfTrend const& trend, NxConf::NxGlobalType interHarmonic,
                          NxConf::NxGlobalType harmonic)
{
    // Each half holds a flag for "not only odd ranks" in its top bit, then the last rank from bit
    // 7 and the first rank from bit 0. Inter-harmonics 0-62 of all ranks with harmonics 1-63, odd
    // only, give 0x80000000 + 0x1F000000 + 0x1F80 + 1 = 0x9F001F81.
    quint32 word = 0;
    if (!trend.getOddHarmonicsOnly(interHarmonic))
        word |= 1u << 31;
    // The ranks are not masked: a last rank must stay below 256 and a first rank below 128, or its
    // bits run into the neighbouring field.
    word |= quint32(trend.getLastHarmonic(interHarmonic)) << 23;
    word |= quint32(trend.getFirstHarmonic(interHarmonic)) << 16;
    if (!trend.getOddHarmonicsOnly(harmonic))
        word |= 1u << 15;
    word |= quint32(trend.getLastHarmonic(harmonic)) << 7;
    word |= quint32(trend.getFirstHarmonic(harmonic));
    return word;
}

// The schedule registers hold one 32-bit count of seconds, so the time has to fit in an unsigned
// 32-bit value.
quint32 fpgaSeconds(Nx::NxTimeSpec const& time)
{
    return quint32(time.toSeconds());
}

// The adjustment record's coefficient list when the record is valid and long enough.
bool fpgaReadCoefficients(QMap<QString, QVariant>& record, QVariantList& list)
{
    // A record without a CRC entry is refused like one whose CRC entry is false, because toBool on
    // a missing value gives false. This refusal is silent; the two below log a warning. The record
    // stays with the caller, since writeCalibrationToEeprom changes it and stores it back.
    if (!NxContextDevice::GetEepromAdjustment(record) || !record.value(tc_c_crcKey).toBool())
        return false;
    if (!NxConf::adjustmentCoefficientList(record.value(tc_c_coefficientsKey), list)) {
        NX_WARN(contextFpgaLogger, "adjustment record without a coefficient list: not used");
        return false;
    }
    // The callers index the list without a check of their own and rely on this one. The highest
    // entry they touch is 148 (coefficient 3 of voltage set 2, 144 + 4), so the constant must not
    // go below 149.
    if (list.size() < NxContextFpga::NB_COEFFICIENTS_USED) {
        NX_WARN(contextFpgaLogger, "adjustment record holds {} coefficients, {} needed: not used", list.size(),
                NxContextFpga::NB_COEFFICIENTS_USED);
        return false;
    }
    return true;
}

// Going through 64 bits keeps the full 32-bit pattern, whether the entry is stored signed or
// unsigned: -1 and 4294967295 both give 0xFFFFFFFF. The index must lie inside the list.
quint32 fpgaCoefficient(QVariantList const& list, int index)
{
    return quint32(list.at(index).toLongLong());
}

// List block of the current coefficients for a sensor: flexible sensors by range.
int fpgaCurrentBlock(NxConf::NxConfSensorsRatios const& sensors, uint8_t input)
{
    // A sensor that is not flexible uses block 0, whatever its range setting. The block numbers
    // are the positions where calibration steps 1-8 store their results, so they can only change
    // together with tc_c_calibrationSteps.
    if (sensors.sensorType(input) != NxConf::SENSOR_TYPE_FLEX)
        return 0;
    switch (sensors.rangeFlex(input)) {
    case NxConf::RANGE_FLEX_100A:
        return 24;
    case NxConf::RANGE_FLEX_1KA:
        return 48;
    default:
        // Any flexible range other than 100 A and 1 kA ends up here.
        return 72;
    }
}

} // namespace

// Builds the context with its own register writer, the system clock and the writer thread running;
// the other constructor takes these from the caller.
NxContextFpga::NxContextFpga(NxContextMgr* manager)
    : NxContextFpga(manager, std::make_unique<NxAcqConfig>(), NxAcquisition::NxAcqClock::system(), true)
{
}

// Takes ownership of the writer and shares the clock. The writer must not be null, because the
// methods use it unchecked; the manager is a plain pointer that may be null, and activate tests
// it.
NxContextFpga::NxContextFpga(NxContextMgr* manager, std::unique_ptr<NxAcquisition::NxAcqConfig> writer,
                             std::shared_ptr<NxAcquisition::NxAcqClock> clock, bool startWriter)
    : m_contextMgr(manager), m_writer(std::move(writer)), m_clock(std::move(clock))
{
    // A queued connection stores the signal's arguments until delivery, for which Qt needs their
    // type registered. It therefore comes before the connections made in activate.
    qRegisterMetaType<NxConf::NxRangeFlex>();
    if (startWriter)
        m_writer->start(QThread::InheritPriority);
}

// The writer is owned here rather than left to delete itself, so that its thread is ended
// and joined with the context.
NxContextFpga::~NxContextFpga() = default;

// ---- start-up and settings ----------------------------------------------------------

void NxContextFpga::activate()
{
    // To be called once: Qt accepts the same connection twice, so a second call would make each
    // settings change run its slots twice.
    m_activated = true;
    {
        // The handle is confined to this block, so it is released before programAllRegisters takes
        // its own.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Queued delivery makes the slots run later from the event loop of this object's thread,
        // not inside the setter that emitted the signal. Several slots take the configuration
        // themselves, so they should not run in the middle of a setter.
        const auto queued = Qt::QueuedConnection;
        NxConf::NxConfRtValues* rt = conf->rtValues(false);
        connect(rt, &NxConf::NxConfRtValues::newtenSecFrequency, this, &NxContextFpga::setFpgaNominalFreq, queued);
        NxConf::NxConfHookUp* hookUp = conf->hookUp(false);
        // The sensor slot also handles the wiring, because the connection code depends on the
        // distribution system, the missing channel and the sensor statuses together.
        connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this, &NxContextFpga::configureSensorsFromSetup,
                queued);
        connect(hookUp, &NxConf::NxConfHookUp::newMissingChannel, this, &NxContextFpga::configureSensorsFromSetup,
                queued);
        NxConf::NxConfNominal* nominal = conf->nominal(false);
        connect(nominal, &NxConf::NxConfNominal::newNominalFreq, this, &NxContextFpga::setFpgaNominalFreq, queued);
        connect(nominal, &NxConf::NxConfNominal::newNominalU, this, &NxContextFpga::setFpgaNominalVU, queued);
        connect(nominal, &NxConf::NxConfNominal::newNominalV, this, &NxContextFpga::setFpgaNominalVU, queued);
        NxConf::NxConfHarmonic* harmonic = conf->harmonic(false);
        connect(harmonic, &NxConf::NxConfHarmonic::newMSV1, this, &NxContextFpga::setFpgaMSV, queued);
        connect(harmonic, &NxConf::NxConfHarmonic::newMSV2, this, &NxContextFpga::setFpgaMSV, queued);
        NxConf::NxConfSensorsRatios* sensors = conf->sensorsRatios(false);
        using Sensors = NxConf::NxConfSensorsRatios;
        connect(sensors, &Sensors::newRatiosV, this, &NxContextFpga::setFpgaRatiosV, queued);
        connect(sensors, &Sensors::newRatiosU, this, &NxContextFpga::setFpgaRatiosU, queued);
        // Coefficients first, then the sensor registers.
        connect(sensors, &Sensors::newSensorType, this, &NxContextFpga::setFpgaCalibrationCoeffsA, queued);
        connect(sensors, &Sensors::newRangeFlex, this, &NxContextFpga::setFpgaCalibrationCoeffsA, queued);
        // The type and range signals now have two slots each. Qt posts queued calls in the order
        // of connection, which is what gets the coefficients written before the sensor registers;
        // moving these lines above the coefficient ones would reverse that.
        connect(sensors, &Sensors::newSensorType, this, &NxContextFpga::configureSensorsFromSetup, queued);
        connect(sensors, &Sensors::newRatiosA, this, &NxContextFpga::configureSensorsFromSetup, queued);
        connect(sensors, &Sensors::newTransducerKH70, this, &NxContextFpga::configureSensorsFromSetup, queued);
        connect(sensors, &Sensors::newRangeFlex, this, &NxContextFpga::configureSensorsFromSetup, queued);
        connect(sensors, &Sensors::newSensorInversion, this, &NxContextFpga::configureSensorsFromSetup, queued);
        NxConf::NxConfWaveform* waveform = conf->waveform(false);
        using Waveform = NxConf::NxConfWaveform;
        connect(waveform, &Waveform::newPltCalcMethod, this, &NxContextFpga::setFpgaCalculWaveform, queued);
        connect(waveform, &Waveform::newDcCalcMethod, this, &NxContextFpga::setFpgaCalculWaveform, queued);
        connect(waveform, &Waveform::newFkCoeffQ, this, &NxContextFpga::setFpgaCalculWaveform, queued);
        connect(waveform, &Waveform::newFkCoeffE, this, &NxContextFpga::setFpgaCalculWaveform, queued);
        connect(waveform, &Waveform::newRatedLoadCurrent, this, &NxContextFpga::setFpgaCalculWaveform, queued);
    }
    // Without a manager, or without one of its two parts, the matching connection is left out and
    // the rest still works.
    if (m_contextMgr != nullptr) {
        if (NxContextConfiguration* configuration = m_contextMgr->contextConfiguration())
            connect(configuration, &NxContextConfiguration::sensorsUpdated, this,
                    &NxContextFpga::configureSensorsFromSetup, Qt::QueuedConnection);
        if (NxTimeApp::NxDateTimeMgr* dateTime = m_contextMgr->dateTime())
            connect(dateTime, &NxTimeApp::NxDateTimeMgr::notifyFpgaSync, this, &NxContextFpga::notifyDateTimeFpgaSync,
                    Qt::QueuedConnection);
    }
    // Comes after the connections: a setting changed meanwhile still has its queued slot call
    // waiting, so the newer value is written afterwards and no change is lost.
    programAllRegisters();
}

// Only queues: 40-43 for the four V ratios and 44-46 for the three U ratios. The caller has to
// send them.
void NxContextFpga::queueRatios(NxConf::NxConfSensorsRatios const& sensors)
{
    for (uint8_t i = 0; i < 4; ++i)
        m_writer->setRegisterInFifo<float>(quint16(FPGA_REG_RATIO_V + i), sensors.fRatioV(i));
    for (uint8_t i = 0; i < 3; ++i)
        m_writer->setRegisterInFifo<float>(quint16(FPGA_REG_RATIO_U + i), sensors.fRatioU(i));
}

// Only queues, like queueRatios. The list must have passed fpgaReadCoefficients, as the entries
// are read without a size check.
void NxContextFpga::queueCurrentCoefficients(NxConf::NxConfSensorsRatios const& sensors, QVariantList const& list)
{
    for (uint8_t j = 0; j < NB_CURRENT_INPUTS; ++j) {
        // Each input picks its own block, so different sensors can be mixed. Input 2 with a
        // flexible sensor on 1 kA uses block 48: entry 50 goes to register 100, entry 54 to 104
        // and entry 62 to 108.
        const int block = fpgaCurrentBlock(sensors, j);
        m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_CURRENT_COEFFICIENTS + j), fpgaCoefficient(list, block + j));
        m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_CURRENT_COEFFICIENTS + 4 + j),
                                                  fpgaCoefficient(list, block + 4 + j));
        // The list and the registers differ here: coefficient 3 sits at offset 12 in the block but
        // at offset 8 in the registers. Block entries 8-11 are not read.
        m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_CURRENT_COEFFICIENTS + 8 + j),
                                                  fpgaCoefficient(list, block + 12 + j));
    }
}

// The configuration stays locked throughout, across the board-manager call too, so that the
// registers are programmed from one consistent set of settings.
void NxContextFpga::programAllRegisters()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfSensorsRatios const& sensors = *conf->sensorsRatios(false);

    QMap<QString, QVariant> record;
    QVariantList list;
    // Without a usable record the coefficient registers are not written and keep what they hold;
    // the settings below are programmed all the same.
    if (fpgaReadCoefficients(record, list)) {
        // One pass loads the six coefficients of one voltage input, and the list has gaps between
        // the groups. For k = 2, registers 70, 75 and 80 get entries 98, 103 and 110, and
        // registers 85, 90 and 95 get entries 134, 139 and 146.
        for (quint16 k = 0; k < 5; ++k) {
            m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_VOLTAGE_COEFFICIENTS + k), fpgaCoefficient(list, 96 + k));
            m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_VOLTAGE_COEFFICIENTS + 5 + k), fpgaCoefficient(list, 101 + k));
            m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_VOLTAGE_COEFFICIENTS + 10 + k),
                                                      fpgaCoefficient(list, 108 + k));
            m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_VOLTAGE_COEFFICIENTS + 15 + k),
                                                      fpgaCoefficient(list, 132 + k));
            m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_VOLTAGE_COEFFICIENTS + 20 + k),
                                                      fpgaCoefficient(list, 137 + k));
            m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_VOLTAGE_COEFFICIENTS + 25 + k),
                                                      fpgaCoefficient(list, 144 + k));
        }
        queueCurrentCoefficients(sensors, list);
    }

    queueRatios(sensors);
    m_writer->queueSensorsFromSetup(conf.get());

    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_FREQUENCY, fpgaFrequencyWord(*conf.get()));
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_NOMINAL_V, conf->nominal(false)->nominalV());
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_NOMINAL_U, conf->nominal(false)->nominalU());

    NxConf::NxConfHookUp const& hookUp = *conf->hookUp(false);
    // Uses the missing channel as configured. configureSensorsFromSetup, which runs on later
    // changes, also compares it with the sensor statuses and can replace this code.
    m_writer->setRegisterInFifo<unsigned int>(
        FPGA_REG_CONNECTION, fpgaConnectionCode(hookUp.distributionSystem().value(), hookUp.missingChannel().value()));

    NxConf::NxConfHarmonic const& harmonic = *conf->harmonic(false);
    m_writer->setRegisterInFifo<float>(FPGA_REG_MSV1, float(harmonic.getMsv1()));
    m_writer->setRegisterInFifo<float>(FPGA_REG_MSV2, float(harmonic.getMsv2()));
    NxConf::NxConfWaveform const& waveform = *conf->waveform(false);
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_WAVEFORM, fpgaWaveformWord(waveform));
    m_writer->setRegisterInFifo<float>(FPGA_REG_RATED_CURRENT, waveform.ratedLoadCurrent());
    // Closes the batch for the whole method, including what queueCurrentCoefficients and
    // queueRatios left in the queue.
    m_writer->writeRegistersToFpga();
}

namespace {
// The settings object behind a settings slot: these slots are reached only through the
// connections of activate; any other caller is refused rather than followed.
template <typename Section> Section* fpgaSectionOf(QObject* sender, const char* slot)
{
    // sender() is null when a slot is called directly, and qobject_cast gives null for a null
    // pointer as well as for another class, so both cases end in the warning.
    auto* section = qobject_cast<Section*>(sender);
    if (section == nullptr)
        NX_WARN(contextFpgaLogger, "{} called without its settings object, nothing written", slot);
    return section;
}
} // namespace

void NxContextFpga::setFpgaNominalFreq()
{
    // This slot serves signals from two classes, NxConfRtValues and NxConfNominal, so it cannot
    // cast the sender to one section as the others do. It goes up to the parent, which must be the
    // configuration that holds both values of the frequency word.
    QObject* source = sender();
    auto* root = source != nullptr ? qobject_cast<NxConf::NxConfigurationWithoutMonitorMgnt*>(source->parent()) : nullptr;
    if (root == nullptr) {
        NX_WARN(contextFpgaLogger, "setFpgaNominalFreq called without its settings object, nothing written");
        return;
    }
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_FREQUENCY, fpgaFrequencyWord(*root));
    m_writer->writeRegistersToFpga();
}

void NxContextFpga::setFpgaNominalVU()
{
    auto* nominal = fpgaSectionOf<NxConf::NxConfNominal>(sender(), "setFpgaNominalVU");
    if (nominal == nullptr)
        return;
    // Either nominal voltage signal leads here, and both registers are rewritten without finding
    // out which one changed.
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_NOMINAL_V, nominal->nominalV());
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_NOMINAL_U, nominal->nominalU());
    m_writer->writeRegistersToFpga();
}

void NxContextFpga::setFpgaRatiosV()
{
    auto* sensors = fpgaSectionOf<NxConf::NxConfSensorsRatios>(sender(), "setFpgaRatiosV");
    if (sensors == nullptr)
        return;
    // The slot takes no argument naming the changed channel, so all four ratios are sent again.
    for (uint8_t i = 0; i < 4; ++i)
        m_writer->setRegisterInFifo<float>(quint16(FPGA_REG_RATIO_V + i), sensors->fRatioV(i));
    m_writer->writeRegistersToFpga();
}

void NxContextFpga::setFpgaRatiosU()
{
    auto* sensors = fpgaSectionOf<NxConf::NxConfSensorsRatios>(sender(), "setFpgaRatiosU");
    if (sensors == nullptr)
        return;
    for (uint8_t i = 0; i < 3; ++i)
        m_writer->setRegisterInFifo<float>(quint16(FPGA_REG_RATIO_U + i), sensors->fRatioU(i));
    m_writer->writeRegistersToFpga();
}

void NxContextFpga::setFpgaMSV()
{
    auto* harmonic = fpgaSectionOf<NxConf::NxConfHarmonic>(sender(), "setFpgaMSV");
    if (harmonic == nullptr)
        return;
    m_writer->setRegisterInFifo<float>(FPGA_REG_MSV1, float(harmonic->getMsv1()));
    m_writer->setRegisterInFifo<float>(FPGA_REG_MSV2, float(harmonic->getMsv2()));
    m_writer->writeRegistersToFpga();
}

void NxContextFpga::setFpgaCalculWaveform()
{
    auto* waveform = fpgaSectionOf<NxConf::NxConfWaveform>(sender(), "setFpgaCalculWaveform");
    if (waveform == nullptr)
        return;
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_WAVEFORM, fpgaWaveformWord(*waveform));
    m_writer->setRegisterInFifo<float>(FPGA_REG_RATED_CURRENT, waveform->ratedLoadCurrent());
    // The DC calculation method also selects the sensors' filter. Without its configuration
    // the writer would program the sensors it detects instead of the configured ones.
    if (auto* root = qobject_cast<NxConf::NxConfiguration*>(waveform->parent()))
        m_writer->configureSensorsFromSetup(root);
    else
        NX_WARN(contextFpgaLogger, "waveform settings outside a configuration, sensor registers kept");
    // Written even when the sensor registers were kept, since it needs nothing but the waveform
    // settings.
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_DC_FILTER, fpgaDcFilterWord(*waveform));
    m_writer->writeRegistersToFpga();
}

void NxContextFpga::setFpgaCalibrationCoeffsA()
{
    // Runs on a change of sensor type or range, as these choose the list block: when input 0 goes
    // from 100 A to 1 kA, register 98 changes from entry 24 to entry 48. If the record is
    // unusable, nothing is written and the old coefficients stay.
    auto* sensors = fpgaSectionOf<NxConf::NxConfSensorsRatios>(sender(), "setFpgaCalibrationCoeffsA");
    if (sensors == nullptr)
        return;
    QMap<QString, QVariant> record;
    QVariantList list;
    if (!fpgaReadCoefficients(record, list))
        return;
    queueCurrentCoefficients(*sensors, list);
    m_writer->writeRegistersToFpga();
}

void NxContextFpga::configureSensorsFromSetup()
{
    // Does not use sender(), unlike the slots above, so it can be connected to objects that are
    // not settings sections, such as the context configuration. The handle is held until the
    // connection code is queued and sent, so sensors and wiring come from the same settings.
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    m_writer->configureSensorsFromSetup(conf.get());

    // A missing channel of a three-wire system counts only when the sensors agree with it.
    NxConf::NxConfHookUp const& hookUp = *conf->hookUp(false);
    NxConf::NxConfSensorsRatios const& sensors = *conf->sensorsRatios(false);
    const int distribution = hookUp.distributionSystem().value();
    const int configured = hookUp.missingChannel().value();
    // Stays in force for the distribution systems not tested below, whatever channel is configured
    // as missing.
    int missing = NxConf::MISSING_CHANNEL_NO;
    if (distribution == NxConf::DISTRIBUTION_3P_3W) {
        const auto known = [&sensors](uint8_t i) { return sensors.sensorStatus(i) == NxConf::SENSOR_STATUS_KNOWN; };
        // The sensor of the missing channel must not be known while the other two are. With V2
        // configured, sensors 0 and 2 known and sensor 1 not known, V2 is kept; if all three are
        // known, the code is the one for no missing channel.
        if ((configured == NxConf::MISSING_CHANNEL_V1 && !known(0) && known(1) && known(2)) ||
            (configured == NxConf::MISSING_CHANNEL_V2 && known(0) && !known(1) && known(2)) ||
            (configured == NxConf::MISSING_CHANNEL_V3 && known(0) && known(1) && !known(2)))
            missing = configured;
    } else if (distribution == NxConf::DISTRIBUTION_3P_4W || distribution == NxConf::DISTRIBUTION_3P_5W) {
        // Relies on the order of the enumeration, where V3 is the lower bound and V2 the upper
        // one. Reordering those values would change which channels are accepted here.
        if (configured >= NxConf::MISSING_CHANNEL_V3 && configured <= NxConf::MISSING_CHANNEL_V2)
            missing = configured;
    }
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_CONNECTION, fpgaConnectionCode(distribution, missing));
    m_writer->writeRegistersToFpga();
}

// A failed read leaves the register as it is; the processor counts as started all the same.
void NxContextFpga::startHPS()
{
    unsigned int value = 0;
    if (NxAcqConfig::readRegisterFromFpga(FPGA_REG_HPS_CONTROL, &value) == 0) {
        // Adds the start bit to the value just read, so the other bits of the control register are
        // kept: 0x5 becomes 0x7.
        m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_HPS_CONTROL, value | FPGA_HPS_START_BIT);
        m_writer->writeRegistersToFpga();
    } else {
        NX_WARN(contextFpgaLogger, "measurement processor register unreadable, not started");
    }
    m_hpsStarted = true;
}

void NxContextFpga::notifyDateTimeFpgaSync()
{
    m_writer->setRegisterInFifo<int>(FPGA_REG_CLOCK_SYNC, 1);
    m_writer->writeRegistersToFpga();
}

void NxContextFpga::setFpgaTimeRegisters(long first, long second)
{
    // Both values are queued before the one write call, so that the pair goes out in the same
    // batch.
    m_writer->setRegisterInFifo<long>(FPGA_REG_TIME_FIRST, first);
    m_writer->setRegisterInFifo<long>(FPGA_REG_TIME_SECOND, second);
    m_writer->writeRegistersToFpga();
}

// ---- trend and transient capture ----------------------------------------------------

void NxContextFpga::setFpgaTrendConfRegisters()
{
    // Period, start and stop come from the programmed trend, while the selected measurements and
    // harmonic ranks come from one of the four trend set-ups it points to.
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfProgTrend const& prog = *conf->progTrend(false);
    int number = int(prog.getTrendConfigurationId());
    if (number < 0 || number > 3) {
        NX_WARN(contextFpgaLogger, "trend set-up {} unknown, the first one is programmed", number);
        number = 0;
    }
    // The check above keeps the number in 0-3, so the narrowing to signed char loses nothing.
    NxConf::NxConfTrend const& trend = *conf->trend(static_cast<signed char>(number), false);

    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TREND_PERIOD, fpgaTrendPeriodCode(int(prog.getAggregationPeriod())));
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TREND_START, fpgaSeconds(prog.getStart()));
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TREND_STOP, fpgaSeconds(prog.getStopProgrammed()));
    NxConf::NxConfTrendMeasSelected const& selected = trend.measSelected();
    const quint32 words[4] = {selected.getTrendMeasSelected1(), selected.getTrendMeasSelected2(),
                              selected.getTrendMeasSelected3(), selected.getTrendMeasSelected4()};
    // Selection words 1-4 go to registers 144-147 in this order.
    for (quint16 k = 0; k < 4; ++k)
        m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_TREND_SELECTION + k), words[k]);
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TREND_HARMONICS_A,
                                              fpgaHarmonicRangeWord(trend, NxConf::GT_A_ih, NxConf::GT_A_h));
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TREND_HARMONICS_U,
                                              fpgaHarmonicRangeWord(trend, NxConf::GT_U_ih, NxConf::GT_U_h));
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TREND_HARMONICS_V,
                                              fpgaHarmonicRangeWord(trend, NxConf::GT_V_ih, NxConf::GT_V_h));
    m_writer->writeRegistersToFpga();
}

void NxContextFpga::startOfTrend(bool start)
{
    // The set-up is written, in its own batch, before the start command, so the capture starts
    // with the current settings. A stop leaves those registers alone.
    if (start)
        setFpgaTrendConfRegisters();
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TREND_COMMAND, start ? FPGA_CAPTURE_START : FPGA_CAPTURE_STOP);
    m_writer->writeRegistersToFpga();
}

// Moves the end of a trend without touching its other settings. The next start replaces this value
// with the stop time from the configuration.
void NxContextFpga::setFpgaStopProgrammedTrend(Nx::NxTimeSpec stop)
{
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TREND_STOP, fpgaSeconds(stop));
    m_writer->writeRegistersToFpga();
}

// Writes thresholds, cycles before the trigger, mode and schedule, but starts nothing: the two
// command registers belong to startOfTransient. The result is 0 in all cases.
int NxContextFpga::setFpgaTransientConfRegisters()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfTransient const& transient = *conf->transient(false);
    NxConf::NxConfProgTransient const& prog = *conf->progTransient(false);
    for (uint8_t i = 0; i < 4; ++i)
        m_writer->setRegisterInFifo<float>(quint16(FPGA_REG_TRANSIENT_V + i), transient.thresholdV(i));
    for (uint8_t i = 0; i < 3; ++i)
        m_writer->setRegisterInFifo<float>(quint16(FPGA_REG_TRANSIENT_U + i), transient.thresholdU(i));
    for (uint8_t i = 0; i < 4; ++i)
        m_writer->setRegisterInFifo<float>(quint16(FPGA_REG_TRANSIENT_A + i), transient.thresholdA(i));
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TRANSIENT_CYCLES, transient.nbCyclesBeforeTrigger());
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TRANSIENT_MODE, FPGA_TRANSIENT_MODE);
    for (uint8_t i = 0; i < 4; ++i)
        m_writer->setRegisterInFifo<float>(quint16(FPGA_REG_SURGE_THRESHOLD + i), transient.thresholdSurge(i));
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TRANSIENT_START, fpgaSeconds(prog.getStart()));
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TRANSIENT_STOP, fpgaSeconds(prog.getStopProgrammed()));
    m_writer->writeRegistersToFpga();
    return 0;
}

void NxContextFpga::startOfTransient(bool start)
{
    // These defaults are the stop request: capture stopped and surge detection off, with the
    // set-up registers left as they are.
    quint32 transientCommand = FPGA_CAPTURE_STOP;
    quint32 surge = 0;
    if (start) {
        int detection = NxConf::DETECTION_NONE;
        {
            // The detection type is copied out and the handle released before
            // setFpgaTransientConfRegisters takes the configuration itself.
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            detection = conf->progTransient(false)->getDetectionType().value();
        }
        setFpgaTransientConfRegisters();
        // The two detectors are switched separately. Surge alone stops the transient capture and
        // sets the surge register to 1, transient alone starts the capture with surge 0, and any
        // other detection type starts the capture with surge 1.
        transientCommand = detection == NxConf::DETECTION_SURGE ? FPGA_CAPTURE_STOP : FPGA_CAPTURE_START;
        surge = detection == NxConf::DETECTION_TRANSIENT ? 0 : 1;
    }
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TRANSIENT_COMMAND, transientCommand);
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_SURGE_DETECTION, surge);
    m_writer->writeRegistersToFpga();
}

// Changes just the end time; the next startOfTransient(true) writes the configured stop time
// again.
void NxContextFpga::setFpgaStopProgrammedTransient(Nx::NxTimeSpec stop)
{
    m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_TRANSIENT_STOP, fpgaSeconds(stop));
    m_writer->writeRegistersToFpga();
}

// ---- current sensors ----------------------------------------------------------------

void NxContextFpga::scanSensors(NxAcquisition::TSensorsInfos* infos)
{
    // Boards up to revision 3 simply have their sensors read and stored. Later ones first check a
    // status register and reconfigure the inputs when the sensor types have changed.
    if (m_writer->boardRevision() <= 3) {
        NxAcquisition::TSensorsInfos fresh[NB_CURRENT_INPUTS] = {};
        m_writer->readSensorsInfos(fresh);
        for (int i = 0; i < NB_CURRENT_INPUTS; ++i)
            m_sensors[size_t(i)] = {quint32(fresh[i].status), quint32(fresh[i].type)};
    } else {
        NxSocManager soc;
        soc.initSPI();
        unsigned int status = 0;
        NxSocManager::getSoCRegister(NxAcquisition::to_g_registerIdent[FPGA_REG_SENSOR_STATUS].address, &status);
        // Bit 0 reports a sensor fault. In this branch the sensors are not read, so the stored
        // types stay and just the status of the inputs carrying the fault bit is replaced.
        if ((status & 0x1u) != 0) {
            emit sensorStatusSignal(false);
            for (int i = 0; i < NB_CURRENT_INPUTS; ++i) {
                const quint16 id = quint16(FPGA_REG_SENSOR_CONTROL + i);
                unsigned int control = 0;
                NxSocManager::getSoCRegister(NxAcquisition::to_g_registerIdent[id].address, &control);
                if ((control & FPGA_SENSOR_FAULT_BIT) != 0) {
                    m_sensors[size_t(i)].status = FPGA_SENSOR_STATUS_SUPPLY_FAULT;
                    // Swaps the fault bit for the fault-cleared bit and keeps the rest: 0x5A
                    // becomes 0x56.
                    control = (control & ~FPGA_SENSOR_FAULT_BIT) | FPGA_SENSOR_FAULT_CLEARED_BIT;
                }
                // Queued for all four inputs, including those whose control word did not change.
                m_writer->setRegisterInFifo<unsigned int>(id, control);
            }
            m_writer->writeRegistersToFpga();
        } else {
            NxAcquisition::TSensorsInfos fresh[NB_CURRENT_INPUTS] = {};
            m_writer->readSensorsInfos(fresh);
            emit sensorStatusSignal(true);
            bool changed = false;
            // Only the types are compared. When they all match, the stored statuses also stay as
            // they were and the inputs are not reconfigured.
            for (int i = 0; i < NB_CURRENT_INPUTS; ++i)
                changed = changed || m_sensors[size_t(i)].type != quint32(fresh[i].type);
            if (changed) {
                for (int i = 0; i < NB_CURRENT_INPUTS; ++i)
                    m_sensors[size_t(i)] = {quint32(fresh[i].status), quint32(fresh[i].type)};
                // Without a configuration the writer programs the sensors it has detected, which
                // suits a sensor that was just exchanged.
                m_writer->configureSensorsFromSetup(nullptr);
            }
        }
        // Closes the scan on these boards, after the fault branch as well as after the normal one.
        m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_SENSOR_SCAN, 2u);
        m_writer->writeRegistersToFpga();
    }
    // Reports the stored values, not the fresh reading. A null pointer is accepted when the caller
    // needs no result; otherwise it must have room for NB_CURRENT_INPUTS entries.
    if (infos != nullptr)
        for (int i = 0; i < NB_CURRENT_INPUTS; ++i)
            infos[i] = {qint32(m_sensors[size_t(i)].status), qint32(m_sensors[size_t(i)].type)};
}

// Clearing and setting again the offset bit restarts the compensation of a flexible sensor.
int NxContextFpga::resetRogowskiOffset()
{
    // The control words are all read before the first write, because the second pass needs the
    // original values to know which inputs had the bit.
    unsigned int controls[NB_CURRENT_INPUTS] = {};
    for (int i = 0; i < NB_CURRENT_INPUTS; ++i)
        NxAcqConfig::readRegisterFromFpga(quint16(FPGA_REG_SENSOR_CONTROL + i), &controls[i]);
    for (int i = 0; i < NB_CURRENT_INPUTS; ++i)
        m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_SENSOR_CONTROL + i), controls[i] & ~FPGA_SENSOR_OFFSET_BIT);
    // The cleared bit needs a batch of its own, or the inputs would not be given the low state
    // before the bit is set again: 0x72 goes out as 0x70 here and as 0x72 below.
    m_writer->writeRegistersToFpga();
    // An input whose offset bit was clear is left out, so the compensation is not switched on
    // where it was off.
    for (int i = 0; i < NB_CURRENT_INPUTS; ++i)
        if ((controls[i] & FPGA_SENSOR_OFFSET_BIT) != 0)
            m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_SENSOR_CONTROL + i), controls[i]);
    m_writer->writeRegistersToFpga();
    return 0;
}

// ---- calibration ----------------------------------------------------------------------

void NxContextFpga::queueCoefficientsForStep(int step, QVariantList const* list)
{
    // Only queues; the first engine command in calibrationFPGA sends the values. The step must
    // already be checked against the table, and a null list gives neutral values everywhere.
    const CalibrationStep& s = tc_c_calibrationSteps[step];
    const auto put = [this](int id, quint32 value) { m_writer->setRegisterInFifo<unsigned int>(quint16(id), value); };
    // Coefficient c (0-2) of voltage set `set` (0-1), input k, from the list or neutral.
    const auto voltage = [&](int set, int c, int k, bool stored) {
        // First list entry by set and coefficient, the same positions programAllRegisters uses.
        static constexpr int firstIndex[2][3] = {{96, 101, 108}, {132, 137, 144}};
        // Set 1, coefficient 2, input 3 gives register 68 + 15 + 10 + 3 = 96, filled from list
        // entry 144 + 3 = 147.
        const int id = FPGA_REG_VOLTAGE_COEFFICIENTS + set * 15 + c * 5 + k;
        put(id, stored && list != nullptr ? fpgaCoefficient(*list, firstIndex[set][c] + k) : tc_c_neutralCoefficients[c]);
    };
    for (int k = 0; k < 5; ++k) {
        for (int c = 0; c < 3; ++c) {
            // Coefficients 1 and 2 follow the gains flag and coefficient 3 the phase flag, so a
            // step can have one group neutral while it is being computed and the other loaded.
            voltage(0, c, k, c < 2 ? s.voltage1Gains : s.voltage1Phase);
            voltage(1, c, k, c < 2 ? s.voltage2Gains : s.voltage2Phase);
        }
    }
    for (int j = 0; j < NB_CURRENT_INPUTS; ++j) {
        const bool stored = s.storedCurrentBlock >= 0 && list != nullptr;
        put(FPGA_REG_CURRENT_COEFFICIENTS + j, stored ? fpgaCoefficient(*list, s.storedCurrentBlock + j) : tc_c_neutralCoefficients[0]);
        put(FPGA_REG_CURRENT_COEFFICIENTS + 4 + j,
            stored ? fpgaCoefficient(*list, s.storedCurrentBlock + 4 + j) : tc_c_neutralCoefficients[1]);
        // Neutral in every step, also when a stored block is loaded: steps 2, 4, 6 and 8 compute
        // this coefficient on top of the stored coefficients 1 and 2.
        put(FPGA_REG_CURRENT_COEFFICIENTS + 8 + j, tc_c_neutralCoefficients[2]);
    }
}

// Polls the engine's status until the ready bit is as asked; the watchdog register is read
// between polls, since the step keeps the GUI thread and its periodic read from running.
bool NxContextFpga::waitCalibrationStatus(bool readySet, int polls)
{
    // A failed register read counts as a poll without an answer and is tried again. When the polls
    // run out the result is false, the same as for a reported failure.
    for (int poll = 0; poll < polls; ++poll) {
        unsigned int status = 0;
        if (NxAcqConfig::readRegisterFromFpga(FPGA_REG_CALIBRATION_STATUS, &status) == 0 &&
            ((status & FPGA_CALIBRATION_READY_BIT) != 0) == readySet) {
            // The failed bit matters only while waiting for a result: 0xC gives false at once and
            // 0x4 gives true. When waiting for the ready bit to go away, 0x8 still gives true.
            if (readySet && (status & FPGA_CALIBRATION_FAILED_BIT) != 0)
                return false;
            return true;
        }
        NxAcqConfig::feedWatchdog();
        m_clock->sleepFor(FPGA_CALIBRATION_POLL_INTERVAL);
    }
    return false;
}

int NxContextFpga::calibrationFPGA(int step)
{
    // Keeps the step inside tc_c_calibrationSteps, which the code below and the helpers index
    // without another check.
    if (step < 0 || step > CALIBRATION_LAST_STEP)
        return SCPI_ILLEGAL_PARAMETER;
    // Step 0 sets all coefficient registers to neutral and returns without starting the engine or
    // touching the EEPROM.
    if (step == 0) {
        for (int id = FPGA_REG_VOLTAGE_COEFFICIENTS; id <= FPGA_REG_LAST_COEFFICIENT; ++id) {
            // Works out the coefficient number from the register number: 80 gives 12 / 5 = 2, 95
            // gives (27 % 15) / 5 = 2 and 104 gives 6 / 4 = 1.
            const int c = id < FPGA_REG_CURRENT_COEFFICIENTS ? ((id - FPGA_REG_VOLTAGE_COEFFICIENTS) % 15) / 5
                                                        : (id - FPGA_REG_CURRENT_COEFFICIENTS) / 4;
            m_writer->setRegisterInFifo<unsigned int>(quint16(id), tc_c_neutralCoefficients[c]);
        }
        m_writer->writeRegistersToFpga();
        return SCPI_NO_ERROR;
    }

    const CalibrationStep& s = tc_c_calibrationSteps[step];
    m_writer->writeRegistersToFpga();
    // All four inputs get the step's sensor set-up in place of the configured one, and the method
    // itself does not put the configured one back.
    for (quint16 i = 0; i < NB_CURRENT_INPUTS; ++i) {
        m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_SENSOR_CONTROL + i), s.sensorParameter);
        m_writer->setRegisterInFifo<unsigned int>(quint16(FPGA_REG_SENSOR_SCALING + i), s.scalingBits);
    }
    {
        QMap<QString, QVariant> record;
        QVariantList list;
        // Without a usable record the coefficient registers keep their contents and the engine
        // still runs, but the step ends in an error because writeCalibrationToEeprom needs the
        // record too.
        if (fpgaReadCoefficients(record, list))
            queueCoefficientsForStep(step, &list);
    }

    // Every phase runs, whatever the one before gave, so that the engine ends idle.
    const auto command = [this](quint32 value) {
        // The write also sends whatever was queued before, so the first command carries the sensor
        // and coefficient values ahead of it in the same batch.
        m_writer->setRegisterInFifo<unsigned int>(FPGA_REG_CALIBRATION_COMMAND, value);
        m_writer->writeRegistersToFpga();
    };
    // The step number starts at bit 2. Step 3 gives 0x0C, so its commands are 1, 0x10D, 0x18D and
    // 0. The highest step, 14, gives 0x38 and stays clear of the 0x80 and 0x100 bits.
    const auto stepBits = quint32(step) * 4u;
    command(1);
    // A timeout here is remembered but does not stop the sequence; it only prevents the results
    // from being stored.
    int result = waitCalibrationStatus(false, FPGA_CALIBRATION_PREPARE_POLLS) ? SCPI_NO_ERROR : SCPI_EXECUTION_ERROR;
    command(stepBits | 0x101u);
    if (waitCalibrationStatus(true, FPGA_CALIBRATION_RESULT_POLLS)) {
        // The results are read and stored while the engine still shows ready, before the release
        // command goes out.
        if (result == SCPI_NO_ERROR)
            result = writeCalibrationToEeprom(step);
    } else {
        result = SCPI_EXECUTION_ERROR;
    }
    command(stepBits | 0x181u);
    // A failed release overrides the earlier result, so an error can be returned although the
    // coefficients have already been stored.
    if (!waitCalibrationStatus(false, FPGA_CALIBRATION_RELEASE_POLLS))
        result = SCPI_EXECUTION_ERROR;
    command(0);
    return result;
}

int NxContextFpga::writeCalibrationToEeprom(long step)
{
    // The record is read again so that just this step's entries change and the others are written
    // back as they were.
    QMap<QString, QVariant> record;
    QVariantList list;
    if (!fpgaReadCoefficients(record, list))
        return SCPI_EXECUTION_ERROR;
    const CalibrationStep& s = tc_c_calibrationSteps[step];
    NxSocManager soc; // one connection for the whole storing
    soc.initSPI();
    // All registers are read before the EEPROM is written, so a failure midway leaves the stored
    // record untouched. In step 13, registers 93-97 go to entries 144-148. Steps 11 and 14 compute
    // nothing: they skip the loop but still store the record with a new date.
    for (quint16 k = 0; k < s.resultCount; ++k) {
        unsigned int value = 0;
        // A coefficient that could not be read is not stored as 0.
        if (NxAcqConfig::readRegisterFromFpga(quint16(s.firstResult + k), &value) != 0) {
            NX_WARN(contextFpgaLogger, "calibration step {}: register {} unreadable, nothing stored", step,
                    s.firstResult + k);
            return SCPI_EXECUTION_ERROR;
        }
        list[s.firstIndex + k] = uint(value);
    }
    record.insert(tc_c_coefficientsKey, list);
    record.insert(tc_c_dateKey, qint64(QDateTime::currentSecsSinceEpoch()));
    // A failed store has its own code, which separates it from an unusable record or an unreadable
    // register.
    return NxContextDevice::SetEepromAdjustment(record) ? SCPI_NO_ERROR : SCPI_CORRUPT_MEDIA;
}

// ---- remote requests --------------------------------------------------------------------

int NxContextFpga::maskedWrite(int address, void* data)
{
    // Turns the bus address into the register identifier the writer works with; an address without
    // a valid identifier is refused below.
    const int id = NxAcqConfig::getRegisterIdentFromAddress(quint32(address));
    // Identifier 0 is the acknowledge word of the register writer.
    if (id <= 0 || data == nullptr || address < 0)
        return SCPI_ILLEGAL_PARAMETER;
    // The data must point to two 32-bit words, the mask first and the value second.
    const auto* words = static_cast<const quint32*>(data);
    const quint32 mask = words[0];
    const quint32 value = words[1];
    unsigned int old = 0;
    if (NxAcqConfig::readRegisterFromFpga(quint16(id), &old) != 0) {
        NX_WARN(contextFpgaLogger, "register 0x{:x} unreadable, masked write not done", address);
        return SCPI_EXECUTION_ERROR;
    }
    // Bits outside the mask keep their old state and value bits outside it are ignored: old 0xF0,
    // mask 0x0F and value 0x35 give 0xF5.
    m_writer->setRegisterInFifo<unsigned int>(quint16(id), (old & ~mask) | (value & mask));
    m_writer->writeRegistersToFpga();
    return SCPI_NO_ERROR;
}

// The meaning of value and pointer depends on the command: value is the calibration step or a
// register address, and pointer is a map for the EEPROM requests or two words for the register
// bits. The caller has to pass the type that fits, as nothing here can check it.
int NxContextFpga::execControlPanelRequest(NxControlPanelCommand command, int value, void* pointer)
{
    // Cast before the command is known, but used only by the EEPROM cases, which test it for null.
    auto* map = static_cast<QMap<QString, QVariant>*>(pointer);
    switch (command) {
    case CP_FPGA_CALIBRATION:
        // Returns only when the whole step is over, which can take more than a minute.
        return calibrationFPGA(value);
    case CP_INIT_EEPROM_IDENTITY:
        return NxContextDevice::InitEepromIdentity() ? SCPI_NO_ERROR : SCPI_EXECUTION_ERROR;
    case CP_INIT_EEPROM_ADJUSTMENT:
        return NxContextDevice::InitEepromAdjustment() ? SCPI_NO_ERROR : SCPI_EXECUTION_ERROR;
    case CP_SET_EEPROM_IDENTITY:
        return map != nullptr && NxContextDevice::SetEepromIdentity(*map) ? SCPI_NO_ERROR : SCPI_EXECUTION_ERROR;
    case CP_SET_EEPROM_ADJUSTMENT:
        return map != nullptr && NxContextDevice::SetEepromAdjustment(*map) ? SCPI_NO_ERROR : SCPI_EXECUTION_ERROR;
    case CP_GET_EEPROM_IDENTITY:
        // A failed read, or a missing map, is reported as corrupt media, while the set requests
        // above report an execution error.
        return map != nullptr && NxContextDevice::GetEepromIdentity(*map) ? SCPI_NO_ERROR : SCPI_CORRUPT_MEDIA;
    case CP_GET_EEPROM_ADJUSTMENT:
        return map != nullptr && NxContextDevice::GetEepromAdjustment(*map) ? SCPI_NO_ERROR : SCPI_CORRUPT_MEDIA;
    case CP_RESET_ROGOWSKI_OFFSET:
        return resetRogowskiOffset();
    case CP_FPGA_REGISTER_BITS:
        // Passes the untouched pointer, since this request carries a mask and a value instead of a
        // map.
        return maskedWrite(value, pointer);
    default:
        return SCPI_SYNTAX_ERROR;
    }
}

} // namespace NxCtx
