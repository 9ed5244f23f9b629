#pragma once

#include <QObject>

namespace NxAcquisition {

// An object that can be asked to finish its work and then says so with finished().
class NxConnectFinished : public QObject {
    Q_OBJECT
public:
    explicit NxConnectFinished(QObject* parent = nullptr) : QObject(parent) {}
    ~NxConnectFinished() override = default;

signals:
    void finished(QObject* object);

public slots:
    virtual void connectFinished() = 0;
};

} // namespace NxAcquisition
