/*
 * Turns a system's particles into instance data: a model matrix, a colour and a uv transform each.
 * Append collects the revisions, settings and transforms that shape the result into an Inputs
 * value and rebuilds the cached instances only when it differs from the one last built. The cache
 * is then copied to the end of the caller's list, leaving what is already there. Whatever else
 * Build comes to depend on has to enter InputsOf as well, or old instances would be reused after a
 * change.
 */
#include "engine/render/ParticleBatch.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {
/// A rotation as rows: m[row][column].
struct Rotation {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

Rotation FromQuaternion(const Quaternion& q) {
    const glm::mat3 g = glm::mat3_cast(q); // columns
    Rotation r;
    for (int row = 0; row < 3; ++row) {
        // The glm matrix is indexed by column first, hence the swapped subscripts.
        for (int column = 0; column < 3; ++column) r.m[row][column] = g[column][row];
    }
    return r;
}

/// Euler degrees applied Z, then X, then Y (as math::FromEuler): Ry * Rx * Rz.
Rotation FromEuler(const Vector3& degrees) {
    const float x = degrees.x * math::kDegToRad, y = degrees.y * math::kDegToRad, z = degrees.z * math::kDegToRad;
    const float sx = std::sin(x), cx = std::cos(x), sy = std::sin(y), cy = std::cos(y), sz = std::sin(z),
                cz = std::cos(z);
    // For degrees (0, 0, 90), m[0][1] is -1 and m[1][0] is 1, so the x axis turns onto +y.
    Rotation r;
    r.m[0][0] = cy * cz + sy * sx * sz;
    r.m[0][1] = sy * sx * cz - cy * sz;
    r.m[0][2] = sy * cx;
    r.m[1][0] = cx * sz;
    r.m[1][1] = cx * cz;
    r.m[1][2] = -sx;
    r.m[2][0] = cy * sx * sz - sy * cz;
    r.m[2][1] = sy * sz + cy * sx * cz;
    r.m[2][2] = cy * cx;
    return r;
}

// Written out: loops stay loops in unoptimised builds, and this runs per particle.
Rotation Multiply(const Rotation& a, const Rotation& b) {
    // Rows of a times columns of b, so the result applies b first and a second.
    const auto& x = a.m;
    const auto& y = b.m;
    Rotation r;
    r.m[0][0] = x[0][0] * y[0][0] + x[0][1] * y[1][0] + x[0][2] * y[2][0];
    r.m[0][1] = x[0][0] * y[0][1] + x[0][1] * y[1][1] + x[0][2] * y[2][1];
    r.m[0][2] = x[0][0] * y[0][2] + x[0][1] * y[1][2] + x[0][2] * y[2][2];
    r.m[1][0] = x[1][0] * y[0][0] + x[1][1] * y[1][0] + x[1][2] * y[2][0];
    r.m[1][1] = x[1][0] * y[0][1] + x[1][1] * y[1][1] + x[1][2] * y[2][1];
    r.m[1][2] = x[1][0] * y[0][2] + x[1][1] * y[1][2] + x[1][2] * y[2][2];
    r.m[2][0] = x[2][0] * y[0][0] + x[2][1] * y[1][0] + x[2][2] * y[2][0];
    r.m[2][1] = x[2][0] * y[0][1] + x[2][1] * y[1][1] + x[2][2] * y[2][1];
    r.m[2][2] = x[2][0] * y[0][2] + x[2][1] * y[1][2] + x[2][2] * y[2][2];
    return r;
}

// The rotation shared by all particles before their own turn: the camera's, the system's, or none.
Quaternion BaseRotation(const ParticleSystem& system, ParticleSystemRenderSpace alignment,
                        const Quaternion& cameraRotation) {
    switch (alignment) {
    case ParticleSystemRenderSpace::View: return cameraRotation;
    case ParticleSystemRenderSpace::Local: return system.transform().rotation();
    case ParticleSystemRenderSpace::World: break;
    }
    // The identity, with w as the first component.
    return {1, 0, 0, 0};
}

/// Writes a column-major model matrix: the rotation's columns scaled by
/// (width, height, depth), then the position.
void WriteModel(Matrix4& model, const Rotation& r, float width, float height, float depth, const Vector3& position) {
    // Treats the matrix as 16 floats in a row, where row r of column c sits at 4 * c + r; m[4] is
    // therefore row 0 of column 1.
    float* m = &model[0][0];
    m[0] = r.m[0][0] * width;
    m[1] = r.m[1][0] * width;
    m[2] = r.m[2][0] * width;
    m[3] = 0.0f;
    m[4] = r.m[0][1] * height;
    m[5] = r.m[1][1] * height;
    m[6] = r.m[2][1] * height;
    m[7] = 0.0f;
    m[8] = r.m[0][2] * depth;
    m[9] = r.m[1][2] * depth;
    m[10] = r.m[2][2] * depth;
    m[11] = 0.0f;
    m[12] = position.x;
    m[13] = position.y;
    m[14] = position.z;
    m[15] = 1.0f;
}

/// World position of `local` through the column-major matrix `toWorld`.
Vector3 TransformPoint(const Matrix4& toWorld, const Vector3& local) {
    // The translation sits in elements 12 to 14. There is no division by w, so the matrix must be
    // affine.
    const float* m = &toWorld[0][0];
    return {m[0] * local.x + m[4] * local.y + m[8] * local.z + m[12],
            m[1] * local.x + m[5] * local.y + m[9] * local.z + m[13],
            m[2] * local.x + m[6] * local.y + m[10] * local.z + m[14]};
}
} // namespace

