#include "nxmetatypes.h"

#include "nxadvancedtimespec.h"

#include <QMetaType>

Q_DECLARE_METATYPE(Nx::NxTimeSpec)

namespace Nx {

void registerCommonMetatypes()
{
    qRegisterMetaType<Nx::NxTimeSpec>("Nx::NxTimeSpec");
}

} // namespace Nx
