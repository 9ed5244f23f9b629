/*
 * Gives register access by forwarding to the SoC manager's static calls, behind a link the caller
 * owns.
 */
#include "Acquisition/nxsocfpgaaccess.h"

#include "nxsocmanager.h"

namespace NxAcquisition {

namespace {
class SocLink : public NxFpgaLink {
public:
    // Runs before open() returns, so the SPI setup precedes any register call made on this link.
    SocLink() { m_manager.initSPI(); }

    int setRegister(quint16 address, quint32 value) override { return NxSocManager::setSoCRegister(address, value); }
    int getRegister(quint16 address, quint32* value) override { return NxSocManager::getSoCRegister(address, value); }

private:
    NxSocManager m_manager;
};
} // namespace

std::unique_ptr<NxFpgaLink> NxSocFpgaAccess::open() { return std::make_unique<SocLink>(); }

} // namespace NxAcquisition
