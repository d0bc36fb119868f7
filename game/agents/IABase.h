#pragma once
// IABase: an animal's behaviour in play mode. Entering play mode starts its
// loop: the animal leaves the board's occupancy (the navigation map is
// rebuilt a frame later without it), marks its own block in the map, then
// once per frame waits, walks one square at a time in a direction that
// turns now and then at random, and plays weighted random idle animations
// (some need a kind of ground next to it). A touch pauses it for its
// reaction. Leaving play mode stops the loop: the animal snaps to the
// nearest square, plays its drag animation and is put back on the board.
//
// Needs a BaseAgent (size and grounds from its rule) and a Decoration on its
// object; MapGenerator::instance() supplies the map. Blocks are marked with
// SetOccupation so two animals never share a square; a walking animal holds
// both its square's block and the one it walks to.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/agents/IARandomAnimation.h"
#include "game/board/Directions.h"
#include "game/board/GameState.h"
#include "game/board/IVector2.h"
#include "game/services/DataRecords.h"

namespace engine {
class Animator;
}

namespace Marrowick::Wildmere {

class BaseAgent;
class Connection;
class Decoration;
class Map;

class IABase : public GameState {
public:
    enum class States : int { MOVE = 0, WAIT = 1, ANIMATION = 2, TOUCH = 3 };

    void OnStateEnable(GameMode::States previousState) override;
    /// Asks a running loop to stop; it finishes its stop sequence on its own.
    void OnStateDisable(GameMode::States nextState) override;
    /// Starts the loop (entering play mode calls it).
    virtual void EnableStart();
    /// Pauses the animal and plays touchTrigger; nothing while one runs or without one.
    void TriggerTouch();

    /// A neighbour index of node `from` to walk to, or -1; may turn `actualDir`.
    int SelectNextID(Directions& actualDir, const Connection& from) const;
    /// The first neighbour of `from` in `actualDir` that admits the agent, or -1.
    int GetIDForDirection(Directions actualDir, const Connection& from) const;
    /// The compass direction of `to` - `from` on the board plane.
    static Directions GetDirection(const engine::Vector3& from, const engine::Vector3& to);
    /// Square coordinates (id / 33, id % 33) of node `id`.
    static IVector2 GetPosFromID(int id);
    /// The node at the centre of a `size` block whose footprint centre is
    /// `squareID` (square units, halves for even sizes) in tile `tileID`: the
    /// square that SetOccupation(..., centered) spreads from, found like the
    /// footprint's own cells so the freed block is the marked one.
    static int GetIDFromPosTile(const IVector2& tileID, const engine::Vector2& squareID, int size);
    /// Weighted random index by `delay`; -1 for an empty list.
    template <class Animation>
    static int SelectAnimation(const std::vector<Animation>& animations);
    /// True unless animation `index` is special and no neighbour of `pos`
    /// admits a 1-square agent on its `nextTo` ground (then `obj` is that
    /// neighbour's position).
    bool CheckAnimation(const std::vector<IARandomAnimation>& animations, const Connection& pos, int index,
                        engine::Vector3& obj) const;
    /// Turns the animal to face `to` about the vertical axis.
    void RotateInDirection(const engine::Vector3& to);
    /// Sets `occupied` on the `size` x `size` block at node `id` (spread
    /// round it when `centered`, else towards larger X and Y) and updates the
    /// clearances; squares off the board are skipped.
    void SetOccupation(int id, int size, bool occupation, bool centered) const;

    /// The node of the animal's reference square (-1 before the loop placed it).
    int nodeId() const { return id_; }
    bool running() const { return started; }

    // Scene data.
    float minWalkTime = 2.0f, maxWalkTime = 5.0f;
    /// Percent chance per step of turning by 45 degrees.
    float chancesDirection = 20.0f;
    /// Percent chance per decision of an idle animation.
    float chancesOnWait = 20.0f;
    DataEnum_Animation dragTrigger;
    std::vector<IARandomAnimation> randoms;
    /// Walking animations: `delay` the weight, `maxDelay` the walking speed.
    std::vector<DataEnum_Animation_RandomDelayed> marches;
    DataEnum_Animation touchTrigger;

    // State.
    States iaState = States::WAIT;
    States previousState = States::WAIT;
    std::string lastTrigger;
    /// The controller whose state length is measured; may be unset.
    engine::Ref<engine::Animator> a;
    bool touch = false;

protected:
    void Start() override;
    static engine::Routine StartIA(IABase* self);

    engine::Ref<BaseAgent> agent;
    engine::Ref<Decoration> deco;
    bool started = false;
    bool abort = false;

private:
    /// A random float in [0, max].
    static float RandomUpTo(float max);
    int Size() const;
    Map& NavMap() const;
    Connection& Pos() const;
    /// The current state length of `animator` (first layer); 0 without one.
    static float StateLength(const engine::Animator* animator);
    void Play(const DataEnum_Animation& animation);
    void Enter();
    /// False when the loop must hold this frame (a touch reaction runs).
    bool HoldForTouch();
    void EndTouch();
    void Arrive();
    void Decide();
    void TryIdleAnimation();
    void TakeStep();
    void Stop();
    int NearestNodeId() const;

    float timeTouch = 0.0f;
    float timeWaitTouch = -1.0f;
    engine::Ref<engine::Animator> lastAnimator;
    std::string previousTrigger;

    // The loop's own state between frames.
    int id_ = -1;
    int nextID_ = -1;
    Directions actual_ = Directions::NONE;
    float time_ = 0.0f;
    float waitTime_ = 0.0f;
};

template <class Animation>
int IABase::SelectAnimation(const std::vector<Animation>& animations) {
    if (animations.empty()) return -1;
    float total = 0.0f;
    for (const Animation& anim : animations) total += anim.delay;
    float r = RandomUpTo(total);
    for (std::size_t i = 0; i < animations.size(); ++i) {
        r -= animations[i].delay;
        if (r <= 0.0f) return static_cast<int>(i);
    }
    return static_cast<int>(animations.size()) - 1;
}

} // namespace Marrowick::Wildmere
