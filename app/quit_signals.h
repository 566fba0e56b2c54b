#pragma once

namespace hh {

class Engine;

// SIGTERM and SIGINT end the game the way closing its window does: the frame loops notice the
// signal, ask the engine to quit, and the quit saves. Installed once, before the window opens.
void install_quit_signals();
// True once a quit signal arrived; when it has, asks ENGINE's device to quit.
bool poll_quit_signal(Engine& engine);

}  // namespace hh
