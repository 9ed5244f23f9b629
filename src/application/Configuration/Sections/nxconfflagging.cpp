/*
 * Groups four disturbance thresholds under one JSON member and delegates their contents to the
 * child objects. read() enters through NxSection::read, while _read() checks the surrounding
 * structure before passing each child its own object. children() ties each key to its child, so
 * loading and saving walk the same table.
 */
#include "Configuration/Sections/nxconfflagging.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"

namespace NxConf {

namespace {
const QString KEY_SECTION = QStringLiteral("FlaggingConfiguration");
const QString KEY_DIP = QStringLiteral("DisturbanceDip");
const QString KEY_SWELL = QStringLiteral("DisturbanceSwell");
const QString KEY_INTERRUPT = QStringLiteral("DisturbanceInterrupt");
const QString KEY_RVC = QStringLiteral("DisturbanceRvc");
} // namespace

NxConfFlagging::NxConfFlagging(QObject* parent)
    : QObject(parent), m_dip(new NxConfDisturbance(this, 90.0f, 2.0f)),
      m_swell(new NxConfDisturbance(this, 110.0f, 2.0f)), m_interrupt(new NxConfDisturbance(this, 5.0f, 2.0f)),
      m_rvc(new NxConfDisturbance(this, 5.0f, 2.5f))
{
}

NxConfFlagging::~NxConfFlagging() = default;

std::array<std::pair<QString, NxConfDisturbance*>, 4> NxConfFlagging::children() const
{
    return {{{KEY_DIP, m_dip}, {KEY_SWELL, m_swell}, {KEY_INTERRUPT, m_interrupt}, {KEY_RVC, m_rvc}}};
}

// Copies the values into the existing children. The pointers stay as they are, so those handed out
// by dip() and the other getters remain valid.
NxConfFlagging& NxConfFlagging::operator=(NxConfFlagging const& other)
{
    *m_dip = *other.m_dip;
    *m_swell = *other.m_swell;
    *m_interrupt = *other.m_interrupt;
    *m_rvc = *other.m_rvc;
    return *this;
}

int NxConfFlagging::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfFlagging::_read(QJsonObject const& json)
{
    if (!json.contains(KEY_SECTION))
        return NxSection::KEY_MISSING;
    const QJsonValue section = json.value(KEY_SECTION);
    if (!section.isObject())
        return NxSection::WRONG_TYPE;
    const QJsonObject disturbances = section.toObject();
    // The four keys are checked before the loop, so a failed check returns with no child touched.
    const NxSettingReader check(disturbances, {KEY_DIP, KEY_SWELL, KEY_INTERRUPT, KEY_RVC});
    if (!check.ok())
        return check.result();
    // Stops at the first refusal and passes on its status; children read before it already hold
    // their new values.
    for (const auto& child : children()) {
        const int rc = child.second->read(disturbances.value(child.first).toObject());
        if (rc != NxSection::ACCEPTED)
            return rc;
    }
    return NxSection::ACCEPTED;
}

void NxConfFlagging::write(QJsonObject& json) const
{
    QJsonObject disturbances;
    for (const auto& child : children()) {
        // A fresh object for each child keeps one child's keys out of the next.
        QJsonObject object;
        child.second->write(object);
        disturbances.insert(child.first, object);
    }
    json.insert(KEY_SECTION, disturbances);
}

} // namespace NxConf
