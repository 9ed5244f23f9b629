#include "nxfiltersurge.h"

#include "nxmeasurement.h"

namespace NxConf {

namespace {

const char* const tc_c_texts[] = {"", "V1E+V2E+V3E+VNE", "3VE+VNE", "4VE"};

const NxTextTable tc_c_table{tc_c_texts, int(sizeof(tc_c_texts) / sizeof(tc_c_texts[0]))};

} // namespace

NxTextTable const* NxFilterSurge::textTable()
{
    return &tc_c_table;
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
