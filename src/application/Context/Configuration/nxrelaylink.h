#pragma once

#include "Common/nxinstalled.h"

#include <QString>

#include <functional>
#include <utility>

namespace NxCtx {

class NxContextConfiguration;

// How the set-up pages reach the relay transport, which lives above them: the core points
// the hooks at it. Without a hook there is no relay: a connection fails at once and a mail
// is refused.
struct NxRelayLink {
    // Starts a relay connection reporting to the context; negative when none could start.
    std::function<int(NxContextConfiguration*)> connectToHrxServer;
    // Subject, body, recipient and what learns, on the mail's own thread, whether the relay took
    // the whole mail; negative when the mail was not taken (nothing is learnt then).
    std::function<int(QString const&, QString const&, QString const&, std::function<void(bool sent)>)> sendEmail;

    static void install(NxRelayLink value) { Nx::NxInstalled<NxRelayLink>::install(std::move(value)); }
    static NxRelayLink installed() { return Nx::NxInstalled<NxRelayLink>::installed(); }
};

} // namespace NxCtx
