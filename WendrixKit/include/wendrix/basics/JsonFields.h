#pragma once

#include "wendrix/basics/Json.h"

#include <optional>
#include <string>
#include <string_view>

// A record's stored fields, named once for both its writing and its reading.
//
// The record lists the fields it stores as they are in one function template over a pass:
//
//     template <class Pass, class Self>
//     void storedFields(Pass& pass, Self& s) {
//         pass("on", s.on);
//         pass("depth", s.depth, 2, 40);                    // read brought into [2, 40]
//         pass.coded("command", s.command);                 // its own toJson and fromJson
//         pass.coded("apps", s.apps, appsToJson, appsFromJson);
//     }
//
// `FieldWriter` puts each field into an object as it is; `FieldReader` reads each back as
// `LenientReader` does: a member that is missing or unreadable keeps the record's default, a
// number outside its range is brought to the nearest bound. A field with rules of its own (one
// refused by the value of another, a table read entry by entry) is written and read beside the
// list, through `object()` and `reader()`.
namespace wendrix::json {

class FieldWriter {
public:
    template <class T>
    void operator()(std::string_view key, const T& value) {
        out_[std::string(key)] = value;
    }
    // The range only bounds what is read.
    template <class T, class B>
    void operator()(std::string_view key, const T& value, B, B) {
        (*this)(key, value);
    }
    template <class T>
    void coded(std::string_view key, const T& value) {
        out_[std::string(key)] = value.toJson();
    }
    template <class T, class Encode, class Decode>
    void coded(std::string_view key, const T& value, Encode encode, Decode) {
        out_[std::string(key)] = encode(value);
    }

    Json& object() { return out_; }

private:
    Json out_ = Json::object();
};

class FieldReader {
public:
    explicit FieldReader(const Json& obj) : r_(obj) {}

    template <class T>
    void operator()(std::string_view key, T& out) const {
        r_.read(key, out);
    }
    template <class T, class B>
    void operator()(std::string_view key, T& out, B lo, B hi) const {
        r_.read(key, out, static_cast<T>(lo), static_cast<T>(hi));
    }
    // `T::fromJson` gives the value or nothing.
    template <class T>
    void coded(std::string_view key, T& out) const {
        r_.readWith(key, out, [](const Json& v) { return T::fromJson(v); });
    }
    template <class T, class Encode, class Decode>
    void coded(std::string_view key, T& out, Encode, Decode decode) const {
        r_.readWith(key, out, decode);
    }

    const LenientReader& reader() const { return r_; }

private:
    LenientReader r_;
};

// `value` read onto a default `T` by `read(const FieldReader&, T&)`; nothing when it is no object.
template <class T, class Read>
std::optional<T> readRecord(const Json& value, Read read) {
    if (!value.is_object()) return std::nullopt;
    const FieldReader fields(value);
    T out;
    read(fields, out);
    return out;
}

} // namespace wendrix::json
