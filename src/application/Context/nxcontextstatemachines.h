#pragma once

#include <QObject>

namespace NxCtx {

// Recording, counting, profile and core states shared through Nx::NxLocatorMt.
class NxContextStateMachines : public QObject {
    Q_OBJECT
public:
    explicit NxContextStateMachines(QObject* parent = nullptr) : QObject(parent) {}
    ~NxContextStateMachines() override = default;
};

} // namespace NxCtx
