#!/usr/bin/env python3
"""Writes nxmotortable.csv, the induction-motor table of the nameplate load estimation.

    python3 nxmotortable.py > nxmotortable.csv     regenerate the table
    python3 nxmotortable.py --check nxmotortable.csv   exit 1 when the file differs

Where the figures come from
---------------------------
Rated efficiencies (50 Hz, percent), by rated power and pole count:
  * IEC 60034-30-1:2014, "Rotating electrical machines - Part 30-1: Efficiency
    classes of line operated AC motors (IE code)", tables of the nominal
    efficiency limits of classes IE1, IE2 and IE3 for 2, 4, 6 and 8 poles at
    50 Hz (0.12 kW to 1000 kW; one figure from 200 to 1000 kW), and the IE4 figure
    of 4-pole motors from 200 to 1000 kW (96.7 %).  TABLE_* below holds them.
    Between two tabulated powers the IE2 and IE3 figures come from the standard's
    own interpolation, the cubic in x = log10(P / 1 kW)
        efficiency = A x^3 + B x^2 + C x + D,
    with the 50 Hz coefficients of Regulation (EU) 2019/1781 (Annex I) per class
    and pole count, one set below 0.75 kW and one from 0.75 kW to 200 kW (CUBIC_*
    below), rounded to 0.1 %.  The cubics give every tabulated IE2 and IE3 figure
    back to the 0.1 %; 0.75 kW itself is on the upper set's curve.  IE1 figures
    are used at tabulated powers only.
  * Below 0.12 kW (small motors, outside the standard): the IE1 figure at 0.12 kW
    of the same pole count, less 4 points for each halving of the power (a 2-pole
    0.025 kW motor: 45.0 - 4 x log2(0.12 / 0.025) = 35.9 %).  This is an
    assumption of this table, not a figure of any standard.
  * Above 1000 kW, and for 10 and 12 poles (outside the standard): the IE1 figure
    of 1000 kW of the pole count (8 poles for 10 and 12 poles), less 0.5 point for
    10 poles and 1.0 point for 12 poles.
Loss coefficients A0..A3 (losses = A0 + A1 x + A2 x^2 + A3 x^3 in per unit of the
rated output, x the output in per unit) from a stated split of the rated losses
L = 1 / eta - 1:
  * additional (stray) load losses: the assigned value of IEC 60034-2-1:2014,
    P_LL = P1 (0.025 - 0.005 log10(P2 / 1 kW)) for 1 kW < P2 < 10000 kW, 2.5 % of
    the input P1 at 1 kW and below; they grow with the square of the load;
  * of the rest: iron losses 28 %, friction and windage 18 / 10 / 7 / 5 / 4 / 4 %
    for 2 / 4 / 6 / 8 / 10 / 12 poles, both constant; what remains is copper,
    60 % stator and 40 % rotor;
  * stator copper follows the square of the current, I^2 = i0^2 + (1 - i0^2) x^2,
    with the no-load current i0 = 0.30 / 0.40 / 0.45 / 0.50 / 0.55 / 0.60 per unit
    for 2 / 4 / 6 / 8 / 10 / 12 poles;
  * rotor copper is the slip times the air-gap power: x^2 (1 - s) / (1 - s x), s the
    rated slip, rotor copper over air-gap power (output + friction + rotor copper);
  * the cubic is the least-squares fit of those losses at x = 0.25, 0.5, 0.75, 1.0
    and 1.25 (the load points of IEC 60034-2-1) that holds L exactly at x = 1, so
    that the table's efficiency is the cubic's at rated load.
Which motors have rows
----------------------
Rated powers: the R20 preferred numbers (ISO 3) below 0.12 kW (0.02 to 0.09 kW) and
the R40 preferred numbers from 0.12 kW to 1400 kW, with each output that
IEC 60034-30-1 tabulates in place of the R40 number nearest to it: 178 powers.
Pole counts, ranges and rows (variant = IE class; 0 = outside the standard):
  2 poles  0.02 to 1320 kW; 4 poles 0.04 to 1400 kW; 6 poles 0.04 to 1400 kW;
  8 poles  0.12 to 1400 kW; 10 poles 300 to 1000 kW; 12 poles 335 to 1000 kW.
  * every power of the range in 0.12..1000 kW has the class the EU ecodesign rule
    (Regulation (EU) 2019/1781) asks for: IE2 below 0.75 kW, IE3 from 0.75 kW;
  * IE1 rows at the tabulated powers from 0.12 kW up to 500 kW (2 poles), 600 kW
    (4 and 6 poles) and 0.55 kW (8 poles);
  * IE2 rows at the tabulated powers from 4 kW (2, 4 and 6 poles) or 45 kW
    (8 poles) up to 1000 kW;
  * IE4 rows for 4 poles from 200 to 1000 kW.
These ranges keep the row counts of the instrument's table: 1075 rows, 20, 22,
207, 265, 294 and 267 at 500, 600, 750, 1000, 1500 and 3000 rpm.  Three rows are
the instrument's own and are kept as they are (KEPT_ROWS).
"""

