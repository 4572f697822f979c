#pragma once

#include <memory>
#include <stdexcept>
#include <string>

// The errors of the calculation. Every failure is raised as one of these and caught by a handler;
// the message is what the default fault report shows to the user.
namespace calc {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message), message_(std::make_shared<const std::string>(message)) {}
    // The whole message: what() would end it at a NUL byte that a field text can hold.
    std::string Message() const { return *message_; }

private:
    std::shared_ptr<const std::string> message_;  // shared, so that copying an exception cannot throw
};

// A field text that is not a number, or one beyond the extended range.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The three floating-point conditions that fault: each is raised as the error of its kind.
enum class ArithmeticFault {
    Overflow,    // EOverflow
    ZeroDivide,  // EZeroDivide, as at 0 K
    InvalidOp,   // EInvalidOp
};

// The message of a fault's error, e.g. "Floating point division by zero" for ZeroDivide.
constexpr const char* FaultMessage(ArithmeticFault fault) {
    switch (fault) {
        case ArithmeticFault::Overflow:
            return "Floating point overflow";
        case ArithmeticFault::ZeroDivide:
            return "Floating point division by zero";
        case ArithmeticFault::InvalidOp:
            break;
    }
    return "Invalid floating point operation";
}

// Base of the floating-point faults.
class EMathError : public Exception {
public:
    ArithmeticFault Fault() const { return fault_; }

protected:
    explicit EMathError(ArithmeticFault fault) : Exception(FaultMessage(fault)), fault_(fault) {}

private:
    ArithmeticFault fault_;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(ArithmeticFault::InvalidOp) {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(ArithmeticFault::ZeroDivide) {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(ArithmeticFault::Overflow) {}
};

// The silent error: it ends what raised it and is never reported.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

}  // namespace calc
