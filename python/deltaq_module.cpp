// The Python module `deltaq`: the calculation of the program, bit for bit, for scripts and notebooks.
#include <string>
#include <string_view>
#include <utility>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "calc/cp1251.h"
#include "calc/decimal_separator.h"
#include "calc/format_result.h"
#include "calc/parallel_for.h"
#include "calc/parse_number.h"
#include "calc/range_scan.h"
#include "python/calculate.h"
#include "python/calculate_table.h"
#include "python/correlation.h"
#include "python/exceptions.h"
#include "python/longdouble.h"
#include "python/pickled_state.h"
#include "python/scan.h"
#include "python/separator_argument.h"
#include "python/utf8_text.h"

namespace py = pybind11;

namespace {

constexpr const char* kModuleDoc = R"(The additional error of a gas meter under a changed gas composition, exact to the bit.

The calculation of the ΔQ program in 80-bit extended precision: the compressibility
correlation, the number texts of the window's fields and the whole calculate command.
Numbers go in and come out as numpy.longdouble, which is the same x87 80-bit format, so no
bit is lost on the way: numpy.longdouble values keep their bits, Python floats and integers
and numpy's floats and integers are converted exactly (integers beyond 64 bits rounded to
nearest, ties to even), and results carry all 64 significand bits. The module reads every
number from its bits, never through the processor's conversions; only what numpy does
before the call still follows the caller's floating-point modes: a value made with
numpy.longdouble("…") or by numpy's arithmetic, and what an object's __array__ hands over.
Texts are Python str, held by the window as Windows-1251; a character
outside it never reads as part of a number.

Arithmetic faults raise ZeroDivisionError ("Floating point division by zero"),
OverflowError ("Floating point overflow") or FloatingPointError ("Invalid floating point
operation"). The arithmetic is the program's own, done without the processor's
floating-point unit: no rounding mode, precision or unmasked trap of the caller changes a
result or is changed.

>>> import deltaq
>>> run = deltaq.calculate({"NewN2Edit": "1,5", "NewCO2Edit": "2", "NewRoEdit": "0,72"}, sep=",")
>>> run.delta_q, run.t, run.p
('0,0894', '-30', '500')
>>> deltaq.compressibility_factor(243.15, 400, 0.6833, 1.13)
0.98904504820422105743
)";

constexpr const char* kCompressibilityFactorDoc = R"(The compressibility factor Z = 10^7 / S of one gas state and composition.

T is the absolute temperature in K, p the absolute pressure in kPa, rho the density in
kg/m³ and x the N2 content plus the CO2 content. S is the sum of the correlation's 14
terms, each formed and summed left to right in extended precision, so the result is the
program's to the last bit. There is no range check: negative results come back as they are.

Each argument is a number or an array; arrays broadcast as in numpy and are evaluated
element by element, without the GIL and stopped by Ctrl-C (KeyboardInterrupt), into a
numpy.longdouble array of the broadcast shape, spread over `jobs` threads (by default one for
each core the process may use; an integer from 1 to {most jobs}) with the same result for every
count. Scalars alone give a numpy.longdouble. Lists and other sequences are read element by
element, each number exactly as the module reads it. Texts, bytes, bytearray, memoryview,
complex numbers, None, arrays holding anything but numbers, and masked arrays raise
TypeError, an integer beyond the extended range OverflowError. The first faulting element raises:
ZeroDivisionError where S is zero (at T = 0 K), OverflowError beyond the extended range.

>>> deltaq.compressibility_factor(243.15, 400, 0.6833, 1.13)
0.98904504820422105743
>>> import numpy
>>> deltaq.compressibility_factor(numpy.array([243.15, 313.15]), [[400], [600]], 0.6833, 1.13).shape
(2, 2)
>>> deltaq.compressibility_factor(0, 400, 0.6833, 1.13)
Traceback (most recent call last):
ZeroDivisionError: Floating point division by zero
)";

