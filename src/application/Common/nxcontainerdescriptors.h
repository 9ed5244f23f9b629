#pragma once

#include "Common/nxmeasuredescriptor.h"

#include <array>
#include <cstddef>

// Measure descriptors of the measurement containers, one table per shape of value
// (channel layout, unit, element type, count). Read-only: a container that sets counts,
// ranks or units before it writes (energy units, harmonic ranks, raw-sample counts) works on
// its own copy (descriptorCopy), so no adjustment leaks into another description or thread.
namespace NxContainer {

using NxSerializer::st_MP;

// ALL: the order A, U, V, which is not the channel-index order.
inline const st_MP ALL_N_B[11] = {
    {"A1", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"A2", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"A3", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"AN", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"U1", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"U2", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"U3", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"V1", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"V2", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"V3", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"VN", QString(), "Boolean", st_MP::makeShape(1), 1}};
inline const st_MP L123N_A_F[4] = {
    {"L1", QStringLiteral("A"), "float", st_MP::makeShape(1), 1},
    {"L2", QStringLiteral("A"), "float", st_MP::makeShape(1), 1},
    {"L3", QStringLiteral("A"), "float", st_MP::makeShape(1), 1},
    {"N", QStringLiteral("A"), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123N_V_F[4] = {
    {"L1", QStringLiteral("V"), "float", st_MP::makeShape(1), 1},
    {"L2", QStringLiteral("V"), "float", st_MP::makeShape(1), 1},
    {"L3", QStringLiteral("V"), "float", st_MP::makeShape(1), 1},
    {"N", QStringLiteral("V"), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123N_P_F[4] = {
    {"L1", QStringLiteral("%"), "float", st_MP::makeShape(1), 1},
    {"L2", QStringLiteral("%"), "float", st_MP::makeShape(1), 1},
    {"L3", QStringLiteral("%"), "float", st_MP::makeShape(1), 1},
    {"N", QStringLiteral("%"), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123N_D_F[4] = {
    {"L1", QStringLiteral("Deg"), "float", st_MP::makeShape(1), 1},
    {"L2", QStringLiteral("Deg"), "float", st_MP::makeShape(1), 1},
    {"L3", QStringLiteral("Deg"), "float", st_MP::makeShape(1), 1},
    {"N", QStringLiteral("Deg"), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123N_N_F[4] = {
    {"L1", QString(), "float", st_MP::makeShape(1), 1},
    {"L2", QString(), "float", st_MP::makeShape(1), 1},
    {"L3", QString(), "float", st_MP::makeShape(1), 1},
    {"N", QString(), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123N_N_UI16[4] = {
    {"L1", QString(), "uint16", st_MP::makeShape(1), 1},
    {"L2", QString(), "uint16", st_MP::makeShape(1), 1},
    {"L3", QString(), "uint16", st_MP::makeShape(1), 1},
    {"N", QString(), "uint16", st_MP::makeShape(1), 1}};
inline const st_MP L123N_N_FLAG_16[4] = {
    {"L1", QString(), "flag16", st_MP::makeShape(1), 1},
    {"L2", QString(), "flag16", st_MP::makeShape(1), 1},
    {"L3", QString(), "flag16", st_MP::makeShape(1), 1},
    {"N", QString(), "flag16", st_MP::makeShape(1), 1}};
inline const st_MP L123N_A_F_sizeMaxNbHarmonic[4] = {
    {"L1", QStringLiteral("A"), "float", st_MP::makeShape(128), 128},
    {"L2", QStringLiteral("A"), "float", st_MP::makeShape(128), 128},
    {"L3", QStringLiteral("A"), "float", st_MP::makeShape(128), 128},
    {"N", QStringLiteral("A"), "float", st_MP::makeShape(128), 128}};
inline const st_MP L123N_V_F_sizeMaxNbHarmonic[4] = {
    {"L1", QStringLiteral("V"), "float", st_MP::makeShape(128), 128},
    {"L2", QStringLiteral("V"), "float", st_MP::makeShape(128), 128},
    {"L3", QStringLiteral("V"), "float", st_MP::makeShape(128), 128},
    {"N", QStringLiteral("V"), "float", st_MP::makeShape(128), 128}};
inline const st_MP L123N_P_F_sizeMaxNbHarmonic[4] = {
    {"L1", QStringLiteral("%"), "float", st_MP::makeShape(128), 128},
    {"L2", QStringLiteral("%"), "float", st_MP::makeShape(128), 128},
    {"L3", QStringLiteral("%"), "float", st_MP::makeShape(128), 128},
    {"N", QStringLiteral("%"), "float", st_MP::makeShape(128), 128}};
inline const st_MP L123N_A_F_sizeMaxInterNbHarmonic[4] = {
    {"L1", QStringLiteral("A"), "float", st_MP::makeShape(127), 127},
    {"L2", QStringLiteral("A"), "float", st_MP::makeShape(127), 127},
    {"L3", QStringLiteral("A"), "float", st_MP::makeShape(127), 127},
    {"N", QStringLiteral("A"), "float", st_MP::makeShape(127), 127}};
inline const st_MP L123N_V_F_sizeMaxInterNbHarmonic[4] = {
    {"L1", QStringLiteral("V"), "float", st_MP::makeShape(127), 127},
    {"L2", QStringLiteral("V"), "float", st_MP::makeShape(127), 127},
    {"L3", QStringLiteral("V"), "float", st_MP::makeShape(127), 127},
    {"N", QStringLiteral("V"), "float", st_MP::makeShape(127), 127}};
inline const st_MP L123N_P_F_sizeMaxInterNbHarmonic[4] = {
    {"L1", QStringLiteral("%"), "float", st_MP::makeShape(127), 127},
    {"L2", QStringLiteral("%"), "float", st_MP::makeShape(127), 127},
    {"L3", QStringLiteral("%"), "float", st_MP::makeShape(127), 127},
    {"N", QStringLiteral("%"), "float", st_MP::makeShape(127), 127}};
// Phase angles of ranks 2 to 63: three phases only, despite the name.
inline const st_MP L123N_D_F_sizeMaxNbHarmDephasing[3] = {
    {"L1", QStringLiteral("Deg"), "float", st_MP::makeShape(62, 2, 63), 64},
    {"L2", QStringLiteral("Deg"), "float", st_MP::makeShape(62, 2, 63), 64},
    {"L3", QStringLiteral("Deg"), "float", st_MP::makeShape(62, 2, 63), 64}};
// Counts set from the nominal frequency by the waveform container.
inline const st_MP L123N_A_I16_rawSamplesSize[4] = {
    {"L1", QStringLiteral("A"), "int16", st_MP::makeShape(0), 0},
    {"L2", QStringLiteral("A"), "int16", st_MP::makeShape(0), 0},
    {"L3", QStringLiteral("A"), "int16", st_MP::makeShape(0), 0},
    {"N", QStringLiteral("A"), "int16", st_MP::makeShape(0), 0}};
inline const st_MP L123N_V_I16_rawSamplesSize[4] = {
    {"L1", QStringLiteral("V"), "int16", st_MP::makeShape(0), 0},
    {"L2", QStringLiteral("V"), "int16", st_MP::makeShape(0), 0},
    {"L3", QStringLiteral("V"), "int16", st_MP::makeShape(0), 0},
    {"N", QStringLiteral("V"), "int16", st_MP::makeShape(0), 0}};
inline const st_MP L123N_A_D_rawSamplesSize[4] = {
    {"L1", QStringLiteral("A"), "double", st_MP::makeShape(0), 0},
    {"L2", QStringLiteral("A"), "double", st_MP::makeShape(0), 0},
    {"L3", QStringLiteral("A"), "double", st_MP::makeShape(0), 0},
    {"N", QStringLiteral("A"), "double", st_MP::makeShape(0), 0}};
inline const st_MP L123N_V_D_rawSamplesSize[4] = {
    {"L1", QStringLiteral("V"), "double", st_MP::makeShape(0), 0},
    {"L2", QStringLiteral("V"), "double", st_MP::makeShape(0), 0},
    {"L3", QStringLiteral("V"), "double", st_MP::makeShape(0), 0},
    {"N", QStringLiteral("V"), "double", st_MP::makeShape(0), 0}};
inline const st_MP L123N_N_F_maxNbCycle[4] = {
    {"L1", QString(), "float", st_MP::makeShape(0), 0},
    {"L2", QString(), "float", st_MP::makeShape(0), 0},
    {"L3", QString(), "float", st_MP::makeShape(0), 0},
    {"N", QString(), "float", st_MP::makeShape(0), 0}};
inline const st_MP L123N_TSPEC_STR_maxNbCycle[4] = {
    {"L1", QStringLiteral("timespec"), "UnicodeString", st_MP::makeShape(0), 0},
    {"L2", QStringLiteral("timespec"), "UnicodeString", st_MP::makeShape(0), 0},
    {"L3", QStringLiteral("timespec"), "UnicodeString", st_MP::makeShape(0), 0},
    {"N", QStringLiteral("timespec"), "UnicodeString", st_MP::makeShape(0), 0}};
inline const st_MP L123N_TSTEP_STR_maxNbCycle[4] = {
    {"L1", QStringLiteral("timestep"), "UnicodeString", st_MP::makeShape(0), 0},
    {"L2", QStringLiteral("timestep"), "UnicodeString", st_MP::makeShape(0), 0},
    {"L3", QStringLiteral("timestep"), "UnicodeString", st_MP::makeShape(0), 0},
    {"N", QStringLiteral("timestep"), "UnicodeString", st_MP::makeShape(0), 0}};
inline const st_MP L123S_W_F[4] = {
    {"L1", QStringLiteral("W"), "float", st_MP::makeShape(1), 1},
    {"L2", QStringLiteral("W"), "float", st_MP::makeShape(1), 1},
    {"L3", QStringLiteral("W"), "float", st_MP::makeShape(1), 1},
    {"S", QStringLiteral("W"), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123S_VAR_F[4] = {
    {"L1", QStringLiteral("var"), "float", st_MP::makeShape(1), 1},
    {"L2", QStringLiteral("var"), "float", st_MP::makeShape(1), 1},
    {"L3", QStringLiteral("var"), "float", st_MP::makeShape(1), 1},
    {"S", QStringLiteral("var"), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123S_VARD_F[4] = {
    {"L1", QStringLiteral("var"), "float", st_MP::makeShape(1), 1},
    {"L2", QStringLiteral("var"), "float", st_MP::makeShape(1), 1},
    {"L3", QStringLiteral("var"), "float", st_MP::makeShape(1), 1},
    {"S", QStringLiteral("var"), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123S_VA_F[4] = {
    {"L1", QStringLiteral("VA"), "float", st_MP::makeShape(1), 1},
    {"L2", QStringLiteral("VA"), "float", st_MP::makeShape(1), 1},
    {"L3", QStringLiteral("VA"), "float", st_MP::makeShape(1), 1},
    {"S", QStringLiteral("VA"), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123S_N_F[4] = {
    {"L1", QString(), "float", st_MP::makeShape(1), 1},
    {"L2", QString(), "float", st_MP::makeShape(1), 1},
    {"L3", QString(), "float", st_MP::makeShape(1), 1},
    {"S", QString(), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123S_N_B[4] = {
    {"L1", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"L2", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"L3", QString(), "Boolean", st_MP::makeShape(1), 1},
    {"S", QString(), "Boolean", st_MP::makeShape(1), 1}};
inline const st_MP L123S_N_FLAG_16[4] = {
    {"L1", QString(), "flag16", st_MP::makeShape(1), 1},
    {"L2", QString(), "flag16", st_MP::makeShape(1), 1},
    {"L3", QString(), "flag16", st_MP::makeShape(1), 1},
    {"S", QString(), "flag16", st_MP::makeShape(1), 1}};
// Units set from the configured energy unit and currency by the energy container.
inline const st_MP L123S_ENERGY_UNIT_1_F[4] = {
    {"L1", QString(), "float", st_MP::makeShape(1), 1},
    {"L2", QString(), "float", st_MP::makeShape(1), 1},
    {"L3", QString(), "float", st_MP::makeShape(1), 1},
    {"S", QString(), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123S_ENERGY_UNIT_2_F[4] = {
    {"L1", QString(), "float", st_MP::makeShape(1), 1},
    {"L2", QString(), "float", st_MP::makeShape(1), 1},
    {"L3", QString(), "float", st_MP::makeShape(1), 1},
    {"S", QString(), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123S_ENERGY_UNIT_3_F[4] = {
    {"L1", QString(), "float", st_MP::makeShape(1), 1},
    {"L2", QString(), "float", st_MP::makeShape(1), 1},
    {"L3", QString(), "float", st_MP::makeShape(1), 1},
    {"S", QString(), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123S_ENERGY_UNIT_4_F[4] = {
    {"L1", QString(), "float", st_MP::makeShape(1), 1},
    {"L2", QString(), "float", st_MP::makeShape(1), 1},
    {"L3", QString(), "float", st_MP::makeShape(1), 1},
    {"S", QString(), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123S_ENERGY_CURRENCY_F[4] = {
    {"L1", QString(), "float", st_MP::makeShape(1), 1},
    {"L2", QString(), "float", st_MP::makeShape(1), 1},
    {"L3", QString(), "float", st_MP::makeShape(1), 1},
    {"S", QString(), "float", st_MP::makeShape(1), 1}};
inline const st_MP L123_V_F_sizeMaxArrayPtPPtNDc3kHz[3] = {
    {"L1", QStringLiteral("V"), "float", st_MP::makeShape(750), 750},
    {"L2", QStringLiteral("V"), "float", st_MP::makeShape(750), 750},
    {"L3", QStringLiteral("V"), "float", st_MP::makeShape(750), 750}};
inline const st_MP A123_N_F[3] = {
    {"A1", QString(), "float", st_MP::makeShape(1), 1},
    {"A2", QString(), "float", st_MP::makeShape(1), 1},
    {"A3", QString(), "float", st_MP::makeShape(1), 1}};
inline const st_MP V123_N_F[3] = {
    {"V1", QString(), "float", st_MP::makeShape(1), 1},
    {"V2", QString(), "float", st_MP::makeShape(1), 1},
    {"V3", QString(), "float", st_MP::makeShape(1), 1}};
inline const st_MP AUV_P_F[3] = {
    {"A", QStringLiteral("%"), "float", st_MP::makeShape(1), 1},
    {"U", QStringLiteral("%"), "float", st_MP::makeShape(1), 1},
    {"V", QStringLiteral("%"), "float", st_MP::makeShape(1), 1}};
inline const st_MP S_TSPEC_STR[1] = {
    {"S", QStringLiteral("timespec"), "UnicodeString", st_MP::makeShape(1), 1}};

// A private, adjustable copy of a descriptor table.
template <std::size_t N>
std::array<st_MP, N> descriptorCopy(const st_MP (&table)[N])
{
    std::array<st_MP, N> copy{};
    for (std::size_t i = 0; i < N; ++i)
        copy[i] = table[i];
    return copy;
}

} // namespace NxContainer
