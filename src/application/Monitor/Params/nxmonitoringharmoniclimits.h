#pragma once

#include <QtGlobal>

namespace NxMonit {

// Harmonic voltage limits of the report standards, indexed by order 0 to 50, in hundredths of
// a percent of the fundamental; orders 0 and 1 hold 0, and 0 means no limit.
inline constexpr int HARMONIC_LIMITS_SIZE = 51;

// Stands for (2.27 × 17 / h − 0.27) %, the rule for the odd orders from 17 to 49 that are not
// multiples of 3.
inline constexpr quint32 HARMONIC_LIMIT_BY_RULE = 990000;

// Rows of ten orders, the first order of each row in its comment.
// EN 50160 gives the low- and medium-voltage networks the same figures.
inline constexpr quint32 tc_c_harmonicLimitsEN50160Low[HARMONIC_LIMITS_SIZE] = {
    /*  0 */ 0, 0, 200, 500, 100, 600, 50, 500, 50, 150,
    /* 10 */ 50, 350, 50, 300, 50, 50, 50, 200, 50, 150,
    /* 20 */ 50, 50, 50, 150, 50, 150, 0, 0, 0, 0,
    /* 30 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* 40 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* 50 */ 0,
};

inline constexpr quint32 tc_c_harmonicLimitsEN50160Medium[HARMONIC_LIMITS_SIZE] = {
    /*  0 */ 0, 0, 200, 500, 100, 600, 50, 500, 50, 150,
    /* 10 */ 50, 350, 50, 300, 50, 50, 50, 200, 50, 150,
    /* 20 */ 50, 50, 50, 150, 50, 150, 0, 0, 0, 0,
    /* 30 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* 40 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* 50 */ 0,
};

inline constexpr quint32 tc_c_harmonicLimitsEN50160High[HARMONIC_LIMITS_SIZE] = {
    /*  0 */ 0, 0, 190, 300, 100, 500, 50, 400, 50, 130,
    /* 10 */ 50, 300, 50, 250, 50, 50, 50, 0, 50, 0,
    /* 20 */ 50, 50, 50, 0, 50, 0, 0, 0, 0, 0,
    /* 30 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* 40 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* 50 */ 0,
};

inline constexpr quint32 tc_c_harmonicLimitsIEC62749MediumLow[HARMONIC_LIMITS_SIZE] = {
    /*  0 */ 0, 0, 200, 500, 150, 600, 75, 500, 75, 150,
    /* 10 */ 75, 350, 75, 300, 75, 100, 75, 200, 75, 180,
    /* 20 */ 75, 75, 75, 150, 75, 150, 50, 50, 50, HARMONIC_LIMIT_BY_RULE,
    /* 30 */ 50, HARMONIC_LIMIT_BY_RULE, 50, 50, 50, HARMONIC_LIMIT_BY_RULE, 50, HARMONIC_LIMIT_BY_RULE, 50, 50,
    /* 40 */ 50, HARMONIC_LIMIT_BY_RULE, 50, HARMONIC_LIMIT_BY_RULE, 50, 50, 50, HARMONIC_LIMIT_BY_RULE, 50, HARMONIC_LIMIT_BY_RULE,
    /* 50 */ 50,
};

inline constexpr quint32 tc_c_harmonicLimitsIEC62749High[HARMONIC_LIMITS_SIZE] = {
    /*  0 */ 0, 0, 190, 300, 100, 500, 50, 400, 50, 200,
    /* 10 */ 50, 300, 50, 250, 0, 0, 0, 0, 0, 0,
    /* 20 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* 30 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* 40 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* 50 */ 0,
};

// No interharmonic limits.
inline constexpr quint32 tc_c_interharmonicLimits[HARMONIC_LIMITS_SIZE] = {};

} // namespace NxMonit
