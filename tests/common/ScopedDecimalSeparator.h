#pragma once

#include "core/DecimalSeparator.h"

namespace dorvane::testing {

// Sets the decimal separator for its lifetime and puts the previous one back.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char separator) : previous_(DecimalSeparator())
    {
        SetDecimalSeparator(separator);
    }
    ~ScopedDecimalSeparator() { SetDecimalSeparator(previous_); }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    char previous_;
};

}  // namespace dorvane::testing
