#pragma once
// The painted board with physics and characters: a character is a box
// collider, a rigid body and a DragCharacter, with a model child (which has
// an eyes child), a "Camera" child and a hidden halo. Buildings are tagged
// objects with a box collider and one interaction. Touches are given by the
// world point the carried character should reach: the finger goes 7 % of
// the screen height below it, as a child's finger does.
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/agents/DragCharacter.h"
#include "game/agents/InteractionWithCharacter.h"
#include "game/audio/AudioLink.h"
#include "tests/game/construction/PaintBoardTest.h"

namespace Marrowick::Wildmere::testing {

class CharacterWorld : public PaintBoardTest {
protected:
    void SetUp() override {
        engine::SceneObject* audio = engine::SceneObject::Create("Audio");
        audio->AddComponent<engine::SoundSource>()->playOnAwake = false;
        audio->AddComponent<AudioLink>();
        PaintBoardTest::SetUp();
    }

    static std::shared_ptr<engine::SoundClip> Tone(const std::string& name, float seconds) {
        const int rate = 8000;
        return engine::SoundClip::FromSamples(name, std::vector<std::int16_t>(static_cast<std::size_t>(rate * seconds), 100),
                                              1, rate);
    }

    /// A character standing at `at`; started after one frame.
    DragCharacter* MakeCharacter(const std::string& name, const engine::Vector3& at,
                                 GameSettings::ECharacters kind = GameSettings::ECharacters::Lapin) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->transform().setPosition(at);
        engine::SceneObject* model = engine::SceneObject::Create("Model", &object->transform());
        model->AddComponent<engine::MeshFilter>();
        model->AddComponent<engine::MeshRenderer>();
        engine::SceneObject* eyes = engine::SceneObject::Create("Eyes", &model->transform());
        eyes->AddComponent<engine::MeshFilter>();
        eyes->AddComponent<engine::MeshRenderer>();
        engine::SceneObject::Create("Camera", &object->transform())->AddComponent<engine::Camera>()->setEnabled(false);
        engine::SceneObject* halo = engine::SceneObject::Create("Halo", &object->transform());
        halo->SetActive(false);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->setCenter({0, 0.5f, 0});
        box->setSize({0.6f, 1.0f, 0.6f});
        object->AddComponent<engine::Rigidbody>();
        auto* character = object->AddComponent<DragCharacter>();
        character->character = kind;
        character->FxHalo = halo;
        character->soundToPlayOnDrag = {pickUp};
        character->soundToPlayOnDrop = {drop};
        world.Step();
        return character;
    }

    /// A building tagged for characters, with a box of `size` centred
    /// `size.y / 2` above `at`, carrying `T`.
    template <class T> T* MakeBuilding(const std::string& name, const engine::Vector3& at, const engine::Vector3& size) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->tag = "InteractionWithCharacter";
        object->transform().setPosition(at);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->setCenter({0, size.y / 2, 0});
        box->setSize(size);
        return object->AddComponent<T>();
    }
    static engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name, const engine::Vector3& local) {
        engine::SceneObject* child = engine::SceneObject::Create(name, &parent.transform());
        child->transform().setLocalPosition(local);
        return child;
    }

    /// The finger's screen point that carries a character to world point `target`.
    engine::ScreenPoint FingerFor(const engine::Vector3& target) const {
        const engine::ScreenPoint p = ScreenOf(target);
        return {p.x, p.y - DragCharacter::kAboveFinger * static_cast<float>(camera->pixelHeight())};
    }
    /// Touches the character, carries it to `target`, lifts the finger and
    /// lets it settle.
    void Carry(DragCharacter& character, const engine::Vector3& target, int settle = 60) {
        PickUp(character);
        Frame({engine::InputEvent::TouchMove(0, FingerFor(target))});
        Frame({engine::InputEvent::TouchMove(0, FingerFor(target))});
        Frame({engine::InputEvent::TouchUp(0, FingerFor(target))});
        world.Step(settle);
    }
    void PickUp(DragCharacter& character) { FingerDown(character.transform().position() + engine::Vector3{0, 0.5f, 0}); }
    void Tap(const engine::Vector3& at) {
        FingerDown(at);
        FingerUp(at);
    }
    void Paint(int x0, int y0, int x1, int y1, int paint) {
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) grid->GetTile(TileOf({x, y}))->SetTexture(SquareIn({x, y}).x + 3 * SquareIn({x, y}).y, paint);
        }
    }
    void SwitchTo(GameMode::States mode) {
        GameMode::instance().ChangeState(mode);
        world.Step(2);
    }

    /// An AudioLink source is playing `clip`.
    static bool Sounding(const std::shared_ptr<engine::SoundClip>& clip) {
        for (engine::SoundSource* s : AudioLink::instance()->GetComponents<engine::SoundSource>()) {
            if (s->clip == clip && s->isPlaying()) return true;
        }
        return false;
    }

    std::shared_ptr<engine::SoundClip> pickUp = Tone("pick-up", 0.2f);
    std::shared_ptr<engine::SoundClip> drop = Tone("drop", 0.2f);
};

} // namespace Marrowick::Wildmere::testing
