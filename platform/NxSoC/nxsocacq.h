#pragma once

// Acquisition frame types, numbered from 1 by the SoC.
typedef int frametype;

// Frame buffers of the acquisition driver. Declared only: the simulated acquisition
// comes with the acquisition pipeline.
class NxSocAcq {
public:
    NxSocAcq();
    ~NxSocAcq();

    int init();
    int getFileDesc();
    int allocBuffer(frametype type, unsigned int size, unsigned int count);
    int startAcq();
    int stopAcq();
    int getFrame(frametype* type, unsigned short** frame);
    int releaseFrame(frametype type);
};
