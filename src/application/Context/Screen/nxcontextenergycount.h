#pragma once

#include "Common/nxerrorcode.h"
#include "Common/nxobjectserializer.h"
#include "Context/nxcontext.h"
#include "StateMachines/nxrecordingstatus.h"

#include <QStringList>

namespace NxCtx {

// Texts of the counting document: the status by its value, the request by its number.
extern const QStringList Nx_ENERGY_COUNT_STATUS_JSON;
extern const QStringList Nx_ENERGY_COUNT_REQUEST_JSON;

// Owner of the energy counting commands; it has no screen of its own. Every start, pause
// and reset, from the keys, a remote request or a request document, goes through it: it
// checks the shared counting status, moves it and asks the measurement side to follow.
class NxContextEnergyCount : public NxContext, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxContextEnergyCount(NxContextMgr* manager);
    ~NxContextEnergyCount() override;

    // The counting becomes idle (ready to start).
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_ENERGY_COUNT; }

    // Runs the request of {"Request": {"Value": n}}: 0 done (or nothing asked), 1 no
    // "Request", 4 not an object or no number, 2 a number that is no request, 5 refused.
    int read(QJsonObject const& json) override;
    // The document: the request texts with no pending request, the status texts and value.
    void write(QJsonObject& json) const override;

public slots:
    // From idle or paused: 0, else 5 and nothing changes.
    Nx::NxErrorCode startEnergy();
    // From running: 0, else 5.
    Nx::NxErrorCode pauseEnergy();
    // From paused: 0 (back to idle, the meters cleared), else 5.
    Nx::NxErrorCode resetEnergy();

signals:
    void energyCountingStarted();
    void energyCountingPaused();
    void energyCountingReset();

private:
    static NxCountingStatus countingStatus();
    bool move(std::initializer_list<NxCountingStatus> from, NxCountingStatus to);
};

} // namespace NxCtx
