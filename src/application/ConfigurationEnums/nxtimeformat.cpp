/*
 * Holds the time format texts and a parser that tolerates trailing characters.
 */
#include "ConfigurationEnums/nxtimeformat.h"

namespace NxConf {

namespace {

const char* const tc_c_timeFormatTexts[] = {"", "12/24", "am/pm"};

const NxTextTable tc_c_timeFormatTable{tc_c_timeFormatTexts, int(sizeof(tc_c_timeFormatTexts) / sizeof(tc_c_timeFormatTexts[0]))};

} // namespace

NxTextTable const* NxTimeFormat::textTable()
{
    return &tc_c_timeFormatTable;
}

bool NxTimeFormat::fromText(QString const& text, QVariant const& option)
{
    Q_UNUSED(option)
    for (int v = 1; v < tc_c_timeFormatTable.count; ++v) {
        // The loop skips entry 0, because every string starts with the empty text and would match
        // it.
        if (text.startsWith(QString::fromUtf8(tc_c_timeFormatTexts[v]))) {
            m_value = TimeFormat(v);
            return true;
        }
    }
    // Without a match m_value keeps its former value.
    return false;
}

} // namespace NxConf
