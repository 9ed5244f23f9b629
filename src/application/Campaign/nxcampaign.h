#pragma once

#include <QString>
#include <utility>

namespace NxCamp {

// One recorded campaign found on a medium.
class NxCampaign {
public:
    NxCampaign() = default;
    NxCampaign(QString reference, QString directory)
        : m_reference(std::move(reference)), m_directory(std::move(directory))
    {
    }
    virtual ~NxCampaign() = default;

    // Shown as the item name of the memory pages.
    QString reference() const { return m_reference; }
    QString directory() const { return m_directory; }

private:
    QString m_reference;
    QString m_directory;
};

} // namespace NxCamp
