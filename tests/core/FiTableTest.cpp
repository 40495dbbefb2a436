#include "core/Errors.h"
#include "core/FiTable.h"
#include "core/FileSource.h"
#include "TestSupport.h"

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace dorvane {
namespace {

using testing::InTempDir;
using testing::NumberedTable;
using testing::OpenDescriptorCount;
using testing::OtherSystemError;

// Bytes from memory, `chunk` at a time; remembers how far it was read and
// can fail like a disk after `failAfter` bytes.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string bytes, std::size_t chunk = 65536)
        : bytes_(std::move(bytes)), chunk_(chunk)
    {
    }

    std::size_t Read(char* buffer, std::size_t size) override
    {
        if (consumed_ >= failAfter)
            throw IoError::FromSystemError(OtherSystemError);
        const std::size_t count = std::min({size, chunk_, bytes_.size() - consumed_});
        std::memcpy(buffer, bytes_.data() + consumed_, count);
        consumed_ += count;
        return count;
    }

    std::size_t consumed() const { return consumed_; }
    std::size_t failAfter = static_cast<std::size_t>(-1);

private:
    std::string bytes_;
    std::size_t chunk_;
    std::size_t consumed_ = 0;
};

std::vector<double> Read(const std::string& bytes)
{
    MemorySource source(bytes);
    FrictionTable table;
    ReadFiTable(source, table);
    return {table.values().begin(), table.values().end()};
}

std::vector<double> Values(std::initializer_list<double> leading)
{
    std::vector<double> values(leading);
    values.resize(FrictionTable::Size, 0.0);
    return values;
}

std::vector<double> Numbered()
{
    std::vector<double> values;
    for (int i = 1; i <= FrictionTable::Size; ++i)
        values.push_back(i);
    return values;
}

TEST(FiTableTokenTest, ValidTokens)
{
    const std::pair<const char*, double> cases[] = {
        {"0.35", 0.35}, {".5", 0.5}, {"5.", 5}, {".", 0}, {"-.", 0}, {"+.1", 0.1},
        {"1e-1", 0.1}, {"1E-1", 0.1}, {"-0.2", -0.2}, {"007", 7},
        {"e5", 0},               // no digit is needed before the exponent
        {"1e-400", 0},           // underflow is no error
        {"1e+2", 100},
        {"0.1000000000000000055511151231257827", 0.1},
    };
    for (const auto& [token, value] : cases) {
        SCOPED_TRACE(token);
        EXPECT_EQ(Read(std::string(token) + "\n"), Values({value}));
    }
}

TEST(FiTableTokenTest, InvalidTokensAreInvalidNumericInput)
{
    const char* const cases[] = {
        "0,35",                  // the decimal mark is always a full stop
        "0.35;", "1e", "1e+", "+", "-", "0x10", "1.2.3", "1e5.0", "--1", "inf",
        "\xEF\xBB\xBF" "0.35",   // a byte-order mark belongs to the token
        "\xB0" "5",
    };
    for (const char* token : cases) {
        SCOPED_TRACE(token);
        EXPECT_THROW_MSG(Read(std::string(token) + "\n"), IoError, "Invalid numeric input");
    }
}

TEST(FiTableTokenTest, OverflowingValueStopsTheLoad)
{
    EXPECT_THROW_MSG(Read("1e400\n"), FloatError, "Floating point overflow");
    EXPECT_THROW_MSG(Read("-1e999999999999999999999\n"), FloatError, "Floating point overflow");
}

TEST(FiTableLayoutTest, NormalFormWithOrWithoutFinalLineBreak)
{
    std::string table = NumberedTable();
    EXPECT_EQ(Read(table), Numbered());
    table.pop_back();
    EXPECT_EQ(Read(table), Numbered());
}

TEST(FiTableLayoutTest, SpacingAndCommentsAroundValues)
{
    std::string table;
    for (int i = 1; i <= 36; ++i) {
        const std::string value = std::to_string(i);
        switch (i % 4) {
        case 0: table += "\n\n  " + value + "\r\n"; break;             // blank lines, CRLF
        case 1: table += "\t" + value + " first class, dry\n"; break;  // comment after it
        case 2: table += std::string(1, '\0') + "\x1F" + value + " " + std::to_string(i + 100) + "\n"; break;
        default: table += value + "\n"; break;
        }
    }
    table += "junk after the table is never read: 0,5 x\n";
    EXPECT_EQ(Read(table), Numbered());
}

TEST(FiTableLayoutTest, WhatEndsTheData)
{
    // Fewer values, an empty file, Ctrl-Z: missing values are 0.
    EXPECT_EQ(Read("0.5\n0.25\n"), Values({0.5, 0.25}));
    EXPECT_EQ(Read(""), Values({}));
    EXPECT_EQ(Read(" \n\t\n"), Values({}));
    EXPECT_EQ(Read("0.5\n\x1A" "0.25\n0.125\n"), Values({0.5}));
    EXPECT_EQ(Read("0.5\x1A" "25\n"), Values({0.5}));
    // A carriage return alone ends no line: the rest is one line's comment.
    EXPECT_EQ(Read("0.5\r0.25\r0.125\r"), Values({0.5}));
}

TEST(FiTableLayoutTest, LongTokenIsCutAfter64Bytes)
{
    // 64 zeros then a 7: the token is the zeros alone; the 7 goes with the line.
    EXPECT_EQ(Read(std::string(64, '0') + "7\n0.5\n"), Values({0, 0.5}));
    EXPECT_EQ(Read("1" + std::string(63, '0') + "\n"), Values({1e63}));
    // The cut can leave an invalid token behind.
    EXPECT_THROW_MSG(Read(std::string(63, '1') + "e5\n"), IoError, "Invalid numeric input");
}

TEST(FiTableReadTest, InvalidValueIsReportedAfterItsLine)
{
    const std::string bytes = "0.5\n0,25 skipped\nnever read\n";
    MemorySource source(bytes, 1);
    FrictionTable table;
    EXPECT_THROW_MSG(ReadFiTable(source, table), IoError, "Invalid numeric input");
    EXPECT_EQ(source.consumed(), bytes.find("never"));
    EXPECT_EQ(table.at(1, 1), 0.5);  // values before the failure stay
}

TEST(FiTableReadTest, NothingAfterTheLastValueIsRead)
{
    const std::string table = NumberedTable();
    MemorySource source(table + std::string(100000, 'x'), 1);
    FrictionTable values;
    ReadFiTable(source, values);
    EXPECT_EQ(source.consumed(), table.size());  // the last line feed ends the token
}

TEST(FiTableReadTest, ReadFailurePartWay)
{
    MemorySource source(NumberedTable(), 8);
    source.failAfter = 40;
    FrictionTable table;
    EXPECT_THROW_MSG(ReadFiTable(source, table), IoError, "I/O error " + std::to_string(OtherSystemError));
}

TEST(FiTableTest, CellsAreIndexedFromOne)
{
    FrictionTable table;
    table.set(3, 12, 0.5);
    EXPECT_EQ(table.values().back(), 0.5);
    EXPECT_EQ(table.at(3, 12), 0.5);
    EXPECT_THROW(table.at(0, 1), std::out_of_range);
    EXPECT_THROW(table.at(1, 13), std::out_of_range);
    EXPECT_THROW(table.at(4, 1), std::out_of_range);
}

TEST(IoErrorTest, MessagesAndCodes)
{
    const std::pair<int, const char*> conditions[] = {
        {2, "File not found"},      {3, "Invalid filename"},      {4, "Too many open files"},
        {5, "File access denied"},  {106, "Invalid numeric input"}, {32, "I/O error 32"},
    };
    for (const auto& [code, message] : conditions) {
        EXPECT_EQ(IoError(code).what(), std::string(message));
        EXPECT_EQ(IoError(code).code(), code);
    }
}

// The Windows counterparts of the POSIX-only tests below are in WindowsFileTest.cpp.
#if !defined(_WIN32)
TEST(IoErrorTest, SystemErrorsMapToConditions)
{
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "File not found"},     {ENOTDIR, "Invalid filename"},
        {EMFILE, "Too many open files"}, {ENFILE, "Too many open files"},
        {EACCES, "File access denied"},  {EPERM, "File access denied"},
        {EISDIR, "File access denied"},
    };
    for (const auto& [systemError, message] : cases)
        EXPECT_EQ(IoError::FromSystemError(systemError).what(), std::string(message));
    // Any other error keeps the system's number, even where it equals a
    // condition's code (EIO is 5 on Linux, which is not "access denied").
    const IoError io = IoError::FromSystemError(EIO);
    EXPECT_EQ(io.code(), EIO);
    EXPECT_EQ(io.what(), "I/O error " + std::to_string(EIO));
}
#endif

