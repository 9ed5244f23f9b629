#pragma once

#include <QObject>
#include <QVariant>

namespace NxCtx {

// The value being edited in a pop-up, owned by the context that edits it.
class NxPopUpValue : public QObject {
    Q_OBJECT
public:
    explicit NxPopUpValue(QObject* parent = nullptr) : QObject(parent) {}
    ~NxPopUpValue() override = default;

    QVariant value() const { return m_value; }
    void setValue(QVariant const& value) { m_value = value; }

private:
    QVariant m_value;
};

} // namespace NxCtx
