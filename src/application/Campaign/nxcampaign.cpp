#include "Campaign/nxcampaign.h"

#include "Common/nxadvancedtimestamp.h"

#include <QRegularExpression>
#include <QStringList>

namespace NxCamp {

QString firstMatch(QString const& path, QString const& pattern)
{
    const QRegularExpression expression(pattern);
    const QRegularExpressionMatch match = expression.match(path);
    return match.hasMatch() ? match.captured(0) : QString();
}

NxCampaign::NxCampaign() : QObject(nullptr) {}

NxCampaign::~NxCampaign() = default;

void NxCampaign::setAbort(NxConf::NxStopType const& abort)
{
    m_abort = abort;
    m_state = CampaignStopped;
}

bool NxCampaign::judgeCutShort(bool beingWritten)
{
    if (!m_cutShort) {
        if (m_state != CampaignInProgress || beingWritten)
            return false;
        m_cutShort = true;
        setAbort(NxConf::NxStopType(NxConf::STOP_TYPE_ERROR));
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
