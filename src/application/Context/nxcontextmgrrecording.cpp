/*
 * Starts and stops trend and transient recordings and follows them by polling.
 * sendNewAcquisitionRequest drives the FPGA, emits the signal and, for a start, sets the state
 * machine to standby and starts the poll timer. The poll slots then copy the register state into
 * the state machine, and on an end state they send the stop request through that same method.
 */
#include "Context/nxcontextmgr.h"

#include "Acquisition/nxacqconfig.h"
#include "Common/nxlocator.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontext.h"
#include "StateMachines/nxcontextstatemachines.h"

// The manager's recording requests to the FPGA and the polls of its trend and transient
// status registers until the recording is under way or over.

namespace NxCtx {

namespace {
// Recording status of the transient register: (bits 0-1) x 4 + (bits 4-5).
constexpr NxRecordingStatus to_g_tabRecordStatusTrans[16] = {
    RECORDING_IDLE,        RECORDING_STANDBY,     RECORDING_IN_PROGRESS, RECORDING_STOPPING,
    RECORDING_STANDBY,     RECORDING_STANDBY,     RECORDING_IN_PROGRESS, RECORDING_STANDBY,
    RECORDING_IN_PROGRESS, RECORDING_IN_PROGRESS, RECORDING_IN_PROGRESS, RECORDING_IN_PROGRESS,
    RECORDING_STOPPING,    RECORDING_STANDBY,     RECORDING_IN_PROGRESS, RECORDING_STOPPING};

constexpr unsigned short TREND_STATUS_REGISTER = 155;
constexpr unsigned short TRANSIENT_STATUS_REGISTER = 171;
} // namespace

void NxContextMgr::sendNewAcquisitionRequest(NxCtx::NxAcquisitionRequest request, NxConf::NxStopType stopType)
{
    switch (request) {
    case REQUEST_TREND_START:
        if (m_fpga != nullptr)
            m_fpga->startOfTrend(true);
        break;
    case REQUEST_TREND_STOP:
        // A poll still queued must not bring the stopped recording back.
        m_trendPollTimer->stop();
        if (m_fpga != nullptr)
            m_fpga->startOfTrend(false);
        break;
    case REQUEST_TRANSIENT_START:
        if (m_fpga != nullptr)
            m_fpga->startOfTransient(true);
        break;
    case REQUEST_TRANSIENT_STOP:
        // As for the trend, the timer stops before the FPGA is told, so a late poll finds it
        // inactive.
        m_transientPollTimer->stop();
        if (m_fpga != nullptr)
            m_fpga->startOfTransient(false);
        break;
    default:
        break;
    }

    emit newAcquisitionRequest(request, stopType);

    // Only a start gets here. Standby is set before the timer starts, so the first poll works on a
    // status that already shows the request.
    if (request == REQUEST_TREND_START || request == REQUEST_TRANSIENT_START) {
        {
            auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
            (request == REQUEST_TREND_START ? machines->trendState() : machines->transientState())
                ->setStatus(RECORDING_STANDBY);
        }
        (request == REQUEST_TREND_START ? m_trendPollTimer : m_transientPollTimer)->start();
        NxContext* current = currentContext();
        emit UpdateHeaderBarGraph(current != nullptr ? current->displayId() : NxView::NxDisp::DISPLAY_NONE);
    }
}

void NxContextMgr::pollTrendStatusSlot()
{
    // A timeout can still be delivered after the timer was stopped; it must not write a status
    // then.
    if (!m_trendPollTimer->isActive())
        return;
    // Starts at 0, which selects the default branch: if the read leaves the word alone, the status
    // does not change.
    unsigned int word = 0;
    NxAcquisition::NxAcqConfig::readRegisterFromFpga(TREND_STATUS_REGISTER, &word);
    switch (word & 0x3u) {
    case 1:
        Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->setStatus(RECORDING_STANDBY);
        break;
    case 2:
        Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->setStatus(RECORDING_IN_PROGRESS);
        break;
    case 3:
        // The recording has ended by itself. Going through the common stop request also resets the
        // FPGA start and tells the listeners, with date reached as the stop type.
        m_trendPollTimer->stop();
        sendNewAcquisitionRequest(REQUEST_TREND_STOP, NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
        break;
    default:
        break;
    }
}

void NxContextMgr::pollTransientStatusSlot()
{
    if (!m_transientPollTimer->isActive())
        return;
    unsigned int word = 0;
    NxAcquisition::NxAcqConfig::readRegisterFromFpga(TRANSIENT_STATUS_REGISTER, &word);
    // Both fields are masked to two bits, so the index stays within 0 to 15. A word of 0x21 gives
    // 1 x 4 + 2 = 6, in progress; 0x30 gives 0 x 4 + 3 = 3, stopping.
    const NxRecordingStatus status = to_g_tabRecordStatusTrans[(word & 0x3u) * 4 + ((word >> 4) & 0x3u)];
    switch (status) {
    case RECORDING_STANDBY:
    case RECORDING_IN_PROGRESS:
        Nx::NxLocatorMt<NxContextStateMachines>::get()->transientState()->setStatus(status);
        break;
    case RECORDING_STOPPING:
        m_transientPollTimer->stop();
        sendNewAcquisitionRequest(REQUEST_TRANSIENT_STOP, NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
        break;
    // An idle result is not written, so the standby set at the start survives until the register
    // moves on.
    default:
        break;
    }
}

// Campaign types 1 to 5 are answered by the matching context; any other value counts as idle.
NxRecordingStatus NxContextMgr::getRecordingStatus(NxCamp::NxCampaignType type) const
{
    switch (type) {
    case NxCamp::NxCampaignType(1):
        return m_alarm->getRecordingStatus();
    case NxCamp::NxCampaignType(2):
        return m_inrush->getRecordingStatus();
    case NxCamp::NxCampaignType(3):
        return m_monitor->getRecordingStatus();
    case NxCamp::NxCampaignType(4):
        return m_transient->getRecordingStatus();
    case NxCamp::NxCampaignType(5):
        return m_trend->getRecordingStatus();
    default:
        return RECORDING_IDLE;
    }
}

// Asks the five recording contexts in turn and stops at the first that claims the file.
bool NxContextMgr::isThisFileBeingWritten(QString text) const
{
    for (NxContext* context : std::initializer_list<NxContext*>{m_alarm, m_trend, m_inrush, m_transient, m_monitor})
        if (context->isThisFileBeingWritten(text))
            return true;
    return false;
}

} // namespace NxCtx
