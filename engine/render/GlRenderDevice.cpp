/*
 * Turns the engine's device calls into OpenGL objects and state changes. Ids handed out are the GL
 * names themselves, and State maps mesh and target ids to the buffers that go with them. A mesh's
 * vertex layout is recorded once in its vertex array, so a draw sets the program, uniforms,
 * textures and render state, refills one instance buffer shared by all meshes, and issues an
 * instanced call. SetTarget records the bound framebuffer, which lets methods that bind another
 * one for a moment put it back.
 */
#include "engine/render/GlRenderDevice.h"

#include "engine/render/GlApi.h"

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/render/DriverAllocationScope.h"

namespace engine {
namespace {
// Being transparent, it lets the location cache be searched by string_view without building a
// std::string on each uniform of each draw.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using LocationCache = std::unordered_map<std::string, GLint, StringHash, std::equal_to<>>;

// The vao name doubles as the mesh's DeviceId.
struct MeshBuffers {
    GLuint vao = 0, vertices = 0, indices = 0;
};

// The fbo name doubles as the target's DeviceId. The colour texture is not kept here, so
// destroying a target leaves it alive.
struct FramebufferObjects {
    GLuint fbo = 0, depth = 0;
};

// Serves for magnification too, since neither result involves mipmaps.
GLint MinFilter(FilterMode f) { return f == FilterMode::Point ? GL_NEAREST : GL_LINEAR; }
GLint Wrap(WrapMode w) { return w == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

// The reported length counts the terminating null and is 0 when there is no log, so the buffer
// gets at least one byte. Returning through c_str() drops the terminator.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

// Returns 0 and fills error on failure; on success error is left untouched.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void ApplyBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (blend) {
    case BlendMode::Alpha:
        // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0.5 gives 0.5 +
        // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case BlendMode::Premultiplied:
        // The source colour already carries its alpha, so scaling by it again would darken soft
        // edges.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Opaque:
        break;
    }
}

// Sets blending, culling and depth state in full, so nothing of these leaks from one draw into the
// next.
void ApplyState(const RenderState& s) {
    ApplyBlend(s.blend);
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    // Stays enabled even for DepthTest::Always, because GL writes no depth while the test is
    // disabled.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(s.depthTest == DepthTest::Always ? GL_ALWAYS : GL_LEQUAL);
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
}

// Needs the mesh's vertex array and vertex buffer bound: GL stores the current GL_ARRAY_BUFFER
// with the attribute. The offset travels as a pointer but means bytes into that buffer.
void VertexAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(DeviceVertex),
                          reinterpret_cast<const void*>(offset));
}

// Like VertexAttribute, but reads from the instance buffer, and the divisor of 1 advances it once
// per instance instead of once per vertex.
void InstanceAttribute(GLuint location, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}
} // namespace

struct GlRenderDevice::State {
    std::unordered_map<DeviceId, MeshBuffers> meshes;
    std::unordered_map<DeviceId, FramebufferObjects> targets;
    std::unordered_map<DeviceId, LocationCache> locations;
    GLuint instanceBuffer = 0;
    GLuint currentFramebuffer = 0;

    // Looks a name up in GL once per program and remembers the answer, including -1 for names the
    // program does not use.
    GLint Location(GLuint program, std::string_view name) {
        LocationCache& cache = locations[program];
        auto it = cache.find(name);
        if (it == cache.end()) {
            std::string key(name);
            it = cache.emplace(key, glGetUniformLocation(program, key.c_str())).first;
        }
        return it->second;
    }

    // Id 0 and unknown ids give 0, the window's own framebuffer.
    GLuint FramebufferOf(DeviceId target) const {
        auto it = targets.find(target);
        return it == targets.end() ? 0 : it->second.fbo;
    }
};

