#include "python/calculate.h"

#include <utility>

#include <pybind11/stl.h>

#include "calc/cp1251.h"
#include "calc/command_run.h"
#include "calc/field_table.h"
#include "calc/fields.h"
#include "python/exceptions.h"
#include "python/field_texts.h"
#include "python/separator_argument.h"

namespace py = pybind11;

namespace python {
namespace {

class CornerLog final : public calc::CornerObserver {
public:
    void CornerEvaluated(const calc::Corner& corner) override { corners.push_back(corner); }
    std::vector<calc::Corner> corners;
};

// The run's writes as Python's (field, text) tuples.
std::vector<std::pair<std::string, std::string>> Writes(const calc::FieldTable& table) {
    std::vector<std::pair<std::string, std::string>> writes;
    for (calc::FieldTable::Write& write : calc::WritesAsUtf8(table)) {
        writes.emplace_back(std::move(write.name), std::move(write.text));
    }
    return writes;
}

[[noreturn]] void RaiseCarryingRun(py::handle type, const std::string& message, const calc::FieldTable& table,
                                   const std::vector<calc::Corner>& corners) {
    const py::object error = py::reinterpret_borrow<py::object>(type)(message);
    error.attr("writes") = py::cast(Writes(table));
    error.attr("corners") = py::cast(corners);
    PyErr_SetObject(type.ptr(), error.ptr());
    throw py::error_already_set();
}

}  // namespace

Calculation Calculate(py::handle fields, py::handle separator) {
    calc::FieldTable table = FieldTableOf(fields);
    const char decimalSeparator = SeparatorArgument(separator);
    CornerLog log;
    const calc::CommandOutcome run = calc::RunCommand(table, decimalSeparator, &log);
    switch (run.kind) {
        case calc::CommandOutcome::Kind::Fault:
            RaiseCarryingRun(FaultType(*run.fault), run.message, table, log.corners);
        case calc::CommandOutcome::Kind::InputError:
            RaiseCarryingRun(InputErrorType(), calc::Cp1251ToUtf8(run.message), table, log.corners);
        case calc::CommandOutcome::Kind::Results:
            break;
    }
    // ΔQ, t and p, in the order the command writes them.
    const auto result = [&table](std::size_t k) { return calc::Cp1251ToUtf8(table.Text(calc::kResultFields[k]->name)); };
    return {result(0), result(1), result(2), std::move(log.corners), Writes(table)};
}

}  // namespace python
