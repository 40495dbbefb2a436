// The friction table reader on arbitrary bytes. Reading in chunks of any
// size gives the same outcome, and the bytes after those it needed are
// never looked at.
#include "core/Errors.h"
#include "core/FiTable.h"
#include "FuzzSupport.h"

#include <cmath>
#include <cstring>
#include <string>

using namespace dorvane;

namespace {

struct Outcome {
    FrictionTable table;
    std::string error;
    std::size_t consumed = 0;
};

Outcome ReadIn(std::string_view bytes, std::size_t chunk)
{
    fuzz::MemorySource source(bytes, chunk);
    Outcome outcome;
    try {
        ReadFiTable(source, outcome.table);
    } catch (const Error& error) {
        outcome.error = error.what();
    }
    outcome.consumed = source.consumed();
    return outcome;
}

bool Same(const Outcome& a, const Outcome& b)
{
    if (a.error != b.error)
        return false;
    for (std::size_t i = 0; i < a.table.values().size(); ++i)
        if (std::memcmp(&a.table.values()[i], &b.table.values()[i], sizeof(double)) != 0)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Outcome whole = ReadIn(bytes, 1 << 20);
    const Outcome byByte = ReadIn(bytes, 1);
    const Outcome odd = ReadIn(bytes, 7);
    fuzz::Check(Same(whole, byByte) && Same(whole, odd), "chunk size changes nothing");
    fuzz::Check(byByte.consumed <= size, "never reads past the end");
    for (double value : whole.table.values())
        fuzz::Check(std::isfinite(value), "every value is finite");

    // Once it stopped before the end, whatever follows cannot change the outcome.
    if (byByte.consumed < size) {
        std::string changed(bytes.substr(0, byByte.consumed));
        changed += "x9.5\n1,0\n";
        fuzz::Check(Same(byByte, ReadIn(changed, 1)), "bytes after the last one read are ignored");
    }
    return 0;
}
