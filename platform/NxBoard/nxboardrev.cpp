#include "nxboardrev.h"

#include "nxsimboard.h"
#include "nxsimfpga.h"

namespace {
const char* const REV_KEYS[] = {"som", "hps", "fpga", "measure_card"};
const long long REV_DEFAULTS[] = {4, 1, 0x00010005, 2};

int readModelBrand(uint32_t& word)
{
    NxSim::Fpga* fpga = NxSim::Fpga::current();
    return fpga ? fpga->read(NxSim::Reg::VERS_MODEL_BRAND, &word) : -1;
}

int writeField(unsigned shift, unsigned value)
{
    NxSim::Fpga* fpga = NxSim::Fpga::current();
    uint32_t word = 0;
    if (!fpga || fpga->read(NxSim::Reg::VERS_MODEL_BRAND, &word) != 0)
        return -1;
    word = (word & ~(0xFFu << shift)) | ((value & 0xFFu) << shift);
    return fpga->write(NxSim::Reg::VERS_MODEL_BRAND, word);
}
} // namespace

NxBoardRev::NxBoardRev() = default;
NxBoardRev::~NxBoardRev() = default;

int NxBoardRev::getRevision(e_device device, unsigned int* revision)
{
    if (int(device) < 0 || int(device) > 3 || !revision)
        return -1;
    const std::string text = NxSim::Board::instance().value("boardrev", REV_KEYS[device]);
    long long v = REV_DEFAULTS[device];
    if (!text.empty() && !NxSim::parseInt(text, v))
        return -1;
    *revision = static_cast<unsigned int>(v);
    return 0;
}

int NxBoardRev::setSoMRevision(unsigned int revision)
{
    return NxSim::Board::instance().setInt("boardrev", "som_reported", revision) ? 0 : -1;
}

int NxBoardRev::getType(e_device device)
{
    const int model = getModel();
    if (device == DEVICE_SOM) {
        switch (model) {
        case MODEL_6101:
            return TYPE_BLIND;
        case MODEL_6103:
            return TYPE_STANDARD;
        case MODEL_6107:
            return TYPE_EXPERT;
        default:
            return -1;
        }
    }
    if (device == DEVICE_MEASURE_CARD)
        return model == MODEL_6101 ? TYPE_BLIND : (model < 0 ? -1 : TYPE_EXPERT_STANDARD);
    return -1;
}

int NxBoardRev::getBrand()
{
    uint32_t word = 0;
    if (readModelBrand(word) != 0)
        return -1;
    const unsigned brand = (word >> 8) & 0xFF;
    return brand <= BRAND_UNKNOWN ? int(brand) : BRAND_UNKNOWN;
}

int NxBoardRev::setBrand(e_brand brand)
{
    if (int(brand) < 0 || int(brand) > BRAND_UNKNOWN)
        return -1;
    // A register write that fails for one brand value only ("boardrev/fail_brand").
    if (NxSim::Board::instance().intValue("boardrev", "fail_brand", -1) == int(brand))
        return -1;
    return writeField(8, unsigned(brand));
}

int NxBoardRev::getModel()
{
    uint32_t word = 0;
    if (readModelBrand(word) != 0)
        return -1;
    const unsigned model = word & 0xFF;
    return model <= MODEL_UNKNOWN ? int(model) : MODEL_UNKNOWN;
}

int NxBoardRev::setModel(e_model model)
{
    if (int(model) < 0 || int(model) > MODEL_UNKNOWN)
        return -1;
    return writeField(0, unsigned(model));
}
