#include "python/scan.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/calc_btn_click.h"
#include "calc/range_scan.h"
#include "python/exceptions.h"
#include "python/field_texts.h"
#include "python/count_argument.h"
#include "python/longdouble.h"
#include "python/separator_argument.h"
#include "python/signal_check.h"

namespace py = pybind11;

namespace python {
namespace {

// A extended::Extended takes as many bytes as numpy.longdouble, so a vector of them can become an array.
static_assert(sizeof(extended::Extended) == kLongDoubleBytes);

// A one-dimensional longdouble array holding `values`, its padding bytes zero.
py::array_t<long double> ArrayOf(const std::vector<extended::Extended>& values) {
    py::array_t<long double> array(static_cast<py::ssize_t>(values.size()));
    char* const elements = reinterpret_cast<char*>(array.mutable_data());
    for (std::size_t k = 0; k < values.size(); ++k) {
        StoreExtended(values[k], elements + k * kLongDoubleBytes);
    }
    return array;
}

// ΔQ = d × 100 in percent as a (temperatureCount, pressureCount) array that takes over the storage of
// the deviations instead of copying them: a large scan's result is held once.
py::array_t<long double> PercentArray(std::vector<extended::Extended>&& deviations, std::size_t temperatureCount,
                                      std::size_t pressureCount) {
    // Each element is rewritten in place as numpy.longdouble. A point's d beyond a hundredth of the
    // extended range gives an infinite ΔQ: it is a value, not a fault.
    char* const bytes = reinterpret_cast<char*>(deviations.data());
    for (std::size_t k = 0; k < deviations.size(); ++k) {
        StoreExtended(deviations[k] * calc::kPercent, bytes + k * kLongDoubleBytes);
    }
    auto storage = std::make_unique<std::vector<extended::Extended>>(std::move(deviations));
    const py::capsule owner(storage.get(), [](void* values) { delete static_cast<std::vector<extended::Extended>*>(values); });
    const auto* const values = reinterpret_cast<const long double*>(storage.release()->data());
    return py::array_t<long double>({temperatureCount, pressureCount}, values, owner);
}

}  // namespace

Scan ScanFields(py::handle fields, py::handle temperatureArgument, py::handle pressureArgument, py::handle separator,
                py::handle jobsArgument) {
    const std::size_t temperatureCount = CountArgument(temperatureArgument, "n_t", 2, calc::kMostScanPoints);
    const std::size_t pressureCount = CountArgument(pressureArgument, "n_p", 2, calc::kMostScanPoints);
    const std::size_t jobs = JobCount(jobsArgument);
    calc::FieldTable table = FieldTableOf(fields);
    const char decimalSeparator = SeparatorArgument(separator);
    calc::RangeScan range;
    {
        const py::gil_scoped_release unlocked;
        SignalCheck interrupted;
        range = calc::ScanRange(table, decimalSeparator, temperatureCount, pressureCount, [&] { interrupted(); },
                                jobs);
    }

    Scan scan{ArrayOf(range.temperatures), ArrayOf(range.gaugePressures),
              PercentArray(std::move(range.deviations), temperatureCount, pressureCount), py::none(), py::list()};
    if (range.maximum) {
        scan.maximum = py::make_tuple(ExtendedScalar(range.maximum->t), ExtendedScalar(range.maximum->gauge),
                                      ExtendedScalar(range.maximum->d * calc::kPercent));
    }
    for (const calc::PointFault& fault : range.faults) {
        scan.faults.append(py::make_tuple(fault.point.i, fault.point.j, FaultType(fault.fault)));
    }
    return scan;
}

}  // namespace python
