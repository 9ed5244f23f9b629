#pragma once

#include "Common/nxthread.h"

namespace NxTools {

// The event loop of a campaign's description builder (NxWorkerJsonBinary). Running when
// the constructor returns; the destructor stops it.
class NxThreadJsonBinary : public Nx::NxThread {
    Q_OBJECT
public:
    explicit NxThreadJsonBinary(QObject* parent = nullptr);
    ~NxThreadJsonBinary() override;

protected:
    void run() override;
};

} // namespace NxTools
