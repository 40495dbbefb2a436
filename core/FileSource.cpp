#include "core/FileSource.h"

#include "core/Errors.h"

#include <cerrno>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <limits>
#include <string>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dorvane {

std::optional<int> FileConditionCode(int systemError) noexcept
{
#if defined(_WIN32)
    switch (systemError) {
    case ERROR_FILE_NOT_FOUND: return 2;
    case ERROR_PATH_NOT_FOUND: return 3;
    case ERROR_TOO_MANY_OPEN_FILES: return 4;
    // Opening a directory as a file is refused with this one too.
    case ERROR_ACCESS_DENIED: return 5;
    default: return std::nullopt;
    }
#else
    switch (systemError) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR: return 5;
    default: return std::nullopt;
    }
#endif
}

#if defined(_WIN32)

namespace {

// The file is opened through the system itself, not the C runtime, so that a
// failure carries Windows' own error number. A narrow name is in the ANSI
// code page, as every narrow file name on Windows is.
HANDLE OpenForReading(const char* path)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (length == 0)
        throw IoError::FromSystemError(static_cast<int>(GetLastError()));
    std::wstring name(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path, -1, name.data(), length);
    // Others may go on reading and writing the file while it is read.
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw IoError::FromSystemError(static_cast<int>(GetLastError()));
    return handle;
}

}  // namespace

FileSource::FileSource(const char* path) : handle_(OpenForReading(path)) {}

FileSource::~FileSource()
{
    CloseHandle(handle_);
}

std::size_t FileSource::Read(char* buffer, std::size_t size)
{
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
    DWORD count = 0;
    if (!ReadFile(handle_, buffer, wanted, &count, nullptr))
        throw IoError::FromSystemError(static_cast<int>(GetLastError()));
    return count;
}

#else

namespace {

// Only a regular file is read. A named pipe would block the open until a
// writer came, and a device such as /dev/zero never ends: the open does not
// wait, and anything but a regular file is refused as a directory is.
int OpenForReading(const char* path)
{
    int descriptor = -1;
    do {
        descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        throw IoError::FromSystemError(errno);
    struct stat status {};
    int error = 0;
    if (::fstat(descriptor, &status) != 0)
        error = errno;
    else if (!S_ISREG(status.st_mode))
        error = EISDIR;
    if (error != 0) {
        ::close(descriptor);
        throw IoError::FromSystemError(error);
    }
    return descriptor;
}

}  // namespace

// The descriptor is used directly: stdio would allocate a stream and try to
// fill the whole request with a second read, though the table usually ends
// within the first.
FileSource::FileSource(const char* path) : descriptor_(OpenForReading(path)) {}

FileSource::~FileSource()
{
    ::close(descriptor_);
}

std::size_t FileSource::Read(char* buffer, std::size_t size)
{
    ssize_t count = 0;
    do {
        count = ::read(descriptor_, buffer, size);
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        throw IoError::FromSystemError(errno);
    return static_cast<std::size_t>(count);
}

#endif

void LoadFiTable()
{
    FileSource file("Fi.dat");
    ReadFiTable(file, FiTable);
}

}  // namespace dorvane
