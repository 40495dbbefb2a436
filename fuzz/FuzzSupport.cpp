/*
 * Gives the fuzz targets a check that aborts the process, a byte source that serves memory in
 * capped pieces, and a swap of decimal marks.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dorvane::fuzz {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property violated: %s\n", what);
        std::abort();
    }
}

std::size_t MemorySource::Read(char* buffer, std::size_t size)
{
    // Once everything is consumed the last term is 0, so the read returns 0, the end of the data.
    const std::size_t count = std::min({size, chunk_, bytes_.size() - consumed_});
    std::memcpy(buffer, bytes_.data() + consumed_, count);
    consumed_ += count;
    return count;
}

std::string WithSeparator(std::string text, char separator)
{
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

}  // namespace dorvane::fuzz
