/*
 * Holds one dashboard section's status, issue count and two lists of lines, and turns the lines
 * into translated title and value pairs. The raw lists are stored as given, and the pairs are
 * rebuilt from them whenever they are asked for, so text ids are resolved in the language active
 * at that time. The status lives in the issues model where there is one, and status and count
 * changes go out as signals. Ids index the text table directly, so the table and the id enum have
 * to stay in step.
 */
#include "Monitor/Dashboard/nxmonitordivision.h"

#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"

#include <QCoreApplication>

namespace NxMonit {

namespace {

// A dashboard text: the translated source with its fixed, untranslated pieces around it.
struct DivisionText {
    // Kept as a plain literal so that translation can happen at lookup; QT_TRANSLATE_NOOP just
    // marks the text for extraction.
    char const* source;
    char const* prefix;
    char const* suffix;
};

// Index = id; 0 is no text.
DivisionText const tc_c_divisionTexts[] = {
    {"", "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Aggregation period"), "    ", ""},
    {QT_TRANSLATE_NOOP("QObject", "Limits for %1 % of time"), "  ", ""},
    {QT_TRANSLATE_NOOP("QObject", "Channel"), "", "%1"},
    {QT_TRANSLATE_NOOP("QObject", "Durations"), "", " (ms)"},
    {QT_TRANSLATE_NOOP("QObject", "% failed"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "fThreshMax"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "fThreshMin"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "High (>) limit"), "    ", ""},
    {QT_TRANSLATE_NOOP("QObject", "High (>) THD limit"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Electrical connection"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Hysteresis"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "issue"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "issues"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Low (<) limit"), "    ", ""},
    {QT_TRANSLATE_NOOP("QObject", "Max. duration"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Max harmonic for THD"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Max. residual Plt"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Max. residual Pst"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Max. residual value"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Max. THDnf"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Max. \u0394Umax"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Max. unbalance"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Max. \u0394Uss"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "# measures"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Min long Inter. duration"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Min short Inter. duration"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Min. residual value"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Number of harmonics"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Number of inter-harmonics"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "% needed to succeed"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "nominal"), "", ""},
    {QT_TRANSLATE_NOOP("NxMeasurement", "F"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Nominal value"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Nominal value"), "", " U"},
    {QT_TRANSLATE_NOOP("QObject", "Nominal value"), "", " V"},
    {QT_TRANSLATE_NOOP("QObject", "# out-of-limit periods"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "occurence"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "occurences"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Occurences within limit %1"), "    ", ""},
    {QT_TRANSLATE_NOOP("QObject", "parameter"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Plt (2h)"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Pst (10min)"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "slow variation"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "% succeeded"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Threshold"), "", " (%)"},
    {QT_TRANSLATE_NOOP("QObject", "Thresholds"), "", " (%)"},
    {QT_TRANSLATE_NOOP("QObject", "Type"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Single-phase 2-wire"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Single-phase 3-wire"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Split-phase 2-wire"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Split-phase 3-wire"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "Split-phase 4-wire"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "3-phase 3-wire"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "3-phase 4-wire"), "", ""},
    {QT_TRANSLATE_NOOP("QObject", "3-phase 5-wire"), "", ""},
};
// Catches a missing or surplus row at build time, but not two rows in the wrong order.
static_assert(sizeof(tc_c_divisionTexts) / sizeof(tc_c_divisionTexts[0]) == DSI_LAST + 1, "one text per dashboard id");

// The one text looked up under the "NxMeasurement" context instead of "QObject".
constexpr int tc_c_measurementTextId = DSI_FREQUENCY_F;

NxMonitorDashboardValue divisionValueOf(QVariant const& element)
{
    // The direct case needs no conversion. The second path converts a copy, since convert changes
    // its variant and the element is const; if both fail, the result is a default line with no
    // title and no value.
    if (element.userType() == qMetaTypeId<NxMonitorDashboardValue>())
        return element.value<NxMonitorDashboardValue>();
    if (element.canConvert<NxMonitorDashboardValue>()) {
        QVariant converted = element;
        if (converted.convert(qMetaTypeId<NxMonitorDashboardValue>()))
            return converted.value<NxMonitorDashboardValue>();
    }
    return NxMonitorDashboardValue();
}

} // namespace

int registerMonitorDivisionFieldsMetaType()
{
    static int const id = qRegisterMetaType<NxMonitorDivisionFields>();
    return id;
}

// A default division has no issues model, so status() answers UNKNOWN and the members that use the
// model test for null first.
NxMonitorDivision::NxMonitorDivision() : m_type(DIV_NONE), m_icon(0), m_issuesModel(nullptr)
{
    registerMonitorDivisionMetaTypes();
}

NxMonitorDivision::NxMonitorDivision(NxMonitorDivisionType type, QString const& name, int icon)
    : m_type(type), m_name(name), m_icon(icon), m_issuesModel(new NxMonitoringIssuesModel(this))
{
    registerMonitorDivisionMetaTypes();
}

NxMonitorDivision::~NxMonitorDivision()
{
    // Deleting the null pointer of a default-built division does nothing, so no test is needed.
    delete m_issuesModel;
    m_issuesModel = nullptr;
}

QString NxMonitorDivision::name() const
{
    // m_name holds the untranslated source text, which doubles as the lookup key; translating on
    // each call lets a language change show at the next read. A name without a translation comes
    // back unchanged.
    return QObject::tr(m_name.toUtf8().constData());
}

NxMonitorDivisionStatus::Status NxMonitorDivision::status() const
{
    return m_issuesModel != nullptr ? m_issuesModel->getStatus() : NxMonitorDivisionStatus::UNKNOWN;
}

void NxMonitorDivision::setStatus(NxMonitorDivisionStatus::Status s)
{
    if (m_issuesModel != nullptr)
        m_issuesModel->setStatus(s);
    // Sent on every call, even when the status is the same as before, unlike the issue count
    // below.
    emit statusChanged(s);
}

void NxMonitorDivision::setNbIssues(unsigned n)
{
    if (n == m_nbIssues)
        return;
    m_nbIssues = n;
    emit nbIssuesChanged(n);
}

void NxMonitorDivision::setSettings(QList<QVariant> list)
{
    // Takes over the by-value parameter without another copy. The translated fields stay as they
    // are until updateSettings runs.
    m_settings = std::move(list);
}

void NxMonitorDivision::setHighlights(QList<QVariant> list)
{
    m_highlights = std::move(list);
}

NxMonitorDivisionFields const& NxMonitorDivision::settingFields()
{
    // The returned reference is to a member that the next call refills, so a caller that needs a
    // lasting snapshot must copy it.
    updateSettings();
    return m_settingFields;
}

NxMonitorDivisionFields const& NxMonitorDivision::highlightFields()
{
    updateHighlights();
    return m_highlightFields;
}

void NxMonitorDivision::updateSettings()
{
    fillMapWithTranslation(m_settings, m_settingFields);
}

void NxMonitorDivision::updateHighlights()
{
    fillMapWithTranslation(m_highlights, m_highlightFields);
}

void NxMonitorDivision::reset()
{
    m_nbIssues = 0;
    m_highlights.clear();
    m_settings.clear();
    // The lists and the count are emptied first, so a slot run directly by statusChanged already
    // sees them cleared; the issues model is cleared after that.
    setStatus(NxMonitorDivisionStatus::UNKNOWN);
    if (m_issuesModel != nullptr)
        m_issuesModel->clear();
}

void NxMonitorDivision::fillMapWithTranslation(QList<QVariant> const& list, NxMonitorDivisionFields& out)
{
    // One pair per element, in list order; an element that cannot be converted still yields a pair
    // with an empty title, so positions match those of the list.
    out.clear();
    for (QVariant const& element : list) {
        NxMonitorDashboardValue const line = divisionValueOf(element);
        QString text = textIdToText(line.title());
        // Searched in the assembled text because the placeholder may sit in the suffix, as with
        // DSI_CHANNEL: untranslated, option 2 gives "Channel2". An invalid option replaces the
        // placeholder with nothing, leaving "Channel".
        if (text.contains(QLatin1String("%1"))) {
            QVariant const option = line.titleOption();
            text = text.arg(option.isValid() ? option.toString() : QString(), 0, QLatin1Char(' '));
        }
        QVariant value = line.value();
        // A value keeps its own variant type unless an option follows; then it becomes text, so 3
        // with DSI_ISSUES reads "3 issues" when untranslated.
        if (line.valueOption() != DSI_NONE)
            value = value.toString() + QLatin1Char(' ') + textIdToText(line.valueOption());
        out.append(qMakePair(text, value));
    }
}

QString NxMonitorDivision::textIdToText(int id)
{
    // Guards the array access below: 0, negative ids and ids past DSI_LAST give an empty string.
    if (id <= DSI_NONE || id > DSI_LAST)
        return QString();
    DivisionText const& t = tc_c_divisionTexts[id];
    QString const translated =
        id == tc_c_measurementTextId ? QCoreApplication::translate("NxMeasurement", t.source) : QObject::tr(t.source);
    // The pieces are joined after translation, so they are not part of the lookup key:
    // DSI_DURATIONS_MS looks up "Durations" and, untranslated, becomes "Durations (ms)".
    return QString::fromUtf8(t.prefix) + translated + QString::fromUtf8(t.suffix);
}

} // namespace NxMonit
