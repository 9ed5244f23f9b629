#pragma once

#include "Context/Network/nxcontextnetworktcpip.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <QList>
#include <QMetaObject>

#include <initializer_list>

class QHBoxLayout;

namespace NxView {
namespace NxWidget {
class NxResetButton;
}
namespace NxDisp {

// Base of the Ethernet, Wi-Fi station and access-point pages: the family soft keys, key 8 as
// start or stop from the interface's state, the button that confirms stopping the interface
// holding the link, the address pop-up and the warnings above the keys. Row r is entry r - 1
// of the button and editor lists.
class NxDispConfNetwork : public NxDispConf {
    Q_OBJECT
public:
    static constexpr uint8_t SOFT_KEY_ETHERNET = 0;
    static constexpr uint8_t SOFT_KEY_WAP = 1;
    static constexpr uint8_t SOFT_KEY_WIFI = 2;
    static constexpr uint8_t SOFT_KEY_CONNECTION = 7;

    NxDispConfNetwork(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, QString title,
                      NxIconId titleIcon);

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

    // The confirmation button of a stop request; hidden while no question is asked.
    NxWidget::NxResetButton* stopInterfaceButton() const { return m_stopButton; }

public slots:
    void updateMenuButtons() override = 0;
    void manageEditionMode(bool on = false, bool accept = false) override;
    virtual void slotConnectionStateChanged(NxCtx::NxConnectionState state);
    void slotStopInterfaceAsked(bool asked);

protected:
    // Clears the eight keys; outside edit mode sets the family keys and the warnings.
    void createMenuButtonsLayout();
    // The page's family key highlighted and key 8 from its interface's state.
    void showConnectionKey(uint8_t familyKey, NxCtx::NxContextNetworkTcpIp const* controller);
    // Keys 1 to 5 of the on-screen keyboard, the open keyboard's page lit.
    void showKeyboardKeys();
    // The context's codes then the controller's; each code of a slot shows its icon there, a
    // later code replacing an earlier one. Returns the number of codes walked.
    int16_t showWarnings(NxCtx::NxContextNetworkTcpIp* controller, std::initializer_list<short> slot7,
                         std::initializer_list<short> slot6);
    // The last line of a page's layout: the stop button over soft key 8.
    QHBoxLayout* newStopInterfaceRow();
    // Touches of the row buttons, editor labels and enter buttons, and the context's enter
    // highlight on every enter button.
    void wireRowTouches();
    // The selected row's label text, empty for row 0 or beyond the list.
    QString selectedRowLabel() const;
    // The fifteen-field IPv4 editor from the context's pop-up value, and its title.
    NxWidget::NxMultiFieldsLineEditor* newAddressEditor() const;
    NxWidget::NxTitle* newPopupTitle(QString const& suffix) const;

    static NxWidget::NxButton* newRowLabel(QString const& text, int height, QWidget* parent);
    static QFont rowFont();

    NxCtx::NxContextNetworkTcpIp* ethernetController() const;
    NxCtx::NxContextNetworkTcpIp* wapController() const;
    NxCtx::NxContextNetworkTcpIp* wifiController() const;

private:
    void dropStopConnections();

    NxWidget::NxResetButton* m_stopButton = nullptr;
    QList<QMetaObject::Connection> m_stopConnections;
};

} // namespace NxDisp
} // namespace NxView
