#include "python/correlation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include <pybind11/numpy.h>

#include "calc/checked.h"
#include "calc/compressibility.h"
#include "calc/parallel_for.h"
#include "python/count_argument.h"
#include "python/longdouble.h"
#include "python/signal_check.h"

namespace py = pybind11;

namespace python {
namespace {

// One argument read over the broadcast shape through numpy's broadcast view, whose axes of length
// one have stride 0: no element is copied. Holds the array that owns the values.
class Operand {
public:
    Operand(py::handle value, const char* argument) : values_(ExtendedArray(value, argument)) {}

    py::object Shape() const { return py::tuple(values_.attr("shape")); }

    void Broadcast(const py::object& shape) {
        values_ = py::module_::import("numpy").attr("broadcast_to")(values_, shape);
        first_ = reinterpret_cast<const char*>(values_.data());
        strides_.assign(values_.strides(), values_.strides() + values_.ndim());
    }

    // The first element of row `row` of the broadcast shape `extent`, a row running along the last
    // axis (a 0-d shape has one row of one element). Reads no Python object: runs without the GIL.
    const char* RowStart(py::ssize_t row, const std::vector<py::ssize_t>& extent) const {
        const char* start = first_;
        for (std::size_t axis = extent.empty() ? 0 : extent.size() - 1; axis-- > 0;) {
            start += row % extent[axis] * strides_[axis];
            row /= extent[axis];
        }
        return start;
    }

    // Bytes from one element of a row to the next.
    py::ssize_t Step() const { return strides_.empty() ? 0 : strides_.back(); }

private:
    py::array_t<long double> values_;
    const char* first_ = nullptr;
    std::vector<py::ssize_t> strides_;  // bytes, per axis
};

// Elements handed to a thread at a time: enough that handing them out costs nothing beside them, few
// enough that the threads finish together and Ctrl-C is answered at once.
constexpr py::ssize_t kChunk = 1024;

// Element j of a row; numpy may hand over an array whose elements are not aligned.
extended::Extended At(const char* start, py::ssize_t step, py::ssize_t j) {
    return ExtendedAt(start + j * step);
}

}  // namespace

py::object EvaluateCompressibilityFactor(py::handle T, py::handle p, py::handle rho, py::handle x,
                                         py::handle jobsArgument) {
    const std::size_t jobs = JobCount(jobsArgument);
    std::array<Operand, 4> operands = {Operand(T, "T"), Operand(p, "p"), Operand(rho, "rho"), Operand(x, "x")};

    const py::module_ numpy = py::module_::import("numpy");
    const py::object shape = numpy.attr("broadcast_shapes")(operands[0].Shape(), operands[1].Shape(),
                                                            operands[2].Shape(), operands[3].Shape());
    for (Operand& operand : operands) {
        operand.Broadcast(shape);
    }
    py::array_t<long double> result = numpy.attr("zeros")(shape, "longdouble");
    const std::vector<py::ssize_t> extent(result.shape(), result.shape() + result.ndim());
    const py::ssize_t rowLength = extent.empty() ? 1 : extent.back();
    const py::ssize_t rows = rowLength == 0 ? 0 : result.size() / rowLength;
    char* const z = reinterpret_cast<char*>(result.mutable_data());
    const py::ssize_t count = rows * rowLength;
    {
        // The evaluation reads and writes only the arrays held above; other threads may run meanwhile.
        const py::gil_scoped_release unlocked;
        SignalCheck interrupted;
        const std::array<py::ssize_t, 4> step = {operands[0].Step(), operands[1].Step(), operands[2].Step(),
                                                 operands[3].Step()};
        // The elements of one chunk, in order; the result is contiguous, so element e lies at e × its size.
        const auto evaluateChunk = [&](std::size_t chunk) {
            const py::ssize_t first = static_cast<py::ssize_t>(chunk) * kChunk;
            std::array<const char*, 4> start{};
            for (py::ssize_t e = first; e < std::min(count, first + kChunk); ++e) {
                const py::ssize_t j = e % rowLength;
                if (e == first || j == 0) {
                    for (std::size_t k = 0; k < operands.size(); ++k) {
                        start[k] = operands[k].RowStart(e / rowLength, extent);
                    }
                }
                const extended::Extended value = calc::Checked(calc::CompressibilityFactor(
                    At(start[0], step[0], j), At(start[1], step[1], j), At(start[2], step[2], j), At(start[3], step[3], j)));
                StoreExtended(value, z + e * static_cast<py::ssize_t>(kLongDoubleBytes));
            }
        };
        calc::ParallelFor(static_cast<std::size_t>((count + kChunk - 1) / kChunk), jobs, evaluateChunk,
                          [&] { interrupted(); });
    }
    if (result.ndim() == 0) {
        return result[py::tuple()];
    }
    return result;
}

}  // namespace python
