/*
 * Turns link texts into percent-encoded web addresses, starts a browser found through the registry
 * with them, and hands mail recipients to simple MAPI. A web link passes through WebLinkAddress,
 * FindBrowser and StartBrowser in that order, so a text that is no web address ends the call
 * before the registry is read. StartBrowser takes its command line from BrowserCommandLine and
 * starts nothing when that comes back empty. Once found, the browser's path is kept for the rest
 * of the run and shared by both ways of opening.
 */
#include "toolkit/web_link.h"

#include <mapi.h>

#include <cstring>

#include "framework/ids.h"
#include "framework/resources.h"
#include "framework/text.h"

namespace {

constexpr char kWebPrefix[] = "http://";
constexpr size_t kWebPrefixLength = sizeof(kWebPrefix) - 1;
constexpr int kMaxRecipients = 20;

bool StartsNoCase(const std::string& s, const char* prefix, size_t length) {
  if (s.size() < length) return false;
  for (size_t i = 0; i < length; ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// strchr also finds the closing zero of its list, but a zero byte is already caught by the first
// test. A percent sign is not in the list, so a text that already contains "%20" keeps it
// unchanged.
bool NeedsEncoding(unsigned char c) {
  return c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c) != nullptr;
}

std::wstring StripQuotes(std::wstring s) {
  if (s.size() >= 2 && s.front() == L'"' && s.back() == L'"') s = s.substr(1, s.size() - 2);
  return s;
}

// A string value; REG_EXPAND_SZ with its variables filled in.
std::wstring ReadValue(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD bytes = 0;
  // Without a buffer the call returns only type and size, which the second call needs; a missing
  // value gives an empty string.
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return {};
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || bytes == 0) return {};
  // Registry strings may be stored without a closing zero, so the zero-filled buffer is one
  // character longer than the data: 10 bytes get 6 characters.
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value[0]), &bytes) != ERROR_SUCCESS) {
    return {};
  }
  value.resize(wcsnlen(value.c_str(), value.size()));
  if (type == REG_EXPAND_SZ && !value.empty()) {
    // The size returned counts the closing zero, which the resize below cuts off again. If the
    // expansion fails, the value is returned with its variables unexpanded.
    const DWORD needed = ExpandEnvironmentStringsW(value.c_str(), nullptr, 0);
    if (needed > 0) {
      std::wstring expanded(needed, L'\0');
      if (ExpandEnvironmentStringsW(value.c_str(), &expanded[0], needed) > 0) {
        expanded.resize(wcsnlen(expanded.c_str(), expanded.size()));
        value = expanded;
      }
    }
  }
  return value;
}

bool StartBrowser(const std::wstring& browser, const std::wstring& argument) {
  // CreateProcessW may write into the command line it is given, so this has to be a modifiable
  // string.
  std::wstring command = BrowserCommandLine(browser, argument);
  if (command.empty()) return false;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMAXIMIZED;
  PROCESS_INFORMATION process{};
  // The program is named on its own, so nothing in the command line can
  // choose another one.
  if (!CreateProcessW(browser.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  // Closing the handles does not end the browser; nothing here waits for it.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// Goes through UTF-16, from which Windows converts to the system's code page. The length is passed
// explicitly, so n counts no closing zero and is exactly the size of the result.
std::string ToAnsi(const std::string& utf8) {
  const std::wstring wide = fw::Widen(utf8);
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0) {
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), &out[0], n, nullptr, nullptr);
  }
  return out;
}

}  // namespace

std::string WebLinkAddress(const std::string& linkText) {
  std::string text = linkText;
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.pop_back();
  if (text.size() <= kWebPrefixLength || !StartsNoCase(text, kWebPrefix, kWebPrefixLength)) return {};
  static const char kHex[] = "0123456789ABCDEF";
  std::string address;
  for (unsigned char c : text) {
    // Works on bytes, not characters: a blank becomes "%20", and "ü", two bytes in UTF-8, becomes
    // "%C3%BC".
    if (NeedsEncoding(c)) {
      address += '%';
      address += kHex[c >> 4];
      address += kHex[c & 15];
    } else {
      address += static_cast<char>(c);
    }
  }
  return address;
}

// Backslashes are special only in front of a quote, so each run is counted first and written once
// the character after it is known. An empty argument gives a pair of quotes.
std::wstring QuoteArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  for (size_t i = 0;; ++i) {
    size_t backslashes = 0;
    while (i < argument.size() && argument[i] == L'\\') {
      ++backslashes;
      ++i;
    }
    if (i == argument.size()) {
      // Before the closing quote every backslash must be doubled.
      quoted.append(backslashes * 2, L'\\');
      break;
    }
    // Doubles the run and adds one for the quote itself: one backslash before a quote becomes
    // three, none becomes one.
    if (argument[i] == L'"') {
      quoted.append(backslashes * 2 + 1, L'\\');
    } else {
      quoted.append(backslashes, L'\\');
    }
    quoted += argument[i];
  }
  quoted += L'"';
  return quoted;
}