class LoadFiTableTest : public InTempDir {};

TEST_F(LoadFiTableTest, ReadsFiDatFromTheCurrentDirectory)
{
    WriteFiDat(NumberedTable(0.5, 0.5));
    LoadFiTable();
    EXPECT_EQ(FiTable.at(1, 1), 0.5);
    EXPECT_EQ(FiTable.at(3, 12), 18.0);
}

#if !defined(_WIN32)
TEST_F(LoadFiTableTest, FailuresToOpen)
{
    const int descriptors = OpenDescriptorCount();
    EXPECT_THROW_MSG(LoadFiTable(), IoError, "File not found");

    std::filesystem::create_directory("Fi.dat");
    EXPECT_THROW_MSG(LoadFiTable(), IoError, "File access denied");
    std::filesystem::remove("Fi.dat");

    std::filesystem::create_symlink("Fi.dat", "Fi.dat");
    EXPECT_THROW_MSG(LoadFiTable(), IoError, "I/O error " + std::to_string(ELOOP));
    std::filesystem::remove("Fi.dat");

    std::filesystem::create_symlink("missing/Fi.dat", "Fi.dat");
    EXPECT_THROW_MSG(LoadFiTable(), IoError, "File not found");
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

// A named pipe with no writer would block the open for ever, and /dev/zero
// would be read for ever: neither is waited for, each refused as a directory is.
TEST_F(LoadFiTableTest, OnlyARegularFileIsRead)
{
    const int descriptors = OpenDescriptorCount();
    ASSERT_EQ(mkfifo("Fi.dat", 0600), 0);
    EXPECT_THROW_MSG(LoadFiTable(), IoError, "File access denied");
    std::filesystem::remove("Fi.dat");

    for (const char* device : {"/dev/zero", "/dev/null"}) {
        SCOPED_TRACE(device);
        std::filesystem::create_symlink(device, "Fi.dat");
        EXPECT_THROW_MSG(LoadFiTable(), IoError, "File access denied");
        std::filesystem::remove("Fi.dat");
    }

    // A link to a regular file is read through.
    WriteFiDat(NumberedTable());
    std::filesystem::rename("Fi.dat", "table");
    std::filesystem::create_symlink("table", "Fi.dat");
    LoadFiTable();
    EXPECT_EQ(FiTable.at(3, 12), 36.0);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST_F(LoadFiTableTest, AccessDenied)
{
    WriteFiDat(NumberedTable());
    std::filesystem::permissions("Fi.dat", std::filesystem::perms::none);
    // Root reads any file, so the test drops to an unprivileged user.
    const bool root = geteuid() == 0;
    if (root && seteuid(65534) != 0)
        GTEST_SKIP() << "running as root and cannot drop privileges";
    EXPECT_THROW_MSG(LoadFiTable(), IoError, "File access denied");
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
}

TEST_F(LoadFiTableTest, TooManyOpenFiles)
{
    WriteFiDat(NumberedTable());
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // The lowest free descriptor number becomes the limit: every number
    // below it is taken, so the next open has none left.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    // The error is looked at only once the limit is back: a sanitizer's
    // checks may need a descriptor of their own.
    std::exception_ptr failure;
    try {
        LoadFiTable();
    } catch (...) {
        failure = std::current_exception();
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(failure);
    EXPECT_THROW_MSG(std::rethrow_exception(failure), IoError, "Too many open files");
}
#endif

TEST_F(LoadFiTableTest, FileIsClosedAfterEveryLoad)
{
    const int descriptors = OpenDescriptorCount();
    WriteFiDat("0.5\n0,25\n");
    EXPECT_THROW_MSG(LoadFiTable(), IoError, "Invalid numeric input");
    WriteFiDat("1e400\n");
    EXPECT_THROW_MSG(LoadFiTable(), FloatError, "Floating point overflow");
    WriteFiDat(NumberedTable());
    LoadFiTable();
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

}  // namespace
}  // namespace dorvane
