#include "python/signal_check.h"

#include <pybind11/pybind11.h>

namespace py = pybind11;

namespace python {

void SignalCheck::operator()() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) {
        return;
    }
    next_ = now + kInterval;
    const py::gil_scoped_acquire locked;
    if (PyErr_CheckSignals() != 0) {
        throw py::error_already_set();
    }
}

}  // namespace python
