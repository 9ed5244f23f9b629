#pragma once

#include "View/Display/Help/nxhelpfacts.h"
#include "View/Display/nxdisplay.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>
#include <initializer_list>

class QLabel;

namespace NxCtx {
class NxContextConfiguration;
}

namespace NxView {
namespace NxDisp {

// The help screen (display 52): up to twelve rows explaining the keys, soft keys and symbols
// of the screen the help key was pressed on, one page per soft key, each page ending with the
// texts of the warnings active there. It reads the instrument's state and never changes it.
class NxDispHelp : public NxDisplay {
    Q_OBJECT
public:
    static constexpr uint16_t ROW_COUNT = 12;
    // Where a page's state comes from; the instrument reads it from the manager.
    using FactsReader = std::function<NxHelpFacts(NxCtx::NxContextMgr*)>;

    NxDispHelp(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, FactsReader reader = {});
    ~NxDispHelp() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

    // The row index used, -1 when the page is full.
    int16_t addLine(NxIconId icon, QString const& text);
    int16_t addLine(QString const& key, QString const& text);
    void clear();
    void addWarningMessages(QVector<short>& codes);

    // Page builders, one per calling screen family; each reads the displayed page.
    void displayHelpHome();
    void displayHelpWaveform();
    void displayHelpHarmonic();
    void displayHelpPower();
    void displayHelpEnergy();
    void displayHelpPhoto();
    void displayHelpMonitoringOutcome();
    void displayHelpAlarm();
    void displayHelpInrush();
    void displayHelpTransient();
    void displayHelpTrend();
    void displayHelpMonitoring();
    void displayHelpConfig();
    // Set-up page builders, one per sub-mode; the pages read the configuration context's
    // state through the facts read from it.
    void displayHelpConfigGeneral(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigAbout(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigAlarm(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigCalc(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigHookup(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigDateTime(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigDisplay(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigEnergy(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigInrush(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigLanguage(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigMemory(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigMonitoring(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigMotor(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigNetwork(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigRatios(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigTimeZone(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigTransient(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigTrend(NxCtx::NxContextConfiguration* configuration);
    void displayHelpConfigUpdate(NxCtx::NxContextConfiguration* configuration);
    // The rows of a list of records (kind 0) or captures (1), or of record data (2);
    // variant 2 adds the filter rows, any nonzero variant the closing row of page 1.
    void displayListHelp(int count, uint16_t pageCount, bool deleteSelected, bool deleteDisabled, uint8_t kind,
                         uint16_t variant);

public slots:
    void updateHelpPage();
    void updateMenuButtons() override;

private:
    // One row of a page table: an icon row when key is null, else a key row. A measure
    // symbol is translated as a measure; a fixed key (units, markers) is shown as written.
    struct Row {
        NxIconId icon;
        const char* key;
        const char* text;
        bool shown;
        bool fixedKey;
    };
    static Row iconRow(NxIconId id, const char* text, bool shown = true) { return Row{id, nullptr, text, shown, false}; }
    static Row measureRow(const char* key, const char* text, bool shown = true) { return Row{0, key, text, shown, false}; }
    static Row fixedRow(const char* key, const char* text, bool shown = true) { return Row{0, key, text, shown, true}; }
    void addRows(std::initializer_list<Row> rows);

    void buildLayout();
    // The direct power or energy row's condition, on the calling screen's filter.
    bool directComponentShown() const;
    bool hasDcSensor(int channel) const;
    // Sub-mode of the calling screen; -1 when it does not hold that type.
    template <typename T> int subModeAs() const;
    void scheduleHelp(const char* setupText);
    void energyUnitRow();
    // Set-up pages: the four rows that end many page 1s, the connection row of an
    // interface, the measure key pages of the trend and monitoring measure tabs.
    void editingRows();
    void connectionRow(bool enabled);
    void measureKeyPage(uint8_t page);

    QVector<NxIconId> m_icons;
    QVector<QLabel*> m_keys;
    QVector<QLabel*> m_texts;
    uint16_t m_rowCount = 0;
    FactsReader m_reader;
    NxHelpFacts m_facts;
};

} // namespace NxDisp
} // namespace NxView
