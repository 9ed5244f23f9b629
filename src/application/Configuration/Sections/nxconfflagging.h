#pragma once

#include <QObject>

namespace NxConf {

// Event-flagging thresholds.
class NxConfFlagging : public QObject {
    Q_OBJECT
public:
    explicit NxConfFlagging(QObject* parent = nullptr);
    ~NxConfFlagging() override;

    NxConfFlagging& operator=(NxConfFlagging const& other);
};

} // namespace NxConf
