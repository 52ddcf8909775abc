/*
 * Parses XML text into a tree of elements in one forward pass and writes such a tree back as text.
 * LeseXml walks the text with one cursor and keeps the open elements on an explicit stack instead
 * of recursing. A start tag pushes an element, text goes to the top one, and an end tag moves the
 * finished element into its parent or makes it the root. A second stack holds the namespace
 * bindings in force and is cut back whenever an element closes. The first error stops the pass and
 * discards the tree.
 */
#include "calendar/xml_leser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// The cursor shared by the parsing helpers. It only refers to the text, which must outlive it, and
// p must not pass the text's size because Vor's compare would throw.
struct Leser {
  const std::string& s;
  size_t p = 0;
  int zeile = 1;
  size_t zeileBis = 0;  // line counted up to here
  std::string fehler;

  explicit Leser(const std::string& text) : s(text) {}

  // Counts newlines only from where the last call stopped, so a p behind that point still gets the
  // later line.
  int Zeile() {
    for (; zeileBis < p && zeileBis < s.size(); ++zeileBis)
      if (s[zeileBis] == '\n') ++zeile;
    return zeile;
  }
  // Keeps only the first message and always returns false, so callers can return it directly. The
  // line comes from p, so a caller that wants an earlier spot named must set p back first.
  bool Fehler(const std::string& text) {
    if (fehler.empty()) fehler = "XML, Zeile " + std::to_string(Zeile()) + ": " + text;
    return false;
  }
  bool Ende() const { return p >= s.size(); }
  bool Vor(const char* text) const { return s.compare(p, std::strlen(text), text) == 0; }
  // Moves past the next `ende`; false when the text ends first.
  bool Bis(const char* ende) {
    // On failure p stays put, so the message names the line where the unclosed construct begins.
    const size_t e = s.find(ende, p);
    if (e == std::string::npos) return false;
    p = e + std::strlen(ende);
    return true;
  }
};

bool Leer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool NamensEnde(char c) { return Leer(c) || c == '/' || c == '>' || c == '=' || c == '<'; }

// Appends one code point as one to four UTF-8 bytes. For example, 0xFC becomes C3 BC and 0x20AC
// becomes E2 82 AC. The caller has already ruled out surrogates and values above 0x10FFFF.
void Utf8(uint32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Character data from `von` to `bis` with its references undone.
bool Entschluesseln(Leser& l, size_t von, size_t bis, std::string& out) {
  for (size_t i = von; i < bis; ++i) {
    const char c = l.s[i];
    if (c != '&') {
      out += c;
      continue;
    }
    const size_t semi = l.s.find(';', i);
    // The ";" must lie inside this piece of text and at most 12 bytes after the "&", so a stray
    // "&" does not pair with a distant semicolon.
    if (semi == std::string::npos || semi >= bis || semi - i > 12) {
      l.p = i;
      return l.Fehler("Ein „&“ steht ohne Ende „;“.");
    }
    const std::string name = l.s.substr(i + 1, semi - i - 1);
    if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "amp") out += '&';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      const size_t start = hex ? 2 : 1;
      uint32_t wert = 0;
      bool gut = name.size() > start;
      for (size_t k = start; k < name.size() && gut; ++k) {
        const char d = name[k];
        int ziffer = -1;
        if (d >= '0' && d <= '9') ziffer = d - '0';
        else if (hex && d >= 'a' && d <= 'f') ziffer = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F') ziffer = d - 'A' + 10;
        if (ziffer < 0) gut = false;
        else wert = wert * (hex ? 16 : 10) + static_cast<uint32_t>(ziffer);
        // Checking after each digit also prevents overflow: the largest value carried on,
        // 0x10FFFF, times 16 plus 15 still fits in 32 bits. "&#xFC;" runs 15, then 15 * 16 + 12 =
        // 252.
        if (wert > 0x10FFFF) gut = false;
      }
      if (!gut || wert == 0 || (wert >= 0xD800 && wert <= 0xDFFF)) {
        l.p = i;
        return l.Fehler("Der Zeichenverweis „&" + name + ";“ nennt kein gültiges Zeichen.");
      }
      Utf8(wert, out);
    } else {
      l.p = i;
      return l.Fehler("Die Entität „&" + name + ";“ ist nicht bekannt.");
    }
    // Continues at the ";", and the loop's increment steps over it. Decoded characters are not
    // scanned again, so "&amp;lt;" gives "&lt;".
    i = semi;
  }
  return true;
}

struct Bindung {
  std::string praefix;
  std::string uri;
};

struct Offen {
  CXmlElement element;
  std::string qname;
  // The size to cut the binding stack back to when the element closes.
  size_t bindungen;  // namespace bindings in force before it
};

