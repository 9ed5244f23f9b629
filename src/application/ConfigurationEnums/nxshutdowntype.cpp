/*
 * Gives the shutdown causes their texts, as a raw table and in translated form. Value 0 is a real
 * cause here, and the empty text belongs to SHUTDOWN_REBOOT at 4.
 */
#include "ConfigurationEnums/nxshutdowntype.h"

#include <QCoreApplication>

namespace NxControler {

namespace {
const char* const tc_c_shutdownTypeTexts[] = {"Sudden shutdown", "Manual shutdown", "Automatic shutdown user aware",
                                  "Automatic shutdown user not aware", ""};
const NxConf::NxTextTable tc_c_shutdownTypeTable{tc_c_shutdownTypeTexts, int(sizeof(tc_c_shutdownTypeTexts) / sizeof(tc_c_shutdownTypeTexts[0]))};
} // namespace

NxConf::NxTextTable const* NxShutdownType::textTable()
{
    return &tc_c_shutdownTypeTable;
}

bool NxShutdownType::fromText(QString const& text, QVariant const& option)
{
    // Parsing starts at entry 0, so that Sudden shutdown is recognised as well.
    Q_UNUSED(option)
    return parseFrom(0, text);
}

QString NxShutdownType::toEnhancedText(QVariant const& option) const
{
    Q_UNUSED(option)
    const int v = int(m_value);
    // The range test keeps a cast value from indexing past the array; it yields a null string
    // instead.
    if (v < 0 || v >= tc_c_shutdownTypeTable.count)
        return QString();
    return QCoreApplication::translate("NxShutdownType", tc_c_shutdownTypeTexts[v]);
}

} // namespace NxControler
