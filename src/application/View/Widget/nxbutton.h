#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace NxView {
namespace NxWidget {

// Text touch button; its look follows the NxHighlight, NxHighlightError, NxDisabled and
// NxValid properties read by its style sheet.
class NxButton : public QLabel {
    Q_OBJECT
public:
    explicit NxButton(QWidget* parent);
    NxButton(QString text, short width, QWidget* parent);

    void setHighlight(bool highlight, bool error);
    void setDisabled(bool disabled);
    bool isDisabled() const;
    void setValid(bool valid);
    virtual void updateAppColors();

signals:
    void pressed(QMouseEvent* event = nullptr);
    void released(QMouseEvent* event = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void repolish();
};

// Image button, 64 x 40.
class NxIconButton : public NxButton {
    Q_OBJECT
public:
    NxIconButton(int id, int background, QWidget* parent);
    explicit NxIconButton(QWidget* parent);
    void updateAppColors() override;
};

// Enter button that turns into a reset button.
class NxEnterResetButton : public NxIconButton {
    Q_OBJECT
public:
    explicit NxEnterResetButton(QWidget* parent);
    void setState(bool reset);
    void updateAppColors() override;
};

// Reset button, 100 x 40, with the photo-viewer tints on request.
class NxResetButton : public NxIconButton {
    Q_OBJECT
public:
    explicit NxResetButton(QWidget* parent);
    void setPhotoViewerMode(bool on);
    void updateAppColors() override;
};

} // namespace NxWidget
} // namespace NxView
