#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace dorvane {

// Every failure the calculation core reports. what() is exactly the text the
// user sees (before the error box adds its closing full stop).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Opening or reading "Fi.dat" failed, or one of its values is not a number.
// code() is 2, 3, 4, 5, 106 or the system's own error number.
class IoError : public Error {
public:
    // Invalid numeric input in the friction table.
    static constexpr int InvalidNumericInput = 106;

    // One of the conditions with a message of its own: 2 "File not found",
    // 3 "Invalid filename", 4 "Too many open files", 5 "File access denied",
    // 106 "Invalid numeric input". Any other code gives "I/O error N".
    explicit IoError(int code);

    // A failure the system reported with its own error number: the number
    // itself when no condition above fits, as "I/O error N".
    //   ENOENT -> 2 "File not found"    EISDIR -> 5 "File access denied"
    //   EIO -> "I/O error 5" (the system's number, not the access condition)
    static IoError FromSystemError(int systemError);

    int code() const noexcept { return code_; }

private:
    IoError(int code, const std::string& message) : Error(message), code_(code) {}
    int code_;
};

// A text typed by the user is not a number:
// "'<text>' is not a valid floating point value", the text inserted unchanged.
class ConvertError : public Error {
public:
    explicit ConvertError(std::string_view text);
};

// One of the three floating-point conditions. Underflow is never reported.
class FloatError : public Error {
public:
    enum class Kind {
        DivisionByZero,  // a non-zero number divided by zero
        Invalid,         // zero divided by zero
        Overflow,        // a result beyond the range of a double
    };

    explicit FloatError(Kind kind);
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

}  // namespace dorvane