import math
import sys

SPEEDS = {2: 3000, 4: 1500, 6: 1000, 8: 750, 10: 600, 12: 500}

# IEC 60034-30-1:2014, 50 Hz: power kW -> (2, 4, 6, 8 poles) percent.
TABLE_IE1 = {
    0.12: (45.0, 50.0, 38.3, 31.0), 0.18: (52.8, 57.0, 45.5, 38.0), 0.20: (54.6, 58.5, 47.6, 39.7),
    0.25: (58.2, 61.5, 52.1, 43.4), 0.37: (63.9, 66.0, 59.7, 49.7), 0.40: (64.9, 66.8, 61.1, 50.9),
    0.55: (69.0, 70.0, 65.8, 56.1), 0.75: (72.1, 72.1, 70.0, 61.2), 1.1: (75.0, 75.0, 72.9, 66.5),
    1.5: (77.2, 77.2, 75.2, 70.2), 2.2: (79.7, 79.7, 77.7, 74.2), 3: (81.5, 81.5, 79.7, 77.0),
    4: (83.1, 83.1, 81.4, 79.2), 5.5: (84.7, 84.7, 83.1, 81.4), 7.5: (86.0, 86.0, 84.7, 83.1),
    11: (87.6, 87.6, 86.4, 85.0), 15: (88.7, 88.7, 87.7, 86.2), 18.5: (89.3, 89.3, 88.6, 86.9),
    22: (89.9, 89.9, 89.2, 87.4), 30: (90.7, 90.7, 90.2, 88.3), 37: (91.2, 91.2, 90.8, 88.8),
    45: (91.7, 91.7, 91.4, 89.2), 55: (92.1, 92.1, 91.9, 89.7), 75: (92.7, 92.7, 92.6, 90.3),
    90: (93.0, 93.0, 92.9, 90.7), 110: (93.3, 93.3, 93.3, 91.1), 132: (93.5, 93.5, 93.5, 91.5),
    160: (93.8, 93.8, 93.8, 91.9), 200: (94.0, 94.0, 94.0, 92.5),
}
TABLE_IE2 = {
    0.12: (53.6, 59.1, 50.6, 39.8), 0.18: (60.4, 64.7, 56.6, 45.9), 0.20: (61.9, 65.9, 58.2, 47.4),
    0.25: (64.8, 68.5, 61.6, 50.6), 0.37: (69.5, 72.7, 67.6, 56.1), 0.40: (70.4, 73.5, 68.8, 57.2),
    0.55: (74.1, 77.1, 73.1, 61.7), 0.75: (77.4, 79.6, 75.9, 66.2), 1.1: (79.6, 81.4, 78.1, 70.8),
    1.5: (81.3, 82.8, 79.8, 74.1), 2.2: (83.2, 84.3, 81.8, 77.6), 3: (84.6, 85.5, 83.3, 80.0),
    4: (85.8, 86.6, 84.6, 81.9), 5.5: (87.0, 87.7, 86.0, 83.8), 7.5: (88.1, 88.7, 87.2, 85.3),
    11: (89.4, 89.8, 88.7, 86.9), 15: (90.3, 90.6, 89.7, 88.0), 18.5: (90.9, 91.2, 90.4, 88.6),
    22: (91.3, 91.6, 90.9, 89.1), 30: (92.0, 92.3, 91.7, 89.8), 37: (92.5, 92.7, 92.2, 90.3),
    45: (92.9, 93.1, 92.7, 90.7), 55: (93.2, 93.5, 93.1, 91.0), 75: (93.8, 94.0, 93.7, 91.6),
    90: (94.1, 94.2, 94.0, 91.9), 110: (94.3, 94.5, 94.3, 92.3), 132: (94.6, 94.7, 94.6, 92.6),
    160: (94.8, 94.9, 94.8, 93.0), 200: (95.0, 95.1, 95.0, 93.5),
}
TABLE_IE3 = {
    0.12: (60.8, 64.8, 57.7, 50.7), 0.18: (65.9, 69.9, 63.9, 58.7), 0.20: (67.2, 71.1, 65.4, 60.6),
    0.25: (69.7, 73.5, 68.6, 64.1), 0.37: (73.8, 77.3, 73.5, 69.3), 0.40: (74.6, 78.0, 74.4, 70.1),
    0.55: (77.8, 80.8, 77.2, 73.0), 0.75: (80.7, 82.5, 78.9, 75.0), 1.1: (82.7, 84.1, 81.0, 77.7),
    1.5: (84.2, 85.3, 82.5, 79.7), 2.2: (85.9, 86.7, 84.3, 81.9), 3: (87.1, 87.7, 85.6, 83.5),
    4: (88.1, 88.6, 86.8, 84.8), 5.5: (89.2, 89.6, 88.0, 86.2), 7.5: (90.1, 90.4, 89.1, 87.3),
    11: (91.2, 91.4, 90.3, 88.6), 15: (91.9, 92.1, 91.2, 89.6), 18.5: (92.4, 92.6, 91.7, 90.1),
    22: (92.7, 93.0, 92.2, 90.6), 30: (93.3, 93.6, 92.9, 91.3), 37: (93.7, 93.9, 93.3, 91.8),
    45: (94.0, 94.2, 93.7, 92.2), 55: (94.3, 94.6, 94.1, 92.5), 75: (94.7, 95.0, 94.6, 93.1),
    90: (95.0, 95.2, 94.9, 93.4), 110: (95.2, 95.4, 95.1, 93.7), 132: (95.4, 95.6, 95.4, 94.0),
    160: (95.6, 95.8, 95.6, 94.3), 200: (95.8, 96.0, 95.8, 94.6),
}
IE4_4POLE_200_1000 = 96.7
TABLES = {1: TABLE_IE1, 2: TABLE_IE2, 3: TABLE_IE3}

