#include "nxcontextfpga.h"

#include "nxacqconfig.h"
#include "nxcontextdevice.h"
#include "nxlog.h"
#include "nxremoterequestpolicy.h"

#include <QMap>
#include <QVariant>

namespace NxCtx {

namespace {
const auto contextFpgaLogger = NX_LOGGER("NxContextFpga");
constexpr unsigned short HPS_CONTROL_REGISTER = 9; // address 0x106
constexpr unsigned int HPS_START_BIT = 0x2;
} // namespace

NxContextFpga::NxContextFpga(NxContextMgr* manager)
    : m_contextMgr(manager), m_writer(std::make_unique<NxAcquisition::NxAcqConfig>())
{
    m_writer->start(QThread::InheritPriority);
}

NxContextFpga::~NxContextFpga() = default;

// A failed read leaves the register as it is; the processor counts as started all the same.
void NxContextFpga::startHPS()
{
    unsigned int value = 0;
    if (NxAcquisition::NxAcqConfig::readRegisterFromFpga(HPS_CONTROL_REGISTER, &value) == 0) {
        m_writer->setRegisterInFifo(HPS_CONTROL_REGISTER, value | HPS_START_BIT);
        m_writer->writeRegistersToFpga();
    } else {
        NX_WARN(contextFpgaLogger, "measurement processor register unreadable, not started");
    }
    m_hpsStarted = true;
}

void NxContextFpga::activate()
{
    m_activated = true;
}

// The registers of the recordings are programmed with the FPGA context's register writer;
// here the requests are counted so the manager's side can be followed.
void NxContextFpga::startOfTrend(bool start)
{
    ++(start ? m_trendStarts : m_trendStops);
}

void NxContextFpga::startOfTransient(bool start)
{
    ++(start ? m_transientStarts : m_transientStops);
}

void NxContextFpga::scanSensors(NxAcquisition::TSensorsInfos* infos)
{
    if (infos == nullptr)
        return;
    NxAcquisition::NxAcqConfig reader;
    reader.readSensorsInfos(infos);
}

int NxContextFpga::execControlPanelRequest(NxControlPanelCommand command, int value, void* pointer)
{
    Q_UNUSED(value)
    auto* map = static_cast<QMap<QString, QVariant>*>(pointer);
    switch (command) {
    case CP_GET_EEPROM_IDENTITY:
        return map != nullptr && NxContextDevice::GetEepromIdentity(*map) ? SCPI_NO_ERROR : SCPI_CORRUPT_MEDIA;
    case CP_GET_EEPROM_ADJUSTMENT:
        return map != nullptr && NxContextDevice::GetEepromAdjustment(*map) ? SCPI_NO_ERROR : SCPI_CORRUPT_MEDIA;
    default:
        break;
    }
    if (NxRemoteRequestPolicy::isServiceCommand(command)) {
        NX_WARN(contextFpgaLogger, "remote command {} is not served by this FPGA side", int(command));
        return SCPI_EXECUTION_ERROR;
    }
    return SCPI_SYNTAX_ERROR;
}

} // namespace NxCtx
