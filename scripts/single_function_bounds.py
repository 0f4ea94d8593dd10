#!/usr/bin/env python3
"""Works out the error bounds that platform/core/single_functions.cpp states
beside the fast paths of the single-precision sine, cosine, tangent and
arctangent, from the constants in platform/core/single_functions_constants.h;
prints each beside the figure the comments state, and exits with status 1 if
one is not met.

Each fast path's error, relative to the exact value, has two parts:
- the series' remainder, from its Lagrange or alternating-series bound at the
  edge of the argument range (the tangent's nodes: the series to t^9 against
  the rounded coefficients, and the remainder after it);
- the rest: the rounding of each table entry and coefficient and the error of
  the reduced argument (each of its exact size), and the rounding of every
  operation (at most 2^-53 of its result), each weighted by how far the value
  moves with it (its derivative, by reverse accumulation over the code's
  operations). This is to first order in the errors: terms in the product of
  two of them, of the order of 2^-100 of the value, are left out.
All is bounded in interval arithmetic (mpmath.iv), the rest over pieces that
cover the whole argument range, each value and derivative over a whole piece
at once: the largest over the pieces bounds every argument, not only a
sample. The combined bound is the sum of the two parts' largest values.
(The exhaustive tier, tools/maths_check, checks the results themselves.)

Needs mpmath (Debian: python3-mpmath, from scripts/install-deps.sh --bounds).
Takes about 20 seconds:
    scripts/single_function_bounds.py
"""
import argparse
import os
import re
import struct
import sys

# It takes no argument but --help; any other is refused before mpmath is
# even looked for.
argparse.ArgumentParser(description=__doc__.split("\n\n")[0], allow_abbrev=False).parse_args()

import mpmath  # noqa: E402
from mpmath import iv, mpf  # noqa: E402

mpmath.mp.prec = 160
iv.prec = 160
U = iv.mpf(2) ** -53  # the most a rounding to double errs, relative

# The figures the comments in single_functions.cpp state: key, figure as
# written there, and whether the computed value must lie below it (an error
# bound) or above it (a smallest value or distance).
STATED = [
    # reduce: x = n pi/64 + r
    ("pi64_residual", "2^-108", "below", "reduce: pi/64 less its three parts"),
    ("n_max", "2^27.4", "below", "reduce: |n| for |x| < 2^23"),
    ("n_residual", "2^-80.6", "below", "reduce: n times that"),
    ("n_part3", "2^-26", "below", "reduce: n times the third part"),
    ("r_error", "2^-79", "below", "reduce: r's error before its last rounding"),
    ("axis_distance", "2^-28", "above", "singles below 2^23 from multiples of pi/2 but 0"),
    ("r_error_axis", "2^-51", "below", "r's error near an axis, relative to r"),
    # turned_sine
    ("ts_r8", "2^-58", "below", "turned_sine: r^8/8!"),
    ("ts_r7", "2^-49.73", "below", "turned_sine: |r|^7/7!"),
    ("ts_cos_r", "0.9996", "above", "turned_sine: cos r"),
    ("ts_series_axis", "2^-44.39", "below", "turned_sine near an axis: remainder"),
    ("ts_value_off", "2^-5.349", "above", "turned_sine off the axes: smallest value"),
    ("ts_series_off", "2^-44.38", "below", "turned_sine off the axes: remainder"),
    ("ts_rest_axis", "2^-49.9", "below", "turned_sine near an axis: rest"),
    ("ts_rest_off", "2^-50.5", "below", "turned_sine off the axes: rest"),
    ("ts", "2^-44.35", "below", "turned_sine (sine; cosine from 1): combined"),
    # the cosine's series below 1
    ("cs_term", "2^-44.25", "below", "cosine below 1: 1/16!"),
    ("cs_cos1", "2^-0.89", "above", "cosine below 1: cos 1"),
    ("cs_series", "2^-43.36", "below", "cosine below 1: remainder"),
    ("cs_weights", "4.9", "below", "cosine below 1: results weighted, over the value"),
    ("cs_rest", "2^-50.7", "below", "cosine below 1: rest"),
    ("cs", "2^-43.35", "below", "cosine below 1: combined"),
    # the tangent's nodes in [1/2, 1)
    ("tn_lagrange", "2^-49", "below", "tangent nodes: remainder by the 8th derivative"),
    ("tn_series", "2^-49.45", "below", "tangent nodes: series with rounded coefficients"),
    ("tn_tail", "0.1", "below", "tangent nodes: terms after the first, over it"),
    ("tn_rest", "2^-51.4", "below", "tangent nodes: rest"),
    ("tn", "2^-49.1", "below", "tangent nodes: combined"),
    # the tangent's quotient
    ("tq", "2^-43.3", "below", "tangent quotient: combined"),
    # the arctangent
    ("at_t", "1/64", "below", "arctangent: |t|"),
    ("at_share", "1/25", "below", "arctangent: atan t over the value"),
    ("at_tail", "2^-12", "below", "arctangent: t^3 p over atan(c) + t"),
    ("at_series", "2^-55", "below", "arctangent: remainder"),
    ("at_t_error", "2^-56.6", "below", "arctangent: t's roundings"),
    ("at", "2^-51.2", "below", "arctangent: combined"),
    ("all", "2^-43", "below", "every fast path"),
]

