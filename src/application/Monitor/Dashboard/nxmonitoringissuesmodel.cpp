/*
 * Lists issues as table rows and condenses them into the summary lines of a dashboard tile. Each
 * appended issue is held by a share until the list is cleared or the model destroyed. Cells are
 * formatted on request, and a dynamic cast finds the issue kinds that fill special columns.
 * Headers take two steps: createHeaders stores codes, then updateHeaders turns them into texts.
 * Date and time cells depend on the formatter and zone that setDateTimeFormat sets up. The summary
 * starts at evaluateHighlights, which picks the evaluation for the division type.
 */
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"

#include "Common/nxadvancedtimestamp.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Monitor/Dashboard/nxmonitordashboardvalue.h"
#include "Monitor/Dashboard/nxmonitoringexceedanceissue.h"
#include "Monitor/Dashboard/nxmonitoringharmthdissue.h"
#include "Monitor/Dashboard/nxmonitoringrvcissue.h"
#include "Monitor/Results/nxmonitoringresult.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QMap>
#include <limits>

namespace NxMonit {

namespace {

constexpr int tc_c_issueAlignment = Qt::AlignCenter; // 132

QString issuesNumber(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QVariant issuesLine(int title, QVariant const& value, QVariant const& titleOption = QVariant(), int valueOption = 0)
{
    return NxMonitorDashboardValue(title, value, titleOption, valueOption).toVariant();
}

// "Vthdf", "Athdf", or either followed by a blank and a unit hint ("Vthdf (%f)").
bool issuesOrderIsThd(QString const& order)
{
    // The blank after the name is part of the match: "Vthdf (%f)" counts as THD, "Vthdfx" does
    // not.
    for (QLatin1String const thd : {QLatin1String("Vthdf"), QLatin1String("Athdf")}) {
        if (order == thd || order.startsWith(thd + QLatin1Char(' ')))
            return true;
    }
    return false;
}

// The first issue of each coverage gives its share passed; increasing coverages.
void issuesAppendCoverageLines(QMap<double, double> const& coverage, QList<QVariant>& lines)
{
    // A coverage of 95.0 with 93.2 passed gives the value "93.2 %" and the title addition "(95.0
    // %)".
    for (auto it = coverage.constBegin(); it != coverage.constEnd(); ++it)
        lines.append(issuesLine(DSI_OCCURENCES_WITHIN_LIMIT, issuesNumber(it.value(), 1) + QStringLiteral(" %"),
                                QStringLiteral("(") + issuesNumber(it.key(), 1) + QStringLiteral(" %)")));
}

void issuesNoteCoverage(NxMonitoringExceedanceIssue const* issue, QMap<double, double>& coverage)
{
    // Doubles serve as keys here because equal coverages come from the same per-mil number divided
    // by 10.0 and so compare equal exactly.
    double const c = issue->condition();
    if (!coverage.contains(c))
        coverage.insert(c, issue->perCentPassed());
}

} // namespace

NxMonitoringIssuesModel::NxMonitoringIssuesModel(QObject* parent)
    : QAbstractListModel(parent), m_timeZoneLabel(Nx::UTC_ZONE_LABEL), m_dateFormat(NxConf::DATE_FORMAT_DMY)
{
    registerMonitorDivisionMetaTypes();
    // Creates the date formatter and the zone. data() uses both without a test, so they must exist
    // before the first cell is read.
    setDateTimeFormat(m_timeZoneLabel, m_daylightSaving, m_dateFormat);
}

NxMonitoringIssuesModel::~NxMonitoringIssuesModel()
{
    releaseIssues();
}

void NxMonitoringIssuesModel::releaseIssues()
{
    // The member list is emptied before any share is released, so it does not refer to an issue
    // that a release has just destroyed.
    QList<NxMonitoringIssue const*> const issues = m_issues;
    m_issues.clear();
    for (NxMonitoringIssue const* issue : issues)
        NxMonitoringIssue::releaseShare(issue);
}

int NxMonitoringIssuesModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : m_issues.size();
}

int NxMonitoringIssuesModel::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant NxMonitoringIssuesModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_issues.size())
        return QVariant();
    // Answered before the role is mapped to a column: this role lies below Qt::UserRole and would
    // otherwise end as an empty value.
    if (role == Qt::TextAlignmentRole)
        return tc_c_issueAlignment;
    // As in the divisions model, a user role selects the column by itself and the index then
    // supplies only the row.
    int column = -1;
    if (role == Qt::DisplayRole)
        column = index.column();
    else if (role >= Qt::UserRole)
        column = role - Qt::UserRole;
    if (column < 0 || column >= COLUMN_COUNT)
        return QVariant();

    NxMonitoringIssue const* issue = m_issues.at(index.row());
    // Null for every issue that is not a rapid voltage change. Such a change leaves columns 5 and
    // 6 empty and fills 7 and 8; for the other issues it is the reverse.
    auto const* rvc = dynamic_cast<NxMonitoringRvcIssue const*>(issue);
    switch (column) {
    case 0:
    case 1: {
        NxTimeAndOffset const start = issue->started();
        // The recorded offset is not used: the model's own zone gives the local time.
        Nx::NxAdvancedTimeSpec const stamp(int(quint32(start.nUTCSec)), 0);
        QDateTime utc;
        stamp.getQDateTime(utc, Nx::UTC_ZONE_LABEL, false);
        // The stamp was built from whole seconds, so the fraction is added here, cut to
        // milliseconds: 123456789 ns adds 123 ms.
        utc = utc.addMSecs(start.nNanoSec / 1000000);
        if (column == 0)
            return m_dateFormatter->getDateString(utc.date());
        return m_zone->utcToLocal(utc).toString(QStringLiteral("HH:mm:ss.zzz"));
    }
    case 2:
        return formatIssueValue(issue->duration(), 3);
    case 3:
        return issue->channels();
    case 4:
        // Only harmonic issues have an order; the cell stays empty for the others.
        if (auto const* harm = dynamic_cast<NxMonitoringHarmTHDIssue const*>(issue))
            return harm->order();
        return QVariant();
    case 5:
        return rvc != nullptr ? QVariant() : QVariant(formatIssueValue(issue->residualValue(), 3));
    case 6:
        return rvc != nullptr ? QVariant() : QVariant(formatIssueValue(issue->error(), 1));
    case 7:
        return rvc != nullptr ? QVariant(formatIssueValue(rvc->deltaUMax(), 3)) : QVariant();
    case 8:
        return rvc != nullptr ? QVariant(formatIssueValue(rvc->deltaUss(), 3)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant NxMonitoringIssuesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_headers.value(section);
    if (role == Qt::TextAlignmentRole)
        return tc_c_issueAlignment;
    return QVariant();
}

bool NxMonitoringIssuesModel::setHeaderData(int section, Qt::Orientation orientation, QVariant const& value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return false;
    m_headers.insert(section, value);
    return true;
}

void NxMonitoringIssuesModel::appendIssue(NxMonitoringIssue const* issue)
{
    if (issue == nullptr)
        return;
    int const n = m_issues.size();
    beginInsertRows(QModelIndex(), n, n);
    // The share keeps the issue alive while it is listed. An issue appended twice takes two
    // shares, and releaseIssues gives back one per entry.
    issue->takeShare();
    m_issues.append(issue);
    endInsertRows();
}

void NxMonitoringIssuesModel::clear()
{
    beginResetModel();
    // The issues are released inside the reset, after views have been told that their rows are
    // going, as this may destroy them.
    releaseIssues();
    endResetModel();
}

void NxMonitoringIssuesModel::createHeaders(QList<QVariant> const& codes)
{
    // Only stores the codes; the visible titles change with the next updateHeaders.
    m_headerCodes = codes;
}

// The codes name titles, not columns. The error cells are in column 6, for example, but their
// title has code 8, so that code has to stand at position 6 of the list. A code that is missing,
// not a number or unknown gives an empty title.
QVariant NxMonitoringIssuesModel::headerText(QVariant const& code)
{
    if (!code.isValid())
        return QVariant();
    bool ok = false;
    int const c = code.toInt(&ok);
    if (!ok)
        return QVariant();
    switch (c) {
    case 0:
        return QObject::tr("Date");
    case 1:
        return QObject::tr("Time");
    case 2:
        return QObject::tr("Duration") + QStringLiteral(" (s)");
    case 3:
        return QObject::tr("Channel");
    case 4:
        return QObject::tr("Type");
    case 5:
        return QObject::tr("Value (%)");
    case 6:
        return QObject::tr("Value (%f)");
    case 7:
        return QObject::tr("Value");
    case 8:
        return QObject::tr("Error (%)");
    case 9:
        return QStringLiteral("\u2206Umax (%)");
    case 10:
        return QStringLiteral("\u2206Uss (%)");
    default:
        return QVariant();
    }
}

void NxMonitoringIssuesModel::updateHeaders()
{
    // The position in the code list is the section. A code without a text still uses up its
    // section, so the titles after it stay above their columns. The texts are translated at each
    // call, so a further call picks up a changed language.
    int section = 0;
    for (QVariant const& code : qAsConst(m_headerCodes))
        setHeaderData(section++, Qt::Horizontal, headerText(code), Qt::DisplayRole);
}

void NxMonitoringIssuesModel::setDateTimeFormat(QString const& timeZoneLabel, bool const& daylightSaving,
                                                NxConf::NxDateFormat const& format)
{
    m_timeZoneLabel = timeZoneLabel;
    m_daylightSaving = daylightSaving;
    m_dateFormat = format;
    // The formatter is created once as a child of the model, which destroys it, and is then only
    // adjusted. The zone is rebuilt on each call because label and daylight saving are given to
    // its constructor.
    if (m_dateFormatter == nullptr)
        m_dateFormatter = new NxConf::NxConfDateTime(this);
    m_dateFormatter->setDateFormat(format);
    m_zone = std::make_unique<NxTools::NxDateTimeZone>(timeZoneLabel, daylightSaving);
}

QString NxMonitoringIssuesModel::formatIssueValue(double value, unsigned char precision)
{
    return QString::number(value, 'f', precision);
}

QList<QVariant> NxMonitoringIssuesModel::evaluateHighlights(NxMonitorDivisionType const& type) const
{
    QList<QVariant> lines;
    // The counts per channel come first, ahead of the lines specific to the division. They are
    // left out for interruptions, rapid changes, unbalance and frequency. A type without a case
    // below, such as DIV_NONE, gets the channel counts alone.
    if (type != DIV_INTERRUPTIONS && type != DIV_RVC && type != DIV_UNBALANCE && type != DIV_FREQUENCY)
        lines += evaluateChannelsHighlights();
    switch (type) {
    case DIV_DIPS:
    case DIV_INTERRUPTIONS:
    case DIV_SWELLS:
        lines += evaluateDisturbanceHighlights(type);
        break;
    case DIV_RVC:
        lines += evaluateRvcHighlights();
        break;
    case DIV_UNBALANCE:
        lines += evaluateUnbalanceHighlights();
        break;
    case DIV_HARMONICS:
    case DIV_HARMONICS_CURRENT:
        lines += evaluateHarmonicsHighlights();
        break;
    case DIV_FLICKER:
        lines += evaluateFlickerHighlights();
        break;
    case DIV_VRMS:
    case DIV_ARMS:
        lines += evaluateRmsHighlights(type);
        break;
    case DIV_FREQUENCY:
        lines += evaluateFreqHighlights();
        break;
    default:
        break;
    }
    return lines;
}

QList<QVariant> NxMonitoringIssuesModel::evaluateChannelsHighlights() const
{
    QList<QVariant> lines;
    for (QString const& channel :
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("N")}) {
        int count = 0;
        for (NxMonitoringIssue const* issue : m_issues) {
            // A substring test: an issue whose text names channels 1 and 2 counts for both, so the
            // counts together can exceed the number of issues.
            if (issue->channels().contains(channel))
                ++count;
        }
        // A channel without issues gets no line, so an empty list gives none at all.
        if (count == 0)
            continue;
        lines.append(
            issuesLine(DSI_CHANNEL, QString::number(count), channel, count == 1 ? DSI_OCCURENCE : DSI_OCCURENCES));
    }
    return lines;
}

