#include "python/scan.h"

#include <algorithm>
#include <vector>

#include "calc/fpu.h"
#include "calc/range_scan.h"
#include "python/extended.h"
#include "python/field_texts.h"
#include "python/separator_scope.h"

namespace py = pybind11;

namespace python {
namespace {

constexpr long double kPercent = 100.0L;

// A longdouble array of `shape` holding `values` in C order, its padding bytes zero.
py::array_t<long double> ArrayOf(const std::vector<long double>& values, const py::tuple& shape) {
    py::array_t<long double> array = py::module_::import("numpy").attr("zeros")(shape, "longdouble");
    std::copy(values.begin(), values.end(), array.mutable_data());
    return array;
}

py::handle ExceptionOf(calc::ArithmeticFault fault) {
    switch (fault) {
        case calc::ArithmeticFault::Overflow:
            return PyExc_OverflowError;
        case calc::ArithmeticFault::ZeroDivide:
            return PyExc_ZeroDivisionError;
        case calc::ArithmeticFault::InvalidOp:
            break;
    }
    return PyExc_FloatingPointError;
}

}  // namespace

Scan ScanFields(py::handle fields, std::size_t temperatureCount, std::size_t pressureCount,
                const std::optional<std::string>& separator) {
    const calc::fpu::EnvironmentGuard callerEnvironment;
    calc::FieldTable table = FieldTableOf(fields);
    const SeparatorScope separatorScope(separator);
    calc::fpu::EnterCalculationMode();
    const calc::RangeScan range = calc::ScanRange(table, temperatureCount, pressureCount);

    // A point's d beyond a hundredth of the extended range gives an infinite ΔQ: faults stay masked.
    std::vector<long double> percent(range.deviations.size());
    for (std::size_t k = 0; k < percent.size(); ++k) {
        percent[k] = range.deviations[k] * kPercent;
    }
    Scan scan{ArrayOf(range.temperatures, py::make_tuple(temperatureCount)),
              ArrayOf(range.gaugePressures, py::make_tuple(pressureCount)),
              ArrayOf(percent, py::make_tuple(temperatureCount, pressureCount)), py::none(), py::list()};
    if (range.maximum) {
        scan.maximum = py::make_tuple(ExtendedScalar(range.maximum->t), ExtendedScalar(range.maximum->gauge),
                                      ExtendedScalar(range.maximum->d * kPercent));
    }
    for (const calc::PointFault& fault : range.faults) {
        scan.faults.append(py::make_tuple(fault.point.i, fault.point.j, ExceptionOf(fault.fault)));
    }
    return scan;
}

}  // namespace python