# Pieces of each argument range: enough that a bound over a piece stays
# within about a hundredth of a binary digit of the largest value inside it.
PIECES_OFF_AXIS = 128  # of [-rho, rho], per table entry
AXIS_PIECES_PER_OCTAVE = 16  # of rho's distance from an axis, geometric
PIECES_COS = 1024  # of [2^-12, 1)
PIECES_TAN = 64  # per node
PIECES_ATAN = 4  # per node

HEADER = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "core",
                           "single_functions_constants.h")).read()


def numbers(name):
    """The doubles of the array `name` in the header."""
    body = re.search(r"\b%s(\[\d+\])+ = \{(.*?)\};" % name, HEADER, re.S).group(2)
    return [float.fromhex(v) for v in re.findall(r"-?0x[0-9a-f.]+p[+-]?\d+", body)]


def scalar(name):
    value = re.search(r"\b%s = ([^;]+);" % name, HEADER).group(1)
    return float.fromhex(value) if "0x" in value else int(value)


def single(bits):
    """The single with the bit pattern `bits`."""
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def upper(v):
    """The largest |v| over the interval v."""
    return mpf(abs(iv.mpf(v)).b)


def lower(v):
    """The smallest |v| over the interval v, which must not hold 0."""
    low = mpf(abs(iv.mpf(v)).a)
    assert low > 0
    return low


def ratio(num, den):
    """An upper bound of num / den (numbers not below 0)."""
    return upper(iv.mpf(num) / den)


class Tape:
    """A straight-line evaluation with interval values over a piece of the
    arguments: each node an input (with its error) or an operation (rounded
    unless marked exact)."""

    def __init__(self):
        self.values, self.parents, self.rounded, self.errors = [], [], [], []

    def node(self, value, parents=(), rounded=False, error=0):
        self.values.append(value)
        self.parents.append(parents)
        self.rounded.append(rounded)
        self.errors.append(iv.mpf(error))
        return Var(self, len(self.values) - 1)

    def input(self, value, error=0):
        return self.node(iv.mpf(value), error=error)

    def constant(self, num, den):
        """The double nearest num / den, as the compiler forms it."""
        d = num / den
        return self.input(d, upper(iv.mpf(d) - iv.mpf(num) / den))

    def shares(self, out):
        """Per node, the most its error (an input's, or an operation's
        rounding) moves out, to first order."""
        grad = [iv.mpf(0)] * len(self.values)
        grad[out.i] = iv.mpf(1)
        for i in reversed(range(len(self.values))):
            for parent, derivative in self.parents[i]:
                grad[parent] += grad[i] * derivative
        return [abs(g) * (e + (U * abs(v) if r else 0))
                for g, e, v, r in zip(grad, self.errors, self.values, self.rounded)]


class Var:
    def __init__(self, tape, i):
        self.tape, self.i = tape, i

    @property
    def value(self):
        return self.tape.values[self.i]

    def _op(self, other, value, d_self, d_other):
        return self.tape.node(value, ((self.i, d_self), (other.i, d_other)), rounded=True)

    def __add__(self, o):
        return self._op(o, self.value + o.value, 1, 1)

    def __sub__(self, o):
        return self._op(o, self.value - o.value, 1, -1)

    def __mul__(self, o):
        return self._op(o, self.value * o.value, o.value, self.value)

    def __truediv__(self, o):
        return self._op(o, self.value / o.value, 1 / o.value, -self.value / o.value**2)


def exact(v):
    """v, whose operation the code forms exactly."""
    v.tape.rounded[v.i] = False
    return v


def total(shares):
    return upper(sum(shares, iv.mpf(0)))


