#pragma once
// DragCharacter: a park character the player picks up, carries and drops
// in play mode.
//
// Pick-up (touch): a building holding it lets it go; its body turns
// kinematic; it moves to the "Ignore Raycast" layer and a pick-up sound
// plays; floating ends. Carrying (every frame after the updates): a ray
// from the main camera through the point 7 % of the screen height above the
// finger places it on whatever the ray hits. Drop (release): physics takes
// over; the same ray from the last touch position finds the object below,
// and one tagged "InteractionWithCharacter" is offered the character
// (CharacterReleaseOn); a drop sound plays unless the pick-up sound still
// does; the game returns to play mode.
//
// Landing (a collision at a height of at most 0.1 world units over the
// board): on water a splash, and floating with the halo when the 3 x 3
// squares around are all water (squares beyond the board count as water);
// on ground a sound when the vertical impact speed exceeds `velocity`.
// A character below y = -5 goes back to `_popArea`.
//
// Its modes are PlayMode and DragCharacter. Every entry into play mode
// brings it back at its last position on the board, also when a building
// had hidden it (the object is shown again) or it was inside one when play
// mode ended (it is detached there, so it never goes down with the
// building). The object holds a Rigidbody and a BoxCollider; its first child
// is its model (buildings copy it), its child "Camera" the character's view.
// Unset, the landing sounds play on its own SoundSource, the splash is the
// first particle system among its children and the halo its child "Halo".
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionListener.h"
#include "game/board/Dragable.h"
#include "game/board/GameSettings.h"
#include "game/board/IVector2.h"

namespace engine {
class BoxCollider;
class Camera;
class ParticleSystem;
class Rigidbody;
class SceneObject;
class SoundClip;
class SoundSource;
struct Ray;
} // namespace engine

namespace Marrowick::Wildmere {

class InteractionWithCharacter;

class DragCharacter : public Dragable, public engine::CollisionListener {
public:
    /// Height (world units) below which a character counts as fallen off the world.
    static constexpr float kFallLimit = -5.0f;
    /// Share of the screen height the carried character hangs above the finger.
    static constexpr float kAboveFinger = 0.07f;

    bool OnTouch() override;
    bool OnRelease() override;
    /// Also shows the object again when a building had hidden it.
    void OnStateEnable(GameMode::States previousState) override;
    /// Leaves the building holding it and its parent, then the base.
    void OnStateDisable(GameMode::States nextState) override;
    /// A building lets it go: it faces the camera's way and has no holder.
    void IsReleaseByAttach();
    /// Whether global square `pos` (X, Y in 0..32) has water; squares
    /// beyond the board count as water.
    static bool IsWaterOrOut(const IVector2& pos);

    engine::Rigidbody* rigidBody() const { return _rigidBody.get(); }
    InteractionWithCharacter* attachTo() const { return _attachTo.get(); }
    bool isDragged() const { return _isDrag; }
    const engine::Vector3& popArea() const { return _popArea; }

    GameSettings::ECharacters character = GameSettings::ECharacters::Tobble;
    std::vector<std::shared_ptr<engine::SoundClip>> soundToPlayOnDrag;
    std::vector<std::shared_ptr<engine::SoundClip>> soundToPlayOnDrop;
    engine::Ref<engine::Camera> characterCamera;
    /// Upward impact speed (metres per second) above which landing on ground sounds.
    float velocity = 1.0f;
    std::shared_ptr<engine::SoundClip> soundToPlayOnHitFloor;
    std::shared_ptr<engine::SoundClip> soundToPlayOnHitWater;
    engine::Ref<engine::SoundSource> audioSource3D;
    engine::Ref<engine::ParticleSystem> FxSplash;
    engine::Ref<engine::SceneObject> FxHalo;
    /// World units the collision box's centre rises while floating.
    float offsetYInWater = 0.3f;
    engine::Ref<engine::BoxCollider> collider;
    bool inWater = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    /// The ray from the main camera through the point above screen point `finger`.
    engine::Ray PointingRay(const engine::Vector3& finger) const;
    /// Stands upright, turned the way the main camera looks.
    void FaceCamera();
    void LeaveHolder();
    void StopFloating();
    void Land(const engine::Collision& collision);

    bool _isDrag = false;
    engine::Vector3 _popArea{0, 0, 0};
    engine::Ref<engine::Rigidbody> _rigidBody;
    engine::Ref<InteractionWithCharacter> _attachTo;
    engine::Ref<engine::Camera> _mainCamera;
    bool isPositionInit = false;
    float _lastTimeTouch = 0.0f;
    float _durationSoundOnTouch = 0.0f;
};

} // namespace Marrowick::Wildmere
