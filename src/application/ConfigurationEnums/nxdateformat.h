#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum DateFormat : int32_t {
    DATE_FORMAT_NONE = 0,
    DATE_FORMAT_DMY = 1,
    DATE_FORMAT_MDY = 2,
    DATE_FORMAT_YMD = 3
};

// Order of day, month and year on screen.
class NxDateFormat : public NxEnumTools<NxDateFormat, DateFormat> {
public:
    NxDateFormat(DateFormat value = DATE_FORMAT_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxDateFormat)
