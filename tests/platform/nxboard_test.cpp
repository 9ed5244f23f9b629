/*
 * Drives the board device classes against a simulated board and checks that each effect can be
 * read back by another route. State lives on the board, in groups of named values under its
 * folder, and not in the device objects, so a second object, a thread or the nxsim tool sees what
 * the first one changed. A typical test sets a condition through nxsim or board(), calls the
 * device class, then reads the result from the board or from a new object. Failures are injected
 * the same way, by values such as "fail", and the tests then look at what stays unchanged. The
 * last tests turn to the board itself and how it keeps values between reads.
 */
#include "nxals.h"
#include "nxbacklight.h"
#include "nxbatmonitor.h"
#include "nxboardrev.h"
#include "nxdefaultadjustment.h"
#include "nxeeprom.h"
#include "nxleds.h"
#include "nxpowerman.h"
#include "nxsimboard.h"
#include "nxsimeeprom.h"
#include "nxsimtestsupport.h"
#include "nxsocmanager.h"
#include "nxtemperature.h"
#include "nxvoltage.h"

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace NxSimTest;

namespace {
NxSim::Board& board()
{
    return NxSim::Board::instance();
}

// Shifts the bytes in one by one, most significant first: 0x01 0x02 gives 0x0102. The cast to
// uint8_t matters because char may be signed: a byte 0xFF would otherwise widen to -1 and set
// every higher bit. The result holds 32 bits, so size is at most 4, and the caller must keep
// offset + size within the vector.
uint32_t bigEndian(const std::vector<char>& bytes, size_t offset, int size)
{
    uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | uint8_t(bytes[offset + size_t(i)]);
    return v;
}

// The calibration record at the head of the measure-board EEPROM, checked field by field.
void expectFactoryCalibration(NxEeprom& eeprom, int64_t notBefore)
{
    // Layout as checked below: CRC in bytes 0-1, site in 2-3, adjustment date in 4-7, next date in
    // 8-11, then four bytes for each coefficient from 12 on. A failed ASSERT leaves only this
    // helper; the test that called it goes on.
    std::vector<char> rec(NxSim::Eeprom::CALIBRATION_SIZE, 0);
    char* p = rec.data();
    ASSERT_EQ(eeprom.readEeprom(EEPROM_MEASURE_BOARD, &p, 0, unsigned(rec.size())), 0);
    // The CRC covers what follows its own two bytes, hence the + 2 and the size less 2.
    EXPECT_EQ(bigEndian(rec, 0, 2),
              NxSim::Eeprom::crc16(reinterpret_cast<const unsigned char*>(rec.data()) + 2, rec.size() - 2));
    EXPECT_EQ(bigEndian(rec, 2, 2), NxSim::Eeprom::CALIBRATION_SITE);
    const uint32_t date = bigEndian(rec, 4, 4);
    // notBefore is in whole seconds and must be read before the record is made; the 60 seconds
    // above it leave room for a slow run.
    EXPECT_GE(int64_t(date), notBefore);
    EXPECT_LE(int64_t(date), notBefore + 60);
    // The next adjustment is due on the same day one year later.
    const time_t adjusted = time_t(date);
    const time_t next = time_t(bigEndian(rec, 8, 4));
    struct tm a {
    }, n{};
    ASSERT_TRUE(gmtime_r(&adjusted, &a) && gmtime_r(&next, &n));
    EXPECT_EQ(n.tm_year, a.tm_year + 1);
    // Months count from 0, so this is 29 February, a day the following year does not have. The
    // month and day are then not compared, while the year and the time of day still are.
    if (!(a.tm_mon == 1 && a.tm_mday == 29)) {
        EXPECT_EQ(n.tm_mon, a.tm_mon);
        EXPECT_EQ(n.tm_mday, a.tm_mday);
    }
    EXPECT_EQ(next % 86400, adjusted % 86400);
    const auto defaults = NxPlatform::defaultAdjustmentCoefficients();
    // Coefficient 0 stands at byte 12, coefficient 1 at 16. The cast to uint32_t compares bit
    // patterns, so a negative coefficient matches its stored form.
    for (size_t i = 0; i < defaults.size(); ++i)
        ASSERT_EQ(bigEndian(rec, 12 + 4 * i, 4), uint32_t(defaults[i])) << i;
}
} // namespace

