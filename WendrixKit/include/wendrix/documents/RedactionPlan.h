#pragma once

#include "wendrix/geometry/Rect.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// What a document tool is to black out before it writes a cleaned copy: boxes on particular
// pages and search terms whose every occurrence is to go. The plan keeps both lists tidy as
// entries come and go and answers the questions a redacting tool asks; applying it to a document
// is the caller's business.
//
// The operations below keep these rules (the fields themselves are open to the caller): every box
// added through the plan is at least 1 wide and 1 high; no term is empty or starts or ends with
// white space; no two terms are equal after folding. No operation fails: out-of-range indexes,
// tiny or null boxes, empty and duplicate terms are ignored and leave the plan as it was.
struct RedactionPlan {
    // One box to black out, in the page's coordinates.
    struct Mark {
        std::int64_t page = 0;
        Rect box;

        friend bool operator==(const Mark&, const Mark&) = default;
    };

    std::vector<Mark> marks;         // in the order added
    std::vector<std::string> terms;  // in the order added

    // Equal mark lists (page, position and size) and term lists (exact text).
    friend bool operator==(const RedactionPlan&, const RedactionPlan&) = default;

    bool isEmpty() const { return marks.empty() && terms.empty(); }

    // Appends a mark, unless the box is the null rectangle (an origin that is not finite) or its
    // width or height, as absolute values, is less than 1 or not a number.
    void addMark(std::int64_t page, const Rect& box);
    // Removes the mark at that position; a position before the first or past the last is ignored.
    void removeMark(std::int64_t index);
    void clear();

    // The comparison key of a text: folded without a locale so that case, accents and character
    // width (full-width and half-width forms) make no difference. The width forms are mapped to
    // their plain letters, the text is decomposed, non-spacing marks are dropped, the case is
    // fully folded and the result composed again.
    static std::string fold(std::string_view text);

    // Appends the text trimmed of white space at both ends, unless nothing is left or a term with
    // the same folded key is there already.
    void addTerm(std::string_view text);
    // Removes every term exactly equal to `text` (no trimming, no folding); the rest keep order.
    void removeTerm(std::string_view text);

    // The pages that carry at least one mark, each once, ascending.
    std::vector<std::int64_t> markedPages() const;
    // The boxes of the marks on `page`, in the order they were added.
    std::vector<Rect> boxes(std::int64_t page) const;

    // Whether the folded text contains the folded form of a term, inside words and across word
    // boundaries alike; false when there are no terms.
    bool mentionsTerm(std::string_view text) const;
    bool isClean(std::string_view text) const { return !mentionsTerm(text); }
    // The entries whose value mentions no term; keys are not examined.
    std::map<std::string, std::string> scrubbed(const std::map<std::string, std::string>& entries) const;
};

} // namespace wendrix
