/*
 * Turns a behaviour's listed fields into text and back. Each field is a typed pointer in a
 * variant: format visits it, while parse_into and equals try the pointer types in turn and read
 * the text with the small parsers at the top. Those return nullopt for text that does not fit,
 * which the callers report as false.
 */
#include "engine/core/fields.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace hh {

namespace {
std::optional<long long> parse_int(const std::string& s) {
    // Empty text must be refused first: strtoll would stop at once on the terminator and look like
    // a successful 0. For "12x" the end pointer stops on 'x', so the whole text is refused.
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0') return std::nullopt;
    return v;
}
std::optional<double> parse_double(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return v;
}
// "0110" as flags, when it is as long as the list it is for.
std::optional<std::vector<bool>> parse_flags(const std::string& s, size_t length) {
    if (s.size() != length) return std::nullopt;
    std::vector<bool> flags;
    for (char c : s) {
        if (c != '0' && c != '1') return std::nullopt;
        flags.push_back(c == '1');
    }
    return flags;
}
std::optional<bool> parse_bool(const std::string& s) {
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return std::nullopt;
}
}  // namespace

// The first entry wins when a name is listed twice. The pointer goes into entries_, so listing
// another field can invalidate it.
const FieldList::Entry* FieldList::find(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

std::string FieldList::format(const Ref& ref) {
    struct V {
        std::string operator()(bool* b) const { return *b ? "true" : "false"; }
        std::string operator()(int* i) const { return std::to_string(*i); }
        std::string operator()(float* f) const {
            std::ostringstream os;
            os << *f;
            return os.str();
        }
        std::string operator()(std::string* s) const { return *s; }
        std::string operator()(std::vector<bool>* flags) const {
            std::string digits;
            for (bool flag : *flags) digits += flag ? '1' : '0';
            return digits;
        }
    };
    return std::visit(V{}, ref);
}

bool FieldList::parse_into(const Ref& ref, const std::string& text) {
    if (auto* b = std::get_if<bool*>(&ref)) {
        auto v = parse_bool(text);
        // A failed parse leaves the field as it was, here and for the types below.
        if (v) **b = *v;
        return v.has_value();
    }
    if (auto* i = std::get_if<int*>(&ref)) {
        auto v = parse_int(text);
        if (v) **i = static_cast<int>(*v);
        return v.has_value();
    }
    if (auto* f = std::get_if<float*>(&ref)) {
        auto v = parse_double(text);
        if (v) **f = static_cast<float>(*v);
        return v.has_value();
    }
    if (auto* flags = std::get_if<std::vector<bool>*>(&ref)) {
        // The list's present length sets what is accepted: four flags take "0110" but not "011".
        auto v = parse_flags(text, (*flags)->size());
        if (v) **flags = *v;
        return v.has_value();
    }
    *std::get<std::string*>(ref) = text;
    return true;
}

bool FieldList::equals(const Ref& ref, const std::string& text) {
    if (auto* b = std::get_if<bool*>(&ref)) {
        auto v = parse_bool(text);
        return v && *v == **b;
    }
    if (auto* i = std::get_if<int*>(&ref)) {
        auto v = parse_int(text);
        return v && *v == **i;
    }
    if (auto* f = std::get_if<float*>(&ref)) {
        auto v = parse_double(text);
        // The tolerance absorbs float rounding: 0.1f is about 1.5e-9 away from the double 0.1, so
        // an exact comparison would fail.
        return v && std::abs(*v - **f) <= 1e-4;
    }
    if (std::holds_alternative<std::vector<bool>*>(ref)) return format(ref) == text;
    return *std::get<std::string*>(ref) == text;
}

}  // namespace hh