TEST_F(BoardTest, ShutdownAndRebootAreRecordedOnTheBoard)
{
    NxPowerman power;
    EXPECT_EQ(power.startup(), 0);
    EXPECT_EQ(board().value("power", "state"), "on");
    EXPECT_EQ(power.shutdown(), 0);
    EXPECT_EQ(board().value("power", "state"), "off");
    EXPECT_EQ(board().intValue("power", "shutdowns", 0), 1);
    // Still running: the host was not powered off.
    EXPECT_EQ(NxPowerman().reboot(REBOOT_RECOVERY), 0);
    EXPECT_EQ(board().value("power", "state"), "reboot");
    EXPECT_EQ(board().intValue("power", "reboot_mode", -1), 1);
    // A mode outside the enumeration is refused and leaves no trace: the reboot count stays at 1,
    // here and in the tool's status line.
    EXPECT_EQ(NxPowerman().reboot(e_rebootmode(7)), -1);
    EXPECT_EQ(board().intValue("power", "reboots", 0), 1);
    ToolResult r = nxsim({"status"});
    EXPECT_TRUE(r.out.contains("reboot (startups 1, shutdowns 1, reboots 1")) << r.out.toStdString();
}

TEST_F(BoardTest, StartupTypeFollowsTheBoard)
{
    EXPECT_EQ(NxPowerman().getStartupType(), 1);
    ASSERT_EQ(nxsim({"power", "startup-type", "0"}).exitCode, 0);
    EXPECT_EQ(NxPowerman().getStartupType(), 0);
}

TEST_F(BoardTest, WatchdogAcknowledgeAndWifiPower)
{
    NxPowerman power;
    EXPECT_EQ(power.setAckWatchdog(), 0);
    EXPECT_EQ(board().intValue("power", "watchdog_acknowledged", 0), 1);
    EXPECT_EQ(power.wifiPower(true), 0);
    EXPECT_EQ(board().intValue("wifi", "power", 0), 1);
    EXPECT_EQ(power.wifiSoftReset(), 0);
    EXPECT_EQ(power.wifiHardReset(), 0);
    EXPECT_EQ(board().intValue("wifi", "hard_resets", 0), 1);
    // With the fault set, switching off must fail and the board must still say the power is on: a
    // failed call does not record the state it was asked for.
    board().setInt("power", "fail_wifi", 1);
    EXPECT_NE(power.wifiPower(false), 0);
    EXPECT_EQ(board().intValue("wifi", "power", 0), 1);
}

TEST_F(BoardTest, FreshMainBoardEepromHoldsAValidIdentityRecord)
{
    NxEeprom eeprom;
    EXPECT_EQ(eeprom.getSize(EEPROM_MAIN_BOARD), 2048);
    EXPECT_EQ(eeprom.getSize(EEPROM_MEASURE_BOARD), 4096);
    std::vector<char> rec(74, 0);
    char* p = rec.data();
    ASSERT_EQ(eeprom.readEeprom(EEPROM_MAIN_BOARD, &p, 0, 74), 0);
    const auto* u = reinterpret_cast<const unsigned char*>(rec.data());
    // Same scheme as the calibration record: the first two bytes hold the CRC of the 72 that
    // follow, 74 in all.
    EXPECT_EQ(uint16_t((u[0] << 8) | u[1]), NxSim::Eeprom::crc16(u + 2, 72));
    EXPECT_EQ(u[6], 0x61);
    EXPECT_EQ(u[7], 0x03);
    EXPECT_EQ(std::string(rec.data() + 8, 8), "SIM00001");
}

