#!/usr/bin/env python3
"""Writes the reference vectors of the calc tests from exact rational arithmetic, rounded to the
x87 extended format after every operation. It shares no code with the library.

- compressibility_vectors.csv: corners of the sweep, from the field texts to CompressibilityFactor
  and the deviation d, bit for bit; this checks the operation order, the coefficients' rounding and
  the absence of any narrowing or fused operation in the compiled code. The first four rows are
  the corners of the worked example.
- format_vectors.csv: FormatResult's text (with "." as the separator) for extended values across
  the decades, the decimal exponent taken from the exact value.

Run it from this folder: /usr/bin/python3 make_vectors.py
"""
from fractions import Fraction
import random

SIGNIFICAND_BITS = 64


def binary_exponent(a):
    """e with 2^e <= a < 2^(e+1), for a > 0."""
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while Fraction(2) ** e > a:
        e -= 1
    while Fraction(2) ** (e + 1) <= a:
        e += 1
    return e


def unit_in_last_place(x):
    return Fraction(2) ** (binary_exponent(abs(x)) - (SIGNIFICAND_BITS - 1))


def round_extended(x):
    """The extended value nearest to x, ties to even (normal range only)."""
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = binary_exponent(a)
    scale = Fraction(2) ** (SIGNIFICAND_BITS - 1 - e)
    q, r = divmod(a.numerator * scale.numerator, a.denominator * scale.denominator)
    remainder = Fraction(r, a.denominator * scale.denominator)
    if remainder > Fraction(1, 2) or (remainder == Fraction(1, 2) and q % 2 == 1):
        q += 1
    return sign * Fraction(q) / scale


def decimal(text):
    return round_extended(Fraction(text))


COEFFICIENTS = [decimal(c) for c in [
    "106331", "-376.103", "0.443826", "6.55574", "-0.06402", "0.000132965", "-7.8734e-7",
    "0.000243477", "12.3067", "-0.0348196", "-0.0030911", "-0.0956214", "0.000265713", "2.64994e-5"]]


def product(*factors):
    result = factors[0]
    for f in factors[1:]:
        result = round_extended(result * f)
    return result


def compressibility(T, p, rho, x):
    a = COEFFICIENTS
    terms = [product(a[0], T), product(a[1], T, T), product(a[2], T, T, T), product(a[3], p, T),
             product(a[4], p, T, T), product(a[5], p, T, T, T), product(a[6], p, p, T, T),
             product(a[7], p, p, T), product(a[8], p, T, rho), product(a[9], p, T, T, rho),
             product(a[10], T, T, T, rho), product(a[11], p, T, x), product(a[12], p, T, T, x),
             product(a[13], T, T, T, x)]
    s = terms[0]
    for t in terms[1:]:
        s = round_extended(s + t)
    return round_extended(Fraction(10 ** 7) / s)


def hex_extended(x):
    """C's %La form of an extended value: 0xh.hhhp±e with the leading hex digit 8 to f."""
    if x == 0:
        return "0x0p+0"
    sign = "-" if x < 0 else ""
    a = abs(x)
    e = binary_exponent(a)
    digits = "%016x" % int(a * Fraction(2) ** (SIGNIFICAND_BITS - 1 - e))
    rest = digits[1:].rstrip("0")
    return "%s0x%s%sp%+d" % (sign, digits[0], "." + rest if rest else "", e - 3)


def field_text(rng, low, high, decimals):
    value = rng.uniform(low, high)
    return ("%.*f" % (decimals, value)).rstrip("0").rstrip(".") or "0"


def power_of_ten(n):
    return Fraction(10) ** n


