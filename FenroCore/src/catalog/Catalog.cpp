/*
 * Searches commands, layouts and workspaces by typed text, and holds the list arithmetic around
 * the results. A query is trimmed and given to one `Matcher`, which is then run over the texts of
 * the candidates; commands can also be found by the text of their shortcut. The kept commands come
 * back as sections in group order, and sections left empty are dropped. `step` moves a selection
 * through such sections, while `balancedSplit` and `splitWidth` divide them into two columns.
 * Nothing is kept between calls.
 */
#include "fenro/catalog/Catalog.h"

#include "fenro/settings/FenroSettings.h"
#include "fenro/words/CommandWords.h"
#include "fenro/workspace/Workspace.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <set>

namespace fenro {

namespace {

// The separator category takes in the no-break space too, but not line breaks, which are control
// characters.
bool isTrimmable(UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; }

icu::UnicodeString trim(const icu::UnicodeString& text) {
    int32_t start = 0, end = text.length();
    while (start < end && isTrimmable(text.char32At(start))) start = text.moveIndex32(start, 1);
    // `end` is exclusive, so the character before it is looked at; moving by whole code points
    // never cuts a surrogate pair in two.
    while (end > start) {
        const int32_t before = text.moveIndex32(end, -1);
        if (!isTrimmable(text.char32At(before))) break;
        end = before;
    }
    return icu::UnicodeString(text, start, end - start);
}

icu::UnicodeString unicode(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

// The collation locale for matching: the current locale, except that the POSIX locale (what a
// process without a language setting gets) orders letters by code point, upper case apart from
// lower case, so the root collation stands in for it.
icu::Locale matchingLocale() {
    const icu::Locale& current = icu::Locale::getDefault();
    if (std::string_view(current.getVariant()) == "POSIX") return icu::Locale::getRoot();
    return current;
}

// Finds one trimmed query in many texts, ignoring case and diacritics as the current locale's
// collation does at its primary strength. The collator and the search are made once per query.
class Matcher {
public:
    explicit Matcher(const icu::UnicodeString& pattern) : pattern_(pattern) {
        UErrorCode status = U_ZERO_ERROR;
        collator_.reset(icu::Collator::createInstance(matchingLocale(), status));
        // Without a collator the matcher still works, but `foundIn` falls back to an exact search
        // that minds case and diacritics.
        if (U_FAILURE(status) || !collator_) {
            collator_.reset();
            return;
        }
        collator_->setStrength(icu::Collator::PRIMARY);
    }

    bool foundIn(std::string_view text) {
        // An empty pattern finds nothing rather than everything, so callers that want the full
        // list for a blank query handle that themselves.
        if (pattern_.isEmpty()) return false;
        const icu::UnicodeString target = unicode(text);
        if (target.isEmpty()) return false;
        if (!collator_) return target.indexOf(pattern_) >= 0;
        UErrorCode status = U_ZERO_ERROR;
        // The search is made at the first non-empty text, because ICU refuses to build one over an
        // empty text; later texts are only swapped in.
        if (!search_) {
            auto* rules = dynamic_cast<icu::RuleBasedCollator*>(collator_.get());
            if (!rules) return target.indexOf(pattern_) >= 0;
            search_ = std::make_unique<icu::StringSearch>(pattern_, target, rules, nullptr, status);
        } else {
            search_->setText(target, status);
        }
        if (U_FAILURE(status)) {
            // A pattern made only of characters the collation ignores matches nothing.
            search_.reset();
            return false;
        }
        const int32_t at = search_->first(status);
        return U_SUCCESS(status) && at != USEARCH_DONE;
    }

private:
    icu::UnicodeString pattern_;
    std::unique_ptr<icu::Collator> collator_;
    // Uses the collator without owning it, so it is declared after `collator_` and destroyed
    // before it.
    std::unique_ptr<icu::StringSearch> search_;
};

// Upper case with every space and tab removed, for comparing key combination texts.
icu::UnicodeString keyText(const icu::UnicodeString& text) {
    // Both sides of a comparison go through here: "ctrl + alt" and "Ctrl+Alt" both become
    // "CTRL+ALT".
    icu::UnicodeString out;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        if (!isTrimmable(c)) out.append(c);
    }
    return out.toUpper(matchingLocale());
}

// Whether a query, as `keyText` gives it, names a modifier the way a combination is written:
// "Ctrl+", "Alt+", "Shift+" or "Super+".
bool namesModifier(const icu::UnicodeString& keys) {
    // The plus sign is required, so a query like "shift" alone is looked for in the words only.
    for (const char* name : {"CTRL+", "ALT+", "SHIFT+", "SUPER+"})
        if (keys.indexOf(icu::UnicodeString::fromUTF8(name)) >= 0) return true;
    return false;
}

// The 2 is a fixed cost per section on top of its commands, so many small sections weigh more than
// one large one with the same commands.
int weight(const Catalog::Section& section) { return static_cast<int>(section.commands.size()) + 2; }

} // namespace

std::optional<wendrix::Shortcut> Catalog::effectiveShortcut(Command command, bool cleared,
                                                            const std::optional<wendrix::Shortcut>& custom) {
    // Clearing wins over a custom shortcut, and a custom one over the built-in one.
    if (cleared) return std::nullopt;
    if (custom) return custom;
    return command.defaultShortcut();
}

std::string Catalog::trimmed(std::string_view query) {
    std::string out;
    trim(unicode(query)).toUTF8String(out);
    return out;
}

// Builds a matcher for this one text; `matchingNames` shares one across many names.
bool Catalog::contains(std::string_view text, std::string_view query) {
    return Matcher(trim(unicode(query))).foundIn(text);
}

std::vector<Catalog::Section> Catalog::search(std::string_view query, const Shortcuts& shortcuts) {
    const icu::UnicodeString pattern = trim(unicode(query));
    std::vector<Section> result;
    if (pattern.isEmpty()) return result;

    std::optional<icu::UnicodeString> keys;
    // Stays empty when no shortcut lookup was given or the query names no modifier, which turns
    // off the comparison with shortcuts below.
    if (shortcuts && namesModifier(keyText(pattern))) keys = keyText(pattern);

    Matcher matcher(pattern);
    for (const Command::Group group : Command::Group::allCases()) {
        // A match on the group's name keeps all its commands, whatever their own texts say.
        const bool groupMatches = matcher.foundIn(Words::group(group));
        Section section{group, {}};
        for (const Command command : group.commands()) {
            bool keep = groupMatches || matcher.foundIn(Words::cmd2(command));
            if (!keep) {
                const auto detail = Words::cmdDetail(command);
                keep = detail && matcher.foundIn(*detail);
            }
            // Tried last, when the words have not matched. The query may be any part of the
            // combination, so "ctrl + a" also finds one that begins with "Ctrl+Alt+".
            if (!keep && keys) {
                if (const auto shortcut = shortcuts(command))
                    keep = keyText(unicode(shortcut->displayText())).indexOf(*keys) >= 0;
            }
            if (keep) section.commands.push_back(command);
        }
        if (!section.commands.empty()) result.push_back(std::move(section));
    }
    return result;
}

// A blank query gives every group with all its commands, where `search` alone would give nothing.
// The filter `keep` is applied after either way.
std::vector<Catalog::Section> Catalog::sections(std::string_view query, const Shortcuts& shortcuts,
                                                const std::function<bool(Command)>& keep) {
    std::vector<Section> all;
    if (isBlank(query)) {
        for (const Command::Group group : Command::Group::allCases()) {
            const auto commands = group.commands();
            all.push_back(Section{group, std::vector<Command>(commands.begin(), commands.end())});
        }
    } else {
        all = search(query, shortcuts);
    }
    std::vector<Section> result;
    for (Section& section : all) {
        // An empty `keep` function removes nothing.
        std::erase_if(section.commands, [&](Command c) { return keep && !keep(c); });
        if (!section.commands.empty()) result.push_back(std::move(section));
    }
    return result;
}

std::vector<CustomLayout> Catalog::searchLayouts(std::string_view query, std::span<const CustomLayout> layouts) {
    return searchNamed(query, layouts);
}

std::vector<Catalog::Section> Catalog::search(std::string_view query, const FenroSettings& settings) {
    // The lookup holds `settings` by reference, which is enough because it is used only during
    // this call.
    return search(query, Shortcuts([&settings](Command c) { return settings.shortcut(c); }));
}

std::vector<Catalog::Section> Catalog::sections(std::string_view query, const FenroSettings& settings,
                                                const std::function<bool(Command)>& keep) {
    return sections(query, Shortcuts([&settings](Command c) { return settings.shortcut(c); }), keep);
}

std::vector<CustomLayout> Catalog::searchLayouts(std::string_view query, const FenroSettings& settings) {
    return searchNamed(query, std::span<const CustomLayout>(settings.customLayouts));
}

std::vector<Workspace> Catalog::searchWorkspaces(std::string_view query, const FenroSettings& settings) {
    return searchNamed(query, std::span<const Workspace>(settings.workspaces));
}

// Returns positions in `names`, in ascending order, so the caller can map them back to its own
// items.
std::vector<std::size_t> Catalog::matchingNames(std::string_view query, std::span<const std::string_view> names) {
    std::vector<std::size_t> found;
    Matcher matcher(trim(unicode(query)));
    for (std::size_t i = 0; i < names.size(); ++i)
        if (matcher.foundIn(names[i])) found.push_back(i);
    return found;
}

// Counts clashes rather than commands: if A clashes with B, both entries give the group {A, B},
// which counts once. A conflict of another kind forms a group of its command alone.
int Catalog::conflictCount(const std::map<Command, wendrix::ShortcutConflict<Command>>& clashes) {
    std::set<std::vector<Command>> groups;
    for (const auto& [command, conflict] : clashes) {
        std::vector<Command> members{command};
        if (conflict.kind == wendrix::ShortcutConflict<Command>::Kind::sameAs)
            members.insert(members.end(), conflict.others.begin(), conflict.others.end());
        // Sorting and removing duplicates gives the same vector whichever member the group was
        // built from; without it the set would count one clash several times.
        std::sort(members.begin(), members.end());
        members.erase(std::unique(members.begin(), members.end()), members.end());
        groups.insert(std::move(members));
    }
    return static_cast<int>(groups.size());
}

Command Catalog::firstByName(Command command, std::span<const Command> others) {
    Command first = command;
    for (const Command other : others) {
        // The strict comparison keeps the earlier command when raw values are equal.
        if (other.rawValue() < first.rawValue()) first = other;
    }
    return first;
}

// Treats the sections as one flat list and stops at its ends instead of wrapping. From position 3
// of 5 commands, a step of 4 gives position 4 and a step of -10 gives position 0.
std::optional<Command> Catalog::step(std::optional<Command> current, std::int64_t by,
                                     const std::vector<Section>& sections) {
    std::vector<Command> all;
    for (const Section& section : sections) all.insert(all.end(), section.commands.begin(), section.commands.end());
    if (all.empty()) return std::nullopt;
    if (current) {
        const auto it = std::find(all.begin(), all.end(), *current);
        if (it != all.end()) {
            const std::int64_t last = static_cast<std::int64_t>(all.size()) - 1;
            const std::int64_t at = it - all.begin();
            // Clamp before adding so that a huge step cannot overflow.
            const std::int64_t target = by >= 0 ? (by >= last - at ? last : at + by) : (by <= -at ? 0 : at + by);
            return all[static_cast<std::size_t>(target)];
        }
    }
    // Nothing is selected, or the selected command is no longer listed: going backwards starts at
    // the end, otherwise at the beginning.
    return by < 0 ? all.back() : all.front();
}

// Returns how many leading sections go in the left column. Sections of 4, 2 and 6 commands weigh
// 6, 4 and 8: a split after one leaves a gap of 6, after two a gap of 2, so the result is 2. With
// fewer than two sections the count itself is returned.
int Catalog::balancedSplit(const std::vector<Section>& sections) {
    const int count = static_cast<int>(sections.size());
    if (count < 2) return count;
    int total = 0;
    for (const Section& s : sections) total += weight(s);
    int best = 1, bestGap = -1, left = 0;
    for (int k = 1; k < count; ++k) {
        left += weight(sections[static_cast<std::size_t>(k - 1)]);
        // Left minus right, where right is `total - left`, comes to `2 * left - total`.
        const int gap = std::abs(2 * left - total);
        // A tie keeps the smaller split, with fewer sections on the left.
        if (bestGap < 0 || gap < bestGap) {
            best = k;
            bestGap = gap;
        }
    }
    return best;
}

// The weight of the heavier column, in the units of `weight`. For weights 6, 4 and 8 split at 2,
// the columns weigh 10 and 8, giving 10. A split of 0 or of the full count leaves one column
// empty.
int Catalog::splitWidth(const std::vector<Section>& sections, int split) {
    assert(split >= 0 && static_cast<std::size_t>(split) <= sections.size());
    int left = 0, right = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) (static_cast<int>(i) < split ? left : right) += weight(sections[i]);
    return std::max(left, right);
}

} // namespace fenro
