// A calendar server's WebDAV answer: any bytes may come over the network.
#include <string>

#include "calendar/xml_leser.h"
#include "fuzz/fuzz_check.h"

namespace {

int Tiefe(const CXmlElement& e) {
  int t = 0;
  for (const CXmlElement& k : e.Kinder) {
    const int kt = Tiefe(k);
    if (kt > t) t = kt;
  }
  return t + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CXmlDokument d;
  if (!LeseXml(text, d)) {
    FUZZ_CHECK(!d.Fehler.empty());
    FUZZ_CHECK(d.Wurzel.Name.empty() && d.Wurzel.Kinder.empty());
    return 0;
  }
  FUZZ_CHECK(d.Fehler.empty());
  FUZZ_CHECK(!d.Wurzel.Name.empty());
  FUZZ_CHECK(Tiefe(d.Wurzel) <= kXmlMaxTiefe);
  // What is written reads back into the same tree.
  const std::string geschrieben = SchreibeXml(d.Wurzel);
  CXmlDokument wieder;
  FUZZ_CHECK(LeseXml(geschrieben, wieder));
  FUZZ_CHECK(SchreibeXml(wieder.Wurzel) == geschrieben);
  return 0;
}
