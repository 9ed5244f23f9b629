#include "ConfigurationEnums/nxfiltersurge.h"

#include "Common/nxmeasurement.h"

namespace NxConf {

namespace {

const char* const tc_c_filterSurgeTexts[] = {"", "V1E+V2E+V3E+VNE", "3VE+VNE", "4VE"};

const NxTextTable tc_c_filterSurgeTable{tc_c_filterSurgeTexts, int(sizeof(tc_c_filterSurgeTexts) / sizeof(tc_c_filterSurgeTexts[0]))};

} // namespace

NxTextTable const* NxFilterSurge::textTable()
{
    return &tc_c_filterSurgeTable;
}

// Built once, on first use, in the language installed at that time.
QString const* NxFilterSurge::displayTable()
{
    static const QString table[] = {QString(),
                                 NxMeasurement::tr("V1E+V2E+V3E+VNE"),
                                 NxMeasurement::tr("3VE+VNE"),
                                 NxMeasurement::tr("4VE")};
    return table;
}

} // namespace NxConf