# The fast paths' evaluations, operation for operation as in the code.

def turned_sine(s, c, r):
    t = s.tape
    r2 = r * r
    r4 = r2 * r2
    cr = c * r
    low = (s + cr) + r2 * (exact(t.input(-0.5) * s) - cr * t.constant(1, 6))
    high = (s * t.constant(1, 24) + cr * t.constant(1, 120)) + r2 * (s * t.constant(-1, 720))
    return low + r4 * high


def estrin7(row, t):
    t2 = t * t
    t4 = t2 * t2
    low = (row[0] + row[1] * t) + t2 * (row[2] + row[3] * t)
    high = (row[4] + row[5] * t) + t2 * (row[6] + row[7] * t)
    return low + t4 * high


def atan_enclosure(x):
    """An interval holding atan x, for x > 0: mpmath's value widened by
    2^-140 of itself, checked by the interval tangent."""
    y = mpmath.atan(x)
    lo, hi = y * (1 - mpf(2) ** -140), y * (1 + mpf(2) ** -140)
    assert iv.tan(lo).b <= x <= iv.tan(hi).a
    return iv.mpf([lo, hi])


def tan_taylor(x, count):
    """The Taylor coefficients a_0 .. a_count of tan about x, from tan' =
    1 + tan^2: (k + 1) a_(k+1) = [k = 0] + sum of a_i a_(k-i). On [0, pi/2)
    each is at least 0 and rises with x."""
    a = [iv.tan(x)]
    for k in range(count):
        a.append(((1 if k == 0 else 0) + sum(a[i] * a[k - i] for i in range(k + 1))) / (k + 1))
    return a


def log2(v):
    return float(mpmath.log(v, 2))


found = {}

# --- reduce: x = n pi/64 + r, |x| < 2^23 -----------------------------------
P1, P2, P3 = scalar("kPi64Part1"), scalar("kPi64Part2"), scalar("kPi64Part3")
found["pi64_residual"] = upper(iv.pi / 64 - P1 - P2 - P3)
# n is x k64OverPi, rounded to double and then to a whole number: it errs from
# x 64/pi by at most 1/2 and the product's errors, which stretch r's reach
# beyond pi/128 by a factor 1 + 2^-23.6.
Q_MAX = 2 ** 23 * iv.mpf(scalar("k64OverPi"))
Q_ERROR = upper(2 ** 23 * abs(iv.mpf(scalar("k64OverPi")) - 64 / iv.pi) + Q_MAX * U)
RHO = upper(iv.pi / 64 * (mpf(0.5) + Q_ERROR))
N_MAX = upper(Q_MAX) + 1
found["n_max"] = N_MAX
found["n_residual"] = upper(iv.mpf(N_MAX) * found["pi64_residual"])
found["n_part3"] = upper(iv.mpf(N_MAX) * P3)
# The product with the third part, below 2^-26, errs by at most half a unit
# there, 2^-80; the first two parts' products and subtractions are exact.
assert found["n_part3"] < mpf(2) ** -26
R_ERROR = total([mpf(2) ** -80, found["n_residual"]])
found["r_error"] = R_ERROR


def axis_distance():
    """The least distance of a single below 2^23 from k pi/2, k >= 1: per
    binade of k pi/2, its distance from the singles' grid there, with
    k pi/2 2^K in [k P, k P + k]."""
    K = 128
    P = int(mpmath.floor(mpmath.pi / 2 * 2 ** K))
    least, k = None, 1
    for e in range(23):
        spacing = 1 << (K + e - 23)
        end = 1 << (K + e + 1)
        v, rem, step = k * P, (k * P) % spacing, P % spacing
        while v < end:
            d = min(rem, spacing - rem - k)
            least = d if least is None else min(least, d)
            rem += step
            if rem >= spacing:
                rem -= spacing
            v += P
            k += 1
    return mpf(least) / 2 ** K


D_MIN = axis_distance()
found["axis_distance"] = D_MIN
found["r_error_axis"] = ratio(R_ERROR, D_MIN)