bool Aufloesen(const std::vector<Bindung>& b, const std::string& praefix, std::string& uri) {
  // Searches from the newest binding back, so an inner declaration hides an outer one with the
  // same prefix.
  for (size_t i = b.size(); i-- > 0;) {
    if (b[i].praefix == praefix) {
      uri = b[i].uri;
      return true;
    }
  }
  // An unprefixed name without a default declaration has no namespace, which is no error. An
  // undeclared prefix is one, except the built-in "xml".
  if (praefix.empty()) {
    uri.clear();
    return true;
  }
  if (praefix == "xml") {
    uri = "http://www.w3.org/XML/1998/namespace";
    return true;
  }
  return false;
}

// Skips a DOCTYPE with its internal subset.
bool Doctype(Leser& l) {
  // A ">" ends the declaration only outside quotes and brackets, so those inside an internal
  // subset are passed over. Entities declared there are not collected, and a later reference to
  // one fails as unknown.
  int klammern = 0;
  char zitat = 0;
  for (; !l.Ende(); ++l.p) {
    const char c = l.s[l.p];
    if (zitat) {
      if (c == zitat) zitat = 0;
    } else if (c == '"' || c == '\'') {
      zitat = c;
    } else if (c == '[') {
      ++klammern;
    } else if (c == ']') {
      --klammern;
    } else if (c == '>' && klammern <= 0) {
      ++l.p;
      return true;
    }
  }
  return l.Fehler("Die DOCTYPE-Angabe endet nicht.");
}

// May return an empty string, for instance at "<>"; GueltigerName then rejects it.
std::string Name(Leser& l) {
  const size_t start = l.p;
  while (!l.Ende() && !NamensEnde(l.s[l.p])) ++l.p;
  return l.s.substr(start, l.p - start);
}

void Leerraum(Leser& l) {
  while (!l.Ende() && Leer(l.s[l.p])) ++l.p;
}

void Teile(const std::string& qname, std::string& praefix, std::string& lokal) {
  const size_t c = qname.find(':');
  if (c == std::string::npos) {
    praefix.clear();
    lokal = qname;
  } else {
    praefix = qname.substr(0, c);
    lokal = qname.substr(c + 1);
  }
}

bool NamensZeichen(char c, bool erstes) {
  // Without the cast, bytes from 0x80 up could be negative where char is signed. They count as
  // letters, so UTF-8 names pass.
  const unsigned char u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80) return true;
  return !erstes && ((u >= '0' && u <= '9') || u == '-' || u == '.');
}

// NCName parts, at most one colon between them.
bool GueltigerName(const std::string& qname) {
  bool erstes = true;
  int doppelpunkte = 0;
  for (char c : qname) {
    if (c == ':') {
      if (erstes || ++doppelpunkte > 1) return false;
      erstes = true;
      continue;
    }
    if (!NamensZeichen(c, erstes)) return false;
    erstes = false;
  }
  // Still true here means that the name is empty or ends in a colon. StartTag relies on this: an
  // accepted "xmlns:" attribute has a prefix after its colon.
  return !erstes;
}

