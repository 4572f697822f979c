#include "python/pickled_state.h"

#include <string>
#include <utility>
#include <vector>

#include <pybind11/stl.h>

#include "python/longdouble.h"

namespace py = pybind11;

namespace python {
namespace {

// A state of `size` items, else TypeError: a pickle may come from anywhere.
void RequireState(const py::tuple& state, std::size_t size, const char* type) {
    if (state.size() != size) {
        throw py::type_error(std::string("the state of a ") + type + " is a tuple of " + std::to_string(size) +
                             " items, not " + std::to_string(state.size()));
    }
}

}  // namespace

py::tuple CornerState(const calc::Corner& corner) {
    return py::make_tuple(ExtendedScalar(corner.T), ExtendedScalar(corner.p), ExtendedScalar(corner.z1),
                          ExtendedScalar(corner.z2), ExtendedScalar(corner.d), corner.accepted);
}

calc::Corner CornerOfState(const py::tuple& state) {
    RequireState(state, 6, "Corner");
    calc::Corner corner{};
    corner.T = ExtendedValue(state[0], "T");
    corner.p = ExtendedValue(state[1], "p");
    corner.z1 = ExtendedValue(state[2], "Z1");
    corner.z2 = ExtendedValue(state[3], "Z2");
    corner.d = ExtendedValue(state[4], "d");
    corner.accepted = state[5].cast<bool>();
    return corner;
}

py::tuple CalculationState(const Calculation& run) {
    return py::make_tuple(run.deltaQ, run.t, run.p, run.corners, run.writes);
}

Calculation CalculationOfState(const py::tuple& state) {
    RequireState(state, 5, "Calculation");
    return {state[0].cast<std::string>(), state[1].cast<std::string>(), state[2].cast<std::string>(),
            state[3].cast<std::vector<calc::Corner>>(), state[4].cast<std::vector<std::pair<std::string, std::string>>>()};
}

py::tuple ScanState(const Scan& scan) {
    return py::make_tuple(scan.t, scan.p, scan.deltaQ, scan.maximum, scan.faults);
}

Scan ScanOfState(const py::tuple& state) {
    RequireState(state, 5, "Scan");
    return {state[0].cast<py::array_t<long double>>(), state[1].cast<py::array_t<long double>>(),
            state[2].cast<py::array_t<long double>>(), state[3], state[4].cast<py::list>()};
}

}  // namespace python
