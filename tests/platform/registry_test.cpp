// Registry reads exist only on Windows; natively there is nothing to read.
#ifdef _WIN32
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using platform::ReadRegistryString;
using platform::RegistryRoot;

// A private key below HKEY_CURRENT_USER\Software, removed after each test.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id keeps two test programs running at once apart, and the counter gives the
    // tests of one process different keys, so no test reads or deletes what another wrote.
    root_ = "LumidarTest-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    path_ = root_ + "\\Velmoran\\Quintabor";
    // Copying through the iterators turns one char into one wchar_t, which is right for the ASCII
    // names used here but would garble a name with umlauts.
    std::wstring full = L"Software\\" + std::wstring(path_.begin(), path_.end());
    // RegCreateKeyExW creates the missing parents as well, so one call makes the root and both
    // levels below it.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, full.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key_, nullptr),
              ERROR_SUCCESS);
  }
  // Deletes from root_ rather than path_, since removing the deepest key alone would leave its
  // parents under Software. googletest runs this even when SetUp failed, hence the check on key_.
  void TearDown() override {
    if (key_) RegCloseKey(key_);
    std::wstring full = L"Software\\" + std::wstring(root_.begin(), root_.end());
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, full.c_str()), ERROR_SUCCESS);
  }

  // The byte count includes the terminating null: "x" is stored as 2 * 2 = 4 bytes and an empty
  // text still as 2.
  void SetString(const wchar_t* name, const std::wstring& value, DWORD type = REG_SZ) {
    ASSERT_EQ(RegSetValueExW(key_, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  // The path is given without "Software", which SetUp wrote in front of it. "<default>" differs
  // from every string stored here, so a failed read can be told from an empty value.
  std::string Read(const std::string& path, const std::string& name) {
    return ReadRegistryString(RegistryRoot::CurrentUser, path, name, "<default>");
  }

  std::string root_;
  std::string path_;
  HKEY key_ = nullptr;
};

TEST_F(RegistryTest, ReadsNamedAndDefaultValuesBelowSoftware) {
  SetString(L"Path", L"C:\\Programme\\Quintabor");
  // A null name sets the key's unnamed default value, which the reader addresses with an empty
  // name.
  SetString(nullptr, L"Standardwert");
  SetString(L"Umlaut", L"C:\\Programme\\B\u00fcro\u00e4");
  EXPECT_EQ(Read(path_, "Path"), "C:\\Programme\\Quintabor");
  EXPECT_EQ(Read(path_, "path"), "C:\\Programme\\Quintabor") << "value names ignore case";
  EXPECT_EQ(Read(path_, ""), "Standardwert");
  EXPECT_EQ(Read(path_, "Umlaut"), "C:\\Programme\\Büroä");
}

TEST_F(RegistryTest, AnyFailureOnTheWayGivesTheDefault) {
  SetString(L"Path", L"x");
  DWORD number = 42;
  ASSERT_EQ(RegSetValueExW(key_, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                           sizeof number),
            ERROR_SUCCESS);
  EXPECT_EQ(Read(path_, "NoSuchValue"), "<default>");
  EXPECT_EQ(Read(path_, ""), "<default>") << "no default value set";
  EXPECT_EQ(Read(path_, "Number"), "<default>") << "not a string";
  // The two paths break at different levels: first the last key does not exist, then the one in
  // the middle.
  EXPECT_EQ(Read(root_ + "\\Velmoran\\Missing", "Path"), "<default>");
  EXPECT_EQ(Read(root_ + "\\Missing\\Quintabor", "Path"), "<default>");
  EXPECT_EQ(ReadRegistryString(RegistryRoot::LocalMachine, path_, "Path", "<default>"), "<default>")
      << "the value lives below the current user only";
}

TEST_F(RegistryTest, AnEmptyValueIsReadAsEmpty) {
  SetString(L"Path", L"");
  EXPECT_EQ(Read(path_, "Path"), "");
}

TEST_F(RegistryTest, ValuesUpTo2046CharactersFitTheBuffer) {
  // With its null this value takes 2047 wide characters, and the one below takes 2048. The
  // differing last letter shows that the end arrives intact, and the longer value has to give the
  // default instead of a shortened text.
  std::wstring fits(2046, L'a');
  fits.back() = L'z';
  SetString(L"Fits", fits);
  SetString(L"TooLong", std::wstring(2047, L'b'));
  std::string got = Read(path_, "Fits");
  EXPECT_EQ(got.size(), 2046u);
  EXPECT_EQ(got.back(), 'z');
  EXPECT_EQ(Read(path_, "TooLong"), "<default>");
}

TEST(RegistryLocalMachineTest, ReadsSystemKeysWithReadAccessOnly) {
  // Present on every Windows (and Wine) installation.
  std::string version = ReadRegistryString(RegistryRoot::LocalMachine, "Microsoft\\Windows NT\\CurrentVersion",
                                           "CurrentVersion", "<default>");
  EXPECT_NE(version, "<default>");
  EXPECT_FALSE(version.empty());
}

}  // namespace
#endif  // _WIN32
