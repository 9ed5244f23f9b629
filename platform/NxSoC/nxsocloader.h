#pragma once

#include <string>

// Programs the FPGA with a configuration file. On the simulated board the file is read
// and recorded (size and checksum) and the FPGA reports itself ready afterwards.
class NxSocLoader {
public:
    NxSocLoader();
    ~NxSocLoader();

    // 0 when sent; -1 when the file cannot be read or is empty.
    int sendBitstream(std::string path);
};
