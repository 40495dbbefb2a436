/*
 * Turns failure codes, rejected text and floating-point conditions into the message texts that the
 * error classes carry, with system error numbers first matched against the few file conditions
 * that have wording of their own.
 */
#include "core/Errors.h"

#include "core/FileSource.h"

namespace dorvane {

namespace {

std::string SystemErrorMessage(int code)
{
    return "I/O error " + std::to_string(code);
}

std::string IoMessage(int code)
{
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case IoError::InvalidNumericInput: return "Invalid numeric input";
    default: return SystemErrorMessage(code);
    }
}

std::string ConvertMessage(std::string_view text)
{
    std::string message;
    // The quotes and fixed words take 38 characters, so one allocation is enough.
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

const char* FloatMessage(FloatError::Kind kind)
{
    switch (kind) {
    case FloatError::Kind::DivisionByZero: return "Floating point division by zero";
    case FloatError::Kind::Invalid: return "Invalid floating point operation";
    case FloatError::Kind::Overflow: break;
    }
    return "Floating point overflow";
}

}  // namespace

IoError::IoError(int code) : Error(IoMessage(code)), code_(code) {}

IoError IoError::FromSystemError(int systemError)
{
    if (const auto condition = FileConditionCode(systemError))
        return IoError(*condition);
    // Passes the message itself, since IoMessage would read the number as a condition code: a
    // system error 5 would become "File access denied".
    return IoError(systemError, SystemErrorMessage(systemError));
}

ConvertError::ConvertError(std::string_view text) : Error(ConvertMessage(text)) {}

FloatError::FloatError(Kind kind) : Error(FloatMessage(kind)), kind_(kind) {}

}  // namespace dorvane
