#pragma once

#include <QObject>

namespace NxConf {

// Internal memory page.
class NxConfMemoryInternal : public QObject {
    Q_OBJECT
public:
    explicit NxConfMemoryInternal(QObject* parent = nullptr);
    ~NxConfMemoryInternal() override;

    NxConfMemoryInternal& operator=(NxConfMemoryInternal const& other);
};

} // namespace NxConf
