#pragma once

#include <string>

namespace wendrix {

// One paragraph rebuilt from a page's text lines (`Paragraphs::build`).
struct Paragraph {
    std::string text;      // the joined text
    double size = 0;       // the size of the paragraph's first line
    bool heading = false;  // set clearly larger than the page's usual size

    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

} // namespace wendrix
