/*
 * Plain value record of one file: path, modification time and read-only mark are set at
 * construction, change only when a whole record is assigned, and are handed out as copies.
 */
#pragma once

#include <QDateTime>
#include <QString>

namespace NxConf {

// One listed monitoring profile file.
class NxMonitorConfigInfo {
public:
    NxMonitorConfigInfo(QString const& pathname, bool const& readOnly, QDateTime const& lastModifDate)
        : m_pathname(pathname), m_lastModifDate(lastModifDate), m_readOnly(readOnly)
    {
    }

    QString getPathname() const { return m_pathname; }
    QDateTime getLastModifDate() const { return m_lastModifDate; }
    bool getReadOnly() const { return m_readOnly; }

private:
    QString m_pathname;
    QDateTime m_lastModifDate;
    bool m_readOnly;
};

} // namespace NxConf
