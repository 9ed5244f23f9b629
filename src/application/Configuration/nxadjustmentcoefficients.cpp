#include "Configuration/nxadjustmentcoefficients.h"

#include <QDBusArgument>

namespace NxConf {

// The board manager sends the coefficients as a D-Bus array; a test or a copy sends a list.
bool adjustmentCoefficientList(QVariant const& value, QList<QVariant>& out)
{
    out.clear();
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentType() != QDBusArgument::ArrayType)
            return false;
        const QString signature = argument.currentSignature();
        if (signature == QLatin1String("av")) {
            for (QVariant const& v : qdbus_cast<QVariantList>(argument))
                out.append(v);
        } else if (signature == QLatin1String("au")) {
            for (uint v : qdbus_cast<QList<uint>>(argument))
                out.append(v);
        } else if (signature == QLatin1String("ai")) {
            for (int v : qdbus_cast<QList<int>>(argument))
                out.append(v);
        } else {
            return false;
        }
    } else if (value.canConvert<QVariantList>() && value.userType() != QMetaType::QString) {
        out = value.toList();
    } else {
        return false;
    }
    // Coefficients are 32-bit values: kept as signed integers so that a document
    // written from them reads back to the same list.
    for (QVariant& v : out) {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok)
            return false;
        v = QVariant(int(qint32(quint32(n))));
    }
    return true;
}

} // namespace NxConf
