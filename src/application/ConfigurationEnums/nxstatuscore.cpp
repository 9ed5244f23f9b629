/*
 * Names the operating modes of the core, as fixed texts for the table and for parsing, and as
 * translated texts for display. All values from 0 to 6 have a text.
 */
#include "ConfigurationEnums/nxstatuscore.h"

#include <QCoreApplication>

namespace NxControler {

namespace {
// These strings double as translation keys, so an edit here needs the same edit in the translation
// sources.
const char* const tc_c_statusCoreTexts[] = {"Initialisation", "Standart operation", "Downgraded Standart operation", "Low energy mode",
                                  "Downgraded Low energy mode", "Battery charging", "Shutdown"};
const NxConf::NxTextTable tc_c_statusCoreTable{tc_c_statusCoreTexts, int(sizeof(tc_c_statusCoreTexts) / sizeof(tc_c_statusCoreTexts[0]))};
} // namespace

NxConf::NxTextTable const* NxStatusCore::textTable()
{
    return &tc_c_statusCoreTable;
}

bool NxStatusCore::fromText(QString const& text, QVariant const& option)
{
    Q_UNUSED(option)
    return parseFrom(0, text);
}

QString NxStatusCore::toEnhancedText(QVariant const& option) const
{
    Q_UNUSED(option)
    const int v = int(m_value);
    if (v < 0 || v >= tc_c_statusCoreTable.count)
        return QString();
    return QCoreApplication::translate("NxStatusCore", tc_c_statusCoreTexts[v]);
}

} // namespace NxControler
