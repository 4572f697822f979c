#pragma once

#include <cstddef>

#include <pybind11/pybind11.h>

namespace python {

// A count the caller gives: any integer, numpy's too, as operator.index takes it. Anything else
// raises TypeError ("n_t must be an integer, not float"), an integer outside least…most ValueError
// ("n_t must be from 2 to 4001, not 0").
std::size_t CountArgument(pybind11::handle value, const char* argument, std::size_t least, std::size_t most);

// The threads a function spreads its work over: `jobs` as a count from 1 to calc::kMostJobs, or
// with None one for each core the process may use.
std::size_t JobCount(pybind11::handle jobs);

}  // namespace python
