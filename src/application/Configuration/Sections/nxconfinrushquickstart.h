#pragma once

#include <QObject>

namespace NxConf {

// Inrush quick start.
class NxConfInrushQuickstart : public QObject {
    Q_OBJECT
public:
    explicit NxConfInrushQuickstart(QObject* parent = nullptr);
    ~NxConfInrushQuickstart() override;

    NxConfInrushQuickstart& operator=(NxConfInrushQuickstart const& other);
};

} // namespace NxConf
