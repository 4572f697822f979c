"""Cases of the calculate command for comparing two builds: texts of the eleven input fields.

The hand-picked boundaries first, then cases drawn from a fixed seed, so that a failure can be run
again: mostly ordinary inputs with either decimal mark, a few invalid texts, corners at 0 K and
densities beyond the correlation's range.
"""
import random

FIELDS = ["T1Edit", "T2Edit", "P1Edit", "P2Edit", "PaEdit", "N2Edit", "CO2Edit", "RoEdit",
          "NewN2Edit", "NewCO2Edit", "NewRoEdit"]


def number(rng, low, high, decimals):
    text = f"{rng.uniform(low, high):.{decimals}f}"
    return text.replace(".", rng.choice([".", ","]))


def random_case(rng):
    texts = [number(rng, -60, 80, rng.choice([0, 1, 2])), number(rng, -60, 80, rng.choice([0, 1, 2])),
             number(rng, 0, 1200, rng.choice([0, 1])), number(rng, 0, 1200, rng.choice([0, 1])),
             number(rng, 90, 105, 1), number(rng, 0, 15, 2), number(rng, 0, 15, 2), number(rng, 0.66, 1.0, 4),
             number(rng, 0, 15, 2), number(rng, 0, 15, 2), number(rng, 0.66, 1.0, 4)]
    roll = rng.random()
    if roll < 0.05:
        texts[rng.randrange(11)] = rng.choice(["", "abc", "1,2,3", " 5 ", "1E", "-", "1e-3", "О,5"])
    elif roll < 0.08:
        texts[0] = "-273,15"  # a corner at 0 K: the fault report
    elif roll < 0.10:
        texts[7] = "1E4000"   # beyond the correlation's range
    return texts


# Hand-picked boundaries, which every comparison begins with.
BOUNDARIES = [
    ["-30", "40", "300", "500", "100", "0,12", "1,01", "0,6833", "1,5", "2", "0,72"],
    ["-273,15", "40", "300", "500", "100", "0,12", "1,01", "0,6833", "1,5", "2", "0,72"],
    ["-30", "40", "300", "500", "100", "0,12", "1,01", "0,6833", "", "", ""],
    ["40", "-30", "500", "300", "100", "0.12", "1.01", "0.6833", "1.5", "2", "0.72"],
    ["-30", "40", "1E3", "500", "100", "0", "0", "0,6833", "0", "0", "0,6833"],
    ["-30", "40", "300", "500", "100", "0,12", "1,01", "1E4000", "1,5", "2", "0,72"],
    ["1e-4000", "1e-4000", "0", "0", "0", "99", "99", "9", "99", "99", "9"],
]


def cases(drawn, seed=20261215):
    """The boundaries, then `drawn` cases from `seed`."""
    rng = random.Random(seed)
    return BOUNDARIES + [random_case(rng) for _ in range(drawn)]