TEST_F(BoardTest, FreshMeasureBoardEepromHoldsTheFactoryCalibration)
{
    // Taken before the EEPROM is first used, and rounded down by the integer division, so that it
    // is a true lower bound for the date in the record.
    const int64_t now = board().boardTimeNs() / 1000000000;
    NxEeprom eeprom;
    expectFactoryCalibration(eeprom, now);
    std::vector<char> rest(4096 - NxSim::Eeprom::CALIBRATION_SIZE, 0);
    char* p = rest.data();
    ASSERT_EQ(eeprom.readEeprom(EEPROM_MEASURE_BOARD, &p, NxSim::Eeprom::CALIBRATION_SIZE, unsigned(rest.size())), 0);
    // Beyond the calibration record the memory reads as erased, 0xFF in every byte up to 4096.
    EXPECT_EQ(rest, std::vector<char>(rest.size(), char(0xFF)));
}

TEST_F(BoardTest, Crc16IsTheArcVariant)
{
    const char* text = "123456789";
    // 0xBB3D is the published check value of CRC-16/ARC for these nine digits. The variant starts
    // from 0, so empty input gives 0.
    EXPECT_EQ(NxSim::Eeprom::crc16(reinterpret_cast<const unsigned char*>(text), 9), 0xBB3D);
    EXPECT_EQ(NxSim::Eeprom::crc16(nullptr, 0), 0);
}

TEST_F(BoardTest, EepromWritesNeedWriteEnableAndStayInBounds)
{
    NxEeprom eeprom;
    // Fourteen characters and the terminator make the 15 bytes written below; because the
    // terminator is stored too, the text read back can be taken as a C string.
    char probe[] = "this is a test";
    EXPECT_NE(eeprom.writeEeprom(EEPROM_MAIN_BOARD, probe, 30, 15), 0); // protected at power-on
    ASSERT_EQ(eeprom.setWriteEnable(true), 0);
    EXPECT_EQ(eeprom.writeEeprom(EEPROM_MAIN_BOARD, probe, 30, 15), 0);
    struct Case {
        e_eeprom e;
        unsigned offset, size;
    };
    // In order: 2040 + 15 = 2055 passes the end at 2048; an offset of 2049 is outside even with
    // nothing to write; 4097 is one byte more than the device holds; there is no device 2; and
    // 0xFFFFFFF0 + 32 wraps to 16 in 32 bits, so a bounds check on the plain sum would let it
    // through. The refusal must come before the source is read, as probe has only 15 bytes.
    const Case refused[] = {{EEPROM_MAIN_BOARD, 2040, 15},
                            {EEPROM_MAIN_BOARD, 2049, 0},
                            {EEPROM_MEASURE_BOARD, 0, 4097},
                            {e_eeprom(2), 0, 1},
                            {EEPROM_MEASURE_BOARD, 0xFFFFFFF0u, 32}};
    for (const Case& c : refused)
        EXPECT_NE(eeprom.writeEeprom(c.e, probe, c.offset, c.size), 0) << c.offset;
    ASSERT_EQ(eeprom.setWriteEnable(false), 0);
    EXPECT_NE(eeprom.writeEeprom(EEPROM_MEASURE_BOARD, probe, 0, 15), 0);

    // Another object in another thread reads what this one wrote.
    std::string back;
    std::thread([&] {
        NxEeprom other;
        std::vector<char> buf(15, 0);
        char* p = buf.data();
        if (other.readEeprom(EEPROM_MAIN_BOARD, &p, 30, 15) == 0)
            back.assign(buf.data());
    }).join();
    EXPECT_EQ(back, "this is a test");
}

