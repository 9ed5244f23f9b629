#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxControler {

enum ShutdownType : int32_t {
    SHUTDOWN_SUDDEN = 0,
    SHUTDOWN_MANUAL = 1,
    SHUTDOWN_AUTOMATIC_USER_AWARE = 2,
    SHUTDOWN_AUTOMATIC_USER_NOT_AWARE = 3,
    SHUTDOWN_REBOOT = 4
};

// How the instrument went down. Value 0 has a text of its own and parses too.
class NxShutdownType : public NxConf::NxEnumTools<NxShutdownType, ShutdownType> {
public:
    NxShutdownType(ShutdownType value = SHUTDOWN_SUDDEN) : NxEnumTools(value) {}

    static NxConf::NxTextTable const* textTable();
    bool fromText(QString const& text, QVariant const& option = QVariant());
    QString toEnhancedText(QVariant const& option = QVariant()) const;
};

} // namespace NxControler

Q_DECLARE_METATYPE(NxControler::NxShutdownType)
