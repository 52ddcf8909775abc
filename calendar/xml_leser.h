#pragma once
// A small namespace-aware XML reader, enough for the WebDAV answers of a
// calendar server (multistatus, errors). Elements keep their namespace URI,
// local name, character data (entities, character references and CDATA
// undone) and children; attributes other than the namespace declarations,
// comments, processing instructions and the DOCTYPE are skipped.
//
// Reading is bounded, so a hostile answer ends with a message instead of
// eating the memory or the stack: at most kXmlMaxBytes of text,
// kXmlMaxTiefe nested elements and kXmlMaxElemente elements.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

constexpr size_t kXmlMaxBytes = 256u << 20;
constexpr int kXmlMaxTiefe = 64;
constexpr size_t kXmlMaxElemente = 4000000;

struct CXmlElement {
  std::string Ns;    // namespace URI; empty when none
  std::string Name;  // local name
  std::string Text;  // the character data directly inside, joined
  std::vector<CXmlElement> Kinder;

  // The first child of the name; null when there is none.
  const CXmlElement* Kind(const char* ns, const char* name) const;
  // Every child of the name, in order.
  std::vector<const CXmlElement*> Alle(const char* ns, const char* name) const;
  // Follows a path of children in one namespace ("propstat", "prop", ...).
  const CXmlElement* Pfad(const char* ns, std::initializer_list<const char*> namen) const;
  bool Ist(const char* ns, const char* name) const { return Ns == ns && Name == name; }
};

struct CXmlDokument {
  CXmlElement Wurzel;
  std::string Fehler;  // German, with the line; empty when read
};

// Reads UTF-8 XML (a byte-order mark is skipped). False with Fehler when the
// text is no well-formed document or passes a bound.
bool LeseXml(const std::string& text, CXmlDokument& dokument);

// Writes an element and its children; each element declares its own
// namespace as the default one, so the text reads back into the same tree.
std::string SchreibeXml(const CXmlElement& element);
// Text or attribute value with <, >, &, " and ' escaped.
std::string XmlEscape(const std::string& text);
