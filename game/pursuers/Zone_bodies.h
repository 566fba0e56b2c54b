#pragma once

#include <map>

namespace hh {

class Collider;

// The bodies inside a trigger volume. A body with several colliders in the volume is in from
// its first collider's enter to its last one's exit, so neither a second collider of the same
// body nor another body leaving lets go of a body still inside.
class Zone_bodies {
  public:
    // Whether OTHER brought a body in that was not in before.
    bool enter(const Collider& other);
    // Whether OTHER was the last collider of its body inside.
    bool leave(const Collider& other);
    bool empty() const { return colliders_of_body_.empty(); }
    int count() const { return static_cast<int>(colliders_of_body_.size()); }
    void clear() { colliders_of_body_.clear(); }

  private:
    // A collider without a body counts as a body of its own. Keys are never followed.
    static const void* body_of(const Collider& c);
    std::map<const void*, int> colliders_of_body_;
};

}  // namespace hh
