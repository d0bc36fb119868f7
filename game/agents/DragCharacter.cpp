/*
 * Runs a character through being picked up, dragged, dropped, held by a building and landing on
 * ground or water. OnTouch makes the body kinematic and LateUpdate moves it to where the pointing
 * ray hits; OnRelease gives it back to physics and offers it to a building under the ray. A later
 * collision near the ground goes to Land, which decides between a floor sound, a splash and
 * floating. _attachTo links to the holder, and _popArea is the position to return to after being
 * disabled or falling off.
 */
#include "game/agents/DragCharacter.h"

#include <algorithm>

#include "engine/assets/AssetCodec.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Ray.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/agents/InteractionWithCharacter.h"
#include "game/audio/AudioLink.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/board/TouchEventManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_ENUM(GameSettings::ECharacters,
                {{"Tobble", GameSettings::ECharacters::Tobble}, {"Cochon", GameSettings::ECharacters::Cochon},
                 {"Lapin", GameSettings::ECharacters::Lapin}, {"Renard", GameSettings::ECharacters::Renard},
                 {"Ecureil", GameSettings::ECharacters::Ecureil}});

WM_REFLECT_COMPONENT(DragCharacter, Dragable, t.Field("character", &DragCharacter::character);
                     t.Field("soundToPlayOnDrag", &DragCharacter::soundToPlayOnDrag);
                     t.Field("soundToPlayOnDrop", &DragCharacter::soundToPlayOnDrop);
                     t.Field("velocity", &DragCharacter::velocity);
                     t.Field("soundToPlayOnHitFloor", &DragCharacter::soundToPlayOnHitFloor);
                     t.Field("soundToPlayOnHitWater", &DragCharacter::soundToPlayOnHitWater);
                     t.Field("audioSource3D", &DragCharacter::audioSource3D);
                     t.Field("FxSplash", &DragCharacter::FxSplash); t.Field("FxHalo", &DragCharacter::FxHalo);
                     t.Field("offsetYInWater", &DragCharacter::offsetYInWater););

