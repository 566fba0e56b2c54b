// The drawing baseline the view benchmarks are compared with: the plainest forward renderer,
// on the same GL as the game. A room of boxes is drawn one draw call per box, every pixel lit by
// eight point lights, with distance fog; no batching, no culling, no baked light. The game's
// renderer should beat it on the house; its frames a second, run alternately with
// BM_HallView and friends at the same LP_NUM_THREADS, make their figures comparable across
// machines.
//
// Usage: naive_forward [WIDTH HEIGHT BOXES]  (defaults 1280 720 500); prints frames a second.

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using Mat4 = std::array<float, 16>;  // column-major, as GL takes it

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model_view_projection;
uniform mat4 model;
out vec3 world_position;
out vec3 world_normal;
void main() {
    world_position = (model * vec4(position, 1.0)).xyz;
    world_normal = mat3(model) * normal;
    gl_Position = model_view_projection * vec4(position, 1.0);
})";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 world_position;
in vec3 world_normal;
out vec4 colour;
uniform vec3 lamps[8];
uniform vec3 albedo;
uniform vec3 eye;
void main() {
    vec3 n = normalize(world_normal);
    vec3 light = vec3(0.03);
    for (int i = 0; i < 8; ++i) {
        vec3 to_lamp = lamps[i] - world_position;
        float distance = length(to_lamp);
        float facing = max(dot(n, to_lamp / distance), 0.0);
        light += vec3(1.0, 0.85, 0.6) * facing / (1.0 + 0.3 * distance * distance);
    }
    float fog = clamp(length(eye - world_position) / 25.0, 0.0, 1.0);
    colour = vec4(mix(albedo * light, vec3(0.01), fog), 1.0);
})";

Mat4 multiply(const Mat4& a, const Mat4& b) {
    Mat4 out{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) out[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    return out;
}

Mat4 perspective(float vertical_fov, float aspect, float near_plane, float far_plane) {
    const float f = 1 / std::tan(vertical_fov / 2);
    const float depth = near_plane - far_plane;
    return {f / aspect,
            0,
            0,
            0,
            0,
            f,
            0,
            0,
            0,
            0,
            (far_plane + near_plane) / depth,
            -1,
            0,
            0,
            2 * far_plane * near_plane / depth,
            0};
}

Mat4 box_transform(float x, float y, float z, float sx, float sy, float sz) {
    return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, x, y, z, 1};
}

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint program() {
    const GLuint p = glCreateProgram();
    glAttachShader(p, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(p, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glLinkProgram(p);
    return p;
}

// A unit cube (-1..1) as 36 vertices of position and normal.
void upload_cube() {
    static float vertices[36 * 6];
    int v = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign : {-1, 1}) {
            // The face at coordinate AXIS = SIGN, its corners turning counter-clockwise seen
            // from outside.
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int corner : {0, 1, 2, 0, 2, 3}) {
                float p[3], n[3] = {0, 0, 0};
                p[axis] = float(sign);
                p[u] = corners[corner][0] * float(sign);
                p[w] = corners[corner][1];
                n[axis] = float(sign);
                for (int i = 0; i < 3; ++i) vertices[v++] = p[i];
                for (int i = 0; i < 3; ++i) vertices[v++] = n[i];
            }
        }
    GLuint vao, vbo;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(1);
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 1 ? std::atoi(argv[1]) : 1280;
    const int height = argc > 2 ? std::atoi(argv[2]) : 720;
    const int boxes = argc > 3 ? std::atoi(argv[3]) : 500;
    if (width <= 0 || height <= 0 || boxes <= 0) {
        std::fprintf(stderr, "usage: naive_forward [WIDTH HEIGHT BOXES]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("naive forward", 0, 0, width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no OpenGL 3.3 window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);

    const GLuint p = program();
    glUseProgram(p);
    upload_cube();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    float lamps[8 * 3];
    for (int i = 0; i < 8; ++i) {
        lamps[i * 3] = -10.0f + 3.0f * float(i);
        lamps[i * 3 + 1] = 2.5f;
        lamps[i * 3 + 2] = i % 2 ? -4.0f : 4.0f;
    }
    glUniform3fv(glGetUniformLocation(p, "lamps"), 8, lamps);
    const GLint mvp_at = glGetUniformLocation(p, "model_view_projection");
    const GLint model_at = glGetUniformLocation(p, "model");
    const GLint albedo_at = glGetUniformLocation(p, "albedo");
    const GLint eye_at = glGetUniformLocation(p, "eye");
    const Mat4 projection = perspective(1.05f, float(width) / float(height), 0.05f, 60.0f);

    constexpr int kFrames = 240;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        // The eye circles the middle of the room.
        const float angle = 0.01f * float(frame);
        const float eye_x = 3 * std::sin(angle), eye_z = 3 * std::cos(angle);
        const Mat4 view = box_transform(-eye_x, -1.6f, -eye_z, 1, 1, 1);
        const Mat4 view_projection = multiply(projection, view);
        glUniform3f(eye_at, eye_x, 1.6f, eye_z);
        glViewport(0, 0, width, height);
        glClearColor(0.01f, 0.01f, 0.01f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < boxes; ++i) {
            const float sx = 0.3f + 0.2f * float(i % 5), sy = 0.5f + 0.4f * float(i % 3);
            const float sz = 0.3f + 0.3f * float(i % 4);
            const float x = -15 + 1.25f * float(i % 25), z = -15 + 1.5f * float((i / 25) % 20);
            const Mat4 model = box_transform(x, i % 7 == 0 ? -0.5f : sy, z, sx, sy, sz);
            const Mat4 mvp = multiply(view_projection, model);
            glUniformMatrix4fv(mvp_at, 1, GL_FALSE, mvp.data());
            glUniformMatrix4fv(model_at, 1, GL_FALSE, model.data());
            glUniform3f(albedo_at, 0.5f + 0.1f * float(i % 3), 0.4f, 0.3f);
            glDrawArrays(GL_TRIANGLES, 0, 36);
        }
        SDL_GL_SwapWindow(window);
    }
    glFinish();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%dx%d, %d boxes: %.1f fps (%s)\n", width, height, boxes, kFrames / seconds,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
