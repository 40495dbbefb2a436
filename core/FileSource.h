#pragma once

#include "core/FiTable.h"

#if defined(_WIN32)
#include <cstdio>
#endif
#include <optional>

namespace dorvane {

// The condition a system error number stands for when opening or reading a
// file: 2 a missing file, 3 a missing directory, 4 no more files can be
// opened, 5 access denied or a directory; no value for any other error.
// This is the one place that knows the system's error numbers.
std::optional<int> FileConditionCode(int systemError) noexcept;

// A file opened for reading only, closed when the object goes.
class FileSource final : public ByteSource {
public:
    // Throws IoError when the file cannot be opened.
    explicit FileSource(const char* path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t Read(char* buffer, std::size_t size) override;

private:
#if defined(_WIN32)
    std::FILE* file_;
#else
    int descriptor_;
#endif
};

}  // namespace dorvane