ParticleBatch::Inputs ParticleBatch::InputsOf(const ParticleSystem& system, ParticleSystemRenderSpace alignment,
                                              const Quaternion& cameraRotation) {
    Inputs in;
    // The revision numbers stand in for comparing every particle and sheet frame, which keeps the
    // check in Append cheap.
    in.particlesRevision = system.particlesRevision();
    in.sheetRevision = system.sheet().revision();
    in.textureSheetEnabled = system.textureSheetEnabled;
    in.sheetMode = system.sheetMode;
    in.sheetRandomRow = system.sheetRandomRow;
    in.sheetTilesX = system.sheetTilesX;
    in.sheetRandomStartFrame = system.sheetRandomStartFrame;
    in.sheetCycles = system.sheetCycles;
    // The camera's rotation gets in only under View alignment, so turning the camera forces no
    // rebuild under the other two.
    in.baseRotation = BaseRotation(system, alignment, cameraRotation);
    in.local = system.simulationSpace == ParticleSystemSimulationSpace::Local;
    // In world space the identity is stored, so moving the system does not make the cache stale by
    // itself.
    in.toWorld = in.local ? system.transform().localToWorldMatrix() : Matrix4(1.0f);
    // Size follows the x scale alone: a scale of (2, 1, 1) doubles particles in both width and
    // height.
    in.spaceScale = in.local ? system.transform().lossyScale().x : 1.0f;
    return in;
}

void ParticleBatch::Append(const ParticleSystem& system, ParticleSystemRenderSpace alignment,
                           const Quaternion& cameraRotation, std::vector<InstanceData>& out) {
    const Inputs inputs = InputsOf(system, alignment, cameraRotation);
    // Only the latest build is kept, so two cameras with different rotations under View alignment
    // cause one build each.
    if (built_ != inputs) Build(system, inputs);
    out.insert(out.end(), instances_.begin(), instances_.end());
}

void ParticleBatch::Build(const ParticleSystem& system, const Inputs& in) {
    built_ = in;
    // Clearing keeps the vector's storage, so repeated builds of similar size need no new
    // allocation.
    instances_.clear();
    const Rotation base = FromQuaternion(in.baseRotation);
    const std::span<const ParticleSheet::Frame> frames = system.sheet().frames();
    for (const Particle& p : system.particles()) {
        // The index is used unchecked, so FrameIndex has to stay within the sheet's frames.
        const ParticleSheet::Frame& frame = frames[static_cast<std::size_t>(system.FrameIndex(p))];
        // Unturned particles skip the sines and the matrix product and use the base rotation as it
        // is.
        const bool turned = p.rotation3D.x != 0.0f || p.rotation3D.y != 0.0f || p.rotation3D.z != 0.0f;
        const float size = p.startSize * in.spaceScale;
        InstanceData& instance = instances_.emplace_back();
        // The particle's own turn is applied first and the base second, so it spins within the
        // plane set by the alignment. Start size 2, space scale 0.5 and frame scale (1, 0.5) give
        // a width of 1, a height of 0.5 and a depth of 1. World-space positions are used
        // untransformed.
        WriteModel(instance.model, turned ? Multiply(base, FromEuler(p.rotation3D)) : base, size * frame.scale.x,
                   size * frame.scale.y, size, in.local ? TransformPoint(in.toWorld, p.position) : p.position);
        instance.color = p.startColor;
        instance.uvTransform = frame.uvTransform;
    }
}

} // namespace engine
