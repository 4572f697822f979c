#include "python/exceptions.h"

#include <exception>

#include "calc/cp1251.h"
#include "calc/range_scan.h"

namespace py = pybind11;

namespace python {
namespace {

PyObject* inputError = nullptr;  // lives as long as the process: the module is never unloaded

constexpr const char* kInputErrorDoc = R"(The calculate command's input error, a subclass of ValueError with the window's message
"Введите данные для расчета!": a field text that is not a number, a number beyond the
extended range, or a sum of the validation pass that overflows; from calculate also a sweep
in which no corner is accepted (every Z1 negative). Raised by calculate, it carries the
run's `writes` and `corners` as attributes; raised by scan, it carries nothing more.)";

void SetError(py::handle type, const std::string& utf8) {
    PyErr_SetObject(type.ptr(), py::str(utf8).ptr());
}

}  // namespace

py::handle FaultType(calc::ArithmeticFault fault) {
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

py::handle InputErrorType() {
    return inputError;
}

void RegisterErrors(py::module_& module) {
    inputError = PyErr_NewExceptionWithDoc("deltaq.InputError", kInputErrorDoc, PyExc_ValueError, nullptr);
    if (inputError == nullptr) {
        throw py::error_already_set();
    }
    module.add_object("InputError", py::reinterpret_borrow<py::object>(inputError));

    py::register_exception_translator([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const calc::EMathError& fault) {
            SetError(FaultType(fault.Fault()), fault.Message());
        } catch (const calc::EInputError& failure) {
            SetError(InputErrorType(), calc::Cp1251ToUtf8(failure.Message()));
        } catch (const calc::EConvertError& failure) {
            SetError(PyExc_ValueError, calc::Cp1251ToUtf8(failure.Message()));
        }
    });
}

}  // namespace python
