#include "controlpanel/arbre.h"

#include "controlpanel/fctcal.h"
#include "controlpanel/fctcont.h"
#include "controlpanel/fctcontstate.h"
#include "controlpanel/fctcontuser.h"
#include "controlpanel/fctfpga.h"
#include "controlpanel/fcthcop.h"
#include "controlpanel/fcthelp.h"
#include "controlpanel/fctmeas.h"
#include "controlpanel/fctmmem.h"
#include "controlpanel/fctobl.h"
#include "controlpanel/fctsyst.h"
#include "controlpanel/fcttest.h"

namespace NxControlPanel {

// The command vocabulary. Handlers are attached as their command families are built.
const node* tree()
{
    constexpr unsigned char Y = 1;
    constexpr unsigned char n = 0;

    static const entry E3[] = {{Y, n, 5, 5, "reset", CalSensReset, nullptr, nullptr, Y}};
    static const node N3 = {1, E3, -1};
    static const entry E2[] = {
        {Y, Y, 6, 6, "adjust", CalAdjust, "o", nullptr, Y},  {Y, n, 4, 7, "battery", CalBatt, nullptr, nullptr, Y},
        {Y, n, 6, 6, "eeprom", CalEeprom, "E", nullptr, Y},  {Y, Y, 5, 8, "identity", CalIdent, "o", nullptr, Y},
        {Y, n, 4, 7, "sensors", nullptr, nullptr, &N3, Y}, {Y, n, 4, 4, "step", CalStep, "c", nullptr, Y},
    };
    static const node N2 = {6, E2, -1};

    static const entry E6[] = {{Y, Y, 5, 10, "quickstart", ContAlarmSetupQuick, "o", nullptr, n}};
    static const node N6 = {1, E6, -1};
    static const entry E5[] = {
        {Y, Y, 5, 8, "schedule", ContAlarmSched, "o", nullptr, n},
        {Y, Y, 5, 5, "setup", ContAlarmSetup, "o", &N6, n},
        {Y, Y, 5, 5, "state", ContAlarmState, "D", nullptr, n},
    };
    static const node N5 = {3, E5, -1};
    static const entry E7[] = {
        {Y, Y, 4, 7, "display", ContCalcDisp, "o", nullptr, n},
        {Y, Y, 4, 8, "harmonic", ContCalcHarm, "o", nullptr, n},
        {Y, Y, 4, 7, "nominal", ContCalcNomi, "o", nullptr, n},
        {Y, Y, 4, 8, "waveform", ContCalcWave, "o", nullptr, n},
    };
    static const node N7 = {4, E7, -1};
    static const entry E8[] = {
        {Y, Y, 5, 5, "setup", ContEnergySetup, "o", nullptr, n},
        {Y, Y, 5, 5, "state", ContEnergyState, "D", nullptr, n},
    };
    static const node N8 = {2, E8, -1};
    static const entry E10[] = {{Y, Y, 5, 10, "quickstart", ContInrushSetupQuick, "o", nullptr, n}};
    static const node N10 = {1, E10, -1};
    static const entry E9[] = {
        {Y, Y, 5, 8, "schedule", ContInrushSched, "o", nullptr, n},
        {Y, Y, 5, 5, "setup", ContInrushSetup, "o", &N10, n},
        {Y, Y, 5, 5, "state", ContInrushState, "D", nullptr, n},
    };
    static const node N9 = {3, E9, -1};
    static const entry E11[] = {
        {Y, Y, 4, 10, "brightness", ContLcdBrig, "o", nullptr, n},
        {Y, Y, 3, 6, "colors", ContLcdCol, "o", nullptr, n},
    };
    static const node N11 = {2, E11, -1};
    static const entry E13[] = {{Y, Y, 5, 10, "quickstart", ContMonitSetupQuick, "o", nullptr, n}};
    static const node N13 = {1, E13, -1};
    static const entry E12[] = {
        {n, Y, 3, 7, "catalog", ContMonitCat, nullptr, nullptr, n}, {Y, n, 3, 6, "delete", ContMonitDel, "k", nullptr, n},
        {Y, Y, 5, 8, "schedule", ContMonitSched, "o", nullptr, n},    {Y, Y, 5, 5, "setup", ContMonitSetup, "ko", &N13, n},
        {Y, Y, 5, 5, "state", ContMonitState, "D", nullptr, n},
    };
    static const node N12 = {5, E12, -1};
    static const entry E14[] = {
        {Y, Y, 5, 5, "email", ContNetEmail, "o", nullptr, n}, {Y, Y, 5, 8, "ethernet", ContNetEher, "o", nullptr, n},
        {Y, Y, 3, 3, "hrx", ContNetHrx, "o", nullptr, n},   {Y, Y, 3, 3, "wap", ContNetWap, "o", nullptr, n},
        {Y, Y, 4, 4, "wifi", ContNetWifi, "o", nullptr, n},
    };
    static const node N14 = {5, E14, -1};
    static const entry E16[] = {{Y, Y, 5, 10, "quickstart", ContTransSetupQuick, "o", nullptr, n}};
    static const node N16 = {1, E16, -1};
    static const entry E15[] = {
        {Y, Y, 5, 8, "schedule", ContTransSched, "o", nullptr, n},
        {Y, Y, 5, 5, "setup", ContTransSetup, "o", &N16, n},
        {Y, Y, 5, 5, "state", ContTransState, "D", nullptr, n},
    };
    static const node N15 = {3, E15, -1};
    static const entry E18[] = {{Y, Y, 5, 10, "quickstart", ContTrendSetupQuick, "o", nullptr, n}};
    static const node N18 = {1, E18, -1};
    static const entry E17[] = {
        {Y, Y, 5, 8, "schedule", ContTrendSched, "o", nullptr, n},
        {Y, Y, 5, 5, "setup", ContTrendSetup, "o", &N18, n},
        {Y, Y, 5, 5, "state", ContTrendState, "D", nullptr, n},
    };
    static const node N17 = {3, E17, -1};
    static const entry E19[] = {
        {Y, Y, 7, 7, "profile", ContUserProfile, "Fo", nullptr, n},
        {Y, Y, 3, 3, "set", ContUserSet, "F", nullptr, n},
    };
    static const node N19 = {2, E19, 0};
    static const entry E4[] = {
        {Y, n, 5, 5, "alarm", nullptr, nullptr, &N5, n},
        {Y, n, 4, 9, "calculate", nullptr, nullptr, &N7, n},
        {Y, n, 6, 6, "energy", nullptr, nullptr, &N8, n},
        {Y, Y, 8, 8, "flagging", ContFlagging, "o", nullptr, n},
        {Y, Y, 6, 6, "hookup", ContHookup, "o", nullptr, n},
        {n, Y, 3, 3, "icp", ContIcp, "o", nullptr, n},
        {Y, n, 6, 6, "inrush", nullptr, nullptr, &N9, n},
        {Y, Y, 4, 8, "language", ContLanguage, "o", nullptr, n},
        {Y, n, 3, 3, "lcd", nullptr, nullptr, &N11, n},
        {Y, n, 5, 10, "monitoring", nullptr, nullptr, &N12, n},
        {Y, Y, 5, 5, "motor", ContMotor, "o", nullptr, n},
        {Y, n, 3, 7, "network", nullptr, nullptr, &N14, n},
        {Y, Y, 5, 12, "ratiosensors", ContRatio, "o", nullptr, n},
        {n, Y, 3, 3, "ssi", ContSsi, nullptr, nullptr, n},
        {Y, Y, 4, 6, "status", ContStat, nullptr, nullptr, n},
        {Y, Y, 4, 4, "time", ContTime, "o", nullptr, n},
        {Y, n, 5, 9, "transient", nullptr, nullptr, &N15, n},
        {Y, n, 5, 5, "trend", nullptr, nullptr, &N17, n},
        {Y, Y, 4, 4, "user", ContUserProfile, "Fo", &N19, n},
    };
    static const node N4 = {19, E4, 1};

    static const entry E20[] = {
        {Y, n, 4, 4, "read", FpgaRead, "c", nullptr, n},
        {Y, n, 5, 5, "write", FpgaWrite, "cc", nullptr, Y},
        {Y, n, 8, 8, "writeack", FpgaWriteAck, "ccc", nullptr, Y},
    };
    static const node N20 = {3, E20, -1};
    static const entry E22[] = {{Y, n, 3, 9, "immediate", HcopSdum, "k", nullptr, n}};
    static const node N22 = {1, E22, 0};
    static const entry E21[] = {{Y, n, 4, 5, "sdump", HcopSdum, "k", &N22, n}};
    static const node N21 = {1, E21, -1};
    static const entry E23[] = {
        {Y, n, 6, 6, "energy", MeasEnergy, "kr", nullptr, n},      {Y, n, 4, 8, "harmonic", MeasHarm, "kr", nullptr, n},
        {Y, n, 5, 13, "interharmonic", MeasInter, "kr", nullptr, n}, {Y, n, 5, 5, "power", MeasPower, "kr", nullptr, n},
        {Y, n, 5, 8, "standard", Meas, "kr", nullptr, n},          {Y, n, 4, 8, "waveform", MeasWave, "kr", nullptr, n},
    };
    static const node N23 = {6, E23, 4};
    static const entry E25[] = {{n, Y, 2, 6, "nosize", MmemCatNo, "s", nullptr, n}};
    static const node N25 = {1, E25, -1};
    static const entry E24[] = {
        {Y, Y, 3, 7, "catalog", MmemCat, "s", &N25, n},   {Y, Y, 4, 10, "cdirectory", MmemCdir, "s", nullptr, n},
        {Y, Y, 4, 4, "data", MmemData, "ko", nullptr, n},  {Y, n, 3, 6, "delete", MmemDel, "k", nullptr, n},
        {n, Y, 4, 6, "status", MmemStat, "C", nullptr, n},
    };
    static const node N24 = {5, E24, -1};
    static const entry E27[] = {{n, Y, 4, 4, "next", SystErr, nullptr, nullptr, n}};
    static const node N27 = {1, E27, 0};
    static const entry E28[] = {{n, Y, 4, 5, "state", SystPassStat, nullptr, nullptr, n}};
    static const node N28 = {1, E28, -1};
    static const entry E26[] = {
        {Y, Y, 4, 4, "date", SystDate, "ccc", nullptr, n},
        {n, Y, 3, 5, "error", SystErr, nullptr, &N27, n},
        {Y, n, 4, 8, "password", SystPass, "s", &N28, n},
        {Y, Y, 4, 4, "time", SystTime, "ccc", nullptr, n},
    };
    static const node N26 = {4, E26, -1};
    static const entry E30[] = {{n, Y, 5, 5, "state", TestBatState, nullptr, nullptr, n}};
    static const node N30 = {1, E30, -1};
    static const entry E31[] = {
        {Y, Y, 7, 7, "pressed", TestKeyPressed, "G", nullptr, n},
        {Y, Y, 8, 8, "released", TestKeyReleased, "G", nullptr, n},
    };
    static const node N31 = {2, E31, -1};
    static const entry E29[] = {
        {Y, n, 3, 7, "battery", nullptr, nullptr, &N30, n},
        {Y, n, 3, 3, "key", nullptr, nullptr, &N31, n},
    };
    static const node N29 = {2, E29, -1};

    static const entry E1[] = {
        {Y, n, 4, 4, "*cls", Cls, nullptr, nullptr, n}, {Y, Y, 4, 4, "*ese", Ese, "c", nullptr, n},
        {n, Y, 4, 4, "*esr", Esr, nullptr, nullptr, n}, {n, Y, 4, 4, "*idn", Idn, nullptr, nullptr, n},
        {Y, Y, 4, 4, "*opc", Opc, nullptr, nullptr, n}, {Y, n, 4, 4, "*rst", Rst, nullptr, nullptr, n},
        {Y, Y, 4, 4, "*sre", Sre, "c", nullptr, n},     {n, Y, 4, 4, "*stb", Stb, nullptr, nullptr, n},
        {n, Y, 4, 4, "*tst", Tst, nullptr, nullptr, n}, {Y, n, 4, 4, "*wai", Wai, nullptr, nullptr, n},
        {Y, n, 3, 6, "calibr", nullptr, nullptr, &N2, Y},   {Y, n, 4, 7, "control", nullptr, nullptr, &N4, n},
        {Y, n, 4, 4, "fpga", nullptr, nullptr, &N20, n},    {Y, n, 4, 5, "hcopy", nullptr, nullptr, &N21, n},
        {Y, Y, 4, 4, "help", Help, "B", nullptr, n},     {Y, n, 4, 11, "measurement", Meas, "kr", &N23, n},
        {Y, n, 4, 7, "mmemory", nullptr, nullptr, &N24, n}, {Y, n, 4, 6, "system", nullptr, nullptr, &N26, n},
        {Y, n, 4, 4, "test", nullptr, nullptr, &N29, n},
    };
    static const node N1 = {19, E1, -1};
    return &N1;
}

} // namespace NxControlPanel
