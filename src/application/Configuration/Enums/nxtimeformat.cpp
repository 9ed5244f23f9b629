#include "nxtimeformat.h"

namespace NxConf {

namespace {

const char* const tc_c_texts[] = {"", "12/24", "am/pm"};

const NxTextTable tc_c_table{tc_c_texts, int(sizeof(tc_c_texts) / sizeof(tc_c_texts[0]))};

} // namespace

NxTextTable const* NxTimeFormat::textTable()
{
    return &tc_c_table;
}

bool NxTimeFormat::fromText(QString const& text, QVariant const& option)
{
    Q_UNUSED(option)
    for (int v = 1; v < tc_c_table.count; ++v) {
        if (text.startsWith(QString::fromUtf8(tc_c_texts[v]))) {
            m_value = TimeFormat(v);
            return true;
        }
    }
    return false;
}

} // namespace NxConf
