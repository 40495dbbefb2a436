// Windows only: what Explorer, Task Manager and the loader read from
// Dorvane.exe itself: its version, its manifest and its link time; and the
// version Explorer reads from the installer.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A file of the build. Under Wine a Unix path lies on drive Z:.
std::wstring WindowsPath(const std::string& path)
{
    std::wstring wide = path.front() == '/' ? L"Z:" : L"";
    for (char c : path)
        wide += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

struct ModuleCloser {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser>;

Module LoadAsData()
{
    return Module(LoadLibraryExW(WindowsPath(DORVANE_PROGRAM).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

}  // namespace

// What Explorer's Details tab shows, through the API it uses: the program
// and its installer (packed by cpack, which `make windows` runs before the
// tests) name the same product, version and makers.
TEST(ProgramResourceTest, VersionStringsNameTheProjectsVersion)
{
    const struct {
        std::string path;
        std::string description;
        std::string fileName;
    } files[] = {
        {DORVANE_PROGRAM, "Dorvane", "Dorvane.exe"},
        {DORVANE_INSTALLER, "Dorvane installer", DORVANE_INSTALLER_NAME},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.path);
        const std::wstring path = WindowsPath(file.path);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        ASSERT_GT(size, 0u) << "no version resource in " << file.path;
        std::vector<char> info(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

        const struct {
            const wchar_t* name;
            std::string expected;
        } strings[] = {
            {L"FileVersion", DORVANE_VERSION},
            {L"ProductVersion", DORVANE_VERSION},
            {L"FileDescription", file.description},
            {L"ProductName", "Dorvane"},
            {L"CompanyName", DORVANE_COMPANY},
            {L"LegalCopyright", DORVANE_COPYRIGHT},
            {L"OriginalFilename", file.fileName},
        };
        for (const auto& string : strings) {
            const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + string.name;
            wchar_t* value = nullptr;
            UINT length = 0;
            ASSERT_TRUE(VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
                << Narrow(string.name) << " missing";
            EXPECT_EQ(Narrow(value), string.expected) << Narrow(string.name);
        }

        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
        const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + '.' +
                                    std::to_string(LOWORD(fixed->dwFileVersionMS)) + '.' +
                                    std::to_string(HIWORD(fixed->dwFileVersionLS));
        EXPECT_EQ(numbers, DORVANE_VERSION);
        EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
        EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
        EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    }
}

// The manifest the loader reads: Windows 10 and 11, per-monitor DPI
// awareness (version 2), and no elevation.
TEST(ProgramResourceTest, ManifestDeclaresSystemsDpiAndPrivileges)
{
    const Module program = LoadAsData();
    ASSERT_TRUE(program);
    HRSRC found = FindResourceW(program.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "no manifest with the id 1";
    const DWORD size = SizeofResource(program.get(), found);
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(program.get(), found)));
    ASSERT_NE(bytes, nullptr);
    const std::string manifest(bytes, size);

    for (const char* wanted : {
             R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)",
             "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>",
             R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
         })
        EXPECT_NE(manifest.find(wanted), std::string::npos) << "the manifest lacks " << wanted;
    const std::string version = std::string("version=\"") + DORVANE_VERSION + ".0\"";
    EXPECT_NE(manifest.find(version), std::string::npos) << "the manifest lacks " << version;
}

// A link time in the header would make every build of the same source differ.
TEST(ProgramResourceTest, HeaderCarriesNoLinkTime)
{
    const Module program = LoadAsData();
    ASSERT_TRUE(program);
    // A data-file module's handle points one byte past the mapped image.
    const auto* base = reinterpret_cast<const unsigned char*>(
        reinterpret_cast<ULONG_PTR>(program.get()) & ~static_cast<ULONG_PTR>(3));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    ASSERT_EQ(dos->e_magic, IMAGE_DOS_SIGNATURE);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    ASSERT_EQ(nt->Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(nt->FileHeader.TimeDateStamp, 0u);
}
