#pragma once

#include <QObject>

namespace NxConf {

// Inrush set-up.
class NxConfInrush : public QObject {
    Q_OBJECT
public:
    explicit NxConfInrush(QObject* parent = nullptr);
    ~NxConfInrush() override;

    NxConfInrush& operator=(NxConfInrush const& other);
};

} // namespace NxConf
