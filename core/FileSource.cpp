#include "core/FileSource.h"

#include "core/Errors.h"

#include <cerrno>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dorvane {

std::optional<int> FileConditionCode(int systemError) noexcept
{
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
}

#if defined(_WIN32)

FileSource::FileSource(const char* path)
{
    errno = 0;
    file_ = std::fopen(path, "rb");
    if (file_ == nullptr)
        throw IoError::FromSystemError(errno);
    // The reader buffers by itself; a second buffer would only copy.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

FileSource::~FileSource()
{
    std::fclose(file_);
}

std::size_t FileSource::Read(char* buffer, std::size_t size)
{
    errno = 0;
    const std::size_t count = std::fread(buffer, 1, size, file_);
    if (count < size && std::ferror(file_))
        throw IoError::FromSystemError(errno);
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
