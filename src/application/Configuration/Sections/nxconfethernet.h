#pragma once

#include "nxconftcpip.h"

namespace NxConf {

// Wired network link.
class NxConfEthernet : public NxConfTcpIp {
    Q_OBJECT
public:
    explicit NxConfEthernet(QObject* parent = nullptr);
    ~NxConfEthernet() override;
};

} // namespace NxConf
