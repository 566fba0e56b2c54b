#pragma once

namespace hh {

// What a behaviour of an interactive object does when the player taps the object's prompt.
// Every behaviour on the served object that implements it is called, in component order.
class Interactive {
  public:
    virtual ~Interactive() = default;
    virtual void Button_function() = 0;
};

}  // namespace hh
