/*
 * Declares the energy-cost settings section: a base price per unit of energy plus time windows
 * that carry their own tariff and weekdays. Getters read the members directly, while changes go
 * through setters that return a status and announce accepted values by signal. Storage is split
 * into one private write and one private read step for each group of settings. The window setters
 * and getters share a zero-based index into one fixed array.
 */
#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxenergyunit.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

namespace NxConf {

// One billing time window with its own tariff.
struct NxBillingTimeWindow {
    // Independent of the weekday flags, so an enabled window may still have no day selected.
    bool enabled = false;
    uint8_t startingHour = 0;
    // Counted in hours from startingHour. The two must not add up to more than 24: hour 22 with
    // duration 2 just fits.
    uint8_t duration = 1;
    double specificTariff = 0;
    bool monday = false;
    bool tuesday = false;
    bool wednesday = false;
    bool thursday = false;
    bool friday = false;
    bool saturday = false;
    bool sunday = false;
};

// Energy unit, currency symbol, base tariff and eight billing time windows.
// Every setter emits on each accepted call, changed or not.
class NxConfEnergy : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr int WINDOW_COUNT = 8;
    static constexpr double MAX_TARIFF = 9999.9999;

    explicit NxConfEnergy(QObject* parent = nullptr);
    ~NxConfEnergy() override;

    // Written by hand because QObject deletes its copy assignment, so the compiler cannot generate
    // one here.
    NxConfEnergy& operator=(NxConfEnergy const& other);

    NxEnergyUnit energyUnit() const { return m_energyUnit; }
    QString currency() const { return m_currency; }
    double baseTariff() const { return m_baseTariff; }
    // Returns a copy, so editing it leaves the section unchanged until it is passed to
    // setBillingTimeWindow(). As in the getters below, the index goes to std::array's unchecked
    // operator[], so callers must keep it between 0 and WINDOW_COUNT - 1.
    NxBillingTimeWindow billingTimeWindow(uint8_t i) const { return m_windows[i]; }
    bool timeWindowEnabled(uint8_t i) const { return m_windows[i].enabled; }
    bool timeWindowMonday(uint8_t i) const { return m_windows[i].monday; }
    bool timeWindowTuesday(uint8_t i) const { return m_windows[i].tuesday; }
    bool timeWindowWednesday(uint8_t i) const { return m_windows[i].wednesday; }
    bool timeWindowThursday(uint8_t i) const { return m_windows[i].thursday; }
    bool timeWindowFriday(uint8_t i) const { return m_windows[i].friday; }
    bool timeWindowSaturday(uint8_t i) const { return m_windows[i].saturday; }
    bool timeWindowSunday(uint8_t i) const { return m_windows[i].sunday; }
    uint8_t timeWindowStartingHour(uint8_t i) const { return m_windows[i].startingHour; }
    uint8_t timeWindowDuration(uint8_t i) const { return m_windows[i].duration; }
    double timeWindowTariff(uint8_t i) const { return m_windows[i].specificTariff; }

    // Since an accepted call emits even for an unchanged value, a slot that calls the setter back
    // must compare first, or the two would keep triggering each other.
    int setEnergyUnit(NxEnergyUnit const& unit);
    int setCurrency(QString const& text);
    int setBaseTariff(double tariff);
    // A window is taken whole: one that does not fit in the day is refused, not clipped.
    int setBillingTimeWindow(uint8_t i, NxBillingTimeWindow window);
    int setTimeWindowEnabled(uint8_t i, bool on);
    int setTimeWindowMonday(uint8_t i, bool on);
    int setTimeWindowTuesday(uint8_t i, bool on);
    int setTimeWindowWednesday(uint8_t i, bool on);
    int setTimeWindowThursday(uint8_t i, bool on);
    int setTimeWindowFriday(uint8_t i, bool on);
    int setTimeWindowSaturday(uint8_t i, bool on);
    int setTimeWindowSunday(uint8_t i, bool on);
    // These two shorten the duration so that the window ends by midnight.
    int setTimeWindowStartingHour(uint8_t i, uint8_t hour);
    // With starting hour 20, for example, a longer duration is cut to 4.
    int setTimeWindowDuration(uint8_t i, uint8_t duration);
    int setTimeWindowTariff(uint8_t i, double tariff);

    // Factor from watt-hours to the unit.
    static float unitToRatio(NxEnergyUnit unit);
    static QString unitToString(NxEnergyUnit unit);
    // Each UTF-16 code unit as \uXXXX (lower-case hex), the stored form of the currency.
    static QString toUnicode(QString text);
    static QString currencyAlphabet();

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newEnergyUnit(NxConf::NxEnergyUnit unit);
    void newCurrencySymbol(QString text);
    void newBaseTariff(double tariff);
    // Carries the whole window, whichever of its fields changed. The type is spelled with its
    // namespace because moc records parameter types as text.
    void newBillingTimeWindow(uint8_t i, NxConf::NxBillingTimeWindow window);

private:
    // Each writer has a reader counterpart below; a change to the stored form has to be made in
    // both.
    void writeEnergyUnit(QJsonObject& json) const;
    void writeCurrencySymbol(QJsonObject& json) const;
    void writeBaseTariff(QJsonObject& json) const;
    void writeBillingTimeWindows(QJsonObject& json) const;
    int readEnergyUnit(QJsonObject const& obj);
    int readCurrencySymbol(QJsonObject const& obj);
    int readBaseTariff(QJsonObject const& obj);
    int readBillingTimeWindows(QJsonObject const& obj);

    // A template without a body here: its definition must be visible in any source file that calls
    // it.
    template <typename Change>
    int changeWindow(uint8_t i, Change&& change);

    NxEnergyUnit m_energyUnit{ENERGY_UNIT_WH};
    QString m_currency;
    double m_baseTariff = 0.1223;
    // The field defaults of the struct apply to each element, so the windows start disabled, with
    // no weekday and a duration of 1.
    std::array<NxBillingTimeWindow, WINDOW_COUNT> m_windows{};
};

} // namespace NxConf

// Has to stand outside the namespace, at global scope. It lets a window travel in a QVariant.
Q_DECLARE_METATYPE(NxConf::NxBillingTimeWindow)
