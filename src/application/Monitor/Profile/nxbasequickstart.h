#pragma once

#include <QJsonObject>
#include <QString>

namespace NxMonit {

// The name of a quick-start recording, kept in its search form; the alarm, transient and
// trend quick starts add their own settings.
class NxBaseQuickStart {
public:
    NxBaseQuickStart();
    NxBaseQuickStart(NxBaseQuickStart const& other);
    NxBaseQuickStart& operator=(NxBaseQuickStart const& other);
    virtual ~NxBaseQuickStart();

    virtual void Init();
    // True when the object's "Name" is a text, which becomes the name.
    virtual bool LoadFromJSONLevel(QJsonObject const& object);
    // LoadFromJSONLevel of every key's object.
    virtual void LoadFromJSON(QJsonObject const& quickStart);
    virtual QString GetName() const;
    virtual void SetName(QString name);

private:
    QString m_name;
};

} // namespace NxMonit
