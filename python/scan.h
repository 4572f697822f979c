#pragma once


#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

namespace python {

// ΔQ over the temperature × gauge-pressure grid, as numpy arrays.
struct Scan {
    pybind11::array_t<long double> t;        // (n_t,), °C, T1Edit's number first
    pybind11::array_t<long double> p;        // (n_p,), gauge kPa, P1Edit's number first
    pybind11::array_t<long double> deltaQ;   // (n_t, n_p), %; NaN where the point faulted
    pybind11::object maximum;                // (t, p, ΔQ) of the grid's maximum, or None
    pybind11::list faults;                   // (i, j, exception type), in sweep order
};

// deltaq.scan: calc::ScanRange over the fields as FieldTableOf reads them, ΔQ = d × 100 in extended
// precision. A count of points that is no integer raises TypeError and one below 2 or above
// calc::kMostScanPoints ValueError, before anything else; inputs that the command would refuse raise
// deltaq.InputError. The scan itself runs without the GIL: it reads no Python object and no
// process-wide setting, and a signal handler's exception (Ctrl-C's KeyboardInterrupt) ends it.
// Its rows are spread over `jobs` threads (None: one for each core the process may use; an integer
// below 1 raises ValueError, anything else TypeError), which give the scan of one bit for bit.
Scan ScanFields(pybind11::handle fields, pybind11::handle temperatureCount, pybind11::handle pressureCount,
                pybind11::handle separator, pybind11::handle jobs);

}  // namespace python
