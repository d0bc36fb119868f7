#pragma once
// Shader: a GLSL program found by name, with its render state, queue and
// property defaults. Shaders live in assets/shaders/ as "<Name>.json" (the
// name may hold folders: "Unlit/Texture" is assets/shaders/Unlit/Texture.json):
//
//   { "vertex": "lit.vert", "fragment": "lit.frag",      // files in assets/shaders/
//     "queue": 2000, "blend": "Opaque", "cull": "Back",  // RenderState names
//     "depthTest": "LessEqual", "depthWrite": true,
//     "properties": { "_Color": {"color": [1,1,1,1]}, "_MainTex": {"texture": "white"},
//                     "_Cutoff": {"float": 0.5}, "_Mode": {"int": 0}, "_Dir": {"vector": [0,1,0,0]} } }
//
// Stage files are GLSL 330 core without the #version line (the device adds
// its prelude), kept to the OpenGL ES 3.0 subset; `#include "file"` pulls in
// a file from assets/shaders/. Uniforms the renderer sets: u_ViewProjection,
// u_View, u_Projection, u_CameraPosition (vec4), u_LightDirection (vec4,
// towards the light), u_LightColor (vec4), u_AmbientColor (vec4), u_Time
// (vec4: t/20, t, 2t, 3t seconds), u_InverseViewProjection; every material
// property under its own name ("_Color"), a texture also as "<name>_ST"
// (xy scale, zw offset).
//
// A shader that cannot be found, read or compiled logs an error and draws
// with the magenta error shader instead. Shared asset: hold by std::shared_ptr.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/DeviceHandle.h"
#include "engine/render/MaterialValue.h"
#include "engine/render/RenderState.h"

namespace engine {

class Shader {
public:
    struct Source {
        std::string vertex;   // without the #version line
        std::string fragment; // without the #version line
    };

    /// The shader `name` from assets/shaders (loaded once, then cached). Never
    /// null: on failure the error shader, after Log::Error.
    static std::shared_ptr<Shader> Find(std::string_view name);
    /// The magenta shader drawn in place of a missing one.
    static const std::shared_ptr<Shader>& errorShader();
    /// A shader from sources given in code (built-ins, tests).
    static std::shared_ptr<Shader> FromSource(std::string name, Source source, RenderState state = {},
                                              int queue = queue::kGeometry,
                                              std::vector<std::pair<std::string, MaterialValue>> defaults = {});
    /// Forgets the cache (tests that edit shader files).
    static void ClearCache();

    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    /// False for the error shader (and for a shader whose program failed to compile).
    bool isSupported() const { return supported_; }
    const RenderState& state() const { return state_; }
    int renderQueue() const { return queue_; }
    /// Stage sources as loaded (includes resolved, no prelude).
    const Source& source() const { return source_; }
    /// Property defaults in the order the shader lists them.
    const std::vector<std::pair<std::string, MaterialValue>>& defaults() const { return defaults_; }

    /// The program on `device`, compiled there first if needed. A program
    /// that fails to compile logs the compiler's message once and gives the
    /// error shader's program.
    DeviceId Bind(RenderDevice& device);

private:
    Shader(std::string name, Source source, RenderState state, int queue,
           std::vector<std::pair<std::string, MaterialValue>> defaults);
    static std::shared_ptr<Shader> Load(std::string_view name);

    std::string name_;
    Source source_;
    RenderState state_;
    int queue_;
    std::vector<std::pair<std::string, MaterialValue>> defaults_;
    bool supported_ = true;
    DeviceHandle program_;
    std::uint64_t failedOnDevice_ = 0;
};

} // namespace engine