# --- turned_sine ------------------------------------------------------------
SIN_COS = numbers("kSinCosTable")
SIN, COS = SIN_COS[0::2], SIN_COS[1::2]
assert len(SIN) == 128
# The cosine's turned_sine(cos_j, -sin_j, r) is the sine's of entry j + 32.
assert all(COS[j] == SIN[(j + 32) % 128] and -SIN[j] == COS[(j + 32) % 128] for j in range(128))
rho = iv.mpf(RHO)
found["ts_r8"] = ratio(rho ** 8, 40320)
found["ts_r7"] = ratio(rho ** 7, 5040)
found["ts_cos_r"] = mpf(iv.cos(rho).a)
# Near an axis the value is the series of cos r or sin r alone, and
# |r|^7/7! / |sin r| and r^8/8! / cos r rise with |r|; elsewhere the table
# term of size 1 or less before each, and the value at least sin(pi/64 - rho).
found["ts_series_axis"] = max(ratio(rho ** 7 / 5040, iv.sin(rho).a), ratio(rho ** 8 / 40320, iv.cos(rho).a))
found["ts_value_off"] = mpf(iv.sin(iv.pi / 64 - rho).a)
found["ts_series_off"] = ratio(rho ** 7 / 5040 + rho ** 8 / 40320, found["ts_value_off"])


def turned_sine_rest(j, r):
    """The rest of turned_sine's value for table entry j over the piece r,
    relative to the value."""
    tape = Tape()
    angle = iv.pi * j / 64
    s = tape.input(SIN[j], upper(SIN[j] - iv.sin(angle)))
    c = tape.input(COS[j], upper(COS[j] - iv.cos(angle)))
    y = turned_sine(s, c, tape.input(r, upper(U * abs(r)) + R_ERROR))
    return ratio(total(tape.shares(y)), lower(iv.sin(angle + r)))


def uniform(lo, hi, count):
    """count pieces of [lo, hi], of equal width."""
    ends = [lo + (hi - lo) * k / count for k in range(count)] + [hi]
    return [iv.mpf([a, b]) for a, b in zip(ends, ends[1:])]


# Near an axis (j a multiple of 32) |r| is at least D_MIN: n pi/64 is a
# multiple of pi/2 (or n is 0 and r is x, at least 2^-12).
steps = int(mpmath.ceil(mpmath.log(RHO / D_MIN, 2) * AXIS_PIECES_PER_OCTAVE))
ends = [D_MIN * (RHO / D_MIN) ** (mpf(k) / steps) for k in range(steps)] + [RHO]
AXIS_PIECES = [iv.mpf(piece) for a, b in zip(ends, ends[1:]) for piece in ([a, b], [-b, -a])]
OFF_PIECES = uniform(-RHO, RHO, PIECES_OFF_AXIS)
found["ts_rest_axis"] = max(turned_sine_rest(j, r) for j in range(0, 128, 32) for r in AXIS_PIECES)
found["ts_rest_off"] = max(turned_sine_rest(j, r) for j in range(128) if j % 32 for r in OFF_PIECES)
found["ts"] = max(total([found["ts_series_axis"], found["ts_rest_axis"]]),
                  total([found["ts_series_off"], found["ts_rest_off"]]))

# --- the cosine's series, 2^-12 <= |x| < 1 ---------------------------------
COS_SERIES = numbers("kCosSeries")
found["cs_term"] = ratio(1, mpmath.factorial(16))
found["cs_cos1"] = mpf(iv.cos(1).a)
found["cs_series"] = ratio(found["cs_term"], found["cs_cos1"])
weights, rest = [], []
for x in uniform(mpf(2) ** -12, single(0x3F7FFFFF), PIECES_COS):
    tape = Tape()
    a = tape.input(x)
    row = [tape.input(v, upper(v - iv.mpf(-1) ** k / mpmath.factorial(2 * k))) for k, v in enumerate(COS_SERIES)]
    y = estrin7(row, a * a)
    shares = tape.shares(y)
    value = lower(iv.cos(x))
    weights.append(ratio(total(s for s, r in zip(shares, tape.rounded) if r), U.a * value))
    rest.append(ratio(total(shares), value))
found["cs_weights"] = max(weights)
found["cs_rest"] = max(rest)
found["cs"] = total([found["cs_series"], found["cs_rest"]])

