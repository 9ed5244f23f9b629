#pragma once

#include "nxstoragetestfixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace NxTest {

// The storage fixture with helpers to lay out campaign folders on the card.
class CampaignTest : public StorageTest {
protected:
    // Creates the folders of a path below the card; returns its host path.
    QString cardDir(QString const& relative) const
    {
        const QString path = sd(relative);
        QDir().mkpath(path);
        return path;
    }
    QString cardFile(QString const& relative, QByteArray const& content = QByteArray("x")) const
    {
        const QString path = sd(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return path;
    }
};

} // namespace NxTest
