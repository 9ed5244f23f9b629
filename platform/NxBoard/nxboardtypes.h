#pragma once

#include <cstdint>

// Types and interfaces of the board-support library. Every operation answers 0 for
// success and non-zero for failure, unless it gives a value. The enumerations are
// int-based so that a number outside them (refused with a failure) is still defined.

enum e_rebootmode : int { REBOOT_NORMAL = 0, REBOOT_RECOVERY = 1 };
enum e_startuptype : int { START_AUTO = 0, START_USER = 1 };

enum e_leds : int {
    LED_BAT_RS1 = 0,
    LED_BAT_GS1 = 2,
    LED_BAT_GS2 = 4,
    LED_BAT_GS3 = 6,
    LED_BAT_GS4 = 8,
    LED_BAT_GS5 = 10,
    LED_UTC_SYNC = 12,
    LED_RECORDING = 14,
    LED_BT = 16,
    LED_WIFI = 18,
    LED_WPS = 20,
    LED_POWER_Y = 22,
    LED_POWER_G = 24,
    LED_SD_STATUS = 26
};
enum e_led_state : int { LED_OFF = 0, LED_BLINK_1HZ = 1, LED_BLINK_3HZ = 2, LED_ON = 3 };

enum e_tempdev : int { TEMP_SOM = 0, TEMP_ANALOG_CHAIN = 1 };
enum e_eeprom : int { EEPROM_MAIN_BOARD = 0, EEPROM_MEASURE_BOARD = 1 };
enum e_device : int { DEVICE_SOM = 0, DEVICE_HPS = 1, DEVICE_FPGA = 2, DEVICE_MEASURE_CARD = 3 };
enum e_producttype : int {
    TYPE_BLIND = 0,
    TYPE_EXPERT = 1,
    TYPE_STANDARD = 2,
    TYPE_HYBRID = 3,
    TYPE_EXPERT_STANDARD = 4
};
enum e_brand : int { BRAND_KX = 0, BRAND_BRELCO = 1, BRAND_THIRD = 2, BRAND_UNKNOWN = 3 };
enum e_model : int { MODEL_6101 = 0, MODEL_6103 = 1, MODEL_6107 = 2, MODEL_UNKNOWN = 3 };
enum e_cmetertype : int { CMETER_NONE = 0, CMETER_BQ2018 = 1, CMETER_BQ34Z100 = 2 };

// Coulomb-meter reading. The level is in percent, negative while the battery charges.
struct cmeter_data {
    uint8_t full;
    uint8_t empty;
    int32_t level;
    uint16_t voltage;
    int32_t current;
    uint16_t temperature;
};

class ILeds {
public:
    virtual ~ILeds() = default;
    virtual int setLedState(e_leds led, e_led_state state) = 0;
    virtual int getLedState(e_leds led, e_led_state* state) = 0;
};

class IPowerman {
public:
    virtual ~IPowerman() = default;
    virtual int startup() = 0;
    virtual int getStartupType() = 0;
    virtual int shutdown() = 0;
    virtual int reboot(e_rebootmode mode) = 0;
    virtual int setAckWatchdog() = 0;
    virtual int wifiPower(bool on) = 0;
    virtual int wifiSoftReset() = 0;
    virtual int wifiHardReset() = 0;
};

class IEeprom {
public:
    virtual ~IEeprom() = default;
    virtual int getSize(e_eeprom eeprom) = 0;
    virtual int readEeprom(e_eeprom eeprom, char** buffer, unsigned int offset, unsigned int size) = 0;
    virtual int writeEeprom(e_eeprom eeprom, char* data, unsigned int offset, unsigned int size) = 0;
    virtual int setWriteEnable(bool on) = 0;
};

class IBoardRev {
public:
    virtual ~IBoardRev() = default;
    virtual int getRevision(e_device device, unsigned int* revision) = 0;
    virtual int setSoMRevision(unsigned int revision) = 0;
    virtual int getType(e_device device) = 0;
    virtual int getBrand() = 0;
    virtual int setBrand(e_brand brand) = 0;
    virtual int getModel() = 0;
    virtual int setModel(e_model model) = 0;
};

class IAls {
public:
    virtual ~IAls() = default;
    virtual int init() = 0;
    virtual int readLux(float* lux) = 0;
    virtual unsigned char convLuxInExponentMantissaByte(float lux) = 0;
    virtual int setThresholds(unsigned char upper, unsigned char lower) = 0;
    virtual int setThresholdsTimer(unsigned char timer) = 0;
    virtual int interruptEnable(bool on) = 0;
    virtual int getinterruptHandler() = 0;
    virtual int interruptRead(bool* pending) = 0;
};

class ITemperature {
public:
    virtual ~ITemperature() = default;
    virtual int getTemperature(e_tempdev device, int* celsius) = 0;
};