constexpr const char* kParseNumberDoc = R"(The number that a field text holds, as the calculate command reads it.

A decimal point and a decimal comma are both read as the decimal mark, and so is the
separator `sep`. The text is spaces, an optional sign, digits with at most one decimal mark,
an optional exponent ("E" or "e", optional sign, digits) and spaces; digits accumulate in
extended precision, so texts of up to 19 significant digits give the extended value
nearest to them. `sep`, used for this call only, is
{separator rule};
any other str raises ValueError, anything but a str or None TypeError. None takes the
regional setting (LC_ALL, LC_NUMERIC, LANG), refreshed as the window refreshes it, or "."
where that one is not usable. A `text` that is no str raises TypeError; one that is not a
number, or one beyond the extended range, ValueError with the message
"'<text>' is not a valid floating point value", <text> showing every mark as the separator.

>>> deltaq.parse_number("0,12") == deltaq.parse_number("0.12")
True
>>> deltaq.parse_number(" 1,2E-3 ")
0.0012
>>> deltaq.parse_number("1,0,0", sep=",")
Traceback (most recent call last):
ValueError: '1,0,0' is not a valid floating point value
)";

constexpr const char* kFormatResultDoc = R"(A number as a result field shows it: the pattern "#0.####".

At least one integer digit, at most four decimals, no trailing zeros, no thousands
separator; the decimal mark is `sep` (for this call only) or, with None, the regional
setting, as for parse_number. The value is first rounded to 18 significant digits and then
to four decimals, a digit of 5 or more rounding away from zero, so the extended value
nearest to 2.00005 (a little below it) still shows 2.0001. Values of 10^18 and more take the exponent
form with 15 significant digits. `value` is one number; numpy.longdouble keeps its bits.

>>> import numpy
>>> deltaq.format_result(numpy.longdouble("2.00005"), sep=",")
'2,0001'
>>> deltaq.format_result(-273.15, sep=".")
'-273.15'
>>> deltaq.format_result(1.5e20, sep=",")
'1,5E20'
)";

constexpr const char* kCalculateDoc = R"(The calculate command of the window on a mapping of field texts.

`fields` maps input field names to their texts: T1Edit, T2Edit (temperature range, °C),
P1Edit, P2Edit (gauge pressure range, kPa), PaEdit (atmospheric pressure, kPa), N2Edit,
CO2Edit, RoEdit (the programmed composition) and NewN2Edit, NewCO2Edit, NewRoEdit (the
changed one). Names match as the window matches them, Latin case ignored ("t1edit" is
T1Edit); a field not given keeps the window's default text (-30, 40, 300, 500, 100, 0,12,
1,01, 0,6833, and empty for the changed composition). A name of no input field, or of a
result field, raises KeyError; one field given twice, under two spellings, ValueError; a
name or text that is not a str TypeError, and one holding a NUL or a lone surrogate
ValueError. `sep` is the decimal separator of the result texts, as for format_result.

The command evaluates the correlation for both compositions at the corners (T1,P1),
(T1,P2), (T2,P1), (T2,P2), in this order, and writes DeltaQEdit, TEdit and PEdit each time a
corner's deviation d = |Z1 - Z2| / Z1 is not below the largest so far. It returns a
Calculation with the final texts `delta_q`, `t` and `p`, the evaluated `corners` and the
`writes` in order. Texts that are no numbers, or an overflowing sum, raise InputError
("Введите данные для расчета!") with nothing written; a sweep in which no corner is accepted
(every Z1 negative) clears the three fields and raises InputError too. An arithmetic fault
of the sweep raises its exception (ZeroDivisionError at 0 K) after the writes of the
earlier corners. Both exceptions carry `writes` and `corners` as attributes.

