/*
 * Declares the list model of the dashboard's divisions and the private object holding its rows.
 * The column numbers are the base of the whole interface: each role is Qt::UserRole plus a column,
 * and data() turns a role back into that column before it looks up the attribute.
 */
#pragma once

#include "Monitor/Dashboard/nxmonitordivisiontype.h"

#include <QAbstractListModel>
#include <QList>

namespace NxMonit {

class NxMonitorDivision;
class NxMonitorDivisionsModelPrivate;

// The dashboard's tiles, one row per division, one column and one role per attribute.
// Refers to the divisions without owning them.
class NxMonitorDivisionsModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Renumbering a column moves its role too. A new attribute needs a value here, a matching role
    // and a case in data().
    enum Column : int {
        TypeColumn = 0,
        NameColumn = 1,
        IconIdColumn = 2,
        IconUrlColumn = 3,
        StatusColumn = 4,
        HighlightsColumn = 5,
        SettingsColumn = 6,
        NbIssuesColumn = 7,
    };
    Q_ENUM(Column)
    enum Role : int {
        // With Qt::UserRole at 256 the roles run from 256 for the type to 263 for the issue count.
        TypeRole = Qt::UserRole + TypeColumn,
        NameRole = Qt::UserRole + NameColumn,
        IconIdRole = Qt::UserRole + IconIdColumn,
        IconUrlRole = Qt::UserRole + IconUrlColumn,
        StatusRole = Qt::UserRole + StatusColumn,
        HighlightsRole = Qt::UserRole + HighlightsColumn,
        SettingsRole = Qt::UserRole + SettingsColumn,
        NbIssuesRole = Qt::UserRole + NbIssuesColumn,
    };
    Q_ENUM(Role)
    // Columns 8 to 10 exist and stay empty.
    static constexpr int COLUMN_COUNT = 11;

    explicit NxMonitorDivisionsModel(QObject* parent = nullptr);
    ~NxMonitorDivisionsModel() override;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

    // Returns a copy of the list; the pointers in it refer to the same divisions as the rows.
    QList<NxMonitorDivision*> getDivisions() const;
    void appendDivision(NxMonitorDivision* division);
    Q_INVOKABLE void clear();
    Q_INVOKABLE NxMonit::NxMonitorDivisionStatus::Status getStatus(int row) const;

private:
    // Created in the constructor and deleted in the destructor; owned by this model alone.
    NxMonitorDivisionsModelPrivate* d;
};

class NxMonitorDivisionsModelPrivate {
public:
    explicit NxMonitorDivisionsModelPrivate(NxMonitorDivisionsModel* model) : q(model) {}

    NxMonitorDivisionsModel* q;
    QList<NxMonitorDivision*> divisions;
};

} // namespace NxMonit
