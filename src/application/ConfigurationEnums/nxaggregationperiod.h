#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum AggregationPeriod : int32_t {
    AGGREGATION_NONE = 0,
    AGGREGATION_200MS = 1,
    AGGREGATION_1S = 2,
    AGGREGATION_3S = 3,
    AGGREGATION_5S = 4,
    AGGREGATION_10S = 5,
    AGGREGATION_20S = 6,
    AGGREGATION_30S = 7,
    AGGREGATION_60S = 8,
    AGGREGATION_120S = 9,
    AGGREGATION_180S = 10,
    AGGREGATION_240S = 11,
    AGGREGATION_300S = 12,
    AGGREGATION_600S = 13,
    AGGREGATION_720S = 14,
    AGGREGATION_900S = 15,
    AGGREGATION_1200S = 16,
    AGGREGATION_1800S = 17,
    AGGREGATION_3600S = 18,
    AGGREGATION_7200S = 19
};

// Aggregation period of the trend records.
class NxAggregationPeriod : public NxEnumTools<NxAggregationPeriod, AggregationPeriod> {
public:
    NxAggregationPeriod(AggregationPeriod value = AGGREGATION_NONE) : NxEnumTools(value) {}

    static NxTextTable const* textTable();
    static QString const* displayTable();
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxAggregationPeriod)
