/*
 * Starts a container with NO_FLAG on each channel; its default setFlag drops the value.
 */
#include "Container/nxcontainer.h"

namespace NxContainer {

NxContainer::NxContainer()
{
    m_flags.fill(NO_FLAG);
}

NxContainer::~NxContainer() = default;

void NxContainer::setFlag(ChannelIndex channel, unsigned short flag)
{
    Q_UNUSED(channel)
    Q_UNUSED(flag)
}

} // namespace NxContainer