>>> run = deltaq.calculate({"NewN2Edit": "1,5", "NewCO2Edit": "2", "NewRoEdit": "0,72"}, sep=",")
>>> run.delta_q, run.t, run.p
('0,0894', '-30', '500')
>>> [corner.accepted for corner in run.corners]
[True, True, False, False]
>>> run.writes[:3]
[('DeltaQEdit', '0,0576'), ('TEdit', '-30'), ('PEdit', '300')]
>>> try:
...     deltaq.calculate({"T2Edit": "-273.15", "NewN2Edit": "1,5", "NewCO2Edit": "2", "NewRoEdit": "0,72"})
... except ZeroDivisionError as fault:
...     print(fault, len(fault.writes))
Floating point division by zero 6
)";

constexpr const char* kCornerDoc = R"(One corner of the sweep as the calculate command evaluated it.

T and p are the absolute temperature (K) and pressure (kPa), Z1 and Z2 the compressibility
factors of the programmed and the changed composition, d = |Z1 - Z2| / Z1, all
numpy.longdouble; `accepted` tells whether d set a new maximum and the results were written.
)";

constexpr const char* kCalculationDoc = R"(The outcome of deltaq.calculate.

`delta_q`, `t` and `p` are the texts of DeltaQEdit, TEdit and PEdit after the run, `corners`
the four Corner objects in sweep order, and `writes` the (field, text) writes in order.
)";

constexpr const char* kScanDoc = R"(ΔQ over the whole temperature × gauge-pressure range, as numpy arrays for plotting.

`fields` and `sep` are read as calculate reads them. The range T1Edit … T2Edit (°C) is cut
into n_t points and P1Edit … P2Edit (gauge kPa) into n_p points, both ends included
(t_i = t1 + (t2 - t1) * i / (n_t - 1) in extended precision), and every point is evaluated
as the command evaluates a corner, so the grid's corners are the command's corners bit for
bit. Returns a Scan: `t` (n_t,), `p` (n_p,) and `delta_q` (n_t, n_p), ΔQ = 100 * d in
percent, all numpy.longdouble; a Scan unpacks as (t, p, delta_q). A point whose arithmetic
faults is NaN in delta_q and listed in `faults` as (i, j, exception type) instead of ending
the scan; a negative Z1 gives a negative ΔQ. `maximum` is (t, p, ΔQ) of the largest ΔQ by
the command's rule (a later point wins a tie), or None. Inputs the command would refuse raise
InputError; n_t and n_p are integers (else TypeError), each from 2 to {most scan points}, else
ValueError. The scan runs without the GIL and stops at Ctrl-C (KeyboardInterrupt); its rows
are spread over `jobs` threads, by default one for each core the process may use, and every
count of threads gives the same Scan bit for bit (jobs is an integer from 1 to {most jobs}).

>>> scan = deltaq.scan({"NewN2Edit": "1,5", "NewCO2Edit": "2", "NewRoEdit": "0,72"}, 8, 5)
>>> scan.t.shape, scan.p.shape, scan.delta_q.shape
((8,), (5,), (8, 5))
>>> deltaq.format_result(scan.delta_q[0, -1], sep=",")  # the corner (T1, P2): the window's result
'0,0894'
>>> t, p, delta_q = scan  # for matplotlib: pyplot.contourf(p, t, delta_q)
)";

constexpr const char* kScanClassDoc = R"(The outcome of deltaq.scan: `t` (°C), `p` (gauge kPa) and `delta_q` (%) as numpy.longdouble
arrays, `maximum` (t, p, ΔQ) or None, and `faults`, a list of (i, j, exception type).
Unpacks as (t, p, delta_q).
)";

constexpr const char* kCalculateTableDoc = R"(The calculate command on every row of a table: the table given back with the results.

