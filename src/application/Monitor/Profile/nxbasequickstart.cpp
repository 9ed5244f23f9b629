#include "Monitor/Profile/nxbasequickstart.h"

#include "Monitor/Tools/nxzeltor3helperfunctions.h"

namespace NxMonit {

NxBaseQuickStart::NxBaseQuickStart() : m_name(QStringLiteral("_")) {}

NxBaseQuickStart::NxBaseQuickStart(NxBaseQuickStart const& other) : m_name(other.m_name)
{
    CorrectSearchName(m_name);
}

NxBaseQuickStart& NxBaseQuickStart::operator=(NxBaseQuickStart const& other)
{
    m_name = other.m_name;
    CorrectSearchName(m_name);
    return *this;
}

NxBaseQuickStart::~NxBaseQuickStart() = default;

void NxBaseQuickStart::Init()
{
    m_name = QStringLiteral("_");
}

bool NxBaseQuickStart::LoadFromJSONLevel(QJsonObject const& object)
{
    if (object.isEmpty())
        return false;
    const QJsonValue name = object.value(QStringLiteral("Name"));
    if (!name.isString())
        return false;
    SetName(name.toString());
    return true;
}

void NxBaseQuickStart::LoadFromJSON(QJsonObject const& quickStart)
{
    for (auto it = quickStart.begin(); it != quickStart.end(); ++it)
        LoadFromJSONLevel(it.value().toObject());
}

QString NxBaseQuickStart::GetName() const
{
    return m_name;
}

void NxBaseQuickStart::SetName(QString name)
{
    CorrectSearchName(name);
    m_name = name;
}

} // namespace NxMonit
