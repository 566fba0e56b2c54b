#pragma once

#include <optional>

namespace hh {

class Input;

// The one pointer that carrying and dragging answer to: the left mouse button on a desktop,
// the first finger on a touch screen (a finger that lands while another is down is not it).
// Read once a frame; it then tells whether the pointer went down or up this frame.
class PrimaryPointer {
  public:
    void Read(const Input& input);

    bool went_down() const { return went_down_; }
    bool went_up() const { return went_up_; }
    bool held() const { return mouse_held_ || finger_.has_value(); }

  private:
    void Read_while_held(const Input& input);
    void Read_while_free(const Input& input);

    bool went_down_ = false;
    bool went_up_ = false;
    bool mouse_held_ = false;
    std::optional<int> finger_;
};

}  // namespace hh
