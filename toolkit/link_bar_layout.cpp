/*
 * Turns a bar's text into segments and their measured widths into rectangles, in two steps that
 * need no device context. The caller measures the returned texts in between and passes the centre
 * index through, which counts kept segments, not separators.
 */
#include "toolkit/link_bar_layout.h"

#include <algorithm>

namespace {

const char kCentrePrefix[] = "<center>";

std::string Trimmed(const std::string& piece) {
  const size_t first = piece.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = piece.find_last_not_of(" \t");
  return piece.substr(first, last - first + 1);
}

}  // namespace

LinkBarSegments SplitLinkBarText(const std::string& text) {
  LinkBarSegments result;
  size_t start = 0;
  while (start < text.size() && static_cast<int>(result.texts.size()) < kLinkBarMaxSegments) {
    size_t end = text.find('|', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      std::string segment = Trimmed(text.substr(start, end - start));
      if (segment.compare(0, sizeof(kCentrePrefix) - 1, kCentrePrefix) == 0) {
        segment.erase(0, sizeof(kCentrePrefix) - 1);
        // Index the segment is about to get: "a||<center>b" gives 1, as the empty piece is not
        // stored.
        result.centre = static_cast<int>(result.texts.size());
      }
      result.texts.push_back(std::move(segment));
    }
    start = end + 1;
  }
  return result;
}

std::vector<geo::Rect> LayoutLinkBar(const std::vector<int>& widths, int centre, int space, const geo::Rect& client) {
  std::vector<geo::Rect> rects;
  long long sum = 0;
  for (int w : widths) sum += w + 2 * space;
  if (widths.empty() || sum == 0) return rects;

  const int clientWidth = client.Width();
  const bool hasCentre = centre >= 0 && centre < static_cast<int>(widths.size());
  const double scale = static_cast<double>(clientWidth) / static_cast<double>(sum);
  // Widths 20, 100, 20 with space 4 sum to 164; in a 300 pixel client the centre gets 136 more.
  // The floor of 10 applies when the bar is too narrow.
  const int extra = std::max(clientWidth - static_cast<int>(sum), 10);
  int x = client.left;
  for (size_t i = 0; i < widths.size(); ++i) {
    geo::Rect r{x, client.top, x, client.bottom};
    if (hasCentre) {
      r.right = x + widths[i] + 2 * space + (static_cast<int>(i) == centre ? extra : 0);
    } else {
      r.right = x + static_cast<int>(widths[i] * scale);
    }
    rects.push_back(r);
    // One back, so adjoining frames fall on the same column instead of doubling.
    x = r.right - 1;
  }
  rects.back().right = client.right;
  return rects;
}
