#pragma once

#include <QObject>

namespace NxConf {

// Campaign memory page.
class NxConfMemory : public QObject {
    Q_OBJECT
public:
    explicit NxConfMemory(QObject* parent = nullptr);
    ~NxConfMemory() override;

    NxConfMemory& operator=(NxConfMemory const& other);
};

} // namespace NxConf
