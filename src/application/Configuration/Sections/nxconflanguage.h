#pragma once

#include <QObject>

namespace NxConf {

// Language settings.
class NxConfLanguage : public QObject {
    Q_OBJECT
public:
    explicit NxConfLanguage(QObject* parent = nullptr);
    ~NxConfLanguage() override;

    NxConfLanguage& operator=(NxConfLanguage const& other);
};

} // namespace NxConf
