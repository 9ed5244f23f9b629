#pragma once

#include <QFrame>
#include <QString>

class QHBoxLayout;
class QLabel;

namespace NxView {
namespace NxWidget {

class NxButton;

// Kind of network a row lists; it does not change the row's look.
enum NxNetworkType : int { NETWORK_TYPE_NONE = 0, NETWORK_TYPE_WIFI = 1 };

// One scanned network: signal-strength icon, padlock and the name on a touch button.
class NxNetwork : public QFrame {
    Q_OBJECT
public:
    explicit NxNetwork(NxNetworkType type);
    ~NxNetwork() override;

    NxButton* button() const { return m_nameButton; }
    // The name is shown as plain text: it comes from the air.
    void setName(QString name);
    void setSecurity(QString security);
    void setSignalAmplitude(int amplitude);
    void updateIcons();
    void setHighlight(bool highlight);
    void setNetworkVisible(bool visible);
    void updateAppColors();

private:
    NxNetworkType m_type;
    QString m_security = QStringLiteral("none");
    int m_signalAmplitude = 0;
    bool m_highlight = false;
    NxButton* m_nameButton = nullptr;
    QLabel* m_securityLabel = nullptr;
    QLabel* m_signalLabel = nullptr;
    QHBoxLayout* m_layout = nullptr;
};

} // namespace NxWidget
} // namespace NxView
