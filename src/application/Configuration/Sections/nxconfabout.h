#pragma once

#include <QObject>

namespace NxConf {

// About settings.
class NxConfAbout : public QObject {
    Q_OBJECT
public:
    explicit NxConfAbout(QObject* parent = nullptr);
    ~NxConfAbout() override;

    NxConfAbout& operator=(NxConfAbout const& other);
};

} // namespace NxConf
