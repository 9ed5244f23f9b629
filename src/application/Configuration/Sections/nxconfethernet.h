#pragma once

#include "Configuration/Sections/nxconftcpip.h"

namespace NxConf {

// Wired network link: the TCP/IP settings; read() works on an Ethernet scratch copy.
class NxConfEthernet : public NxConfTcpIp {
public:
    explicit NxConfEthernet(QObject* parent = nullptr);
    NxConfEthernet(NxConfEthernet const& other, QObject* parent);
    ~NxConfEthernet() override;

    NxConfEthernet& operator=(NxConfEthernet const& other);

    int read(QJsonObject const& json) override;
};

} // namespace NxConf