GlRenderDevice::GlRenderDevice() : state_(std::make_unique<State>()) {
    // Has to exist before the first CreateMesh, which records this buffer's name in the mesh's
    // vertex array.
    glGenBuffers(1, &state_->instanceBuffer);
    glFrontFace(GL_CW); // the engine's front faces wind clockwise on screen
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GlRenderDevice::~GlRenderDevice() {
    for (auto& [id, m] : state_->meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (auto& [id, t] : state_->targets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteRenderbuffers(1, &t.depth);
    }
    glDeleteBuffers(1, &state_->instanceBuffer);
}

// The browser's WebGL 2 takes the same shaders as OpenGL ES 3.0, which has
// no default float precision in fragment shaders.
std::string_view GlRenderDevice::shaderPrelude() const {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
    return "#version 330 core\n";
#endif
}

// Allocates a single RGBA8 level without data; its pixels are undefined until uploaded.
DeviceId GlRenderDevice::CreateTexture(int width, int height, FilterMode filter, WrapMode wrap) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Needed even for default-looking textures: GL's initial minifying filter expects mipmaps, and
    // a texture with one level would count as incomplete.
    SetTextureSampling(texture, filter, wrap);
    return texture;
}

void GlRenderDevice::SetTextureSampling(DeviceId texture, FilterMode filter, WrapMode wrap) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, MinFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(wrap));
}

// Replaces a rectangle of an existing texture. GL reads width * height * 4 bytes from rgba, so 16
// x 8 pixels take 512.
void GlRenderDevice::DoUploadTexture(DeviceId texture, int x, int y, int width, int height,
                                     std::span<const std::uint8_t> rgba) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

void GlRenderDevice::DestroyTexture(DeviceId texture) {
    GLuint t = texture;
    glDeleteTextures(1, &t);
}

// Records the attribute layout that shaders must match: locations 0 to 5 per vertex, 6 to 9 for
// the model matrix, 10 for the instance colour and 11 for its uv transform. The buffers stay empty
// until DoUploadMesh.
DeviceId GlRenderDevice::CreateMesh() {
    MeshBuffers m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    VertexAttribute(0, 3, offsetof(DeviceVertex, position));
    VertexAttribute(1, 3, offsetof(DeviceVertex, normal));
    VertexAttribute(2, 4, offsetof(DeviceVertex, tangent));
    VertexAttribute(3, 2, offsetof(DeviceVertex, uv));
    VertexAttribute(4, 2, offsetof(DeviceVertex, uv2));
    VertexAttribute(5, 4, offsetof(DeviceVertex, color));
    // From here the attribute pointers capture the shared instance buffer; those set above keep
    // the mesh's own vertex buffer.
    glBindBuffer(GL_ARRAY_BUFFER, state_->instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix attribute takes one location per column, so column 2 goes to location 8, two
        // Vector4 past the start of model.
        InstanceAttribute(6 + column, offsetof(InstanceData, model) + column * sizeof(Vector4));
    }
    InstanceAttribute(10, offsetof(InstanceData, color));
    InstanceAttribute(11, offsetof(InstanceData, uvTransform));
    // The index buffer binding belongs to the vertex array, so it is made before the array is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBindVertexArray(0);
    state_->meshes[m.vao] = m;
    return m.vao;
}

void GlRenderDevice::DoUploadMesh(DeviceId mesh, std::span<const DeviceVertex> vertices,
                                  std::span<const std::uint32_t> indices) {
    // Throws std::out_of_range for an unknown id, whereas DestroyMesh and DoDraw ignore one.
    const MeshBuffers& m = state_->meshes.at(mesh);
    // Also brings the mesh's index buffer into place for the second upload. Both uploads replace
    // the whole storage, so sizes may change while the recorded layout stays valid.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlRenderDevice::DestroyMesh(DeviceId mesh) {
    auto it = state_->meshes.find(mesh);
    if (it == state_->meshes.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertices);
    glDeleteBuffers(1, &it->second.indices);
    state_->meshes.erase(it);
}