TEST_F(BoardTest, EepromImagesAreOwnerOnly)
{
    NxEeprom eeprom;
    // Both EEPROMs are used before the check, so that their image files are there for stat.
    eeprom.getSize(EEPROM_MAIN_BOARD);
    std::vector<char> buf(4, 0);
    char* p = buf.data();
    ASSERT_EQ(eeprom.readEeprom(EEPROM_MEASURE_BOARD, &p, 0, 4), 0);
    ASSERT_EQ(eeprom.readEeprom(EEPROM_MAIN_BOARD, &p, 0, 4), 0);
    for (const char* name : {"/eeprom0.bin", "/eeprom1.bin"}) {
        struct stat st {};
        ASSERT_EQ(::stat((board().folder() + name).c_str(), &st), 0) << name;
        // The mask drops the file type bits that st_mode also carries; 0600 is read and write for
        // the owner and nothing for group or others.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
}

TEST_F(BoardTest, UnreachableOrErasedEepromAsTheToolSays)
{
    NxEeprom eeprom;
    // The tool numbers the EEPROMs as the enumeration does here: 1 is the measure board, 0 the
    // main board. Making one unreachable must leave the other readable.
    ASSERT_EQ(nxsim({"eeprom", "unreachable", "1", "on"}).exitCode, 0);
    EXPECT_LT(eeprom.getSize(EEPROM_MEASURE_BOARD), 1);
    std::vector<char> buf(4, 0);
    char* p = buf.data();
    EXPECT_NE(eeprom.readEeprom(EEPROM_MEASURE_BOARD, &p, 0, 4), 0);
    EXPECT_EQ(eeprom.getSize(EEPROM_MAIN_BOARD), 2048);

    ASSERT_EQ(nxsim({"eeprom", "erase", "0"}).exitCode, 0);
    ASSERT_EQ(eeprom.readEeprom(EEPROM_MAIN_BOARD, &p, 0, 4), 0);
    EXPECT_EQ(buf, std::vector<char>(4, char(0xFF)));
    ASSERT_EQ(nxsim({"eeprom", "identity"}).exitCode, 0);
    ASSERT_EQ(eeprom.readEeprom(EEPROM_MAIN_BOARD, &p, 4, 4), 0);
    // The read began at offset 4, so buf[2] is byte 6 of the identity record, the 0x61 a fresh
    // board also holds.
    EXPECT_EQ(buf[2], 0x61);

    ASSERT_EQ(nxsim({"eeprom", "unreachable", "1", "off"}).exitCode, 0);
    ASSERT_EQ(nxsim({"eeprom", "erase", "1"}).exitCode, 0);
    std::vector<char> blank(NxSim::Eeprom::CALIBRATION_SIZE, 0);
    p = blank.data();
    ASSERT_EQ(eeprom.readEeprom(EEPROM_MEASURE_BOARD, &p, 0, unsigned(blank.size())), 0);
    EXPECT_EQ(blank, std::vector<char>(blank.size(), char(0xFF)));
    // Read after the erase and before the record is written again, so the new date cannot be
    // earlier than this.
    const int64_t now = board().boardTimeNs() / 1000000000;
    ASSERT_EQ(nxsim({"eeprom", "calibration"}).exitCode, 0);
    expectFactoryCalibration(eeprom, now);
    EXPECT_NE(nxsim({"eeprom", "calibration", "2"}).exitCode, 0);
}

TEST_F(BoardTest, BrandAndModelLiveInTheFpgaRegister)
{
    NxBoardRev rev;
    EXPECT_EQ(rev.getBrand(), BRAND_KX);
    EXPECT_EQ(rev.getModel(), MODEL_6103);
    EXPECT_EQ(rev.setBrand(BRAND_BRELCO), 0);
    EXPECT_EQ(rev.setModel(MODEL_6107), 0);
    unsigned word = 0;
    ASSERT_EQ(NxSocManager::getSoCRegister(0x103, &word), 0);
    // Brand and model share this one register word, so setting the model must keep the brand
    // written just before; a new NxBoardRev reads that brand back below.
    EXPECT_EQ(word, 0x0102u);
    EXPECT_EQ(NxBoardRev().getBrand(), BRAND_BRELCO);
    EXPECT_NE(rev.setModel(e_model(9)), 0);

    struct Case {
        e_model model;
        int somType, cardType;
    };
    // The SOM type tells the three models apart, while the measure card has one type for both 6103
    // and 6107. A device without a type, such as the HPS, gives -1.
    const Case types[] = {{MODEL_6101, TYPE_BLIND, TYPE_BLIND},
                          {MODEL_6103, TYPE_STANDARD, TYPE_EXPERT_STANDARD},
                          {MODEL_6107, TYPE_EXPERT, TYPE_EXPERT_STANDARD}};
    for (const Case& c : types) {
        ASSERT_EQ(rev.setModel(c.model), 0);
        EXPECT_EQ(rev.getType(DEVICE_SOM), c.somType) << c.model;
        EXPECT_EQ(rev.getType(DEVICE_MEASURE_CARD), c.cardType) << c.model;
    }
    EXPECT_EQ(rev.getType(DEVICE_HPS), -1);

    ASSERT_EQ(nxsim({"fpga", "fail-write", "on"}).exitCode, 0);
    EXPECT_NE(rev.setBrand(BRAND_KX), 0);
}

TEST_F(BoardTest, RevisionsAreTheBoardsAndCanFail)
{
    NxBoardRev rev;
    unsigned v = 0;
    ASSERT_EQ(rev.getRevision(DEVICE_SOM, &v), 0);
    EXPECT_EQ(v, 4u);
    ASSERT_EQ(rev.getRevision(DEVICE_FPGA, &v), 0);
    EXPECT_EQ(v, 0x00010005u);
    ASSERT_EQ(nxsim({"set", "boardrev", "hps", "fail"}).exitCode, 0);
    // The same NxBoardRev object is asked again after this, so it must not hold on to the revision
    // 4 it returned before.
    ASSERT_EQ(nxsim({"set", "boardrev", "som", "3"}).exitCode, 0);
    EXPECT_NE(rev.getRevision(DEVICE_HPS, &v), 0);
    ASSERT_EQ(rev.getRevision(DEVICE_SOM, &v), 0);
    EXPECT_EQ(v, 3u);
    EXPECT_NE(rev.getRevision(e_device(4), &v), 0);
    EXPECT_EQ(rev.setSoMRevision(3), 0);
    EXPECT_EQ(board().intValue("boardrev", "som_reported", 0), 3);
}

TEST_F(BoardTest, LedsKeepTheirStates)
{
    NxLeds leds;
    // Starts as LED_ON so that reading LED_OFF proves the call filled it in.
    e_led_state s = LED_ON;
    ASSERT_EQ(leds.getLedState(LED_WIFI, &s), 0);
    EXPECT_EQ(s, LED_OFF);
    // The valid LED numbers are the even ones from 0 to 26. The states run through all four values
    // in turn: LED 2 gets 1, LED 6 gets 3, LED 8 gets 0 again. The odd number 3, the number 28 and
    // the state 4 are refused below.
    for (int led = 0; led <= 26; led += 2)
        EXPECT_EQ(leds.setLedState(e_leds(led), e_led_state(led / 2 % 4)), 0);
    NxLeds other;
    for (int led = 0; led <= 26; led += 2) {
        ASSERT_EQ(other.getLedState(e_leds(led), &s), 0);
        EXPECT_EQ(int(s), led / 2 % 4) << led;
    }
    EXPECT_NE(leds.setLedState(e_leds(3), LED_ON), 0);
    EXPECT_NE(leds.setLedState(e_leds(28), LED_ON), 0);
    EXPECT_NE(leds.setLedState(LED_SD_STATUS, e_led_state(4)), 0);
}

TEST_F(BoardTest, BatteryReadingFollowsLevelAndCharger)
{
    struct Case {
        const char* level;
        bool charger;
        int reported;
        int full;
    };
    // A negative level means charging: 35 with the charger on reads -35. Two cases differ: an
    // empty battery on charge reads -1, since 0 has no sign, and 100 on charge stays 100 but with
    // full at 0. Only 100 without the charger counts as full.
    const Case cases[] = {{"35", false, 35, 0}, {"10", false, 10, 0},  {"100", false, 100, 1},
                          {"35", true, -35, 0}, {"100", true, 100, 0}, {"0", true, -1, 0}};
    NxBatmonitor meter;
    EXPECT_EQ(meter.getCmeterType(), CMETER_BQ34Z100);
    for (const Case& c : cases) {
        ASSERT_EQ(nxsim({"battery", c.level}).exitCode, 0);
        ASSERT_EQ(nxsim({"charger", c.charger ? "on" : "off"}).exitCode, 0);
        cmeter_data d{};
        ASSERT_EQ(meter.getBatteryInfo(&d), 0);
        EXPECT_EQ(d.level, c.reported) << c.level << c.charger;
        EXPECT_EQ(d.full, c.full) << c.level << c.charger;
        EXPECT_GT(d.voltage, 3000);
    }
    unsigned keys = 0;
    ASSERT_EQ(NxSocManager::getSoCRegister(0x600, &keys), 0);
    // The last case left the charger on, which shows as bit 30 of this register, with no other bit
    // set.
    EXPECT_EQ(keys, 1u << 30);

    ASSERT_EQ(nxsim({"battery", "absent"}).exitCode, 0);
    EXPECT_EQ(meter.getCmeterType(), CMETER_NONE);
    ASSERT_EQ(nxsim({"battery", "fail"}).exitCode, 0);
    cmeter_data d{};
    EXPECT_NE(meter.getBatteryInfo(&d), 0);
    // Preparing for shutdown must work even while the meter's readings fail.
    EXPECT_EQ(meter.prepareForShutdown(), 0);
    EXPECT_EQ(board().intValue("battery", "prepared_for_shutdown", 0), 1);
}

TEST_F(BoardTest, ChargerChangeSignalsTheKeyboardSource)
{
    const int fd = NxSocManager::getSoCEventHandler(EVENT_KEYBOARD);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(nxsim({"charger", "on"}).exitCode, 0);
    ASSERT_TRUE(urgentWithin(fd, 5000));
}

TEST_F(BoardTest, BatteryVoltageFollowsTheLevel)
{
    NxVoltage volts;
    ASSERT_EQ(nxsim({"battery", "0"}).exitCode, 0);
    const unsigned low = volts.GetBatteryVoltage();
    ASSERT_EQ(nxsim({"battery", "100"}).exitCode, 0);
    EXPECT_GT(volts.GetBatteryVoltage(), low);
    // Set on one object and read on a new one: the reference belongs to the board.
    EXPECT_EQ(volts.SetAdcVoltageReference(3300), 0);
    EXPECT_EQ(NxVoltage().GetAdcVoltageReference(), 3300);
}

TEST_F(BoardTest, TemperaturesAsTheToolSetsThem)
{
    NxTemperature temp;
    int t = 0;
    ASSERT_EQ(nxsim({"temperature", "som", "81"}).exitCode, 0);
    ASSERT_EQ(nxsim({"temperature", "analog", "fail"}).exitCode, 0);
    ASSERT_EQ(temp.getTemperature(TEMP_SOM, &t), 0);
    EXPECT_EQ(t, 81);
    EXPECT_NE(temp.getTemperature(TEMP_ANALOG_CHAIN, &t), 0);
    EXPECT_NE(temp.getTemperature(e_tempdev(2), &t), 0);
    EXPECT_NE(nxsim({"temperature", "som", "hot"}).exitCode, 0);
}

TEST_F(BoardTest, BacklightRange)
{
    NxBacklight light;
    EXPECT_EQ(light.setBrightness(99), 0);
    EXPECT_EQ(NxBacklight().getBrightness(), 99);
    EXPECT_NE(light.setBrightness(101), 0);
    EXPECT_EQ(light.enableBacklight(false), 0);
    board().setInt("backlight", "fail", 1);
    EXPECT_EQ(light.getBrightness(), -1);
}

TEST_F(BoardTest, LuxThresholdBytes)
{
    NxAls als;
    struct Case {
        float lux;
        unsigned char byte;
    };
    // The bytes hold an exponent in the high four bits and a mantissa in the low four, lux =
    // mantissa * 2^exponent. 16 lux no longer fits a four-bit mantissa and becomes 0x18, 8 * 2; 50
    // lux becomes 0x2D, 13 * 4 = 52.
    const Case cases[] = {{0, 0x00}, {10, 0x0A}, {15, 0x0F}, {16, 0x18}, {50, 0x2D}, {1000, 0x78}, {10000, 0xAA}};
    for (const Case& c : cases) {
        EXPECT_EQ(als.convLuxInExponentMantissaByte(c.lux), c.byte) << c.lux;
        const float back = NxAls::luxOfByte(c.byte);
        // Four bits of mantissa round the value, so 7 % is allowed: 50 comes back as 52, within
        // 3.5. The added 0.01 keeps a margin at 0 lux.
        EXPECT_NEAR(back, c.lux, c.lux * 0.07f + 0.01f) << c.lux;
    }
}

TEST_F(BoardTest, LightLeavingTheWindowRaisesTheSensorInterrupt)
{
    NxAls als;
    ASSERT_EQ(als.init(), 0);
    float lux = 0;
    ASSERT_EQ(als.readLux(&lux), 0);
    // The upper threshold comes first, then the lower: the window runs from about 50 to 200 lux,
    // so 100 stays inside and 900 leaves it.
    ASSERT_EQ(als.setThresholds(als.convLuxInExponentMantissaByte(200), als.convLuxInExponentMantissaByte(50)), 0);
    ASSERT_EQ(als.interruptEnable(true), 0);
    const int fd = als.getinterruptHandler();
    ASSERT_GE(fd, 0);

    ASSERT_EQ(nxsim({"light", "100"}).exitCode, 0); // inside the window
    bool pending = true;
    ASSERT_EQ(als.interruptRead(&pending), 0);
    EXPECT_FALSE(pending);

    ASSERT_EQ(nxsim({"light", "900"}).exitCode, 0);
    ASSERT_TRUE(urgentWithin(fd, 5000));
    char buf[8];
    ::lseek(fd, 0, SEEK_SET);
    EXPECT_EQ(::read(fd, buf, 2), 2);
    ASSERT_EQ(als.readLux(&lux), 0);
    EXPECT_FLOAT_EQ(lux, 900);
    // Reading the interrupt also clears it: the first read reports it pending, the second no
    // longer does.
    ASSERT_EQ(als.interruptRead(&pending), 0);
    EXPECT_TRUE(pending);
    ASSERT_EQ(als.interruptRead(&pending), 0);
    EXPECT_FALSE(pending);

    board().setInt("als", "fail", 1);
    EXPECT_EQ(als.getinterruptHandler(), -2);
    EXPECT_NE(als.readLux(&lux), 0);
}

namespace {
// Gives the folder the same access and modification time. The group must already exist on the
// board, or the ASSERT fails.
void setGroupTime(const std::string& group, timespec when)
{
    const timespec times[2]{when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, (board().folder() + "/" + group).c_str(), times, 0), 0);
}

// Moves a group folder's time into the past, as if its last change were long ago.
void ageGroup(const std::string& group, int seconds)
{
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    t.tv_sec -= seconds;
    setGroupTime(group, t);
}
} // namespace