`rows` is a pandas.DataFrame, a mapping of columns (names to sequences of cells, all of one
length) or an iterable of rows (mappings of names to cells; a row without one of the names has
an empty cell there). Column names are read as deltaq --table reads a header row: the field
names ("NewN2Edit", any case), those without "Edit", and the captions a user types ("N2", "CO2",
"ρ", "N2 изм", "t от", …; the text from a comma on is a unit: "ρ, кг/м³"). Columns named 0, 1,
2, … (a DataFrame made from lists) are the fields in window order, as a batch line holds them.
Other columns are carried through, never read. An input field that is no column takes its text
from `fixed_texts` (FIELD=TEXT, read as calculate reads `fields`), else the window's default.
A field given both ways, a field named by two columns, a column named as a result ("ΔQ", "T",
"Сообщение", …) and names of which none is a field raise ValueError.

The cells of the field columns become the texts the calculation reads: a str as it is; None,
NaN and pandas.NA an empty text; an integer (Python's or numpy's) its decimal digits; a float
the shortest text that reads back to the same value of its type (Python's repr, numpy's str for
numpy.float32 and numpy.longdouble), its decimal point written as `sep`: 0.72 is "0,72" with
sep=",", 1e-05 is "1e-05", an infinity "inf", which is no number. Any other cell (a bool, a date,
bytes) raises TypeError, a str holding a NUL or a lone surrogate ValueError, each naming its row
(counted from 0) and column. `sep`, as for calculate, is also the separator of the result texts.

Returns the kind given, the table given left as it was: a DataFrame with the columns "ΔQ, %",
"t, °C", "p, кПа" and "Сообщение" appended (DataFrame.assign), a dict of the columns given and
these four, or a list of new dicts, each a row with these four keys. ΔQ, t and p are the texts
calculate gives; the message is empty with results, else the input error ("Введите данные для
расчета!") or the fault report ("Floating point division by zero."), the three results then
empty. pandas is not imported for lists and mappings. The rows are calculated without the GIL,
and Ctrl-C stops them (KeyboardInterrupt).

>>> table = deltaq.calculate_table({"Date": ["May", "June"], "N2 изм": [1.5, 1.5], "CO2 изм": ["2", "x"]},
...                                sep=",", NewRoEdit="0,72")
>>> table["ΔQ, %"], table["Сообщение"]
(['0,0894', ''], ['', 'Введите данные для расчета!'])
>>> deltaq.calculate_table([{"NewN2Edit": "1,5", "NewCO2Edit": "2", "NewRoEdit": "0,72", "T2Edit": "-273.15"}])[0]["Сообщение"]
'Floating point division by zero.'
)";

// A docstring with the calculation's own limits written in, so that help() states what is checked.
std::string Documented(std::string doc) {
    const std::pair<std::string_view, std::string> kLimits[] = {
        {"{separator rule}", std::string(calc::kDecimalSeparatorRule)},
        {"{most scan points}", std::to_string(calc::kMostScanPoints)},
        {"{most jobs}", std::to_string(calc::kMostJobs)},
    };
    for (const auto& [placeholder, limit] : kLimits) {
        if (const std::size_t at = doc.find(placeholder); at != std::string::npos) {
            doc.replace(at, placeholder.size(), limit);
        }
    }
    return doc;
}

py::object ParseNumber(py::handle text, py::handle separator) {
    const std::string utf8 = python::Utf8Of(text, "text");
    const char decimalSeparator = python::SeparatorArgument(separator);
    return python::ExtendedScalar(calc::ParseNumber(calc::Utf8ToCp1251(utf8), decimalSeparator));
}

std::string FormatResult(py::handle value, py::handle separator) {
    const extended::Extended number = python::ExtendedValue(value, "value");
    const char decimalSeparator = python::SeparatorArgument(separator);
    return calc::Cp1251ToUtf8(calc::FormatResult(number, decimalSeparator));
}

std::string CornerRepr(const calc::Corner& corner) {
    const auto text = [](extended::Extended value) { return py::repr(python::ExtendedScalar(value)).cast<std::string>(); };
    return "Corner(T=" + text(corner.T) + ", p=" + text(corner.p) + ", Z1=" + text(corner.z1) +
           ", Z2=" + text(corner.z2) + ", d=" + text(corner.d) + ", accepted=" + (corner.accepted ? "True" : "False") + ")";
}

}  // namespace