# Regulation (EU) 2019/1781, Annex I, 50 Hz interpolation coefficients (A, B, C, D) for
# 2, 4, 6 and 8 poles: CUBIC_LOW for 0.12 kW <= P < 0.75 kW, CUBIC_HIGH for
# 0.75 kW <= P <= 200 kW.
CUBIC_LOW = {
    2: ((22.4864, 27.7603, 37.8091, 82.458), (17.2751, 23.978, 35.5822, 84.9935),
        (-15.9218, -30.258, 16.6861, 79.1838), (6.4855, 9.4748, 36.852, 70.762)),
    3: ((6.8532, 6.2006, 25.1317, 84.0392), (7.6356, 4.8236, 21.0903, 86.0998),
        (-17.361, -44.538, -3.0554, 79.1318), (-0.5896, -25.526, 4.2884, 75.831)),
}
CUBIC_HIGH = {
    2: ((0.2972, -3.3454, 13.0651, 79.077), (0.0278, -1.9247, 10.4395, 80.9761),
        (0.0148, -2.4978, 13.247, 77.5603), (2.1311, -12.029, 26.719, 69.735)),
    3: ((0.3569, -3.3076, 11.6108, 82.2503), (0.0773, -1.8951, 9.2984, 83.7025),
        (0.1252, -2.613, 11.9963, 80.4769), (0.7189, -5.1678, 15.705, 77.074)),
}

# The instrument's own rows: (power, speed, variant) -> the line as it stands.
KEPT_ROWS = {
    (0.02, 3000, 0): "0.02;;3000;0;90.69999695;0.029228985;0.065054215;-0.079120092;0.067727931",
    (30.0, 1000, 1): "30;;1000;1;90.19999695;0.036011554;0.013049613;0.082996674;-0.028378433",
    (1400.0, 1500, 0): "1400;;1500;0;94;0.012381351;0.119750127;-0.304341882;0.203363627",
}

