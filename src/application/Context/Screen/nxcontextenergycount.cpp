#include "Context/Screen/nxcontextenergycount.h"

#include "Common/nxacquisitionrequest.h"
#include "Common/nxlocator.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace NxCtx {

const QStringList Nx_ENERGY_COUNT_STATUS_JSON = {QStringLiteral("0: Initializing"), QStringLiteral("1: Idle"),
                                                 QStringLiteral("2: Counting is running"),
                                                 QStringLiteral("3: Counting paused")};
const QStringList Nx_ENERGY_COUNT_REQUEST_JSON = {
    QStringLiteral("0: No pending request "), QStringLiteral("1: Asked energy counting start"),
    QStringLiteral("2: Asked energy counting pause"), QStringLiteral("3: Asked energy counting reset")};

namespace {

constexpr Nx::NxErrorCode ENERGY_COUNT_DONE = 0;
constexpr Nx::NxErrorCode ENERGY_COUNT_KEY_MISSING = 1;
constexpr Nx::NxErrorCode ENERGY_COUNT_INVALID = 2;
constexpr Nx::NxErrorCode ENERGY_COUNT_WRONG_TYPE = 4;
constexpr Nx::NxErrorCode ENERGY_COUNT_REFUSED = 5;

} // namespace

NxContextEnergyCount::NxContextEnergyCount(NxContextMgr* manager) : NxContext(manager) {}

NxContextEnergyCount::~NxContextEnergyCount() = default;

void NxContextEnergyCount::activate()
{
    Nx::NxLocatorMt<NxContextStateMachines>::get()->energyState()->setStatus(COUNTING_IDLE);
}

NxCountingStatus NxContextEnergyCount::countingStatus()
{
    return Nx::NxLocatorMt<NxContextStateMachines>::get()->energyState()->status();
}

bool NxContextEnergyCount::move(std::initializer_list<NxCountingStatus> from, NxCountingStatus to)
{
    NxCountingState* state = nullptr;
    NxCountingStatus now = COUNTING_NOT_READY;
    {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        state = machines->energyState();
        now = state->status();
    }
    if (std::find(from.begin(), from.end(), now) == from.end())
        return false;
    // Stored with the lock released: the state announces the change at once, and its
    // receivers may read the state machines again. The GUI thread is its only writer.
    state->setStatus(to);
    return true;
}

Nx::NxErrorCode NxContextEnergyCount::startEnergy()
{
    if (!move({COUNTING_IDLE, COUNTING_PAUSED}, COUNTING_RUNNING))
        return ENERGY_COUNT_REFUSED;
    if (m_contextMgr != nullptr)
        m_contextMgr->sendNewAcquisitionRequest(REQUEST_ENERGY_START,
                                                NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
    emit energyCountingStarted();
    return ENERGY_COUNT_DONE;
}

Nx::NxErrorCode NxContextEnergyCount::pauseEnergy()
{
    if (!move({COUNTING_RUNNING}, COUNTING_PAUSED))
        return ENERGY_COUNT_REFUSED;
    if (m_contextMgr != nullptr)
        m_contextMgr->sendNewAcquisitionRequest(REQUEST_ENERGY_PAUSE,
                                                NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
    emit energyCountingPaused();
    return ENERGY_COUNT_DONE;
}

Nx::NxErrorCode NxContextEnergyCount::resetEnergy()
{
    if (!move({COUNTING_PAUSED}, COUNTING_IDLE))
        return ENERGY_COUNT_REFUSED;
    if (m_contextMgr != nullptr)
        m_contextMgr->sendNewAcquisitionRequest(REQUEST_ENERGY_RESET,
                                                NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
    emit energyCountingReset();
    return ENERGY_COUNT_DONE;
}

int NxContextEnergyCount::read(QJsonObject const& json)
{
    if (!json.contains(QLatin1String("Request")))
        return ENERGY_COUNT_KEY_MISSING;
    const QJsonValue request = json.value(QLatin1String("Request"));
    if (!request.isObject())
        return ENERGY_COUNT_WRONG_TYPE;
    const QJsonObject object = request.toObject();
    if (!object.contains(QLatin1String("Value")))
        return ENERGY_COUNT_WRONG_TYPE;
    const QJsonValue value = object.value(QLatin1String("Value"));
    if (!value.isDouble())
        return ENERGY_COUNT_WRONG_TYPE;
    // Only a whole request number counts: 257 or 1.5 must not start anything.
    const double number = value.toDouble();
    if (!(number >= 0.0 && number <= 3.0) || std::floor(number) != number)
        return ENERGY_COUNT_INVALID;
    switch (int(number)) {
    case 1:
        return startEnergy();
    case 2:
        return pauseEnergy();
    case 3:
        return resetEnergy();
    default:
        return ENERGY_COUNT_DONE;
    }
}

void NxContextEnergyCount::write(QJsonObject& json) const
{
    QJsonObject request;
    request.insert(QLatin1String("Available_RO"), QJsonArray::fromStringList(Nx_ENERGY_COUNT_REQUEST_JSON));
    request.insert(QLatin1String("Value"), 0);
    json.insert(QLatin1String("Request"), request);
    QJsonObject status;
    status.insert(QLatin1String("Available"), QJsonArray::fromStringList(Nx_ENERGY_COUNT_STATUS_JSON));
    status.insert(QLatin1String("Value"), int(countingStatus()));
    json.insert(QLatin1String("Status_RO"), status);
}

} // namespace NxCtx
