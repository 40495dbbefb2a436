#pragma once

#include <array>
#include <cstddef>

namespace dorvane {

// Friction coefficients: 3 road categories x 12 columns, both indexed from 1.
// Column = 3 * (Going - 1) + GearsStatus.
class FrictionTable {
public:
    static constexpr int Rows = 3;
    static constexpr int Columns = 12;
    static constexpr int Size = Rows * Columns;

    // row 1..3, column 1..12; anything else throws std::out_of_range.
    double at(int row, int column) const;
    void set(int row, int column, double value);

    // The values in file order: row 1 columns 1..12, then row 2, then row 3.
    const std::array<double, Size>& values() const noexcept { return values_; }

private:
    static std::size_t IndexOf(int row, int column);
    std::array<double, Size> values_{};
};

// The table of the last load. Every calculation loads it afresh.
extern FrictionTable FiTable;

// Where the friction table's bytes come from. Read() fills up to `size` bytes
// and returns how many it gave, 0 at the end of the file; it throws IoError
// when reading fails.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Reads the 36 values of the friction table from `source` into `table`.
// Format: values separated by bytes of code 32 or less, one per line (the
// rest of a value's line is ignored); the decimal mark is always "."; a
// Ctrl-Z byte ends the data; missing values are 0.
//   "0.35" -> 0.35   ".5" -> 0.5   "5." -> 5   "." -> 0   "1E-1" -> 0.1
//   "0,35", "0.35;", "1e", "+" -> IoError 106 "Invalid numeric input"
//   "1e400" -> FloatError (overflow)   "1e-400" -> 0
// The bytes after the 36th value are never read.
void ReadFiTable(ByteSource& source, FrictionTable& table);

// Opens "Fi.dat" in the current directory and reads it into FiTable.
// Throws IoError: 2 "File not found", 3 "Invalid filename", 4 "Too many open
// files", 5 "File access denied" (also for a directory), 106 "Invalid numeric
// input", or "I/O error N" with the system's error number; FloatError for an
// overflowing value. The file is closed on every path.
void LoadFiTable();

}  // namespace dorvane
