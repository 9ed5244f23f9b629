/*
 * Keeps an aggregation period, the raw frame mask that belongs to it and the chosen trend set-up,
 * and moves period and set-up to and from JSON as texts. The text overloads of the setters look a
 * text up and pass the matching value to the enum overloads, which check, store and emit. The mask
 * is not written to the document: it is derived again from the period each time one is accepted.
 */
#include "Configuration/Sections/nxconfprogtrend.h"

#include "Configuration/Sections/nxprogrecjson.h"
#include "Configuration/nxsection.h"

#include <QJsonArray>

namespace NxConf {

namespace {
// Indexed directly by the period number, hence the filler at index 0. The constructor does not
// consult this table: m_listFrame starts from the literal in the class, so a change to the entry
// of the default period must be made there too.
const uint16_t tc_c_frameMasks[20] = {0,    0xFE, 0xFD, 0xFC, 0xF9, 0xF8, 0xF1, 0xF1, 0xF0, 0xE1,
                                      0xE1, 0xE1, 0xE1, 0xE0, 0xC1, 0xC0, 0x81, 0x81, 0x81, 0x80};
} // namespace

NxConfProgTrend::NxConfProgTrend(QObject* parent) : NxConfProgRec(parent, QStringLiteral("TREND01")) {}

NxConfProgTrend::~NxConfProgTrend() = default;

uint16_t NxConfProgTrend::frameMask(int period)
{
    // Period 1 gives 0xFE, period 19 gives 0x80, and 0 or 20 give 0 instead of reading past the
    // table.
    return (period >= 1 && period <= 19) ? tc_c_frameMasks[period] : 0;
}

NxConfProgTrend& NxConfProgTrend::operator=(NxConfProgTrend const& other)
{
    if (this == &other)
        return *this;
    NxConfProgRec::operator=(other);
    setAggregationPeriod(other.m_period);
    setTrendConfigurationId(other.m_trendId);
    return *this;
}

int NxConfProgTrend::setAggregationPeriod(AggregationPeriod period)
{
    if (period < 1 || period > 19)
        return NxSection::INVALID;
    m_period = period;
    // The mask is updated before the signal goes out, so a slot that calls getListFrame() already
    // sees the frames of the new period.
    m_listFrame = frameMask(period);
    emit newIntegrationPeriod(m_period);
    return NxSection::ACCEPTED;
}

int NxConfProgTrend::setAggregationPeriod(QString const& text)
{
    for (int v = 1; v <= 19; ++v) {
        if (NxAggregationPeriod(AggregationPeriod(v)).toText() == text)
            return setAggregationPeriod(AggregationPeriod(v));
    }
    return NxSection::INVALID;
}

int NxConfProgTrend::setTrendConfigurationId(NxTrendNumberType::Enum id)
{
    // The value picks one of four set-ups: anything else must never be stored.
    if (int(id) < 0 || int(id) > NxTrendNumberType::TREND_STARTED)
        return NxSection::INVALID;
    // "Trend started" passes as an event: the stored set-up stays as it was, while the signal
    // below carries the received id, not m_trendId.
    if (id != NxTrendNumberType::TREND_STARTED)
        m_trendId = id;
    emit newNumberTrend(id);
    return NxSection::ACCEPTED;
}

int NxConfProgTrend::setTrendConfigurationId(QString const& text)
{
    for (int v = 0; v <= NxTrendNumberType::TREND_STARTED; ++v) {
        if (NxTrendNumberType::text(v) == text)
            return setTrendConfigurationId(NxTrendNumberType::Enum(v));
    }
    return NxSection::INVALID;
}

int NxConfProgTrend::read(QJsonObject const& json)
{
    return NxProgRecJson::read(*this, json);
}

int NxConfProgTrend::_read(QJsonObject const& json)
{
    int rc = NxConfProgRec::_read(json);
    if (rc == NxSection::ACCEPTED)
        rc = readIntegrationPeriod(json);
    if (rc == NxSection::ACCEPTED)
        rc = readNumberTrend(json);
    return rc;
}

int NxConfProgTrend::readIntegrationPeriod(QJsonObject const& json)
{
    const QJsonValue value = NxProgRecJson::value(json, "IntegrationPeriod");
    if (value.isUndefined() || value.isNull())
        return NxSection::KEY_MISSING;
    // Going through QVariant turns a JSON number into text as well, so a value of another type is
    // not refused for its type but compared as text, and answers INVALID when nothing matches.
    return setAggregationPeriod(value.toVariant().toString());
}

int NxConfProgTrend::readNumberTrend(QJsonObject const& json)
{
    const QJsonValue value = NxProgRecJson::value(json, "NumberTrend");
    if (value.isUndefined() || value.isNull())
        return NxSection::KEY_MISSING;
    return setTrendConfigurationId(value.toVariant().toString());
}

void NxConfProgTrend::write(QJsonObject& json) const
{
    NxConfProgRec::write(json);
    writeIntegrationPeriod(json);
    writeNumberTrend(json);
}

void NxConfProgTrend::writeIntegrationPeriod(QJsonObject& json) const
{
    QJsonArray available;
    for (int v = 1; v <= 19; ++v)
        available.append(NxAggregationPeriod(AggregationPeriod(v)).toText());
    json.insert(QStringLiteral("IntegrationPeriod"),
                QJsonObject{{QStringLiteral("Available_RO"), available},
                            {QStringLiteral("Value"), NxAggregationPeriod(m_period).toText()}});
}

void NxConfProgTrend::writeNumberTrend(QJsonObject& json) const
{
    QJsonArray available;
    // The list includes the "started" text because reading accepts it, although the setters never
    // put that id into m_trendId.
    for (int v = 0; v <= NxTrendNumberType::TREND_STARTED; ++v)
        available.append(NxTrendNumberType::text(v));
    json.insert(QStringLiteral("NumberTrend"),
                QJsonObject{{QStringLiteral("Available_RO"), available},
                            {QStringLiteral("Value"), NxTrendNumberType::text(m_trendId)}});
}

} // namespace NxConf
