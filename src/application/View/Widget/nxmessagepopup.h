#pragma once

#include "View/Widget/nxeditpopup.h"

class QVBoxLayout;

namespace NxView {
namespace NxWidget {

// An 800 x 405 frame holding one widget centred; none of the edit parts are built.
class NxMessagePopUp : public NxEditPopup {
    Q_OBJECT
public:
    NxMessagePopUp(QWidget* content, QWidget* parent);

private:
    QWidget* m_messageContent = nullptr;
    QVBoxLayout* m_messageLayout = nullptr;
};

} // namespace NxWidget
} // namespace NxView