QList<QVariant> NxMonitoringIssuesModel::evaluateHarmonicsHighlights() const
{
    double maxThd = 0.0;
    QVariantList orders;
    bool withThd = false;
    for (NxMonitoringIssue const* issue : m_issues) {
        auto const* harm = dynamic_cast<NxMonitoringHarmTHDIssue const*>(issue);
        if (harm == nullptr)
            continue;
        QString const order = harm->order();
        if (issuesOrderIsThd(order)) {
            // Noted apart from the maximum so that a THD issue with a value of 0 still gets its
            // line.
            withThd = true;
            if (harm->residualValue() > maxThd)
                maxThd = harm->residualValue();
        }
        // Each order text is listed once, in the order of first appearance, however many issues
        // carry it.
        if (!orders.contains(order))
            orders.append(order);
    }
    QList<QVariant> lines;
    if (orders.isEmpty())
        return lines;
    if (withThd)
        lines.append(issuesLine(DSI_MAX_THDNF, issuesNumber(maxThd, 1) + QStringLiteral(" %f")));
    // The whole list travels as the value. The title follows the number of different orders: ten
    // issues of one order still use the singular.
    lines.append(issuesLine(orders.size() == 1 ? DSI_ISSUE : DSI_ISSUES, orders));
    return lines;
}

