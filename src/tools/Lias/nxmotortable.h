#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace NxTools {
namespace NxLias {

// One induction motor of the coefficient table.
struct NxMotorRow {
    float power = 0;      // kW at 50 Hz
    float power2 = 0;     // same power in another unit, unused
    float syncRpm = 0;    // synchronous speed at 50 Hz
    uint32_t variant = 0; // tells apart rows of equal power and speed
    double efficiency = 0; // percent
    double a0 = 0, a1 = 0, a2 = 0, a3 = 0;
};

// Table of motors sorted by power, then synchronous speed, then variant.
// Its text form is described at the top of nxmotortable.csv.
class NxMotorTable {
public:
    NxMotorTable() = default;

    // Parses the text form. A malformed or unsorted table is refused whole: false,
    // the table left empty and the reason in error.
    bool parse(QByteArray const& text, QString* error = nullptr);
    bool load(QString const& path, QString* error = nullptr);

    std::vector<NxMotorRow> const& rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.empty(); }

    // The table built into the program, loaded once.
    static NxMotorTable const& builtIn();

private:
    std::vector<NxMotorRow> m_rows;
};

} // namespace NxLias
} // namespace NxTools
