/*
 * Feeds XML texts held in memory to LeseXml and checks the tree or the message that comes back.
 * LeseXml returns a bool and fills a CXmlDokument: on success Wurzel holds the root element, on
 * failure Fehler says why and Wurzel is left without a name. The tests then walk down from Wurzel
 * with Kind, Alle and Pfad, which look elements up by namespace URI and local name, so the prefix
 * a server picks does not matter. SchreibeXml goes the other way, and its output is read again to
 * prove that nothing was lost.
 */
#include <gtest/gtest.h>

#include <string>

#include "calendar/xml_leser.h"

namespace {

constexpr const char* kDav = "DAV:";
constexpr const char* kCal = "urn:ietf:params:xml:ns:caldav";

// A multistatus as servers write it: prefixes, a default namespace, CDATA,
// entities, a comment, a processing instruction and a DOCTYPE.
const char kMultistatus[] =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!DOCTYPE multistatus [ <!ENTITY x \"y\"> ]>\n"
    "<!-- answer -->\n"
    "<d:multistatus xmlns:d=\"DAV:\" xmlns:c='urn:ietf:params:xml:ns:caldav'>\n"
    "  <d:response>\n"
    "    <d:href>/cal/a%40b.ics</d:href>\n"
    "    <d:propstat><d:prop>\n"
    "      <d:getetag>&quot;e1&quot;</d:getetag>\n"
    "      <c:calendar-data><![CDATA[BEGIN:VCALENDAR\r\nSUMMARY:a<b>&c\r\n]]></c:calendar-data>\n"
    "    </d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>\n"
    "  </d:response>\n"
    "  <response xmlns=\"DAV:\"><href>/cal/x.ics</href><status>HTTP/1.1 404 Not Found</status></response>\n"
    "  <d:sync-token>http://radicale.org/ns/sync/&#x41;&#66;&lt;&gt;&amp;&apos;</d:sync-token>\n"
    "</d:multistatus>\n";

// The first response uses the prefix d, the second a default namespace declared on itself. Both
// resolve to DAV:, which is why Alle has to find two.
TEST(XmlLesen, ReadsAMultistatusWithItsNamespaces) {
  CXmlDokument d;
  ASSERT_TRUE(LeseXml(kMultistatus, d)) << d.Fehler;
  EXPECT_TRUE(d.Wurzel.Ist(kDav, "multistatus"));
  const auto antworten = d.Wurzel.Alle(kDav, "response");
  ASSERT_EQ(antworten.size(), 2u);
  EXPECT_EQ(antworten[0]->Kind(kDav, "href")->Text, "/cal/a%40b.ics");
  const CXmlElement* prop = antworten[0]->Pfad(kDav, {"propstat", "prop"});
  // Pfad and Kind give a null pointer when nothing matches, so the test stops here instead of
  // dereferencing it below.
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->Kind(kDav, "getetag")->Text, "\"e1\"");
  ASSERT_NE(prop->Kind(kCal, "calendar-data"), nullptr);
  // Inside CDATA nothing is decoded: the angle brackets, the bare ampersand and the CR LF pairs
  // arrive as they were sent.
  EXPECT_EQ(prop->Kind(kCal, "calendar-data")->Text, "BEGIN:VCALENDAR\r\nSUMMARY:a<b>&c\r\n");
  EXPECT_EQ(prop->Kind(kDav, "calendar-data"), nullptr);  // the namespace counts
  EXPECT_EQ(antworten[1]->Kind(kDav, "status")->Text, "HTTP/1.1 404 Not Found");
  // Character references count in hex or decimal: &#x41; is 65, an A, and &#66; is a B. The named
  // ones follow as <, >, & and '.
  EXPECT_EQ(d.Wurzel.Kind(kDav, "sync-token")->Text, "http://radicale.org/ns/sync/AB<>&'");
}

TEST(XmlLesen, NamespaceScopes) {
  struct Fall {
    const char* xml;
    const char* ns;    // of the first child
    const char* name;
  };
  // The innermost declaration wins, and xmlns='' takes the default namespace away again. An
  // element without a prefix takes the default, as in the last row, where b gets u4 although its
  // parent is in u1.
  const Fall faelle[] = {
      {"<a xmlns='u1'><b/></a>", "u1", "b"},
      {"<a xmlns='u1'><b xmlns=''/></a>", "", "b"},
      {"<p:a xmlns:p='u1'><p:b xmlns:p='u2'/></p:a>", "u2", "b"},
      {"<p:a xmlns:p='u1'><q:b xmlns:q='u3'/></p:a>", "u3", "b"},
      {"<a><b/></a>", "", "b"},
      {"<p:a xmlns:p='u1' xmlns='u4'><b/></p:a>", "u4", "b"},
  };
  for (const Fall& f : faelle) {
    CXmlDokument d;
    ASSERT_TRUE(LeseXml(f.xml, d)) << f.xml << d.Fehler;
    ASSERT_EQ(d.Wurzel.Kinder.size(), 1u) << f.xml;
    EXPECT_EQ(d.Wurzel.Kinder[0].Ns, f.ns) << f.xml;
    EXPECT_EQ(d.Wurzel.Kinder[0].Name, f.name) << f.xml;
  }
  // A binding ends with its element.
  CXmlDokument d;
  // The prefix p is declared on b, which is already closed when p:c comes, so the name can no
  // longer be resolved.
  EXPECT_FALSE(LeseXml("<a><b xmlns:p='u'/><p:c/></a>", d));
  EXPECT_NE(d.Fehler.find("Präfix"), std::string::npos) << d.Fehler;
}

// The message is matched by a fragment, so its wording may change around that. The row with Zeile
// 4 counts line breaks inside tags too: two within the start tag of a and one within that of b put
// the wrong end tag on the fourth line.
TEST(XmlLesen, RefusesBrokenTextWithTheLine) {
  struct Fall {
    std::string xml;
    const char* teil;  // of the message
  };
  const Fall faelle[] = {
      {"", "kein XML-Element"},
      {"  \n ", "kein XML-Element"},
      {"<a>", "endet nicht"},
      {"<a></b>", "passt zu keinem"},
      {"<a/><b/>", "zweites"},
      {"text<a/>", "Außerhalb"},
      {"<a>&unbekannt;</a>", "nicht bekannt"},
      {"<a>&#0;</a>", "kein gültiges Zeichen"},
      {"<a>&#xD800;</a>", "kein gültiges Zeichen"},
      {"<a>&#x110000;</a>", "kein gültiges Zeichen"},
      {"<a>&amp</a>", "ohne Ende"},
      {"<a x=1/>", "Anführungszeichen"},
      {"<a x='1' x='2'/>", "zweimal"},
      {"<a><![CDATA[x</a>", "CDATA"},
      {"<a><!-- x</a>", "Kommentar"},
      {"<p:a/>", "Präfix"},
      {"<a\n\n><b\n></c></a>", "Zeile 4"},
      {"<:a/>", "gültigen Namen"},
  };
  for (const Fall& f : faelle) {
    CXmlDokument d;
    // A name left from earlier use must be gone after a failure, so a caller never sees an old
    // tree beside a new error.
    d.Wurzel.Name = "alt";
    EXPECT_FALSE(LeseXml(f.xml, d)) << f.xml;
    EXPECT_NE(d.Fehler.find(f.teil), std::string::npos) << f.xml << ": " << d.Fehler;
    EXPECT_TRUE(d.Wurzel.Name.empty()) << f.xml;
  }
}

TEST(XmlLesen, BoundsEndWithAMessage) {
  std::string tief;
  // None of these tags is closed. The depth has to be reported while reading, before the missing
  // end tags could be.
  for (int i = 0; i < kXmlMaxTiefe + 1; ++i) tief += "<a>";
  CXmlDokument d;
  EXPECT_FALSE(LeseXml(tief, d));
  EXPECT_NE(d.Fehler.find("tief"), std::string::npos) << d.Fehler;
  // Exactly the bound is fine.
  std::string genug;
  for (int i = 0; i < kXmlMaxTiefe; ++i) genug += "<a>";
  for (int i = 0; i < kXmlMaxTiefe; ++i) genug += "</a>";
  EXPECT_TRUE(LeseXml(genug, d)) << d.Fehler;
}

TEST(XmlSchreiben, ReadsBackIntoTheSameTree) {
  CXmlDokument d;
  ASSERT_TRUE(LeseXml(kMultistatus, d)) << d.Fehler;
  const std::string text = SchreibeXml(d.Wurzel);
  CXmlDokument wieder;
  ASSERT_TRUE(LeseXml(text, wieder)) << wieder.Fehler << "\n" << text;
  // The trees are compared through their written form: if the second writing equals the first,
  // reading lost nothing that SchreibeXml writes. The check below then looks at one value
  // directly, as both writings could lack the same thing.
  EXPECT_EQ(SchreibeXml(wieder.Wurzel), text);
  EXPECT_EQ(wieder.Wurzel.Alle(kDav, "response")[0]->Pfad(kDav, {"propstat", "prop"})->Kind(kCal, "calendar-data")->Text,
            "BEGIN:VCALENDAR\r\nSUMMARY:a<b>&c\r\n");
  EXPECT_EQ(XmlEscape("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&apos;");
}

}  // namespace
