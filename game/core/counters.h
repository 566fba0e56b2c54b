#pragma once

#include <climits>
#include <string>

#include "engine/save/save_store.h"

namespace hh {

// VALUE + AMOUNT held within int: a hand-edited store may hold a balance at the very limit,
// and one more coin must not wrap it to a debt.
constexpr int saturating_add(int value, int amount) {
    const long long sum = static_cast<long long>(value) + amount;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// Adds AMOUNT (negative to spend) to the whole-number counter under KEY; returns the new value.
// Whoever spends checks first that the counter holds enough.
inline int add_to_counter(SaveStore& store, const std::string& key, int amount) {
    const int value = saturating_add(store.GetInt(key), amount);
    store.SetInt(key, value);
    return value;
}

}  // namespace hh
