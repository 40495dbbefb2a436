// Windows: Fi.dat is opened and read through the system, and its failures
// carry Windows' own error numbers.
#include "core/Errors.h"
#include "core/FiTable.h"
#include "core/FileSource.h"
#include "TestSupport.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <aclapi.h>

#include <filesystem>
#include <string>

namespace dorvane {
namespace {

using testing::InTempDir;
using testing::NumberedTable;

// Wine passes for Windows here, but keeps some of its rules loosely.
bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Holds "Fi.dat" open for one scope with the given sharing, as another program might.
class HeldOpen {
public:
    explicit HeldOpen(DWORD share)
        : handle_(CreateFileW(L"Fi.dat", GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldOpen()
    {
        if (held())
            CloseHandle(handle_);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST(IoErrorTest, WindowsErrorsMapToConditions)
{
    const std::pair<int, const char*> cases[] = {
        {ERROR_FILE_NOT_FOUND, "File not found"},
        {ERROR_PATH_NOT_FOUND, "Invalid filename"},
        // Reached by this mapping only: Windows has no per-process limit of open
        // files that a test could lower, as the POSIX version lowers RLIMIT_NOFILE.
        {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
        {ERROR_ACCESS_DENIED, "File access denied"},
        // Any other error keeps Windows' number.
        {ERROR_SHARING_VIOLATION, "I/O error 32"},
        {ERROR_INVALID_NAME, "I/O error 123"},
        {ERROR_LOCK_VIOLATION, "I/O error 33"},
    };
    for (const auto& [systemError, message] : cases) {
        const IoError error = IoError::FromSystemError(systemError);
        EXPECT_EQ(error.what(), std::string(message));
        EXPECT_EQ(error.code(), systemError);  // the four conditions are Windows' numbers 2 to 5
    }
}

class WindowsLoadTest : public InTempDir {};

TEST_F(WindowsLoadTest, FailuresToOpenCarryWindowsNumbers)
{
    EXPECT_THROW_MSG(LoadFiTable(), IoError, "File not found");

    std::filesystem::create_directory("Fi.dat");
    EXPECT_THROW_MSG(LoadFiTable(), IoError, "File access denied");
    std::filesystem::remove("Fi.dat");

    // Another program holds the file and lets nobody else open it.
    WriteFiDat(NumberedTable());
    {
        HeldOpen exclusive(0);
        ASSERT_TRUE(exclusive.held());
        EXPECT_THROW_MSG(LoadFiTable(), IoError, "I/O error 32");
    }
    // ... or lets others read and write it, as editors do: no failure.
    {
        HeldOpen shared(FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(shared.held());
        LoadFiTable();
        EXPECT_EQ(FiTable.at(3, 12), 36.0);
    }
}

TEST_F(WindowsLoadTest, NamesTheSystemRefuses)
{
    EXPECT_THROW_MSG(FileSource("missing\\Fi.dat"), IoError, "Invalid filename");
    EXPECT_THROW_MSG(FileSource("Fi?.dat"), IoError, "I/O error 123");
}

TEST_F(WindowsLoadTest, FileIsReleasedAfterEveryLoad)
{
    // Only a file nobody holds can be opened with no sharing at all.
    const auto released = [] { return HeldOpen(0).held(); };
    WriteFiDat("0.5\n0,25\n");
    EXPECT_THROW_MSG(LoadFiTable(), IoError, "Invalid numeric input");
    EXPECT_TRUE(released());
    WriteFiDat("1e400\n");
    EXPECT_THROW_MSG(LoadFiTable(), FloatError, "Floating point overflow");
    EXPECT_TRUE(released());
    WriteFiDat(NumberedTable());
    LoadFiTable();
    EXPECT_TRUE(released());
}

TEST_F(WindowsLoadTest, AccessDeniedByTheFilesAccessList)
{
    if (UnderWine())
        GTEST_SKIP() << "Wine keeps a file's access list but does not enforce it; "
                        "this test means something on Windows only";
    WriteFiDat(NumberedTable());
    EXPLICIT_ACCESSW deny{};
    deny.grfAccessPermissions = GENERIC_ALL;
    deny.grfAccessMode = DENY_ACCESS;
    deny.grfInheritance = NO_INHERITANCE;
    deny.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    deny.Trustee.ptstrName = const_cast<wchar_t*>(L"CURRENT_USER");
    PACL acl = nullptr;
    ASSERT_EQ(SetEntriesInAclW(1, &deny, nullptr, &acl), static_cast<DWORD>(ERROR_SUCCESS));
    wchar_t name[] = L"Fi.dat";
    const DWORD set = SetNamedSecurityInfoW(name, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                            nullptr, acl, nullptr);
    ASSERT_EQ(set, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_THROW_MSG(LoadFiTable(), IoError, "File access denied");
    // The owner may always change the list again: no list at all lets the file be removed.
    SetNamedSecurityInfoW(name, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr);
    LocalFree(acl);
}

}  // namespace
}  // namespace dorvane
