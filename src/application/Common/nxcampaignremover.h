#pragma once

#include <QObject>

namespace NxCamp {

// Removes recorded campaigns from their medium.
class NxCampaignRemover : public QObject {
    Q_OBJECT
public:
    explicit NxCampaignRemover(QObject* parent = nullptr) : QObject(parent) {}
    ~NxCampaignRemover() override = default;
};

} // namespace NxCamp
