#pragma once

#include <QObject>

namespace NxConf {

// Hook-up of the instrument.
class NxConfHookUp : public QObject {
    Q_OBJECT
public:
    explicit NxConfHookUp(QObject* parent = nullptr);
    ~NxConfHookUp() override;

    NxConfHookUp& operator=(NxConfHookUp const& other);
};

} // namespace NxConf
