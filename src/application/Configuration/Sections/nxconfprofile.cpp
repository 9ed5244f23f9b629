/*
 * Keeps which user profile is current and the names of the three profiles, indexed by profile
 * number. After construction, changes store the new state before they signal it, so slots see it.
 * PROFILE_NONE may be current but has no name: setting one is refused, resetting it does nothing
 * and reading it gives an empty string.
 */
#include "Configuration/Sections/nxconfprofile.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

#include <QJsonArray>

namespace NxConf {

const QString NxConfProfile::NAME_CHARS =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-@");

namespace {

const QString kCurrentProfile = QStringLiteral("CurrentProfile");
const QString kProfileName = QStringLiteral("ProfileName");
const QString kProfileValue = QStringLiteral("Value");

bool validName(QString const& name)
{
    // size() counts UTF-16 units, so a character beyond the basic plane counts as two.
    return name.size() >= NxConfProfile::MIN_NAME_LENGTH && name.size() <= NxConfProfile::MAX_NAME_LENGTH;
}

// The signals name the type both ways; queued receivers need each name registered.
const int l_g_profileIdTypeIds[] = {qRegisterMetaType<NxProfileId>("NxConf::NxProfileId"),
                                    qRegisterMetaType<NxProfileId>("NxProfileId")};

} // namespace

NxConfProfile::NxConfProfile(QObject* parent) : QObject(parent)
{
    // The registration ran when the array was initialised; this line only marks the array as used.
    Q_UNUSED(l_g_profileIdTypeIds)
    for (int i = 0; i < 3; ++i)
        m_names[size_t(i)] = defaultName(NxProfileId(i));
}

NxConfProfile::~NxConfProfile() = default;

QString NxConfProfile::defaultName(NxProfileId id)
{
    // Profile 0 is named USER1 and profile 2 USER3; a larger number gives a null string.
    return id <= PROFILE_USER3 ? QStringLiteral("USER%1").arg(int(id) + 1) : QString();
}

NxConfProfile& NxConfProfile::operator=(NxConfProfile const& other)
{
    // Copies are taken first because the setters emit signals, and a slot called directly could
    // change other midway.
    const NxProfileId current = other.m_currentProfile;
    const std::array<QString, 3> names = other.m_names;
    setCurrentProfile(current);
    for (int i = 0; i < 3; ++i)
        setProfileName(NxProfileId(i), names[size_t(i)]);
    return *this;
}

int NxConfProfile::setCurrentProfile(NxProfileId id)
{
    if (id > PROFILE_NONE)
        return NxSection::INVALID;
    if (id == m_currentProfile)
        return NxSection::ACCEPTED;
    // Saved before the change, as listeners get both the new and the old profile.
    const NxProfileId previous = m_currentProfile;
    m_currentProfile = id;
    emit newCurrentProfile(id, previous);
    return NxSection::ACCEPTED;
}

QString NxConfProfile::profileName(NxProfileId id) const
{
    return id <= PROFILE_USER3 ? m_names[size_t(id)] : QString();
}

int NxConfProfile::setProfileName(NxProfileId id, QString const& name)
{
    if (id > PROFILE_USER3 || !validName(name))
        return NxSection::INVALID;
    // The old name is not compared, so setting the same name again signals again.
    m_names[size_t(id)] = name;
    emit newProfileName(id, name);
    return NxSection::ACCEPTED;
}

int NxConfProfile::setCurrentProfileName(QString const& name)
{
    if (m_currentProfile > PROFILE_USER3)
        return NxSection::INVALID;
    return setProfileName(m_currentProfile, name);
}

void NxConfProfile::resetProfileName(NxProfileId id)
{
    if (id > PROFILE_USER3)
        return;
    m_names[size_t(id)] = defaultName(id);
    emit newProfileName(id, m_names[size_t(id)]);
}

void NxConfProfile::write(QJsonObject& json) const
{
    NxSettingWriter w(json);
    w.integer(kCurrentProfile, int(m_currentProfile),
              NxSettingDescription().format(QStringLiteral("uint8")).maximum(3).minimum(0));
    // The position in the list is the profile number, which is how _read assigns the names.
    w.list(kProfileName, QJsonArray{m_names[0], m_names[1], m_names[2]},
           NxSettingDescription()
               .format(QStringLiteral("UnicodeString"))
               .allowedChars(NAME_CHARS)
               .maxLength(MAX_NAME_LENGTH)
               .minLength(MIN_NAME_LENGTH));
}

int NxConfProfile::_read(QJsonObject const& json)
{
    // Both entries are checked for presence and object type before the first setter runs, so a
    // section lacking one changes nothing.
    if (!json.contains(kCurrentProfile) || !json.contains(kProfileName))
        return NxSection::KEY_MISSING;
    const QJsonValue current = json.value(kCurrentProfile);
    const QJsonValue names = json.value(kProfileName);
    if (!current.isObject() || !names.isObject())
        return NxSection::WRONG_TYPE;

    const QJsonObject currentObject = current.toObject();
    if (!currentObject.contains(kProfileValue) || !currentObject.value(kProfileValue).isDouble())
        return NxSection::WRONG_TYPE;
    const qint32 id = NxSettingReader::toInt32(currentObject.value(kProfileValue));
    // Checked before narrowing: 259 must not become profile 3.
    if (id < 0 || id > PROFILE_NONE)
        return NxSection::INVALID;
    int rc = setCurrentProfile(NxProfileId(id));
    if (rc != 0)
        return rc;

    // From here on the new current profile is already set; this method does not take it back when
    // the names fail.
    const QJsonObject namesObject = names.toObject();
    if (!namesObject.contains(kProfileValue) || !namesObject.value(kProfileValue).isArray())
        return NxSection::WRONG_TYPE;
    const QJsonArray list = namesObject.value(kProfileValue).toArray();
    for (int i = 0; i < 3; ++i) {
        // A list shorter than three yields undefined values here; they and non-strings become
        // empty text and go through the length check. Entries after the third are ignored.
        const QJsonValue name = list.at(i);
        if ((rc = setProfileName(NxProfileId(i), name.isString() ? name.toString() : QString())) != 0)
            return rc;
    }
    return NxSection::ACCEPTED;
}

int NxConfProfile::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

} // namespace NxConf
