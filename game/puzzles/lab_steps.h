#pragma once

namespace hh {

class AudioSource;
class Behaviour;
class GameObject;

// What the laboratory's and the test subjects' steps share once a step is done.

// Hides the object's prompt, if shown, and turns its collider off, so nothing offers it again.
void Prompt_OFF(GameObject& object);
// The step will not be offered again: no prompt, no collider, and its behaviour switched off
// (a switched-off step ignores a tap that reaches it some other way).
void Step_done(Behaviour& step);
void Play(AudioSource* sound);
void Show(GameObject* object, bool shown);

}  // namespace hh
