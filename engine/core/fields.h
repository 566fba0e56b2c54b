#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hh {

// A behaviour's scalar fields (and lists of flags), listed by name so the driver, the console
// and failure messages can read and write them.
class FieldList {
  public:
    using Ref = std::variant<bool*, int*, float*, std::string*, std::vector<bool>*>;
    struct Entry {
        std::string name;
        Ref ref;
    };

    void operator()(const std::string& name, bool& f) { entries_.push_back({name, &f}); }
    void operator()(const std::string& name, int& f) { entries_.push_back({name, &f}); }
    void operator()(const std::string& name, float& f) { entries_.push_back({name, &f}); }
    void operator()(const std::string& name, std::string& f) { entries_.push_back({name, &f}); }
    void operator()(const std::string& name, std::vector<bool>& f) {
        entries_.push_back({name, &f});
    }

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(const std::string& name) const;

    // The field as text: "true"/"false", a decimal number, the string itself, or a list of
    // flags as one digit each ("0110").
    static std::string format(const Ref& ref);
    // Writes TEXT into the field; false when it does not parse as the field's type (a list of
    // flags keeps its length).
    static bool parse_into(const Ref& ref, const std::string& text);
    // Compares the field with TEXT by the field's type (floats within 1e-4).
    static bool equals(const Ref& ref, const std::string& text);

  private:
    std::vector<Entry> entries_;
};

}  // namespace hh
