#pragma once

#include <cctype>
#include <string>

namespace hh {

// TEXT with its first number replaced by AMOUNT: the table's wordings name the default price
// and reward, and the player must read what is really charged and paid.
inline std::string Text_with_amount(const std::string& text, int amount) {
    const size_t start = text.find_first_of("0123456789");
    if (start == std::string::npos) return text;
    size_t end = start;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    return text.substr(0, start) + std::to_string(amount) + text.substr(end);
}

}  // namespace hh
