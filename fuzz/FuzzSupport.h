#pragma once

#include "core/FiTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorvane::fuzz {

// Stops the run with a finding when a property does not hold.
void Check(bool condition, const char* what);

// Bytes from memory, at most `chunk` per read, counting what was read.
class MemorySource : public ByteSource {
public:
    MemorySource(std::string_view bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk) {}
    std::size_t Read(char* buffer, std::size_t size) override;
    std::size_t consumed() const { return consumed_; }

private:
    std::string_view bytes_;
    std::size_t chunk_;
    std::size_t consumed_ = 0;
};

// `text` with every '.' replaced by `separator`.
std::string WithSeparator(std::string text, char separator);

}  // namespace dorvane::fuzz
