#include "python/count_argument.h"

#include <string>

#include "calc/parallel_for.h"
#include "calc/usable_cores.h"

namespace py = pybind11;

namespace python {
namespace {

// An integer as the message of a refused count shows it; Python writes no integer of more than
// 4300 digits as a text.
std::string Shown(const py::handle count) {
    if (PyObject* const text = PyObject_Repr(count.ptr())) {
        return py::reinterpret_steal<py::str>(text).cast<std::string>();
    }
    PyErr_Clear();
    return "an integer of " + py::str(count.attr("bit_length")()).cast<std::string>() + " bits";
}

}  // namespace

std::size_t CountArgument(py::handle value, const char* argument, std::size_t least, std::size_t most) {
    PyObject* const index = PyNumber_Index(value.ptr());
    if (index == nullptr) {
        PyErr_Clear();
        throw py::type_error(std::string(argument) + " must be an integer, not " + Py_TYPE(value.ptr())->tp_name);
    }
    const auto count = py::reinterpret_steal<py::int_>(index);
    int overflow = 0;
    const long long given = PyLong_AsLongLongAndOverflow(count.ptr(), &overflow);
    if (overflow != 0 || given < 0 || static_cast<unsigned long long>(given) < least ||
        static_cast<unsigned long long>(given) > most) {
        throw py::value_error(std::string(argument) + " must be from " + std::to_string(least) + " to " +
                              std::to_string(most) + ", not " + Shown(count));
    }
    return static_cast<std::size_t>(given);
}

std::size_t JobCount(py::handle jobs) {
    return jobs.is_none() ? calc::UsableCores() : CountArgument(jobs, "jobs", 1, calc::kMostJobs);
}

}  // namespace python