// A start tag after its "<": the element opened on the stack, or closed
// at once when it ends in "/>".
bool StartTag(Leser& l, std::vector<Offen>& stapel, std::vector<Bindung>& bindungen, CXmlElement& wurzel,
              bool& wurzelFertig, size_t& elemente) {
  // The caller has already stepped over the "<". An unfinished tag is reported at its start, not
  // at the end of the text.
  const size_t tagStart = l.p - 1;
  const std::string qname = Name(l);
  if (!GueltigerName(qname)) return l.Fehler("Ein Element hat keinen gültigen Namen.");
  if (++elemente > kXmlMaxElemente) return l.Fehler("Die Antwort hat zu viele Elemente.");
  // Tested before "/>" is seen, so an empty element below kXmlMaxTiefe open ones is refused too.
  if (static_cast<int>(stapel.size()) >= kXmlMaxTiefe) return l.Fehler("Die Elemente sind zu tief geschachtelt.");
  const size_t vorher = bindungen.size();
  bool leer = false;
  std::vector<std::string> attribute;
  for (;;) {
    Leerraum(l);
    if (l.Ende()) {
      l.p = tagStart;
      return l.Fehler("Das Element „" + qname + "“ endet nicht.");
    }
    if (l.Vor("/>")) {
      l.p += 2;
      leer = true;
      break;
    }
    if (l.s[l.p] == '>') {
      ++l.p;
      break;
    }
    const std::string attr = Name(l);
    if (!GueltigerName(attr)) return l.Fehler("Ein Attribut von „" + qname + "“ hat keinen gültigen Namen.");
    Leerraum(l);
    if (l.Ende() || l.s[l.p] != '=') return l.Fehler("Dem Attribut „" + attr + "“ fehlt sein Wert.");
    ++l.p;
    Leerraum(l);
    if (l.Ende() || (l.s[l.p] != '"' && l.s[l.p] != '\'')) return l.Fehler("Der Wert von „" + attr + "“ steht nicht in Anführungszeichen.");
    const char zitat = l.s[l.p++];
    const size_t ende = l.s.find(zitat, l.p);
    if (ende == std::string::npos) return l.Fehler("Der Wert von „" + attr + "“ endet nicht.");
    // When no "<" follows, find returns npos, which is never below ende.
    if (l.s.find('<', l.p) < ende) return l.Fehler("Im Wert von „" + attr + "“ steht ein „<“.");
    for (const std::string& a : attribute)
      if (a == attr) return l.Fehler("Das Attribut „" + attr + "“ steht zweimal da.");
    attribute.push_back(attr);
    std::string wert;
    // Entschluesseln has already recorded its own message.
    if (!Entschluesseln(l, l.p, ende, wert)) return false;
    l.p = ende + 1;
    if (attr == "xmlns") {
      bindungen.push_back({std::string(), wert});
    } else if (attr.compare(0, 6, "xmlns:") == 0) {
      if (wert.empty()) return l.Fehler("Das Präfix „" + attr.substr(6) + "“ wird an keinen Namensraum gebunden.");
      bindungen.push_back({attr.substr(6), wert});
    }
  }
  // Names are resolved only after all attributes are read, because an element's own declarations
  // apply to it wherever they stand in the tag: in <a:b xmlns:a="u"> the prefix is used before it
  // is bound.
  Offen o;
  o.qname = qname;
  o.bindungen = vorher;
  std::string praefix;
  Teile(qname, praefix, o.element.Name);
  if (!Aufloesen(bindungen, praefix, o.element.Ns)) return l.Fehler("Das Präfix „" + praefix + "“ ist nicht erklärt.");
  // Attribute values are dropped, but their prefixes must still be declared.
  for (const std::string& a : attribute) {
    std::string ap, al, uri;
    Teile(a, ap, al);
    if (!ap.empty() && ap != "xmlns" && !Aufloesen(bindungen, ap, uri))
      return l.Fehler("Das Präfix „" + ap + "“ ist nicht erklärt.");
  }
  // An opened element leaves its bindings in force for its children; the end tag removes them. An
  // empty one drops them at once, below.
  if (!leer) {
    stapel.push_back(std::move(o));
    return true;
  }
  bindungen.resize(vorher);
  if (stapel.empty()) {
    wurzel = std::move(o.element);
    wurzelFertig = true;
  } else {
    stapel.back().element.Kinder.push_back(std::move(o.element));
  }
  return true;
}

}  // namespace

// The pointer leads into Kinder and is valid only while that vector stays unchanged.
const CXmlElement* CXmlElement::Kind(const char* ns, const char* name) const {
  for (const CXmlElement& k : Kinder)
    if (k.Ist(ns, name)) return &k;
  return nullptr;
}

std::vector<const CXmlElement*> CXmlElement::Alle(const char* ns, const char* name) const {
  std::vector<const CXmlElement*> out;
  for (const CXmlElement& k : Kinder)
    if (k.Ist(ns, name)) out.push_back(&k);
  return out;
}

// Takes the first match at each step and does not go back: if the first "propstat" has no "prop",
// the result is null even when a second one has it. An empty path gives the element itself.
const CXmlElement* CXmlElement::Pfad(const char* ns, std::initializer_list<const char*> namen) const {
  const CXmlElement* e = this;
  for (const char* n : namen) {
    e = e->Kind(ns, n);
    if (!e) return nullptr;
  }
  return e;
}

