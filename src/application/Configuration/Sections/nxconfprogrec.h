#pragma once

#include <QObject>

namespace NxConf {

// Base of the programmed recordings.
class NxConfProgRec : public QObject {
    Q_OBJECT
public:
    explicit NxConfProgRec(QObject* parent = nullptr);
    ~NxConfProgRec() override;

    NxConfProgRec& operator=(NxConfProgRec const& other);
};

} // namespace NxConf
