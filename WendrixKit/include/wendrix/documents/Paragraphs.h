#pragma once

#include "wendrix/documents/Paragraph.h"
#include "wendrix/documents/ParagraphSettings.h"
#include "wendrix/documents/TextLine.h"

#include <vector>

// Rebuilds readable paragraphs from the separate lines of a page: consecutive lines join when
// they sit close together, have about the same size and are not indented; a word broken by a
// hyphen at a line end is joined again; paragraphs set clearly larger than the page's usual size
// are headings. A pure function, callable from any thread.
namespace wendrix::Paragraphs {

// The paragraphs of `lines` (a page's lines in reading order), in the same order.
//
// Lines whose text is only tabs and space separators are left out. The rest are trimmed of
// those at both ends. A line L continues the open paragraph (size S, last line P, h =
// max(P.top - P.bottom, 1)) when P.bottom - L.top <= (gap - 1) * h + 0.5, |S - L.size| <
// max(S * 0.15, 1) and L.left - P.left <= 1.2 * h. A paragraph is a heading when its size is at
// least 1.3 times the median line size (the upper middle value for an even count). A value that
// is not a number fails every comparison: a new paragraph starts, and it is no heading.
std::vector<Paragraph> build(const std::vector<TextLine>& lines, const ParagraphSettings& settings = {});

} // namespace wendrix::Paragraphs