R40 = [1.00, 1.06, 1.12, 1.18, 1.25, 1.32, 1.40, 1.50, 1.60, 1.70, 1.80, 1.90, 2.00, 2.12, 2.24, 2.36, 2.50,
       2.65, 2.80, 3.00, 3.15, 3.35, 3.55, 3.75, 4.00, 4.25, 4.50, 4.75, 5.00, 5.30, 5.60, 6.00, 6.30, 6.70,
       7.10, 7.50, 8.00, 8.50, 9.00, 9.50]
R20 = R40[::2]

POLE_RANGES = {2: (0.02, 1320), 4: (0.04, 1400), 6: (0.04, 1400), 8: (0.12, 1400), 10: (300, 1000),
               12: (335, 1000)}
IE1_UP_TO = {2: 500, 4: 600, 6: 600, 8: 0.55}
IE2_FROM = {2: 4, 4: 4, 6: 4, 8: 45}
FRICTION_SHARE = {2: 0.18, 4: 0.10, 6: 0.07, 8: 0.05, 10: 0.04, 12: 0.04}
NO_LOAD_CURRENT = {2: 0.30, 4: 0.40, 6: 0.45, 8: 0.50, 10: 0.55, 12: 0.60}
IRON_SHARE = 0.28
STATOR_SHARE_OF_COPPER = 0.60
FIT_POINTS = (0.25, 0.5, 0.75, 1.0, 1.25)


def number(x):
    return float("%.6g" % x)


def rated_powers():
    small = [number(v * 0.01) for v in R20 if v >= 2.0]
    r40 = [number(v * d) for d in (0.1, 1, 10, 100, 1000) for v in R40]
    r40 = [p for p in r40 if 0.118 <= p <= 1400]
    for t in TABLE_IE1:
        nearest = min(r40, key=lambda p: abs(math.log(p / t)))
        r40[r40.index(nearest)] = number(t)
    return small + sorted(r40)


def tabulated(p):
    return p in TABLE_IE1 or 200 <= p <= 1000


def cubic_figure(cls, poles, p):
    """The standard's interpolation of class 2 or 3 at 0.12..200 kW, unrounded."""
    a, b, c, d = (CUBIC_LOW if p < 0.75 else CUBIC_HIGH)[cls][(2, 4, 6, 8).index(poles)]
    x = math.log10(p)
    return ((a * x + b) * x + c) * x + d


def table_figure(cls, poles, p):
    """The class figure at a power of 0.12..1000 kW."""
    table = TABLES[cls]
    column = (2, 4, 6, 8).index(poles)
    if p >= 200:
        return table[200][column]
    if p in table:
        return table[p][column]
    if cls not in CUBIC_LOW:
        raise ValueError("IE%d has figures at tabulated powers only, not at %g kW" % (cls, p))
    return round(cubic_figure(cls, poles, p), 1)


def outside_figure(poles, p):
    if poles >= 10:
        return table_figure(1, 8, 1000) - (0.5 if poles == 10 else 1.0)
    if p > 1000:
        return table_figure(1, poles, 1000)
    # Small motors, below 0.12 kW.
    return round(table_figure(1, poles, 0.12) - 4.0 * math.log2(0.12 / p), 1)


def motor_rows():
    """(power, poles, variant, efficiency) of every motor, in table order."""
    out = []
    for p in rated_powers():
        for poles in sorted(SPEEDS, key=lambda n: SPEEDS[n]):
            lo, hi = POLE_RANGES[poles]
            if not lo <= p <= hi:
                continue
            if poles >= 10 or p < 0.12 or p > 1000:
                out.append((p, poles, 0, outside_figure(poles, p)))
                continue
            classes = {2 if p < 0.75 else 3}
            if tabulated(p) and p <= IE1_UP_TO[poles]:
                classes.add(1)
            if tabulated(p) and p >= IE2_FROM[poles]:
                classes.add(2)
            if poles == 4 and p >= 200:
                classes.add(4)
            for c in sorted(classes):
                eta = IE4_4POLE_200_1000 if c == 4 else table_figure(c, poles, p)
                out.append((p, poles, c, eta))
    return out


