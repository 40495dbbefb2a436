#pragma once

#include "tests/common/ScopedDecimalSeparator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

// Checks that `statement` throws exactly `Type` with exactly `message`.
#define EXPECT_THROW_MSG(statement, Type, message)                                   \
    do {                                                                             \
        try {                                                                        \
            statement;                                                               \
            ADD_FAILURE() << #statement " threw nothing, expected: " << (message);   \
        } catch (const Type& error) {                                                \
            EXPECT_EQ(std::string(error.what()), std::string(message));              \
        } catch (const std::exception& error) {                                      \
            ADD_FAILURE() << #statement " threw another type: " << error.what();     \
        }                                                                            \
    } while (false)

namespace dorvane::testing {

// Runs each test in a fresh empty directory of its own, made the current
// directory, and removes it afterwards.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "Fi.dat" in the current directory with exactly these bytes.
    static void WriteFiDat(std::string_view bytes);

    std::filesystem::path dir_;

private:
    std::filesystem::path previous_;
};

// A Fi.dat in its normal form: 36 lines, value i (1-based, file order) is
// `first + (i - 1) * step` written with "%g"-like shortest form.
std::string NumberedTable(double first = 1.0, double step = 1.0);

// Number of file descriptors (Linux) or handles (Windows) the process has
// open, or -1 where the system does not tell.
int OpenDescriptorCount();

// A system error number that stands for none of the file conditions.
#if defined(_WIN32)
inline constexpr int OtherSystemError = 30;  // ERROR_READ_FAULT
#else
inline constexpr int OtherSystemError = EIO;
#endif

}  // namespace dorvane::testing
