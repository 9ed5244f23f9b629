#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxCtx {

enum Brand : uint8_t { BRAND_MAKER = 0, BRAND_SECOND = 1, BRAND_MAKER_ALT = 2 };

// Brand of the instrument, as its EEPROM identity gives it.
class NxBrand : public NxConf::NxEnumTools<NxBrand, Brand> {
public:
    NxBrand(Brand value = BRAND_MAKER) : NxEnumTools(value) {}

    static NxConf::NxTextTable const* textTable();
};

} // namespace NxCtx
