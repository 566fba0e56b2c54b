#pragma once

// Shaders written once for both desktop OpenGL 3.3 core and OpenGL ES 3.0: the version line
// (and the precisions ES needs) is chosen when the context is known.

#include <string>

namespace hh {

class Log;

enum class GlFlavour { Desktop33, Es30 };

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure logs the driver's message and returns false.
    bool build(GlFlavour flavour, const char* name, const std::string& vertex_body,
               const std::string& fragment_body, Log& log);
    unsigned id() const { return program_; }
    int uniform(const char* name) const;

  private:
    unsigned program_ = 0;
};

std::string shader_header(GlFlavour flavour);

}  // namespace hh
