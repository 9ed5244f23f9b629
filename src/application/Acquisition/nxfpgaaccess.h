#pragma once

#include <QtGlobal>

#include <memory>

namespace NxAcquisition {

// An open access to the FPGA registers by address (one SPI initialisation).
class NxFpgaLink {
public:
    virtual ~NxFpgaLink() = default;
    virtual int setRegister(quint16 address, quint32 value) = 0;
    virtual int getRegister(quint16 address, quint32* value) = 0;
};

// Opens register access for one batch; the register writer keeps the link for the
// whole batch and its acknowledge handshake.
class NxFpgaAccess {
public:
    virtual ~NxFpgaAccess() = default;
    virtual std::unique_ptr<NxFpgaLink> open() = 0;
};

} // namespace NxAcquisition
