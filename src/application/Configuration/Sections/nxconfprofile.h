#pragma once

#include "Common/nxobjectserializer.h"
#include "Configuration/nxprofileid.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <array>

namespace NxConf {

// The current user profile and the names of the three profiles.
class NxConfProfile : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr int MIN_NAME_LENGTH = 1;
    static constexpr int MAX_NAME_LENGTH = 8;
    // For outside editors; the setters check the length only.
    static const QString NAME_CHARS;

    explicit NxConfProfile(QObject* parent = nullptr);
    ~NxConfProfile() override;

    // Current profile (emits on a change), then the three names (each emits).
    NxConfProfile& operator=(NxConfProfile const& other);

    NxProfileId currentProfile() const { return m_currentProfile; }
    // 0 to 3 (3: no user profile), else 2; emits newCurrentProfile only on a change.
    int setCurrentProfile(NxProfileId id);

    // The name of profile 0 to 2; empty for 3, which has no name.
    QString profileName(NxProfileId id) const;
    // Profile 0 to 2 and 1 to 8 characters, else 2; emits on every accepted call.
    int setProfileName(NxProfileId id, QString const& name);
    QString currentProfileName() const { return profileName(m_currentProfile); }
    // 2 also while the current profile is 3.
    int setCurrentProfileName(QString const& name);
    // "USER1" to "USER3" again, with newProfileName; other identifiers change nothing.
    void resetProfileName(NxProfileId id);

    static QString defaultName(NxProfileId id);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newCurrentProfile(NxProfileId newProf, NxProfileId oldProf);
    void newProfileName(NxProfileId, QString);

private:
    NxProfileId m_currentProfile = PROFILE_USER1;
    std::array<QString, 3> m_names;
};

} // namespace NxConf
