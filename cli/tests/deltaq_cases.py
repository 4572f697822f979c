"""Cases of the calculate command: those every front end's tests run, with what they give, and
those for comparing two builds, as texts of the eleven input fields.

For the comparisons the hand-picked boundaries come first, then cases drawn from a fixed seed, so
that a failure can be run again: mostly ordinary inputs with either decimal mark, a few invalid
texts, corners at 0 K and densities beyond the correlation's range.
"""
import collections
import csv
import pathlib
import random

FIELDS = ["T1Edit", "T2Edit", "P1Edit", "P2Edit", "PaEdit", "N2Edit", "CO2Edit", "RoEdit",
          "NewN2Edit", "NewCO2Edit", "NewRoEdit"]

COMMAND_CASES_FILE = pathlib.Path(__file__).resolve().parents[2] / "calc" / "tests" / "command_cases.tsv"

# texts: the eleven input texts by field name, in window order; writes: (field, text) pairs in order;
# ends: "results", "input error" or "fault"; message: the input error's or the fault's, no period.
CommandCase = collections.namedtuple("CommandCase", "name texts writes ends message")


def read_command_cases(path=COMMAND_CASES_FILE):
    """The cases every front end runs, from calc/tests/command_cases.tsv."""
    with open(path, encoding="utf-8", newline="") as table:
        rows = csv.DictReader((line for line in table if not line.startswith("#")), delimiter="\t",
                              quoting=csv.QUOTE_NONE)
        cases = [CommandCase(row["name"], {name: row[name] for name in FIELDS},
                             [tuple(write.split("=", 1)) for write in row["writes"].split()],
                             row["ends"], row["message"]) for row in rows]
    assert cases and all(case.ends in ("results", "input error", "fault") for case in cases), path
    return cases


COMMAND_CASES = read_command_cases()
FRESH_WINDOW = next(case.texts for case in COMMAND_CASES if case.name == "FreshWindow")


def typed(case):
    """The texts a user types into a fresh window for `case`: those that differ from its own."""
    return {name: text for name, text in case.texts.items() if text != FRESH_WINDOW[name]}


def command_case(name):
    return next(case for case in COMMAND_CASES if case.name == name)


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


# Hand-picked boundaries, which every comparison begins with: the front ends' cases, then these.
BOUNDARIES = [list(case.texts.values()) for case in COMMAND_CASES] + [
    ["40", "-30", "500", "300", "100", "0.12", "1.01", "0.6833", "1.5", "2", "0.72"],
    ["-30", "40", "1E3", "500", "100", "0", "0", "0,6833", "0", "0", "0,6833"],
    ["-30", "40", "300", "500", "100", "0,12", "1,01", "1E4000", "1,5", "2", "0,72"],
    ["1e-4000", "1e-4000", "0", "0", "0", "99", "99", "9", "99", "99", "9"],
]


def cases(drawn, seed=20261215):
    """The boundaries, then `drawn` cases from `seed`."""
    rng = random.Random(seed)
    return BOUNDARIES + [random_case(rng) for _ in range(drawn)]