def eighteen_digit_form(v):
    """(digits, E) with |v| = 0.d1...d18 x 10^E, s = |v| x 10^(18-E) rounded once to extended and
    then to a whole number, ties to even."""
    a = abs(v)
    e = 0
    while power_of_ten(e - 1) > a:
        e -= 1
    while power_of_ten(e) <= a:
        e += 1
    scaled = round_extended(a * power_of_ten(18 - e))
    whole, r = divmod(scaled.numerator, scaled.denominator)
    remainder = Fraction(r, scaled.denominator)
    if remainder > Fraction(1, 2) or (remainder == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    if whole == 10 ** 18:
        whole //= 10
        e += 1
    return list("%018d" % whole), e


def round_digits(digits, e, keep):
    if keep < 0:
        return [], e
    if keep < len(digits):
        up = digits[keep] >= "5"
        digits = digits[:keep]
        if up:
            i = keep - 1
            while i >= 0 and digits[i] == "9":
                digits[i] = "0"
                i -= 1
            if i >= 0:
                digits[i] = str(int(digits[i]) + 1)
            else:
                digits, e = ["1"], e + 1
    while digits and digits[-1] == "0":
        digits.pop()
    return digits, e


def format_result(v):
    if v == 0:
        return "0"
    sign = "-" if v < 0 else ""
    digits, e = eighteen_digit_form(v)
    if e > 18:
        digits, e = round_digits(digits, e, 15)
        return sign + digits[0] + ("." + "".join(digits[1:]) if len(digits) > 1 else "") + "E" + str(e - 1)
    digits, e = round_digits(digits, e, e + 4)
    if not digits:
        return "0"
    integer = "".join(digits[i] if i < len(digits) else "0" for i in range(e)) if e >= 1 else "0"
    fraction = "0" * max(-e, 0) + "".join(digits[max(e, 0):])
    return sign + integer + ("." + fraction if fraction else "")


def write_format_vectors(path):
    rng = random.Random(18)
    values = []
    for e in range(-6, 22):
        for _ in range(12):
            values.append(round_extended(Fraction(rng.random()) * power_of_ten(e) * rng.choice([1, -1])))
        # around the powers of ten and the four-decimal half-way points
        for target in (power_of_ten(e), power_of_ten(e) * 5 / 10 ** 5, Fraction(5, 10 ** 5) + power_of_ten(e)):
            nearest = round_extended(target)
            ulp = unit_in_last_place(nearest)
            values.extend([nearest - ulp, nearest, nearest + ulp])
    with open(path, "w") as out:
        out.write("value;text\n")
        for v in values:
            out.write("%s;%s\n" % (hex_extended(v), format_result(v)))


def main():
    write_format_vectors("format_vectors.csv")
    with open("compressibility_vectors.csv", "w") as out:
        write_compressibility_vectors(out)


# The corners of the worked example: the window's default texts with the changed composition
# N2 1.5, CO2 2, density 0.72, in sweep order.
WORKED_EXAMPLE = [["-30", "300"], ["-30", "500"], ["40", "300"], ["40", "500"]]


def write_compressibility_vectors(out):
    """One corner a row: its texts, the Numbers the sweep forms from them, Z1, Z2 and d."""
    rng = random.Random(20261215)
    celsius_offset = decimal("273.15")
    out.write("celsius;gauge_kPa;atmospheric_kPa;rho1;n2_1;co2_1;rho2;n2_2;co2_2;T;p;rho1_value;x1;rho2_value;x2;Z1;Z2;d\n")
    rows = [corner + ["100", "0.6833", "0.12", "1.01", "0.72", "1.5", "2"] for corner in WORKED_EXAMPLE]
    for _ in range(400):
        rows.append([field_text(rng, -60, 80, 2), field_text(rng, 0, 6000, 1), field_text(rng, 90, 110, 3),
                     field_text(rng, 0.6, 0.9, 4), field_text(rng, 0, 5, 2), field_text(rng, 0, 5, 2),
                     field_text(rng, 0.6, 0.9, 4), field_text(rng, 0, 5, 2), field_text(rng, 0, 5, 2)])
    for texts in rows:
        celsius, gauge, atmospheric, rho1, n21, co21, rho2, n22, co22 = [decimal(t) for t in texts]
        T = round_extended(celsius + celsius_offset)
        p = round_extended(gauge + atmospheric)
        x1 = round_extended(co21 + n21)
        x2 = round_extended(co22 + n22)
        z1 = compressibility(T, p, rho1, x1)
        z2 = compressibility(T, p, rho2, x2)
        d = round_extended(abs(round_extended(z1 - z2)) / z1)
        numbers = [T, p, rho1, x1, rho2, x2, z1, z2, d]
        out.write(";".join(texts + [hex_extended(n) for n in numbers]) + "\n")


if __name__ == "__main__":
    main()
