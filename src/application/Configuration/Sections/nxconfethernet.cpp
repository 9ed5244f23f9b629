#include "nxconfethernet.h"

namespace NxConf {

NxConfEthernet::NxConfEthernet(QObject* parent) : NxConfTcpIp(parent) {}

NxConfEthernet::~NxConfEthernet() = default;

} // namespace NxConf
