#include "nxconfmemorymedia.h"

namespace NxConf {

NxConfMemoryMedia::NxConfMemoryMedia(int device, QString const& modelCode, QObject* parent)
    : QObject(parent), m_device(device), m_modelCode(modelCode)
{
}

NxConfMemoryMedia::~NxConfMemoryMedia() = default;

// The medium and model are those it was built for: nothing to copy.
NxConfMemoryMedia& NxConfMemoryMedia::operator=(NxConfMemoryMedia const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
