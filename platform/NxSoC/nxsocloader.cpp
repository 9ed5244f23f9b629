#include "nxsocloader.h"

#include "nxhostpath.h"
#include "nxsimboard.h"
#include "nxsimeeprom.h"
#include "nxsimfpga.h"

#include <fstream>
#include <vector>

NxSocLoader::NxSocLoader() = default;
NxSocLoader::~NxSocLoader() = default;

int NxSocLoader::sendBitstream(std::string path)
{
    std::ifstream in(NxPlatform::hostPath(path), std::ios::binary);
    if (!in)
        return -1;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty())
        return -1;
    NxSim::Fpga* fpga = NxSim::Fpga::current();
    if (!fpga)
        return -1;
    NxSim::Board& board = NxSim::Board::instance();
    board.setValue("fpga", "bitstream", path);
    board.setInt("fpga", "bitstream_size", static_cast<long long>(data.size()));
    board.setInt("fpga", "bitstream_crc16", NxSim::Eeprom::crc16(data.data(), data.size()));
    board.increment("fpga", "bitstream_loads");
    fpga->setBits(NxSim::Reg::READY, NxSim::Reg::READY_BIT, true);
    return 0;
}