PYBIND11_MODULE(deltaq, module) {
    module.doc() = kModuleDoc;
    // Every number goes through numpy: an interpreter without it fails here, not at the first call.
    py::module_::import("numpy");
    python::RegisterErrors(module);

    py::class_<calc::Corner>(module, "Corner", kCornerDoc)
        .def_property_readonly("T", [](const calc::Corner& c) { return python::ExtendedScalar(c.T); })
        .def_property_readonly("p", [](const calc::Corner& c) { return python::ExtendedScalar(c.p); })
        .def_property_readonly("Z1", [](const calc::Corner& c) { return python::ExtendedScalar(c.z1); })
        .def_property_readonly("Z2", [](const calc::Corner& c) { return python::ExtendedScalar(c.z2); })
        .def_property_readonly("d", [](const calc::Corner& c) { return python::ExtendedScalar(c.d); })
        .def_readonly("accepted", &calc::Corner::accepted)
        .def("__repr__", &CornerRepr)
        .def(py::pickle(&python::CornerState, &python::CornerOfState));

    py::class_<python::Calculation>(module, "Calculation", kCalculationDoc)
        .def_readonly("delta_q", &python::Calculation::deltaQ)
        .def_readonly("t", &python::Calculation::t)
        .def_readonly("p", &python::Calculation::p)
        .def_readonly("corners", &python::Calculation::corners)
        .def_readonly("writes", &python::Calculation::writes)
        .def("__repr__", [](const python::Calculation& run) {
            return "Calculation(delta_q=" + py::repr(py::str(run.deltaQ)).cast<std::string>() +
                   ", t=" + py::repr(py::str(run.t)).cast<std::string>() +
                   ", p=" + py::repr(py::str(run.p)).cast<std::string>() + ")";
        })
        .def(py::pickle(&python::CalculationState, &python::CalculationOfState));

    py::class_<python::Scan>(module, "Scan", kScanClassDoc)
        .def_readonly("t", &python::Scan::t)
        .def_readonly("p", &python::Scan::p)
        .def_readonly("delta_q", &python::Scan::deltaQ)
        .def_readonly("maximum", &python::Scan::maximum)
        .def_readonly("faults", &python::Scan::faults)
        .def("__iter__", [](const python::Scan& scan) { return py::iter(py::make_tuple(scan.t, scan.p, scan.deltaQ)); })
        .def("__repr__", [](const python::Scan& scan) {
            return "Scan(t=" + py::repr(scan.t).cast<std::string>() + ", p=" + py::repr(scan.p).cast<std::string>() +
                   ", delta_q=" + py::repr(scan.deltaQ).cast<std::string>() + ")";
        })
        .def(py::pickle(&python::ScanState, &python::ScanOfState));

    module.def("compressibility_factor", &python::EvaluateCompressibilityFactor, Documented(kCompressibilityFactorDoc).c_str(),
               py::arg("T"), py::arg("p"), py::arg("rho"), py::arg("x"), py::kw_only(), py::arg("jobs") = py::none());
    module.def("parse_number", &ParseNumber, Documented(kParseNumberDoc).c_str(), py::arg("text"),
               py::arg("sep") = py::none());
    module.def("format_result", &FormatResult, kFormatResultDoc, py::arg("value"), py::arg("sep") = py::none());
    module.def("calculate", &python::Calculate, kCalculateDoc, py::arg("fields"), py::arg("sep") = py::none());
    module.def("calculate_table", &python::CalculateTable, kCalculateTableDoc, py::arg("rows"),
               py::arg("sep") = py::none());
    module.def("scan", &python::ScanFields, Documented(kScanDoc).c_str(), py::arg("fields"), py::arg("n_t"),
               py::arg("n_p"), py::arg("sep") = py::none(), py::kw_only(), py::arg("jobs") = py::none());
}
