#pragma once

#include "core/FiTable.h"

#include <optional>

namespace dorvane {

// The condition a system error number stands for when opening or reading a
// file: 2 a missing file, 3 a missing directory, 4 no more files can be
// opened, 5 access denied or a directory; no value for any other error.
// This is the one place that knows the system's error numbers: errno values
// on POSIX systems, GetLastError() values on Windows, where the four
// conditions are Windows' own numbers 2 to 5.
//   POSIX: ENOENT -> 2, ENOTDIR -> 3, EMFILE -> 4, EISDIR -> 5, EIO -> none
//   Windows: ERROR_PATH_NOT_FOUND (3) -> 3, ERROR_SHARING_VIOLATION (32) -> none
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
    void* handle_;  // a Windows HANDLE
#else
    int descriptor_;
#endif
};

}  // namespace dorvane
