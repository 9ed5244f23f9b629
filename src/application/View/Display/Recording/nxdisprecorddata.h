#pragma once

#include "View/Display/nxdispstandardframe.h"

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace NxView {
namespace NxDisp {

// Base of the screens that show one recorded campaign picked in a record list. The context
// pages the data and acts on every key; the kinds draw what it offers in updateComponents and
// updateSubPage. Until a kind's constructor ends, every soft key is blank and disabled.
class NxDispRecordData : public NxDispStandardFrame {
    Q_OBJECT
public:
    NxDispRecordData(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu, NxDisplayId id,
                     QString title, NxIconId titleIcon, NxHead::NxHeader* header);

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

    QLabel* pageLabel() const { return m_pageLabel; }
    // True while the message page is shown instead of the kind's content.
    bool messageShown() const;
    QString message() const;

public slots:
    int16_t updateWarnings() override;
    virtual void updateComponents(bool flag);
    virtual void updateSubPage() = 0;
    void displayMessage(QString text);

protected:
    void buildUI() {}
    // The kind's content page first, the message label second; the content is current.
    void buildStack(QWidget* content);
    void showContent();

    QHBoxLayout* m_bottomLayout = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QLabel* m_pageLabel = nullptr;
    QStackedWidget* m_stack = nullptr;
};

} // namespace NxDisp
} // namespace NxView
