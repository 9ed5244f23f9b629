#include "controlpanel/memdat.h"

namespace NxControlPanel {

const char* const MessageErreur[ERROR_COUNT] = {
    "0,No error \n\r",
    "-100,Command error\n\r",
    "-101,Invalid character\n\r",
    "-102,Syntax error\n\r",
    "-103,Invalid separator\n\r",
    "-104,Data type error\n\r",
    "-108,Parameter not allowed\n\r",
    "-109,Missing parameter\n\r",
    "-111,Header separator error\n\r",
    "-112,Program mnemonic too long\n\r",
    "-113,Undefined header\n\r",
    "-114,Header suffix out of range\n\r",
    "-121,Invalid character in number\n\r",
    "-128,Numeric data not allowed\n\r",
    "-131,Invalid suffix\n\r",
    "-138,Suffix not allowed\n\r",
    "-141,Invalid character data\n\r",
    "-148,Character data not allowed\n\r",
    "-151,Invalid string data\n\r",
    "-154,String data too long\n\r",
    "-171,Invalid expression\n\r",
    "-173,Undefined math expression\n\r",
    "-200,Execution error\n\r",
    "-213,Init ignored\n\r",
    "-221,Settings conflict\n\r",
    "-222,Data out of range\n\r",
    "-224,Illegal parameter value\n\r",
    "-231,Data questionable\n\r",
    "-232,Invalid format\n\r",
    "-233,Invalid version\n\r",
    "-253,Corrupt media\n\r",
    "-256,File name not found\n\r",
    "-257,File name error\n\r",
    "-300,Device-specific error\n\r",
    "-321,Out of memory\n\r",
    "-350,Queue overflow\n\r",
    "-360,Communication error\n\r",
    "-400,Query error\n\r",
};

int memerr(char operation, int index)
{
    // One slot stays free: the queue holds 20 errors, the last of which becomes -350 on overflow.
    constexpr unsigned char QUEUE_SLOTS = 21;
    static int pilerr[QUEUE_SLOTS];
    static unsigned char IndiceEcriture = 0;
    static unsigned char IndiceLecture = 0;

    if (operation == 1) {
        const unsigned char next = static_cast<unsigned char>((IndiceEcriture + 1) % QUEUE_SLOTS);
        if (next == IndiceLecture) {
            pilerr[IndiceEcriture] = ERR_QUEUE_OVERFLOW;
        } else {
            IndiceEcriture = next;
            pilerr[IndiceEcriture] = index;
        }
        return 0;
    }
    if (operation == 2) {
        if (IndiceEcriture == IndiceLecture)
            return ERR_NONE;
        IndiceLecture = static_cast<unsigned char>((IndiceLecture + 1) % QUEUE_SLOTS);
        return pilerr[IndiceLecture];
    }
    IndiceLecture = IndiceEcriture;
    return 0;
}

unsigned char memsbr(char operation, unsigned char value, unsigned char flag)
{
    static unsigned char sbr = 0;
    static unsigned char msbr = 255;

    switch (operation) {
    case 0:
        sbr = 0;
        msbr = 255;
        break;
    case 1:
        if (flag != 0)
            sbr |= value;
        else
            sbr &= value;
        break;
    case 5:
        msbr = flag;
        break;
    default:
        break;
    }
    // The master summary leaves itself out.
    if ((sbr & msbr & static_cast<unsigned char>(~SBR_MASTER_SUMMARY)) != 0)
        sbr |= SBR_MASTER_SUMMARY;
    else
        sbr &= static_cast<unsigned char>(~SBR_MASTER_SUMMARY);
    return (operation == 5 || operation == 6) ? msbr : sbr;
}

unsigned char memesr(char operation, unsigned char value, unsigned char flag)
{
    static unsigned char esr = 0;
    static unsigned char mesr = 255;

    unsigned char result = esr;
    switch (operation) {
    case 0:
        esr = 0;
        mesr = 255;
        result = esr;
        break;
    case 1:
        if (flag != 0)
            esr |= value;
        else
            esr &= value;
        result = esr;
        break;
    case 5:
        mesr = flag;
        result = mesr;
        break;
    case 6:
        result = mesr;
        break;
    default:
        // Reading the register clears it.
        result = esr;
        esr = 0;
        break;
    }
    if ((esr & mesr) != 0)
        memsbr(1, SBR_EVENT_SUMMARY, 1);
    else
        memsbr(1, static_cast<unsigned char>(~SBR_EVENT_SUMMARY), 0);
    return result;
}

void meminit()
{
    memerr(0, 0);
    memesr(0, 0, 0);
    memsbr(0, 0, 0);
}

void error(int index)
{
    memerr(1, index);
    memesr(1, index >= ERR_QUERY ? ESR_QUERY_ERROR : ESR_DEVICE_ERROR, 1);
}

} // namespace NxControlPanel