// Values are kept between reads once the folder has not changed for a while; whoever
// changes one, this process or another, is seen on the next read.
TEST_F(BoardTest, KeptValuesFollowEveryChange)
{
    ASSERT_TRUE(board().setValue("media_sd", "free_limit", "1000"));
    ASSERT_TRUE(board().setValue("media_sd", "enabled", "1"));
    EXPECT_EQ(board().int64Value("media_sd", "free_limit", -1), 1000);

    // Ageing the folder before a read lets the board keep the value that read returns; the change
    // that follows must still be seen. Without it the folder would be too recent and the kept
    // value would not be put to the test.
    ageGroup("media_sd", 10);
    EXPECT_EQ(board().int64Value("media_sd", "free_limit", -1), 1000);
    ASSERT_EQ(nxsim({"set", "media_sd", "free_limit", "2000"}).exitCode, 0);
    EXPECT_EQ(board().int64Value("media_sd", "free_limit", -1), 2000);

    ageGroup("media_sd", 10);
    EXPECT_EQ(board().int64Value("media_sd", "free_limit", -1), 2000);
    ASSERT_TRUE(board().removeValue("media_sd", "free_limit"));
    EXPECT_EQ(board().int64Value("media_sd", "free_limit", -1), -1);

    // A value never set, once looked for, appears when another process sets it.
    ageGroup("media_sd", 10);
    EXPECT_EQ(board().intValue("media_sd", "read_only", 7), 7);
    ASSERT_EQ(nxsim({"set", "media_sd", "read_only", "1"}).exitCode, 0);
    EXPECT_EQ(board().intValue("media_sd", "read_only", 7), 1);

    // The whole folder replaced, even with a time of the past of its own.
    ageGroup("media_sd", 10);
    EXPECT_EQ(board().intValue("media_sd", "enabled", 5), 1);
    const std::string dir = board().folder() + "/media_sd";
    ASSERT_EQ(::rename(dir.c_str(), (dir + ".old").c_str()), 0);
    EXPECT_EQ(board().intValue("media_sd", "enabled", 5), 5);
    ASSERT_TRUE(board().setValue("media_sd", "enabled", "0"));
    // The new folder is made 20 seconds old where the former one was 10, so its time lies before
    // the one last seen. Looking only for a newer time would miss the replacement; any difference
    // has to count.
    ageGroup("media_sd", 20);
    EXPECT_EQ(board().intValue("media_sd", "enabled", 5), 0);
}