QList<QVariant> NxMonitoringIssuesModel::evaluateRvcHighlights() const
{
    // The three maxima are independent and may come from different issues. Without any rapid
    // change the lines read "0.000 s", "0.0 %" and "0.0 %".
    double duration = 0.0;
    double deltaUMax = 0.0;
    double deltaUss = 0.0;
    for (NxMonitoringIssue const* issue : m_issues) {
        auto const* rvc = dynamic_cast<NxMonitoringRvcIssue const*>(issue);
        if (rvc == nullptr)
            continue;
        if (rvc->duration() >= duration)
            duration = rvc->duration();
        if (rvc->deltaUMax() >= deltaUMax)
            deltaUMax = rvc->deltaUMax();
        if (rvc->deltaUss() >= deltaUss)
            deltaUss = rvc->deltaUss();
    }
    return {issuesLine(DSI_MAX_DURATION, issuesNumber(duration, 3) + QStringLiteral(" s")),
            issuesLine(DSI_MAX_DELTA_UMAX, issuesNumber(deltaUMax, 1) + QStringLiteral(" %")),
            issuesLine(DSI_MAX_DELTA_USS, issuesNumber(deltaUss, 1) + QStringLiteral(" %"))};
}

QList<QVariant> NxMonitoringIssuesModel::evaluateDisturbanceHighlights(NxMonitorDivisionType type) const
{
    // A swell is worst at its highest residual value, a dip or an interruption at its lowest.
    bool const highest = type == DIV_SWELLS;
    bool found = false;
    double extreme = 0.0;
    double duration = 0.0;
    for (NxMonitoringIssue const* issue : m_issues) {
        if (issue->type() != type)
            continue;
        double const r = issue->residualValue();
        // The first matching issue sets the extreme whatever its value. Dips of 180 and 150 give
        // 180, then 150; compared with the starting 0.0 instead, the minimum would stay at 0.
        if (!found || (highest ? r > extreme : r < extreme))
            extreme = r;
        found = true;
        if (issue->duration() > duration)
            duration = issue->duration();
    }
    QList<QVariant> lines;
    if (found)
        lines.append(issuesLine(highest ? DSI_MAX_RESIDUAL_VALUE : DSI_MIN_RESIDUAL_VALUE,
                                issuesNumber(extreme, 3) + QStringLiteral(" V")));
    // Added even when no issue of the type was found, then as "0.0 s"; the residual line is
    // missing in that case.
    lines.append(issuesLine(DSI_MAX_DURATION, issuesNumber(duration, 1) + QStringLiteral(" s")));
    return lines;
}

