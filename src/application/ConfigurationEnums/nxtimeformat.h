#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum TimeFormat : int32_t {
    TIME_FORMAT_NONE = 0,
    TIME_FORMAT_24H = 1,
    TIME_FORMAT_AM_PM = 2
};

// Clock display format.
class NxTimeFormat : public NxEnumTools<NxTimeFormat, TimeFormat> {
public:
    NxTimeFormat(TimeFormat value = TIME_FORMAT_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();

    // Accepts any text that begins with one of the formats, the first format tried first.
    bool fromText(QString const& text, QVariant const& option = QVariant());
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxTimeFormat)