// A folder's time is only as fine as its file system keeps it: two changes within one
// step of it leave the same time, so a recent time never lets a value be kept.
TEST_F(BoardTest, ValuesOfARecentlyChangedGroupAreReadAfresh)
{
    ASSERT_TRUE(board().setValue("media_sd", "free_limit", "1000"));
    timespec recent{};
    ::clock_gettime(CLOCK_REALTIME, &recent);
    recent.tv_nsec = 0; // as a file system with whole seconds would keep it
    setGroupTime("media_sd", recent);
    EXPECT_EQ(board().int64Value("media_sd", "free_limit", -1), 1000);
    {
        // Rewritten in place, past the board's own setter, and the folder then gets its former
        // time back. Nothing about that time shows the change; only its being recent makes the
        // board read again.
        std::ofstream out(board().folder() + "/media_sd/free_limit", std::ios::trunc);
        out << "3000\n";
    }
    setGroupTime("media_sd", recent);
    EXPECT_EQ(board().int64Value("media_sd", "free_limit", -1), 3000);
}

TEST_F(BoardTest, SeveralValuesOfAGroupAtOnce)
{
    ASSERT_TRUE(board().setValue("media_usb", "mounted", "1"));
    ASSERT_TRUE(board().setValue("media_usb", "mount_point", "/tmp/USB"));
    // Values come back in the order asked, not the order set, with an empty string for a name that
    // is not there. A missing group gives one empty string for each name and no error.
    EXPECT_EQ(board().values("media_usb", {"mount_point", "absent", "mounted"}),
              (std::vector<std::string>{"/tmp/USB", "", "1"}));
    EXPECT_EQ(board().values("no_such_group", {"a", "b"}), (std::vector<std::string>{"", ""}));
    ageGroup("media_usb", 10);
    ASSERT_EQ(nxsim({"set", "media_usb", "mounted", "0"}).exitCode, 0);
    EXPECT_EQ(board().values("media_usb", {"mounted"}), std::vector<std::string>{"0"});
}