bool LeseXml(const std::string& text, CXmlDokument& dokument) {
  dokument = CXmlDokument();
  Leser l(text);
  if (text.size() > kXmlMaxBytes) {
    dokument.Fehler = "Die XML-Antwort ist zu groß.";
    return false;
  }
  // The mark is three bytes long; without the skip it would count as text outside the root.
  if (l.Vor("\xEF\xBB\xBF")) l.p = 3;
  std::vector<Offen> stapel;
  std::vector<Bindung> bindungen;
  bool wurzelFertig = false;
  size_t elemente = 0;
  bool gut = true;
  while (gut && !l.Ende()) {
    if (l.s[l.p] != '<') {
      // find gives npos when no tag follows; min turns that into the end of the text.
      const size_t ende = std::min(l.s.find('<', l.p), l.s.size());
      if (stapel.empty()) {
        for (size_t i = l.p; i < ende; ++i) {
          if (!Leer(l.s[i])) {
            l.p = i;
            gut = l.Fehler("Außerhalb des Wurzelelements steht Text.");
            break;
          }
        }
        l.p = ende;
        continue;
      }
      // Appends, so text on both sides of a child is joined: "a<b/>c" leaves "ac" in the outer
      // element.
      gut = Entschluesseln(l, l.p, ende, stapel.back().element.Text);
      l.p = ende;
      continue;
    }
    // The order of these tests matters: "<!" also matches comments and CDATA, so it must come
    // after them.
    if (l.Vor("<?")) {
      if (!l.Bis("?>")) gut = l.Fehler("Eine Verarbeitungsanweisung endet nicht.");
    } else if (l.Vor("<!--")) {
      if (!l.Bis("-->")) gut = l.Fehler("Ein Kommentar endet nicht.");
    } else if (l.Vor("<![CDATA[")) {
      if (stapel.empty()) {
        gut = l.Fehler("Ein CDATA-Abschnitt steht außerhalb des Wurzelelements.");
        break;
      }
      const size_t start = l.p + 9;
      const size_t ende = l.s.find("]]>", start);
      if (ende == std::string::npos) {
        gut = l.Fehler("Ein CDATA-Abschnitt endet nicht.");
        break;
      }
      // Copied as it stands, since "&" and "<" have no special meaning in CDATA.
      stapel.back().element.Text.append(l.s, start, ende - start);
      l.p = ende + 3;
    } else if (l.Vor("<!")) {
      if (!stapel.empty() || wurzelFertig) {
        gut = l.Fehler("Eine DOCTYPE-Angabe steht an falscher Stelle.");
        break;
      }
      gut = Doctype(l);
    } else if (l.Vor("</")) {
      l.p += 2;
      const std::string qname = Name(l);
      Leerraum(l);
      if (l.Ende() || l.s[l.p] != '>') {
        gut = l.Fehler("Das Ende-Tag „" + qname + "“ endet nicht.");
        break;
      }
      ++l.p;
      // Compares the name as written, prefix included, so a different prefix for the same
      // namespace does not close the element.
      if (stapel.empty() || stapel.back().qname != qname) {
        gut = l.Fehler("Das Ende-Tag „" + qname + "“ passt zu keinem offenen Element.");
        break;
      }
      Offen o = std::move(stapel.back());
      stapel.pop_back();
      // Ends the scope of the closed element's declarations, so its siblings do not see them.
      bindungen.resize(o.bindungen);
      if (stapel.empty()) {
        dokument.Wurzel = std::move(o.element);
        wurzelFertig = true;
      } else {
        stapel.back().element.Kinder.push_back(std::move(o.element));
      }
    } else {
      if (wurzelFertig && stapel.empty()) {
        gut = l.Fehler("Nach dem Wurzelelement steht ein zweites.");
        break;
      }
      ++l.p;
      gut = StartTag(l, stapel, bindungen, dokument.Wurzel, wurzelFertig, elemente);
    }
  }
  if (gut && !stapel.empty()) gut = l.Fehler("Das Element „" + stapel.back().qname + "“ endet nicht.");
  if (gut && !wurzelFertig) gut = l.Fehler("Die Antwort enthält kein XML-Element.");
  if (!gut) {
    // The root may already be complete when an error follows it, so it is cleared and a failed
    // read returns no tree.
    dokument.Wurzel = CXmlElement();
    dokument.Fehler = l.fehler;
    return false;
  }
  return true;
}

std::string XmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // XML parsers turn a bare carriage return into a newline on reading; the reference preserves
      // it.
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

// Recurses once per level, so the tree's depth sets the stack use. Name is written unescaped and
// must be a valid XML name.
void Schreibe(const CXmlElement& e, std::string& out) {
  out += '<';
  out += e.Name;
  // Written even when Ns is empty: xmlns="" cancels the parent's default namespace, which the
  // element would otherwise inherit.
  out += " xmlns=\"" + XmlEscape(e.Ns) + "\"";
  if (e.Text.empty() && e.Kinder.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  // All text goes before the children, as the tree does not record where it stood between them:
  // "a<b/>c" comes out with "ac" first.
  out += XmlEscape(e.Text);
  for (const CXmlElement& k : e.Kinder) Schreibe(k, out);
  out += "</" + e.Name + ">";
}

}  // namespace

std::string SchreibeXml(const CXmlElement& element) {
  std::string out;
  Schreibe(element, out);
  return out;
}
