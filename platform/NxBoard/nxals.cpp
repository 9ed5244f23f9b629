#include "nxals.h"

#include "nxsimboard.h"
#include "nxsimevents.h"
#include "nxsimfpga.h"

#include <cmath>

namespace {
bool alsFailing()
{
    return NxSim::board().intValue("als", "fail", 0) != 0;
}
} // namespace

NxAls::NxAls() = default;
NxAls::~NxAls() = default;

int NxAls::init()
{
    return alsFailing() ? -1 : 0;
}

int NxAls::readLux(float* lux)
{
    if (!lux || alsFailing() || NxSim::board().intValue("als", "fail_read", 0) != 0)
        return -1;
    *lux = float(NxSim::board().doubleValue("als", "lux", 120.0));
    return 0;
}

unsigned char NxAls::convLuxInExponentMantissaByte(float lux)
{
    if (!(lux > 0))
        return 0;
    for (unsigned e = 0; e < 16; ++e) {
        const long m = std::lround(double(lux) / double(1u << e));
        if (m <= 15)
            return static_cast<unsigned char>((e << 4) | unsigned(m));
    }
    return 0xFF;
}

float NxAls::luxOfByte(unsigned char encoded)
{
    return float((encoded & 0x0F) * (1u << (encoded >> 4)));
}

int NxAls::setThresholds(unsigned char upper, unsigned char lower)
{
    if (alsFailing())
        return -1;
    return NxSim::board().setInt("als", "upper", upper) && NxSim::board().setInt("als", "lower", lower) ? 0 : -1;
}

int NxAls::setThresholdsTimer(unsigned char timer)
{
    if (alsFailing())
        return -1;
    return NxSim::board().setInt("als", "timer", timer) ? 0 : -1;
}

int NxAls::interruptEnable(bool on)
{
    if (alsFailing())
        return -1;
    return NxSim::board().setInt("als", "irq_enabled", on ? 1 : 0) ? 0 : -1;
}

int NxAls::getinterruptHandler()
{
    if (alsFailing())
        return -2;
    const int fd = NxSim::Events::handle(NxSim::EVENT_ALS);
    return fd < 0 ? -2 : fd;
}

int NxAls::interruptRead(bool* pending)
{
    if (!pending || alsFailing())
        return -1;
    *pending = NxSim::board().intValue("als", "irq_pending", 0) != 0;
    NxSim::board().setInt("als", "irq_pending", 0);
    return 0;
}

namespace NxSim {

void setAmbientLight(float lux)
{
    Board& b = Board::instance();
    b.setValue("als", "lux", std::to_string(lux));
    if (!b.intValue("als", "irq_enabled", 0))
        return;
    const float upper = NxAls::luxOfByte(static_cast<unsigned char>(b.intValue("als", "upper", 0xFF)));
    const float lower = NxAls::luxOfByte(static_cast<unsigned char>(b.intValue("als", "lower", 0)));
    if (lux > upper || lux < lower) {
        b.setInt("als", "irq_pending", 1);
        Events::signal(EVENT_ALS);
    }
}

} // namespace NxSim
