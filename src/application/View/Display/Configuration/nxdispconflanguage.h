#pragma once

#include "View/Display/Configuration/nxdispconf.h"

#include <QString>
#include <QVector>

#include <cstdint>

namespace NxView {
namespace NxWidget {
class NxRadioButton;
}

namespace NxDisp {

// Display 18: one radio button per installed language, eight to a line, checked on the
// current one. Entry i is row i / 8 + 1, column i % 8 + 1 of the context's selection.
class NxDispConfLanguage : public NxDispConf {
    Q_OBJECT
public:
    static constexpr int LANGUAGES_PER_LINE = 8;

    NxDispConfLanguage(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfLanguage() override;

    void updateAppColors() override;
    // The text of radio button n, empty past the list.
    QString getLanguage(short n) const;

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void newLanguageSlot(QString code, int index);

protected slots:
    void manageObjectPressed() override;
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

private:
    void buildUI();

    QVector<NxWidget::NxRadioButton*> m_languages;
    // The tags the buttons were built with, as read at construction.
    QList<QString> m_tags;
};

} // namespace NxDisp
} // namespace NxView
