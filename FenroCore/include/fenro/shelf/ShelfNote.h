/*
 * Carries one user message as plain data: a variant holds one of several small structs, each with
 * just the values its text needs. A caller builds a case, which converts to a note and can travel
 * inside ShelfEffect::Note; the receiver probes it with `as` to find the case. Equality runs
 * through all levels, so notes and the effects holding them can be compared directly.
 */
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace fenro {

// Something the shelf tells the user. The runtime looks up the text in the catalog; names are
// the `name` of the window's record.
struct ShelfNote {
    struct CantResize { std::string name; friend bool operator==(const CantResize&, const CantResize&) = default; };
    struct TooShort { std::string name; friend bool operator==(const TooShort&, const TooShort&) = default; };
    struct TooNarrow {
        std::string name;
        int points = 0;
        friend bool operator==(const TooNarrow&, const TooNarrow&) = default;
    };
    // The most windows a column may hold.
    struct MostInColumn { int most = 0; friend bool operator==(const MostInColumn&, const MostInColumn&) = default; };
    // Shelf number 1-9.
    struct EmptyShelf { int shelf = 0; friend bool operator==(const EmptyShelf&, const EmptyShelf&) = default; };
    struct PutBack { int count = 0; friend bool operator==(const PutBack&, const PutBack&) = default; };
    struct OffShelf { friend bool operator==(const OffShelf&, const OffShelf&) = default; };
    struct HasShelf { friend bool operator==(const HasShelf&, const HasShelf&) = default; };
    struct NoLeft { friend bool operator==(const NoLeft&, const NoLeft&) = default; };
    struct NoRight { friend bool operator==(const NoRight&, const NoRight&) = default; };
    struct OnePin { friend bool operator==(const OnePin&, const OnePin&) = default; };
    struct PinTooWide { friend bool operator==(const PinTooWide&, const PinTooWide&) = default; };
    struct Paused { friend bool operator==(const Paused&, const Paused&) = default; };

    using Value = std::variant<CantResize, TooShort, TooNarrow, MostInColumn, EmptyShelf, PutBack, OffShelf, HasShelf,
                               NoLeft, NoRight, OnePin, PinTooWide, Paused>;
    Value value;

    // Not explicit, so a case such as TooShort{"Mail"} can be given where a note is expected. The
    // second condition leaves copying and moving a whole note to the implicit constructors.
    template <class T>
        requires std::is_constructible_v<Value, T&&> && (!std::is_same_v<std::decay_t<T>, ShelfNote>)
    ShelfNote(T&& v) : value(std::forward<T>(v)) {}

    // Null when the note holds another case; otherwise points into this note, so it must not
    // outlive it.
    template <class T>
    const T* as() const { return std::get_if<T>(&value); }

    // The case counts too: CantResize{"A"} and TooShort{"A"} differ despite equal names.
    friend bool operator==(const ShelfNote&, const ShelfNote&) = default;
};

} // namespace fenro
