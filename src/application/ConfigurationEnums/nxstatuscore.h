#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxControler {

enum StatusCore : int32_t {
    STATUS_CORE_INITIALISATION = 0,
    STATUS_CORE_STANDARD = 1,
    STATUS_CORE_DOWNGRADED_STANDARD = 2,
    STATUS_CORE_LOW_ENERGY = 3,
    STATUS_CORE_DOWNGRADED_LOW_ENERGY = 4,
    STATUS_CORE_BATTERY_CHARGING = 5,
    STATUS_CORE_SHUTDOWN = 6
};

// Operating mode of the core controller. Value 0 has a text of its own and parses too.
class NxStatusCore : public NxConf::NxEnumTools<NxStatusCore, StatusCore> {
public:
    NxStatusCore(StatusCore value = STATUS_CORE_INITIALISATION) : NxEnumTools(value) {}

    static NxConf::NxTextTable const* textTable();
    bool fromText(QString const& text, QVariant const& option = QVariant());
    // Translated when read.
    QString toEnhancedText(QVariant const& option = QVariant()) const;
};

} // namespace NxControler

Q_DECLARE_METATYPE(NxControler::NxStatusCore)
