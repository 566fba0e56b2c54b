#pragma once

namespace hh {

class Engine;

// SIGTERM, SIGINT and SIGHUP (the terminal closed) end the game the way closing its window does:
// the handler only raises a flag, the frame loops notice it, ask the engine to quit, and the quit
// saves. Installed once, before the window opens. A hang-up ignored by the launcher (nohup) stays
// ignored.
void install_quit_signals();
// True once a quit signal arrived; when it has, asks ENGINE's device to quit.
bool poll_quit_signal(Engine& engine);

}  // namespace hh
