#pragma once

#include <chrono>

namespace python {

// Lets a computation that runs without the GIL answer Ctrl-C: called between its steps, it now and
// then takes the GIL and runs Python's signal handlers, and the exception of one (KeyboardInterrupt)
// ends the computation as pybind11::error_already_set.
class SignalCheck {
public:
    // Call without the GIL.
    void operator()();

private:
    // Taking the GIL waits for a busy thread to give it up, up to the switch interval, so it is taken
    // only this often: far below a person's patience, far above the switch interval.
    static constexpr std::chrono::milliseconds kInterval{50};

    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now() + kInterval;
};

}  // namespace python
