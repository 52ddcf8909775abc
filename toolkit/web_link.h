#pragma once
// Opening web links in the browser and mail links in the mail program.
// A link's text comes from what a markup view shows, which can be user data
// (an appointment text in the reminder): it is only ever one argument of the
// browser, never part of a command.
#include <windows.h>

#include <string>
#include <vector>

// The address a web link opens: trailing blanks dropped; empty when the text
// does not begin with "http://" (any case) or has nothing after it. Every
// character that could end or split a command-line argument or reach a shell
// (blanks, controls, quotes, backslashes, <>^`{|}) and every non-ASCII byte
// is percent-encoded, so the result is printable ASCII without blanks.
std::string WebLinkAddress(const std::string& linkText);

// One command-line argument as the C runtime and CommandLineToArgvW read it
// back: in quotes, inner quotes and the backslashes before them escaped.
std::wstring QuoteArgument(const std::wstring& argument);

// "browser" "argument"; empty when the browser is empty or the argument is
// empty or holds a control character.
std::wstring BrowserCommandLine(const std::wstring& browser, const std::wstring& argument);

// The browser from the values of its "App Paths" key: the default value, or
// else the folder list "Path" (one trailing ";" dropped) with "iexplore.exe"
// appended. Surrounding quotes are removed; a folder without a closing
// backslash gets one.
std::wstring BrowserFromAppPath(const std::wstring& defaultValue, const std::wstring& pathValue);

enum class BrowserSearch { kFound, kNoKey, kNoPath };
// The browser registered as Internet Explorer's application path, looked up
// once per run when found.
BrowserSearch FindBrowser(std::wstring& browser);

// Opens the link's address in the browser, maximised. A missing browser
// registration is reported with a message box owned by owner; a link that is
// not a web address does nothing. True when the browser was started.
bool OpenWebLink(HWND owner, const std::string& linkText);

// The quiet form (the handbook): opens a file or address in the browser
// without any message; false when no browser was found or started.
bool OpenInBrowser(const std::string& fileOrAddress);

// The recipients of a mail link's text: split at ";", blanks around each
// part trimmed, empty parts dropped, at most 20.
std::vector<std::string> MailRecipients(const std::string& addresses);

// A new mail to the recipients through the system's simple MAPI, with the
// mail program's own dialog; nothing happens without MAPI.
void SendMailTo(HWND parent, const std::string& addresses);
