/*
 * Declares the missing-channel choice as an enum and its NxEnumTools wrapper, usable in a
 * QVariant.
 */
#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

// Value 0 has an empty text, while 1 states outright that no channel is missing.
enum MissingChannel : int32_t {
    MISSING_CHANNEL_NONE = 0,
    MISSING_CHANNEL_NO = 1,
    MISSING_CHANNEL_V3 = 2,
    MISSING_CHANNEL_V1 = 3,
    MISSING_CHANNEL_V2 = 4
};

// Voltage channel left out of a three-phase measurement.
class NxMissingChannel : public NxEnumTools<NxMissingChannel, MissingChannel> {
public:
    NxMissingChannel(MissingChannel value = MissingChannel(0)) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxMissingChannel)
