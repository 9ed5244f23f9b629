#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

namespace NxConf {

// Where the about section gets the instrument's version texts and its adjustment record.
// The application points both at the device context; until then, the versions are empty
// and the adjustment record cannot be read.
class NxDeviceInfoSource {
public:
    using Versions = std::function<QVector<QString>()>;
    using Adjustment = std::function<bool(QMap<QString, QVariant>&)>;

    static void set(Versions versions, Adjustment adjustment);
    static QVector<QString> versions();
    // False when the record cannot be read.
    static bool adjustment(QMap<QString, QVariant>& record);
};

} // namespace NxConf
