#include "python/correlation.h"

#include <array>
#include <cstddef>

#include <pybind11/numpy.h>

#include "calc/compressibility.h"
#include "calc/fpu.h"
#include "python/extended.h"

namespace py = pybind11;

namespace python {
namespace {

// One argument over the broadcast shape: a single value stands for every element, anything else is
// laid out in full, in C order. Holds the array that owns the values.
class Operand {
public:
    Operand(py::handle value, const char* argument) : values_(ExtendedArray(value, argument)) {}

    void Spread(const py::object& shape) {
        if (values_.size() != 1) {
            const py::module_ numpy = py::module_::import("numpy");
            values_ = numpy.attr("ascontiguousarray")(numpy.attr("broadcast_to")(values_, shape));
        }
        single_ = values_.size() == 1;
    }

    py::object Shape() const { return py::tuple(values_.attr("shape")); }
    long double operator[](py::ssize_t i) const { return values_.data()[single_ ? 0 : i]; }

private:
    py::array_t<long double> values_;
    bool single_ = false;
};

}  // namespace

py::object EvaluateCompressibilityFactor(py::handle T, py::handle p, py::handle rho, py::handle x) {
    const calc::fpu::EnvironmentGuard callerEnvironment;
    calc::fpu::EnterCalculationMode();
    std::array<Operand, 4> operands = {Operand(T, "T"), Operand(p, "p"), Operand(rho, "rho"), Operand(x, "x")};

    const py::module_ numpy = py::module_::import("numpy");
    const py::object shape = numpy.attr("broadcast_shapes")(operands[0].Shape(), operands[1].Shape(),
                                                            operands[2].Shape(), operands[3].Shape());
    for (Operand& operand : operands) {
        operand.Spread(shape);
    }
    py::array_t<long double> result = numpy.attr("zeros")(shape, "longdouble");
    long double* const z = result.mutable_data();
    const py::ssize_t count = result.size();
    {
        // The evaluation reads and writes only the arrays held above; other threads may run meanwhile.
        const py::gil_scoped_release unlocked;
        for (py::ssize_t i = 0; i < count; ++i) {
            z[i] = calc::fpu::Checked(
                calc::CompressibilityFactor(operands[0][i], operands[1][i], operands[2][i], operands[3][i]));
        }
    }
    if (result.ndim() == 0) {
        return result[py::tuple()];
    }
    return result;
}

}  // namespace python