namespace {
/// A clip drawn uniformly from `clips`; null when there is none.
std::shared_ptr<engine::SoundClip> AnyOf(const std::vector<std::shared_ptr<engine::SoundClip>>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void PlayOn(engine::SoundSource* source, const std::shared_ptr<engine::SoundClip>& clip) {
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
}
} // namespace

void DragCharacter::Start() {
    _mainCamera = engine::Camera::main();
    for (const auto& child : sceneObject().children()) {
        // Without a break, the last child named "Camera" is the one kept.
        if (child->name() == "Camera") characterCamera = child->GetComponent<engine::Camera>();
    }
    collider = GetComponent<engine::BoxCollider>();
    if (!audioSource3D) audioSource3D = GetComponent<engine::SoundSource>();
    if (!FxSplash) FxSplash = GetComponentInChildren<engine::ParticleSystem>(true);
    if (!FxHalo) {
        if (engine::Transform* halo = transform().Find("Halo")) FxHalo = &halo->sceneObject();
    }
    // OnEnable restores this position, but waits for isPositionInit, so the flag is set after a
    // real position has been stored.
    _popArea = transform().position();
    _attachTo = nullptr;
    isPositionInit = true;
    _rigidBody = GetComponent<engine::Rigidbody>();
    AddStates({GameMode::States::PlayMode, GameMode::States::DragCharacter});
    Dragable::Start();
}

void DragCharacter::OnEnable() {
    transform().SetParent(nullptr);
    transform().setLocalScale({1, 1, 1});
    if (isPositionInit) {
        transform().setPosition(_popArea);
        if (engine::Rigidbody* body = _rigidBody.get()) {
            body->Sleep();
            body->WakeUp();
            body->setIsKinematic(false);
            body->setUseGravity(true);
        }
    }
    Dragable::OnEnable();
}

void DragCharacter::OnDisable() {
    const Grid* grid = Grid::instance();
    // A position off the grid is not remembered, so the next enable brings the character back to
    // the last recorded one.
    if (grid && grid->IsOnGrid(transform().position())) _popArea = transform().position();
    Dragable::OnDisable();
}

void DragCharacter::OnStateEnable(GameMode::States previousState) {
    // A building may have hidden the character when play mode ended.
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    Dragable::OnStateEnable(previousState);
}

void DragCharacter::OnStateDisable(GameMode::States nextState) {
    // The holder lets go first; the unparenting below then covers a parent that remains.
    LeaveHolder();
    // Also a stage that only forgot it keeps it as a child: never go down with a building.
    transform().SetParent(nullptr);
    Dragable::OnStateDisable(nextState);
}

// Clears this side of the link without calling the holder, unlike LeaveHolder, which asks the
// holder to release first.
void DragCharacter::IsReleaseByAttach() {
    FaceCamera();
    _attachTo = nullptr;
}

void DragCharacter::LeaveHolder() {
    if (InteractionWithCharacter* holder = _attachTo.get()) holder->ReleaseCharacterImmediatly(this);
    // Cleared here too, so the link is gone whether or not the holder called back during the
    // release.
    _attachTo = nullptr;
}

bool DragCharacter::IsWaterOrOut(const IVector2& pos) {
    const int n = GameSettings::squaresByTileLine;
    const Grid* grid = Grid::instance();
    // Negative squares must be refused before the division: -1 / n truncates to tile 0 for n above
    // 1, and -1 % n would give a negative index.
    if (!grid || pos.x < 0 || pos.y < 0) return true;
    const Tile* tile = grid->GetTile(IVector2{pos.x / n, pos.y / n});
    if (!tile) return true;
    // Squares are numbered row by row within a tile. If n were 4, square (6, 9) would lie in tile
    // (1, 2) at index 2 + 1 * 4 = 6.
    return tile->GetTextureID(pos.x % n + (pos.y % n) * n) == GameSettings::waterColor;
}

void DragCharacter::FaceCamera() {
    // Copies the yaw alone, so the character stays upright however far the camera tilts.
    const float yaw = _mainCamera ? _mainCamera->transform().eulerAngles().y : 0.0f;
    transform().setRotation(engine::math::FromEuler({0, yaw, 0}));
}

// Aims above the finger by a fraction of the screen height, capped at the top edge. Callers must
// check _mainCamera first, since it is dereferenced here.
engine::Ray DragCharacter::PointingRay(const engine::Vector3& finger) const {
    const auto h = static_cast<float>(_mainCamera->pixelHeight());
    return _mainCamera->ScreenPointToRay({finger.x, std::min(finger.y + kAboveFinger * h, h), 0});
}

void DragCharacter::StopFloating() {
    // The visible halo marks a floating character; once it is hidden, a second call returns here
    // and does not lower the collider twice.
    if (!FxHalo || !FxHalo->activeSelf()) return;
    FxHalo->SetActive(false);
    inWater = false;
    if (collider) collider->setCenter(collider->center() - engine::Vector3{0, offsetYInWater, 0});
}

bool DragCharacter::OnTouch() {
    LeaveHolder();
    if (engine::Rigidbody* body = _rigidBody.get()) {
        // While kinematic, the body is not pulled by gravity and follows the positions set in
        // LateUpdate.
        body->setIsKinematic(true);
        body->setUseGravity(true);
    }
    transform().setLocalScale({1, 1, 1});
    _isDrag = true;
    FaceCamera();
    // Takes the character out of the way of the pointing ray, which would otherwise hit the
    // character itself instead of what lies beneath.
    sceneObject().layer = engine::LayerMask::kIgnoreRaycast;
    const std::shared_ptr<engine::SoundClip> clip = AnyOf(soundToPlayOnDrag);
    // OnRelease uses this length to avoid overlapping sounds: with a 2-second clip started at time
    // 10, a drop at 11 is silent and one at 12.5 plays its own sound.
    _durationSoundOnTouch = clip ? clip->length() : 0.0f;
    _lastTimeTouch = engine::Time::time();
    AudioLink::Play(clip);
    StopFloating();
    return Dragable::OnTouch();
}

bool DragCharacter::OnRelease() {
    if (engine::Rigidbody* body = _rigidBody.get()) body->setIsKinematic(false);
    const TouchEventManager* dispatcher = TouchEventManager::instance();
    engine::RaycastHit hit;
    // This ray has to be cast before the layer is restored below, for the same reason OnTouch
    // changed it.
    if (_mainCamera && dispatcher && engine::Physics::Raycast(PointingRay(dispatcher->lastInputOnWorld()), hit) &&
        hit.collider && hit.collider->sceneObject().CompareTag("InteractionWithCharacter")) {
        auto* building = hit.collider->sceneObject().GetComponent<InteractionWithCharacter>();
        // The building may refuse; the character then stays unattached and simply falls where it
        // was dropped.
        if (building && building->CharacterReleaseOn(this)) _attachTo = building;
    }
    sceneObject().layer = engine::LayerMask::kDefault;
    _isDrag = false;
    if (engine::Time::time() > _lastTimeTouch + _durationSoundOnTouch) AudioLink::Play(AnyOf(soundToPlayOnDrop));
    GameMode::instance().ChangeState(GameMode::States::PlayMode);
    return Dragable::OnRelease();
}

void DragCharacter::Update() {
    // A held character keeps whatever facing it has in its holder.
    if (!_attachTo) FaceCamera();
}

void DragCharacter::LateUpdate() {
    engine::RaycastHit hit;
    // When the ray hits nothing, the character stays at its last position.
    if (_isDrag && _mainCamera && engine::Physics::Raycast(PointingRay(TouchEventManager::GetInputPosition()), hit)) {
        transform().setPosition(hit.point);
    }
    if (transform().position().y < kFallLimit) transform().setPosition(_popArea);
}

void DragCharacter::OnCollisionEnter(const engine::Collision& collision) {
    // Contacts higher up, such as on top of a building, count as neither floor nor water.
    if (transform().position().y <= 0.1f) Land(collision);
}

void DragCharacter::Land(const engine::Collision& collision) {
    const Grid* grid = Grid::instance();
    IVector2 tileAt;
    IVector2 squareAt;
    if (!grid || !grid->TilePosition(transform().position(), tileAt, squareAt) || !grid->GetTile(tileAt)) return;
    const int n = GameSettings::squaresByTileLine;
    const IVector2 square{tileAt.x * n + squareAt.x, tileAt.y * n + squareAt.y};
    if (!IsWaterOrOut(square)) {
        if (collision.relativeVelocity.y > velocity) PlayOn(audioSource3D.get(), soundToPlayOnHitFloor);
        return;
    }
    PlayOn(audioSource3D.get(), soundToPlayOnHitWater);
    if (FxSplash) FxSplash->Play(true);
    // Floating needs the square and its eight neighbours to be water or off the board. One dry
    // neighbour ends the method here, after the splash but before the halo.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (!IsWaterOrOut({square.x + dx, square.y + dy})) return;
        }
    }
    // Further contacts while floating replay the splash but must not raise the collider again.
    if (inWater) return;
    inWater = true;
    if (FxHalo) FxHalo->SetActive(true);
    // A positive offset raises the box relative to the model, so the model rests lower in the
    // water; StopFloating subtracts the same amount.
    if (collider) collider->setCenter(collider->center() + engine::Vector3{0, offsetYInWater, 0});
}

} // namespace Marrowick::Wildmere
