#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum ConnectionMethod : int32_t {
    CONNECTION_METHOD_NONE = 0,
    CONNECTION_METHOD_1 = 1,
    CONNECTION_METHOD_2 = 2,
    CONNECTION_METHOD_3 = 3,
    CONNECTION_METHOD_4 = 4
};

// How the channels are interpreted for the wiring (no texts).
class NxConnectionMethod : public NxEnumTools<NxConnectionMethod, ConnectionMethod> {
public:
    NxConnectionMethod(ConnectionMethod value = ConnectionMethod(0)) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxConnectionMethod)
