#include "Common/nxmetatypes.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxfiltermode.h"

#include <QMetaType>
#include <cstdint>

Q_DECLARE_METATYPE(Nx::NxTimeSpec)

namespace Nx {

void registerCommonMetatypes()
{
    qRegisterMetaType<unsigned char>("uint8_t");
    qRegisterMetaType<unsigned short>("uint16_t");
    qRegisterMetaType<unsigned int>("uint32_t");
    qRegisterMetaType<unsigned long long>("uint64_t");
    qRegisterMetaType<signed char>("int8_t");
    qRegisterMetaType<short>("int16_t");
    qRegisterMetaType<int>("int32_t");
    qRegisterMetaType<long long>("int64_t");
    qRegisterMetaType<Nx::NxTimeSpec>("Nx::NxTimeSpec");
    qRegisterMetaType<Nx::FilterMode>("Nx::FilterMode");
}

} // namespace Nx
