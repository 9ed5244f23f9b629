#include "Campaign/nxcampaign.h"

#include <QRegularExpression>
#include <QStringList>

namespace NxCamp {

QString firstMatch(QString const& path, QString const& pattern)
{
    // Compiling the expression costs far more than matching it, and a walk asks the same
    // pattern of every path: the one asked last is kept compiled.
    thread_local QString o_g_pattern;
    thread_local QRegularExpression o_g_expression;
    if (pattern != o_g_pattern || !o_g_expression.isValid() || o_g_pattern.isNull()) {
        o_g_expression = QRegularExpression(pattern);
        o_g_pattern = pattern;
    }
    const QRegularExpressionMatch match = o_g_expression.match(path);
    return match.hasMatch() ? match.captured(0) : QString();
}

NxCampaign::NxCampaign() : QObject(nullptr) {}

NxCampaign::~NxCampaign() = default;

void NxCampaign::setAbort(NxConf::NxStopType const& abort)
{
    m_abort = abort;
    m_state = CampaignStopped;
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