// Returns 0 with the stage named in error if compiling or linking fails, after deleting whatever
// was made up to then.
DeviceId GlRenderDevice::CreateProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                       std::string& error) {
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return 0;
    GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = "link: " + std::string(log.c_str());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void GlRenderDevice::DestroyProgram(DeviceId program) {
    // GL may give the same name to a later program, which must not inherit these locations.
    state_->locations.erase(program);
    glDeleteProgram(program);
}

// Pairs the given texture with a new depth buffer of width x height. The texture must outlive its
// use through the target.
DeviceId GlRenderDevice::CreateTarget(DeviceId colorTexture, int width, int height) {
    FramebufferObjects f;
    glGenFramebuffers(1, &f.fbo);
    glGenRenderbuffers(1, &f.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, f.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, f.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, state_->currentFramebuffer);
    state_->targets[f.fbo] = f;
    return f.fbo;
}

void GlRenderDevice::DestroyTarget(DeviceId target) {
    auto it = state_->targets.find(target);
    if (it == state_->targets.end()) return;
    // Otherwise currentFramebuffer would keep a deleted name, and later restores would bind it.
    if (state_->currentFramebuffer == it->second.fbo) SetTarget(0);
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteRenderbuffers(1, &it->second.depth);
    state_->targets.erase(it);
}

void GlRenderDevice::SetTarget(DeviceId target) {
    state_->currentFramebuffer = state_->FramebufferOf(target);
    glBindFramebuffer(GL_FRAMEBUFFER, state_->currentFramebuffer);
}

void GlRenderDevice::SetViewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
    // Takes effect only while Clear enables the scissor test; draws are not cut by it.
    glScissor(x, y, width, height);
}

void GlRenderDevice::Clear(bool clearColor, const Color& color, bool clearDepth) {
    GLbitfield mask = 0;
    if (clearColor) {
        glClearColor(color.r, color.g, color.b, color.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        // glClear obeys the write masks, so a last draw without depth writes would otherwise leave
        // the old depth in place.
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask == 0) return;
    // Clears only the viewport, as cameras with a partial rect expect.
    glEnable(GL_SCISSOR_TEST);
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderDevice::DoDraw(const DrawCall& call) {
    auto mesh = state_->meshes.find(call.mesh);
    if (mesh == state_->meshes.end()) return;
    // The glUniform calls below act on the program in use, so this comes first.
    glUseProgram(call.program);
    for (const UniformValue& u : call.uniforms) {
        GLint location = state_->Location(call.program, u.name);
        if (location < 0) continue;
        if (const float* f = std::get_if<float>(&u.value)) {
            glUniform1f(location, *f);
        } else if (const int* i = std::get_if<int>(&u.value)) {
            glUniform1i(location, *i);
        } else if (const Vector4* v = std::get_if<Vector4>(&u.value)) {
            glUniform4f(location, v->x, v->y, v->z, v->w);
        } else if (const Matrix4* m = std::get_if<Matrix4>(&u.value)) {
            glUniformMatrix4fv(location, 1, GL_FALSE, &(*m)[0][0]);
        }
    }
    // Units go only to textures the program samples: of three bindings with the second unused, the
    // first gets unit 0 and the third unit 1.
    GLint unit = 0;
    for (const TextureBinding& t : call.textures) {
        GLint location = state_->Location(call.program, t.name);
        if (location < 0) continue;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glUniform1i(location, unit);
        ++unit;
    }
    // Leaves unit 0 active, where texture creation and uploads do their binding.
    glActiveTexture(GL_TEXTURE0);
    ApplyState(call.state);
    glBindBuffer(GL_ARRAY_BUFFER, state_->instanceBuffer);
    // Fresh storage on each draw lets the driver keep the old contents for draws still in flight
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.instances.size_bytes()), call.instances.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(mesh->second.vao);
    DriverAllocationScope driverCompilesVariants;
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(call.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(call.firstIndex) * 4),
                            static_cast<GLsizei>(call.instances.size()));
    glBindVertexArray(0);
}

bool GlRenderDevice::ReadPixels(DeviceId target, int x, int y, int width, int height, std::span<std::uint8_t> rgba) {
    // Widened before multiplying; 64 x 32 pixels need 8192 bytes.
    if (rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    // Drops errors left by earlier calls, so the final check reports on this read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state_->FramebufferOf(target));
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL_FRAMEBUFFER sets both the read and the draw binding, undoing the read-only bind above.
    glBindFramebuffer(GL_FRAMEBUFFER, state_->currentFramebuffer);
    return glGetError() == GL_NO_ERROR;
}

void GlRenderDevice::BlitToScreen(DeviceId target, int width, int height, int screenWidth, int screenHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state_->FramebufferOf(target));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; any other size is smoothed while scaling.
    GLenum filter = width == screenWidth && height == screenHeight ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width, height, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, state_->currentFramebuffer);
}

} // namespace engine
