#pragma once
// Segment layout of the header navigation bar, kept free of window code so
// that it can be checked with made-up text widths.
//
// The bar text is split at "|"; a segment beginning with "<center>" is the
// title between back and forward and takes all width the others leave.
// Without one the segments share the bar in proportion to their texts.
#include <string>
#include <vector>

#include "geometry/rect.h"

constexpr int kLinkBarMaxSegments = 20;

struct LinkBarSegments {
  std::vector<std::string> texts;  // at most kLinkBarMaxSegments
  int centre = -1;                 // the "<center>" segment, -1 for none
};

// Empty pieces between separators are skipped; blanks at both ends of a
// piece are removed (a piece of blanks stays as an empty segment); the
// "<center>" prefix is removed and the last such segment is the centre.
LinkBarSegments SplitLinkBarText(const std::string& text);

// widths: the width of each segment's text in the bold font; space: the
// width of one blank in it. Neighbours share one pixel column; the last
// segment ends at the client's right edge. No segments: no rectangles.
std::vector<geo::Rect> LayoutLinkBar(const std::vector<int>& widths, int centre, int space, const geo::Rect& client);
