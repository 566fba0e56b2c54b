#include "story_shrink.h"

#include <algorithm>

namespace hh::story {

namespace {

// The list cut into N nearly equal chunks.
std::vector<Actions> chunks(const Actions& actions, size_t n) {
    std::vector<Actions> out;
    const size_t size = actions.size();
    for (size_t i = 0, start = 0; i < n; ++i) {
        const size_t end = start + (size - start) / (n - i);
        out.emplace_back(actions.begin() + long(start), actions.begin() + long(end));
        start = end;
    }
    return out;
}

Actions without(const std::vector<Actions>& parts, size_t skipped) {
    Actions out;
    for (size_t i = 0; i < parts.size(); ++i)
        if (i != skipped) out.insert(out.end(), parts[i].begin(), parts[i].end());
    return out;
}

}  // namespace

Actions shrink(const Actions& actions, const StillFails& still_fails, int max_tries) {
    Actions current = actions;
    size_t n = 2;
    int tries = 0;
    auto fails = [&](const Actions& candidate) {
        ++tries;
        return still_fails(candidate);
    };
    while (current.size() >= 2 && tries < max_tries) {
        const std::vector<Actions> parts = chunks(current, std::min(n, current.size()));
        bool reduced = false;
        // A chunk alone first, then everything but a chunk.
        for (size_t i = 0; i < parts.size() && !reduced && tries < max_tries; ++i)
            if (parts.size() > 2 && fails(parts[i])) {
                current = parts[i];
                n = 2;
                reduced = true;
            }
        for (size_t i = 0; i < parts.size() && !reduced && tries < max_tries; ++i) {
            Actions rest = without(parts, i);
            if (fails(rest)) {
                current = std::move(rest);
                n = std::max<size_t>(n - 1, 2);
                reduced = true;
            }
        }
        if (reduced) continue;
        if (n >= current.size()) break;  // no single action can go: the list is minimal
        n = std::min(n * 2, current.size());
    }
    // The empty list last: a state the game reaches without the player doing anything.
    if (tries < max_tries && still_fails({})) return {};
    return current;
}

}  // namespace hh::story
