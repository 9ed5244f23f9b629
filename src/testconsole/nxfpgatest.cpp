/*
 * Checks the FPGA side of the board: version registers and time synchronization, flashing of the
 * configuration file, and frame acquisition through the driver. The tests don't depend on each
 * other. Flashing reaches the loader only after the boot pins have passed their checks;
 * acquisition allocates its buffers, starts, then takes frames for as long as the clock lets the
 * loop go on. Failures are printed and not passed back to the menu.
 */
#include "testconsole/nxfpgatest.h"

#include "testconsole/nxconsoleclock.h"

#include "dhcomgpio.h"
#include "nxsocacq.h"
#include "nxsocloader.h"
#include "nxsocmanager.h"

#include <QDebug>
#include <QString>

#include <string>

namespace NxTestConsole {

namespace {
struct VersionRegister {
    unsigned short address;
    const char* read;
    const char* failed;
};
const VersionRegister tc_c_versionRegisters[] = {
    {0x100, "Read FPGA_REG_VERS_FPGA_MEASCARD 0x%x", "Failed to read FPGA_REG_VERS_FPGA_MEASCARD"},
    {0x103, "Read FPGA_REG_VERS_MODEL_BRAND 0x%x", "Failed to read FPGA_REG_VERS_MODEL_BRAND"},
    {0x101, "Read FPGA_REG_VERS_BASE_BOARD 0x%x", "Failed to read FPGA_REG_VERS_BASE_BOARD"},
};
constexpr int tc_c_fpgaSyncTries = 30;

struct BootPin {
    int gpio;
    int value;
};
// Levels written before flashing. Pins 115, 116 and 117 are set to 0 here, and menuFlashFpga()
// stops if one of them reads 1, so table and checks have to agree.
const BootPin tc_c_bootPins[] = {{124, 1}, {113, 0}, {112, 0}, {115, 0}, {114, 1}, {126, 1}, {117, 0}, {116, 0}};
constexpr int tc_c_gpioMsel3 = 115;
constexpr int tc_c_gpioBootsel1 = 117;
constexpr int tc_c_gpioBootsel2 = 116;
const char* const tc_c_fpgaConfigFile = "/etc/fpga_conf.ttf";

struct AcqPool {
    frametype type;
    unsigned int size;
    unsigned int count;
};
const AcqPool tc_c_acqPools[] = {{1, 111268, 12}, {2, 111268, 12}, {3, 111268, 12}, {4, 111268, 12}, {5, 28920, 12},
                                 {6, 466, 12},    {7, 29070, 3},   {8, 18514, 3},   {9, 17390, 12},  {10, 17390, 12},
                                 {11, 49862, 4},  {12, 17390, 2},  {13, 17390, 2},  {14, 17390, 2},  {15, 17390, 2},
                                 {16, 17390, 2},  {17, 446, 5},    {18, 1446, 5},   {19, 65678, 5},  {20, 5616, 12},
                                 {21, 17390, 2},  {22, 17390, 2},  {23, 112, 2},    {24, 112, 3}};
constexpr int tc_c_acqStartDelaySeconds = 10;
constexpr int tc_c_acqPollMs = 10000;
} // namespace

NxFpgaTest::NxFpgaTest(NxConsoleClock& clock) : m_clock(clock) {}

// Tries again at once after a failure, without a pause, up to 30 times. A success on the third try
// prints two failure lines and, if announceSuccess is set, the count 3.
bool NxFpgaTest::synchronizeFpgaTime(bool fromNtp, bool announceSuccess)
{
    for (int n = 1; n <= tc_c_fpgaSyncTries; ++n) {
        if (NxSocManager::updateSoCTime(fromNtp) == 0) {
            if (announceSuccess)
                qDebug() << QString("FPGA time sucessfuly synchronized after %1 trie(s)").arg(n);
            return true;
        }
        qDebug() << "Failed to synchronize FPGA time !";
    }
    qDebug() << QString("Impossible to synchronize FPGA (%1 tries)").arg(tc_c_fpgaSyncTries);
    return false;
}

void NxFpgaTest::testFpgaRegisters()
{
    NxSocManager manager;
    manager.initSPI();
    for (const VersionRegister& reg : tc_c_versionRegisters) {
        unsigned int value = 0;
        if (NxSocManager::getSoCRegister(reg.address, &value) == 0)
            qDebug(reg.read, value);
        else
            qDebug() << reg.failed;
    }
    synchronizeFpgaTime(true, true);
}

void NxFpgaTest::menuFlashFpga()
{
    // Three separate passes: every pin is exported before a direction is set, and every direction
    // is set before a level is written, as a pin can't be configured until it is exported.
    for (const BootPin& pin : tc_c_bootPins)
        export_gpio_to_userspace(pin.gpio);
    for (const BootPin& pin : tc_c_bootPins)
        set_gpio_direction(pin.gpio, 0);
    for (const BootPin& pin : tc_c_bootPins)
        set_gpio_value(pin.gpio, pin.value);
    // Reads the level back: a pin may still be at 1 although 0 was just written, and flashing then
    // stops here.
    if (get_gpio_value(tc_c_gpioMsel3) == 1) {
        qDebug() << "\r\nMSEL[3]=\"1\" ! it must be \"0\" to flash fpga configuration via SPI bus !\r\n";
        return;
    }
    const int bootsel2 = get_gpio_value(tc_c_gpioBootsel2);
    const int bootsel1 = get_gpio_value(tc_c_gpioBootsel1);
    if (bootsel2 == 1 || bootsel1 == 1) {
        qDebug() << "\r\nBOOTSEL[1 or/and 2]=\"1\" ! They must be \"0\" to flash fpga configuration via SPI bus ! ([1]="
                 << get_gpio_value(tc_c_gpioBootsel1) << ", [2]=" << get_gpio_value(tc_c_gpioBootsel2) << ")\r\n";
        return;
    }
    qDebug() << "\r\nMSEL and BOOTSEL configuration seems OK\r\ncalling sendBitstream(\"/etc/fpga_conf.ttf\") ... \r\n";
    NxSocLoader loader;
    loader.sendBitstream(tc_c_fpgaConfigFile);
}

void NxFpgaTest::testSocAcquisition()
{
    NxSocAcq acq;
    if (acq.init() != 0) {
        qDebug() << "Opening driver failed! Leaving application...";
        return;
    }
    const int fd = acq.getFileDesc();
    // The pools are allocated after init() has succeeded and before startAcq(), so that the
    // buffers are set up before frames are asked for.
    for (const AcqPool& pool : tc_c_acqPools)
        acq.allocBuffer(pool.type, pool.size, pool.count);
    qDebug() << "Wait for start acquisition...";
    m_clock.sleepSeconds(tc_c_acqStartDelaySeconds);
    qDebug() << "Start acquisition!";
    acq.startAcq();
    while (m_clock.keepLooping()) {
        // Rebuilt on each pass so that revents starts at 0. A time-out (0) and a poll error (-1)
        // both take the else branch.
        pollfd p{fd, POLLIN | POLLRDNORM, 0};
        if (m_clock.poll(&p, 1, tc_c_acqPollMs) > 0 && (p.revents & (POLLIN | POLLRDNORM))) {
            frametype type = 0;
            unsigned short* frame = nullptr;
            int rc = acq.getFrame(&type, &frame);
            // Cut to 32 bits to fit %x; it serves the messages alone and is never used as a
            // pointer.
            const auto address = static_cast<unsigned int>(reinterpret_cast<quintptr>(frame));
            // A frame is released only if getFrame() gave 0. rc then holds the result of the
            // release, so the check below catches a negative result from either call.
            if (rc == 0) {
                qDebug("Getting frame... type %i offset 0x%x", type, address);
                rc = acq.releaseFrame(type);
            }
            if (rc < 0)
                qDebug() << "Failed to releasing frame...";
            else
                qDebug("Releasing frame... addr 0x%x", address);
        } else {
            qDebug() << "Timeout on getting a frame...";
            qDebug() << "Failed to releasing frame...";
        }
    }
}

} // namespace NxTestConsole