QList<QVariant> NxMonitoringIssuesModel::evaluateRmsHighlights(NxMonitorDivisionType type) const
{
    // Infinite starting values let the first issue replace both limits, whatever its size or sign.
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    QMap<double, double> coverage;
    for (NxMonitoringIssue const* issue : m_issues) {
        auto const* exceedance = dynamic_cast<NxMonitoringExceedanceIssue const*>(issue);
        if (exceedance == nullptr)
            continue;
        // These are the extremes of the result the issue belongs to, not the issue's own residual
        // value.
        lowest = qMin(lowest, exceedance->minResidualValue());
        highest = qMax(highest, exceedance->maxResidualValue());
        issuesNoteCoverage(exceedance, coverage);
    }
    QString const unit = type == DIV_ARMS ? QStringLiteral(" A") : QStringLiteral(" V");
    QList<QVariant> lines;
    // Without an issue the lines keep their starting values ("inf" and "-inf").
    lines.append(issuesLine(DSI_MIN_RESIDUAL_VALUE, issuesNumber(lowest, 2) + unit));
    lines.append(issuesLine(DSI_MAX_RESIDUAL_VALUE, issuesNumber(highest, 2) + unit));
    issuesAppendCoverageLines(coverage, lines);
    // Counts every listed issue, including those the cast above passed over.
    lines.append(issuesLine(DSI_NB_OUT_OF_LIMIT_PERIODS, QString::number(m_issues.size())));
    return lines;
}

