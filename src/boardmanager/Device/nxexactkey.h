#pragma once

#include <QMetaEnum>
#include <QString>

// Enumerations cross the bus as key names. The value of an exact key name, or -1 (the
// board manager's enumerations are non-negative); the meta-enum's own lookup would
// also take "Scope::KEY" and numbers.
inline int nxExactKeyValue(const QMetaEnum& enumeration, const QString& key)
{
    for (int i = 0; i < enumeration.keyCount(); ++i)
        if (key == QLatin1String(enumeration.key(i)))
            return enumeration.value(i);
    return -1;
}