def losses_at(x, poles, p, eta):
    """The stated loss split, in per unit of the rated output, at the load x."""
    total = 1.0 / eta - 1.0
    share = 0.025 if p <= 1 else 0.025 - 0.005 * math.log10(p)
    stray = share / eta
    rest = total - stray
    iron = IRON_SHARE * rest
    friction = FRICTION_SHARE[poles] * rest
    copper = rest - iron - friction
    stator = STATOR_SHARE_OF_COPPER * copper
    rotor = copper - stator
    slip = rotor / (1.0 + friction + rotor)
    i0 = NO_LOAD_CURRENT[poles]
    return (iron + friction + stator * (i0 * i0 + (1 - i0 * i0) * x * x)
            + rotor * x * x * (1 - slip) / (1 - slip * x) + stray * x * x)


def solve(m, v):
    n = len(v)
    a = [row[:] + [v[i]] for i, row in enumerate(m)]
    for c in range(n):
        piv = max(range(c, n), key=lambda r: abs(a[r][c]))
        a[c], a[piv] = a[piv], a[c]
        for r in range(n):
            if r != c:
                f = a[r][c] / a[c][c]
                a[r] = [a[r][k] - f * a[c][k] for k in range(n + 1)]
    return [a[i][n] / a[i][i] for i in range(n)]


def coefficients(poles, p, eta):
    """A0..A3 with A0 + A1 + A2 + A3 = 1 / eta - 1, least squares on the fit points."""
    total = 1.0 / eta - 1.0
    # A3 = total - A0 - A1 - A2: fit the three others on y - total x^3.
    basis = [lambda x: 1 - x ** 3, lambda x: x - x ** 3, lambda x: x * x - x ** 3]
    ys = [losses_at(x, poles, p, eta) - total * x ** 3 for x in FIT_POINTS]
    m = [[sum(bi(x) * bj(x) for x in FIT_POINTS) for bj in basis] for bi in basis]
    v = [sum(bi(x) * y for x, y in zip(FIT_POINTS, ys)) for bi in basis]
    a0, a1, a2 = solve(m, v)
    return a0, a1, a2, total - a0 - a1 - a2


def text(x):
    return ("%.9f" % x).rstrip("0").rstrip(".")


HEADER = """\
# Induction-motor table for the nameplate coefficient search.
# Written by nxmotortable.py beside it, which names the sources of the figures;
# change that script and run it again rather than editing these lines.
#
# One motor a line, fields separated by ';', in this order:
#   power        rated power at 50 Hz, kW
#   power2       the same power in horsepower (kW / 0.7457); not used, may be empty
#   syncRpm      synchronous speed at 50 Hz: 500, 600, 750, 1000, 1500 or 3000
#   variant      0..4, tells apart rows of equal power and speed: the IE class of
#                IEC 60034-30-1 (1 to 4), 0 for a motor outside that standard
#   efficiency   rated efficiency, percent
#   A0;A1;A2;A3  per-unit loss coefficients: losses = A0 + A1 x + A2 x^2 + A3 x^3
# Rows are sorted by power, then synchronous speed, then variant. Lines starting
# with '#' and empty lines are ignored. A motor with no row of matching power and
# speed gets no coefficients, and its load estimation is reported unavailable.
"""


def table_text():
    lines = [HEADER.rstrip("\n")]
    for p, poles, variant, eta in motor_rows():
        speed = SPEEDS[poles]
        kept = KEPT_ROWS.get((p, speed, variant))
        if kept is not None:
            lines.append(kept)
            continue
        a = coefficients(poles, p, eta / 100.0)
        hp = float("%.3g" % (p / 0.7457))
        fields = [text(p), text(hp), str(speed), str(variant), text(eta)] + ["%.9f" % c for c in a]
        lines.append(";".join(fields))
    return "\n".join(lines) + "\n"


def main(argv):
    out = table_text()
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2], encoding="ascii") as f:
            if f.read() != out:
                sys.stderr.write("%s differs from what nxmotortable.py writes\n" % argv[2])
                return 1
        return 0
    if len(argv) != 1:
        sys.stderr.write(__doc__)
        return 2
    sys.stdout.write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