QList<QVariant> NxMonitoringIssuesModel::evaluateFlickerHighlights() const
{
    // These numbers are compared with the issue's measurement type and must agree with the values
    // of MeasurementType.
    constexpr int pstType = 15;
    constexpr int pltType = 16;
    bool withPst = false;
    bool withPlt = false;
    double pst = 0.0;
    double plt = 0.0;
    QMap<double, double> coverage;
    for (NxMonitoringIssue const* issue : m_issues) {
        auto const* exceedance = dynamic_cast<NxMonitoringExceedanceIssue const*>(issue);
        if (exceedance == nullptr || exceedance->type() != DIV_FLICKER)
            continue;
        int const meas = exceedance->measurementType();
        if (meas == pstType) {
            // The flag makes the first value replace the starting 0; from then on the larger one
            // wins.
            pst = withPst ? qMax(pst, exceedance->maxResidualValue()) : exceedance->maxResidualValue();
            withPst = true;
        } else if (meas == pltType) {
            plt = withPlt ? qMax(plt, exceedance->maxResidualValue()) : exceedance->maxResidualValue();
            withPlt = true;
        }
        // Noted for each flicker issue, also when its measurement is neither of the two above.
        issuesNoteCoverage(exceedance, coverage);
    }
    QList<QVariant> lines;
    // Both lines always; a measure without an issue keeps the starting value 0.
    lines.append(issuesLine(DSI_MAX_RESIDUAL_PST, issuesNumber(pst, 1)));
    lines.append(issuesLine(DSI_MAX_RESIDUAL_PLT, issuesNumber(plt, 1)));
    issuesAppendCoverageLines(coverage, lines);
    return lines;
}

QList<QVariant> NxMonitoringIssuesModel::evaluateUnbalanceHighlights() const
{
    double highest = 0.0;
    QMap<double, double> coverage;
    for (NxMonitoringIssue const* issue : m_issues) {
        auto const* exceedance = dynamic_cast<NxMonitoringExceedanceIssue const*>(issue);
        if (exceedance == nullptr)
            continue;
        // Takes the issue's own residual value, where the RMS and frequency summaries read the
        // extremes of the result.
        highest = qMax(highest, exceedance->residualValue());
        issuesNoteCoverage(exceedance, coverage);
    }
    QList<QVariant> lines;
    lines.append(issuesLine(DSI_MAX_UNBALANCE, issuesNumber(highest, 3) + QStringLiteral(" %")));
    issuesAppendCoverageLines(coverage, lines);
    lines.append(issuesLine(DSI_NB_OUT_OF_LIMIT_PERIODS, QString::number(m_issues.size())));
    return lines;
}

QList<QVariant> NxMonitoringIssuesModel::evaluateFreqHighlights() const
{
    // Starting values beyond any mains frequency: a minimum of 49.30 replaces 1000 at once. If
    // there is no issue they remain and show as "1000.00 Hz" and "0.00 Hz".
    double lowest = 1000.0;
    double highest = 0.0;
    QMap<double, double> coverage;
    for (NxMonitoringIssue const* issue : m_issues) {
        auto const* exceedance = dynamic_cast<NxMonitoringExceedanceIssue const*>(issue);
        if (exceedance == nullptr)
            continue;
        lowest = qMin(lowest, exceedance->minResidualValue());
        highest = qMax(highest, exceedance->maxResidualValue());
        issuesNoteCoverage(exceedance, coverage);
    }
    QList<QVariant> lines;
    lines.append(issuesLine(DSI_MIN_RESIDUAL_VALUE, issuesNumber(lowest, 2) + QStringLiteral(" Hz")));
    lines.append(issuesLine(DSI_MAX_RESIDUAL_VALUE, issuesNumber(highest, 2) + QStringLiteral(" Hz")));
    issuesAppendCoverageLines(coverage, lines);
    return lines;
}

// Summarises conditions that had no values to judge, from the results themselves since there are
// no issues to read. The pointers must not be null. No results give no lines, not even the zero
// count.
QList<QVariant>
NxMonitoringIssuesModel::evaluateHighlightsWithoutValues(QVector<NxMonitoringResult const*> const& results)
{
    QList<QVariant> lines;
    if (results.isEmpty())
        return lines;
    lines.append(issuesLine(DSI_NB_MEASURES, QStringLiteral("0")));
    // Used as a sorted set; the bool has no meaning. Results with 1000, 950 and 950 per mil give
    // two lines, "(95.0 %)" and then "(100.0 %)".
    QMap<double, bool> coverages;
    for (NxMonitoringResult const* r : results)
        coverages.insert(r->condition.coveragePerMil / 10.0, true);
    const QString notAvailable = QObject::tr("not available");
    for (auto it = coverages.constBegin(); it != coverages.constEnd(); ++it)
        lines.append(issuesLine(DSI_OCCURENCES_WITHIN_LIMIT, notAvailable,
                                QStringLiteral("(") + issuesNumber(it.key(), 1) + QStringLiteral(" %)")));
    return lines;
}

} // namespace NxMonit
