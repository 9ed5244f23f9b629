#include "nxcontsig.h"

namespace NxContainer {

NxContSig::NxContSig() = default;

NxContSig::~NxContSig() = default;

int NxContSig::read(QJsonObject const& json)
{
    return readCommon(json);
}

void NxContSig::write(QJsonObject& json) const
{
    writeCommon(json);
}

} // namespace NxContainer