std::wstring BrowserCommandLine(const std::wstring& browser, const std::wstring& argument) {
  // A quote inside the path would end its quoted part early and turn the rest into arguments.
  if (browser.empty() || argument.empty() || browser.find(L'"') != std::wstring::npos) return {};
  for (wchar_t c : argument) {
    if (c < 0x20 || c == 0x7F) return {};
  }
  for (wchar_t c : browser) {
    if (c < 0x20) return {};
  }
  return L"\"" + browser + L"\" " + QuoteArgument(argument);
}

std::wstring BrowserFromAppPath(const std::wstring& defaultValue, const std::wstring& pathValue) {
  std::wstring browser = StripQuotes(defaultValue);
  if (!browser.empty()) return browser;
  std::wstring folder = pathValue;
  // The semicolon has to go before the quotes, because it stands behind the closing one: "C:\IE";
  // gives C:\IE only in this order.
  if (!folder.empty() && folder.back() == L';') folder.pop_back();
  folder = StripQuotes(folder);
  if (folder.empty()) return {};
  if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder + L"iexplore.exe";
}

BrowserSearch FindBrowser(std::wstring& browser) {
  static std::wstring found;
  // Only a hit is remembered. After a failed search the next call reads the registry again, and
  // browser comes back empty.
  if (!found.empty()) {
    browser = found;
    return BrowserSearch::kFound;
  }
  browser.clear();
  HKEY key = nullptr;
  // Reading is all that is needed; asking for write access fails for users
  // without administrator rights.
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE", 0,
                    KEY_READ, &key) != ERROR_SUCCESS) {
    return BrowserSearch::kNoKey;
  }
  const std::wstring defaultValue = ReadValue(key, nullptr);
  const std::wstring pathValue = defaultValue.empty() ? ReadValue(key, L"Path") : std::wstring();
  RegCloseKey(key);
  found = BrowserFromAppPath(defaultValue, pathValue);
  if (found.empty()) return BrowserSearch::kNoPath;
  browser = found;
  return BrowserSearch::kFound;
}

bool OpenWebLink(HWND owner, const std::string& linkText) {
  const std::string address = WebLinkAddress(linkText);
  if (address.empty()) return false;
  std::wstring browser;
  switch (FindBrowser(browser)) {
    case BrowserSearch::kNoKey: {
      const std::wstring text = fw::Widen(
          "Internet-Explorer wurde nicht gefunden. Die Funktion kann nur ausgeführt werden, wenn der Microsoft "
          "Internet-Explorer installiert ist.");
      // With a null caption Windows shows its default title, so a missing resource does not leave
      // the title bar blank.
      const std::wstring caption = fw::Widen(fw::LoadResString(fw::ids::kAppTitle));
      MessageBoxW(owner, text.c_str(), caption.empty() ? nullptr : caption.c_str(), MB_OK);
      return false;
    }
    case BrowserSearch::kNoPath:
      return false;
    case BrowserSearch::kFound:
      break;
  }
  return StartBrowser(browser, fw::Widen(address));
}

// Takes the text as it is, without the prefix test and encoding of web links; BrowserCommandLine
// still refuses empty text and control characters and quotes the rest as one argument.
bool OpenInBrowser(const std::string& fileOrAddress) {
  std::wstring browser;
  if (FindBrowser(browser) != BrowserSearch::kFound) return false;
  return StartBrowser(browser, fw::Widen(fileOrAddress));
}

std::vector<std::string> MailRecipients(const std::string& addresses) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Only parts that are kept count towards the limit: "a; ;b" uses two places. After the last part
  // start lies beyond the size, which ends the loop.
  while (start <= addresses.size() && static_cast<int>(parts.size()) < kMaxRecipients) {
    size_t end = addresses.find(';', start);
    if (end == std::string::npos) end = addresses.size();
    size_t first = start;
    size_t last = end;
    while (first < last && (addresses[first] == ' ' || addresses[first] == '\t')) ++first;
    while (last > first && (addresses[last - 1] == ' ' || addresses[last - 1] == '\t')) --last;
    if (last > first) parts.push_back(addresses.substr(first, last - first));
    start = end + 1;
  }
  return parts;
}

void SendMailTo(HWND parent, const std::string& addresses) {
  HMODULE mapi = LoadLibraryW(L"MAPI32.dll");
  if (!mapi) return;
  auto send = reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(GetProcAddress(mapi, "MAPISendMail")));
  if (send) {
    // The descriptors point into these strings, so the vector is filled completely before an
    // address is taken; a later push_back could move them.
    std::vector<std::string> ansi;
    for (const std::string& part : MailRecipients(addresses)) ansi.push_back(ToAnsi(part));
    std::vector<MapiRecipDesc> recipients(ansi.size());
    for (size_t i = 0; i < ansi.size(); ++i) {
      recipients[i].ulRecipClass = MAPI_TO;
      recipients[i].lpszAddress = &ansi[i][0];
    }
    MapiMessage message{};
    message.nRecipCount = static_cast<ULONG>(recipients.size());
    message.lpRecips = recipients.empty() ? nullptr : recipients.data();
    send(0, reinterpret_cast<ULONG_PTR>(parent), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
  }
  // The library may go only after the call has returned, since send points into it.
  FreeLibrary(mapi);
}
