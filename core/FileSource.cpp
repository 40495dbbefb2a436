#include "core/FileSource.h"

#include "core/Errors.h"

#include <cerrno>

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

void LoadFiTable()
{
    FileSource file("Fi.dat");
    ReadFiTable(file, FiTable);
}

}  // namespace dorvane
