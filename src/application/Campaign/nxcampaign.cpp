#include "Campaign/nxcampaign.h"

#include "Common/nxadvancedtimestamp.h"

#include <QRegularExpression>
#include <QStringList>

namespace NxCamp {

QString firstMatch(QString const& path, QString const& pattern)
{
    // Compiling the expression costs far more than matching it, and a walk asks the same
    // pattern of every path: the one asked last is kept compiled.
    // The hooks of one file found ask it of the same path one after the other: the last
    // path's answer is kept too.
    thread_local QString o_g_pattern;
    thread_local QRegularExpression o_g_expression;
    thread_local QString o_g_path;
    thread_local QString o_g_match;
    if (pattern != o_g_pattern || !o_g_expression.isValid() || o_g_pattern.isNull()) {
        o_g_expression = QRegularExpression(pattern);
        o_g_pattern = pattern;
        o_g_path = QString();
    }
    if (!o_g_path.isNull() && path == o_g_path)
        return o_g_match;
    const QRegularExpressionMatch match = o_g_expression.match(path);
    o_g_match = match.hasMatch() ? match.captured(0) : QString();
    o_g_path = path.isNull() ? QString() : path;
    return o_g_match;
}

NxCampaign::NxCampaign() : QObject(nullptr) {}

NxCampaign::~NxCampaign() = default;

void NxCampaign::setAbort(NxConf::NxStopType const& abort)
{
    // A start file read again by a rescan does not undo the judgement: it stays an error stop.
    if (!m_cutShort)
        m_abort = abort;
    m_state = CampaignStopped;
}

void NxCampaign::setState(NxCampaignState state)
{
    m_state = m_cutShort ? CampaignStopped : state;
}

bool NxCampaign::judgeCutShort(bool beingWritten)
{
    if (!m_cutShort) {
        if (m_state != CampaignInProgress || beingWritten)
            return false;
        setAbort(NxConf::NxStopType(NxConf::STOP_TYPE_ERROR));
        m_cutShort = true;
    }
    // Judged again once its data files are read: the stop follows its last record.
    // The date-time keeps the second; what is answered is the nanoseconds left over.
    if (m_lastUTC.isValid()) {
        QDateTime last;
        Nx::NxAdvancedTimeSpec(m_lastUTC).getQDateTime(last, QStringLiteral("(GMT) Coordinated Universal Time"), false);
        if (last.isValid())
            m_stop = last;
    }
    return true;
}

short NxCampaign::captureNumber(QString const& path)
{
    // Asked for every file of a list of thousands: the usual ".../0042/name.ext" and
    // ".../0042" are read in place, anything else the long way below.
    int end = path.size();
    while (end > 0 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    int start = path.lastIndexOf(QLatin1Char('/'), end - 1) + 1;
    if (end > 0 && path.midRef(start, end - start).contains(QLatin1Char('.'))) {
        end = start;
        while (end > 0 && path.at(end - 1) == QLatin1Char('/'))
            --end;
        start = end > 0 ? path.lastIndexOf(QLatin1Char('/'), end - 1) + 1 : 0;
    }
    if (end - start == 4) {
        int number = 0;
        int i = start;
        for (; i < end && path.at(i) >= QLatin1Char('0') && path.at(i) <= QLatin1Char('9'); ++i)
            number = number * 10 + (path.at(i).unicode() - '0');
        if (i == end)
            return static_cast<short>(number);
    }
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.last().contains(QLatin1Char('.')))
        parts.removeLast();
    if (parts.isEmpty())
        return -1;
    static const QRegularExpression capture(QStringLiteral("^[0-9]{4}$"));
    if (!capture.match(parts.last()).hasMatch())
        return -1;
    return static_cast<short>(parts.last().toShort());
}

} // namespace NxCamp
