#include "ConfigurationEnums/nxrealtimedisp.h"

namespace NxConf {

namespace {

const char* const tc_c_realTimeDispTexts[] = {"", "Display 10-12c and 200ms values", "Display 150-180c and 3s values"};

constexpr int TEXT_COUNT = int(sizeof(tc_c_realTimeDispTexts) / sizeof(tc_c_realTimeDispTexts[0]));

const NxTextTable tc_c_realTimeDispTable{tc_c_realTimeDispTexts, TEXT_COUNT};

} // namespace

NxTextTable const* NxRealTimeDisp::textTable()
{
    return &tc_c_realTimeDispTable;
}

QString const* NxRealTimeDisp::displayTable()
{
    // One empty text per entry of the text table, so that no value reads past the end.
    static const QString to_l_enhancedText[TEXT_COUNT];
    return to_l_enhancedText;
}

} // namespace NxConf
