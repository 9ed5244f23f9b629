/*
 * Presents the dashboard's divisions as a Qt list model. Every cell is computed on demand from the
 * division object behind the row, so the model stores only pointers, kept in its private object.
 * Rows enter at the end through appendDivision and leave together through clear, both bracketed by
 * the Qt calls that keep attached views in step. The constructor registers the division meta
 * types, which the type and status values need by name in queued signals and in conversions.
 */
#include "Monitor/Dashboard/nxmonitordivisionsmodel.h"

#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/Dashboard/nxmonitoriconsource.h"

namespace NxMonit {

namespace {
constexpr int tc_c_divisionIconBackground = 0; // the black icon set of the screens
}

NxMonitorDivisionsModel::NxMonitorDivisionsModel(QObject* parent)
    : QAbstractListModel(parent), d(new NxMonitorDivisionsModelPrivate(this))
{
    registerMonitorDivisionMetaTypes();
}

NxMonitorDivisionsModel::~NxMonitorDivisionsModel()
{
    delete d;
}

int NxMonitorDivisionsModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : d->divisions.size();
}

int NxMonitorDivisionsModel::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant NxMonitorDivisionsModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= d->divisions.size())
        return QVariant();
    // A display request takes the column from the index; a user role names the column itself.
    // Qt::UserRole + 4 thus reads the status from an index in column 0 as well.
    int column = -1;
    if (role == Qt::DisplayRole)
        column = index.column();
    else if (role >= Qt::UserRole)
        column = role - Qt::UserRole;
    if (column < 0 || column >= COLUMN_COUNT)
        return QVariant();
    NxMonitorDivision* division = d->divisions.at(index.row());
    switch (column) {
    case TypeColumn:
        return QVariant::fromValue(division->type());
    case NameColumn:
        return division->name();
    case IconIdColumn:
        return QVariant::fromValue(division->iconId());
    case IconUrlColumn:
        return monitorIconPath(division->iconId(), tc_c_divisionIconBackground);
    case StatusColumn:
        return QVariant::fromValue(division->status());
    case HighlightsColumn:
        // Registered before the value is wrapped, so that a view can walk the list as a sequence;
        // repeated calls change nothing.
        registerMonitorDivisionFieldsMetaType();
        return QVariant::fromValue(division->highlightFields());
    case SettingsColumn:
        registerMonitorDivisionFieldsMetaType();
        return QVariant::fromValue(division->settingFields());
    case NbIssuesColumn:
        return QVariant::fromValue(uint(division->nbIssues()));
    default:
        return QVariant();
    }
}

QList<NxMonitorDivision*> NxMonitorDivisionsModel::getDivisions() const
{
    return d->divisions;
}

void NxMonitorDivisionsModel::appendDivision(NxMonitorDivision* division)
{
    // The pointer is stored unchecked and followed on later reads: it must not be null and must
    // outlive its row.
    int const n = d->divisions.size();
    beginInsertRows(QModelIndex(), n, n);
    d->divisions.append(division);
    endInsertRows();
}

void NxMonitorDivisionsModel::clear()
{
    beginResetModel();
    // Drops the pointers only; the division objects live on with their owner.
    d->divisions.clear();
    endResetModel();
}

NxMonitorDivisionStatus::Status NxMonitorDivisionsModel::getStatus(int row) const
{
    // An invalid row answers UNKNOWN, which a valid division can also have, so the result alone
    // does not tell whether the row exists.
    if (row < 0 || row >= d->divisions.size())
        return NxMonitorDivisionStatus::UNKNOWN;
    return d->divisions.at(row)->status();
}

} // namespace NxMonit
