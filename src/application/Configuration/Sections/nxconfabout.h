#pragma once

#include "ConfigurationEnums/nxdateformat.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace NxConf {

// The instrument's version texts and adjustment dates for the about and help pages and
// the identification query, read from the instrument through NxDeviceInfoSource. Not
// part of any document.
class NxConfAbout : public QObject {
    Q_OBJECT
public:
    explicit NxConfAbout(QObject* parent = nullptr);
    ~NxConfAbout() override;

    // Ignores other: copying a configuration refreshes the versions from the instrument.
    NxConfAbout& operator=(NxConfAbout const& other);

    // Asked of the instrument at each call; the stored list is not touched.
    QVector<QString> getVersion() const;
    // The list the last assignment stored.
    QVector<QString> const& versions() const { return m_versions; }

    bool isNextAdjustmentDateDefined() const;
    // Appends the last and next adjustment dates ("unknown" for one not defined) and
    // answers true; "unknown" twice and false when the record cannot be read; nothing
    // and false when the record lacks either date.
    bool getAdjustmentDates(QVector<QString>& out, NxDateFormat format) const;

private:
    QVector<QString> m_versions;
};

} // namespace NxConf