# --- the tangent's nodes, 1/2 <= |x| < 1 ----------------------------------
TAN_NODES = numbers("kTanNodes")
TAN_FIRST = scalar("kTanNodesFirstIndex")
lagrange, tail, series, rest = [], [], [], []
for i in range(len(TAN_NODES) // 8):
    row = TAN_NODES[8 * i:8 * i + 8]
    bits = (TAN_FIRST + i) << 18
    c = single(bits | 1 << 17)
    h = (single(bits + (1 << 18)) - single(bits)) / 2
    lagrange.append(ratio(tan_taylor(iv.mpf(c + h), 8)[8] * iv.mpf(h) ** 8, lower(iv.tan(iv.mpf(c - h)))))
    tail.append(ratio(sum(abs(iv.mpf(row[k])) * iv.mpf(h) ** k for k in range(1, 8)), row[0]))
    a = tan_taylor(iv.mpf(c), 9)
    for t in uniform(single(bits) - c, single(bits + (1 << 18) - 1) - c, PIECES_TAN):
        value = lower(iv.tan(c + t.a))
        # tan(c + t) = a_0 + ... + a_9 t^9 + a_10(xi) t^10, xi between c and
        # c + t, and a_10 rises.
        shortfall = sum(((row[k] - a[k]) * t ** k for k in range(8)), iv.mpf(0)) - t ** 8 * (a[8] + a[9] * t)
        beyond = tan_taylor(c + max(t.b, iv.mpf(0)), 10)[10] * t ** 10
        series.append(ratio(abs(shortfall) + abs(beyond), value))
        tape = Tape()
        y = estrin7([tape.input(v) for v in row], tape.input(t))
        rest.append(ratio(total(tape.shares(y)), value))
found["tn_lagrange"] = max(lagrange)
found["tn_tail"] = max(tail)
found["tn_series"] = max(series)
found["tn_rest"] = max(rest)
found["tn"] = total([found["tn_series"], found["tn_rest"]])

# --- the tangent's quotient: sine and cosine each within ts ----------------
e = iv.mpf(found["ts"])
found["tq"] = upper(((1 + e) * (1 + U) / (1 - e)) - 1)

# --- the arctangent, 2^-12 <= |x| < 2^26 -----------------------------------
ATAN_NODES = numbers("kAtanNodes")
ATAN_FIRST = scalar("kAtanFirstIndex")
parts = {key: [] for key in ("at_t", "at_share", "at_tail", "at_series", "at_t_error", "at_rest")}
for i in range(len(ATAN_NODES) // 2):
    c, atan_c = ATAN_NODES[2 * i], ATAN_NODES[2 * i + 1]
    bits = (ATAN_FIRST + i) << 19
    atan_c_error = upper(atan_c - atan_enclosure(c))
    for x in uniform(single(bits), single(bits + (1 << 19) - 1), PIECES_ATAN):
        value = lower(atan_enclosure(mpf(x.a)))
        tape = Tape()
        a, node_c, one = tape.input(x), tape.input(c), tape.input(1)
        den = one + exact(a * node_c)
        t = exact(a - node_c) / den
        # atan_sum(atan_c, t)
        t2 = t * t
        t4 = t2 * t2
        first = tape.input(atan_c, atan_c_error) + t
        rest_of_series = (t * t2) * ((tape.constant(-1, 3) + t2 * tape.constant(1, 5)) + t4 * tape.constant(-1, 7))
        y = first + rest_of_series
        shares = tape.shares(y)
        parts["at_t"].append(upper(t.value))
        parts["at_share"].append(ratio(upper(t.value), value))
        parts["at_tail"].append(ratio(upper(rest_of_series.value), lower(first.value)))
        parts["at_series"].append(ratio(abs(t.value) ** 9 / 9, value))
        parts["at_t_error"].append(ratio(total([shares[den.i], shares[t.i]]), value))
        parts["at_rest"].append(ratio(total(shares), value))
found.update((key, max(v)) for key, v in parts.items())
found["at"] = total([found["at_series"], found["at_rest"]])

found["all"] = max(found[key] for key in ("ts", "cs", "tn", "tq", "at"))

# --- report ----------------------------------------------------------------


def stated_value(text):
    if text.startswith("2^"):
        return mpf(2) ** mpf(text[2:])
    num, _, den = text.partition("/")
    return mpf(num) / mpf(den or 1)


def shown(v, text):
    return "2^%.4f" % log2(v) if text.startswith("2^") else "%.5g" % float(v)


failed = 0
print("%-12s %-10s %s" % ("computed", "stated", "what"))
for key, text, side, what in STATED:
    v, limit = found[key], stated_value(text)
    ok = v < limit if side == "below" else v > limit
    failed += not ok
    print("%-12s %s %-8s %s%s" % (shown(v, text), "<" if side == "below" else ">", text, what,
                                  "" if ok else "   NOT MET"))
print("arctangent: rest (not stated) 2^%.4f" % log2(found["at_rest"]))
if failed:
    print("%d stated figure(s) not met" % failed)
sys.exit(1 if failed else 0)
