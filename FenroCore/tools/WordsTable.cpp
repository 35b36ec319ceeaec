// Build step: turns the English text file (key = text, one per line) into a C++ header holding the
// texts as one table sorted by key. Refuses the file, naming the line, when a key is malformed or
// repeated, or when a text uses a placeholder the catalog does not know.
//
//   fenro_words_table <english.txt> <WordsTable.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string key;
    std::string text;
    int line = 0;
};

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isAlnum(char c) { return isLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Up to four segments of ASCII letters and digits joined by ".", each starting with a lower-case
// letter or a digit after the first segment.
bool validKey(const std::string& key) {
    int segments = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        const std::string segment = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (segment.empty() || !std::all_of(segment.begin(), segment.end(), isAlnum)) return false;
        if (segments == 0 && !isLower(segment[0])) return false;
        ++segments;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return segments >= 2 && segments <= 4;
}

// "%%" and "%d" would read as placeholders to a formatter of another dialect; the catalog's own
// are only "%@" and "%lld" (optionally numbered), so both are refused to keep texts unambiguous.
std::string placeholderProblem(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        std::size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > i + 1) {
            if (j >= text.size() || text[j] != '$') return "a number after \"%\" must be followed by \"$\"";
            ++j;
        }
        if (text.compare(j, 1, "@") == 0 || text.compare(j, 3, "lld") == 0) continue;
        if (j > i + 1) return "a numbered placeholder must be \"@\" or \"lld\"";
        if (text.compare(j, 1, "%") == 0) return "\"%%\" is not used: a lone \"%\" is already literal";
        if (text.compare(j, 1, "d") == 0 || text.compare(j, 2, "ld") == 0)
            return "integers are written \"%lld\"";
    }
    return {};
}

std::string literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x\"\"", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fenro_words_table <english.txt> <WordsTable.h>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::vector<Entry> entries;
    std::string line;
    int number = 0;
    int errors = 0;
    auto fail = [&](const std::string& why) {
        std::cerr << argv[1] << ":" << number << ": " << why << "\n";
        ++errors;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t eq = line.find(" = ");
        if (eq == std::string::npos) {
            fail("expected \"key = text\"");
            continue;
        }
        Entry e{line.substr(0, eq), line.substr(eq + 3), number};
        if (!validKey(e.key)) fail("malformed key \"" + e.key + "\"");
        if (e.text.empty()) fail("empty text for \"" + e.key + "\"");
        if (const std::string why = placeholderProblem(e.text); !why.empty()) fail(e.key + ": " + why);
        entries.push_back(std::move(e));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].key == entries[i - 1].key) {
            number = entries[i].line;
            fail("\"" + entries[i].key + "\" is already on line " + std::to_string(entries[i - 1].line));
        }
    }
    if (errors > 0) return 1;

    std::ostringstream out;
    out << "// Generated from words/english.txt by fenro_words_table; do not edit.\n"
           "#pragma once\n\n"
           "#include \"fenro/words/Lookup.h\"\n\n"
           "#include <array>\n\n"
           "namespace fenro::Words::detail {\n\n"
           "// Sorted by key (byte order).\n"
           "inline constexpr std::array<Entry, "
        << entries.size() << "> table{{\n";
    for (const Entry& e : entries) out << "    {" << literal(e.key) << ", " << literal(e.text) << "},\n";
    out << "}};\n\n} // namespace fenro::Words::detail\n";

    // Rewrite only when the content changed, so an unchanged table rebuilds nothing.
    const std::string text = out.str();
    {
        std::ifstream old(argv[2], std::ios::binary);
        std::ostringstream current;
        current << old.rdbuf();
        if (old && current.str() == text) return 0;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
