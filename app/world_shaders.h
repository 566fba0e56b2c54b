#pragma once

// The world's shaders as text, written once for desktop OpenGL and OpenGL ES (see gl_shader.h).

namespace hh {

// Both lit stages' share of the highlight.
extern const char* const kHighlight;
// The lit surfaces: built with BAKED for batches of what never moves, with PATTERN, RELIEF and
// ONE_TINT for the kinds of surface pattern, with SPOTS for surfaces a spot light reaches.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Sprites and lines.
extern const char* const kEffectsVertex;
extern const char* const kEffectsFragment;

}  // namespace hh
