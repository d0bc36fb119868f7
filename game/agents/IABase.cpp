/*
 * Runs an animal as one coroutine, StartIA, that makes a decision per pass while play mode lasts.
 * Decide switches on iaState: WAIT starts an idle animation or a step, MOVE waits for the agent to
 * finish, ANIMATION waits for its timer. Callbacks from outside do not touch the loop directly:
 * OnStateDisable sets abort and TriggerTouch sets touch, and the loop reads both at the top of a
 * pass. time_ and waitTime_ form one timer shared by walks and idle animations, and each change of
 * id_ goes with freeing the old block and marking the new one.
 */
#include "game/agents/IABase.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "engine/routine/Waits.h"
#include "game/agents/AnimalPlacement.h"
#include "game/board/Decoration.h"
#include "game/board/Footprint.h"
#include "game/navigation/BaseAgent.h"
#include "game/navigation/MapGenerator.h"
#include "game/services/GameActions.h"

namespace Marrowick::Wildmere {

// The record is registered without its bases, so it lists the inherited fields too.
WM_REFLECT_RECORD(IARandomAnimation, t.Field<engine::Ref<engine::SceneObject>>("item", &IARandomAnimation::item);
                  t.Field<std::string>("trigger", &IARandomAnimation::trigger);
                  t.Field<bool>("forceEnabled", &IARandomAnimation::forceEnabled);
                  t.Field<float>("delay", &IARandomAnimation::delay); t.Field("timeMin", &IARandomAnimation::timeMin);
                  t.Field("timeMax", &IARandomAnimation::timeMax); t.Field("useTimer", &IARandomAnimation::useTimer);
                  t.Field("special", &IARandomAnimation::special); t.Field("nextTo", &IARandomAnimation::nextTo););
WM_REFLECT_COMPONENT(IABase, GameState, t.Field("minWalkTime", &IABase::minWalkTime);
                     t.Field("maxWalkTime", &IABase::maxWalkTime); t.Field("chancesDirection", &IABase::chancesDirection);
                     t.Field("chancesOnWait", &IABase::chancesOnWait); t.Field("dragTrigger", &IABase::dragTrigger);
                     t.Field("randoms", &IABase::randoms); t.Field("marches", &IABase::marches);
                     t.Field("touchTrigger", &IABase::touchTrigger);
                     t.Message("TriggerTouch", &IABase::TriggerTouch););

namespace {

using D = Directions;
int Bits(D d) { return static_cast<int>(d); }
bool Has(D d, D part) { return (Bits(d) & Bits(part)) != 0; }
float Now() { return engine::Time::time(); }

// A 45-degree turn, either way at random.
D Turned(D d) {
    const bool first = engine::Random::Range(0, 2) == 0;
    const D side = Has(d, D::EAST) ? D::EAST : D::WEST;
    // A diagonal carries two bits and loses one: NORTH with EAST becomes NORTH or EAST. A straight
    // direction gains one instead: EAST becomes SOUTH with EAST or NORTH with EAST.
    if ((Has(d, D::EAST) || Has(d, D::WEST)) && Has(d, D::NORTH)) return first ? D::NORTH : side;
    if ((Has(d, D::EAST) || Has(d, D::WEST)) && Has(d, D::SOUTH)) return first ? D::SOUTH : side;
    if (d == D::EAST || d == D::WEST) return static_cast<D>(Bits(d) | Bits(first ? D::SOUTH : D::NORTH));
    return static_cast<D>(Bits(d) | Bits(first ? D::EAST : D::WEST));
}

} // namespace

float IABase::RandomUpTo(float max) { return engine::Random::Range(0.0f, max); }

void IABase::Start() {
    SetState(GameMode::States::PlayMode);
    deco = GetComponent<Decoration>();
    agent = GetComponent<BaseAgent>();
    if (!agent) engine::Log::Error("No Agent for pathfinding !");
    GameState::Start();
}

void IABase::OnStateEnable(GameMode::States previousState) {
    GameState::OnStateEnable(previousState);
    EnableStart();
}

void IABase::EnableStart() { StartRoutine(StartIA(this)); }

void IABase::OnStateDisable(GameMode::States nextState) {
    // Set only while a loop runs; a flag left over from an idle time would end the next loop on
    // its first pass.
    if (started) abort = true;
    GameState::OnStateDisable(nextState);
}

void IABase::TriggerTouch() {
    // A second touch during a reaction is ignored, as it would overwrite the animator and trigger
    // that EndTouch goes back to.
    if (!touchTrigger.item || touch) return;
    lastAnimator = a;
    a = touchTrigger.item->GetComponent<engine::Animator>();
    touch = true;
    if (agent) agent->Pause();
    GameActions::PlayAnimations(touchTrigger);
    // -1 means the length is not measured yet; HoldForTouch fills it in on a later pass.
    timeWaitTouch = -1.0f;
    timeTouch = Now();
    previousTrigger = lastTrigger;
}

// --- Directions and squares ---

D IABase::GetDirection(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d = to - from;
    int bits = 0;
    // Height is ignored and there is no tolerance: a difference of (-1, 5, 1) gives WEST with
    // SOUTH, and equal positions give no bits.
    if (d.x < 0) bits |= Bits(D::WEST);
    if (d.x > 0) bits |= Bits(D::EAST);
    if (d.z < 0) bits |= Bits(D::NORTH);
    if (d.z > 0) bits |= Bits(D::SOUTH);
    return static_cast<D>(bits);
}

int IABase::GetIDForDirection(D actualDir, const Connection& from) const {
    for (int i = 0; i < from.count(); ++i) {
        const Tools::IConnection* nb = from[i];
        if (GetDirection(from.position(), nb->position()) == actualDir && nb->CheckRules(agent->rule())) return i;
    }
    return -1;
}

int IABase::SelectNextID(D& actualDir, const Connection& from) const {
    if (actualDir != D::NONE) {
        // With a chance of 20, draws 0 to 19 turn the animal and 20 does not.
        if (chancesDirection > static_cast<float>(engine::Random::Range(0, 100))) actualDir = Turned(actualDir);
    } else {
        // Draws may repeat, so an admitted neighbour can be missed; the direction then stays NONE.
        for (int tries = 0; tries < from.count() + 1; ++tries) {
            const Tools::IConnection* nb = from[engine::Random::Range(0, from.count())];
            if (nb->CheckRules(agent->rule())) {
                actualDir = GetDirection(from.position(), nb->position());
                break;
            }
        }
    }
    // A turn is not checked beforehand. If the new direction is blocked this gives -1, and
    // TakeStep drops the direction so that the next try starts afresh.
    return GetIDForDirection(actualDir, from);
}

IVector2 IABase::GetPosFromID(int id) { return {id / Board::SquaresPerSide(), id % Board::SquaresPerSide()}; }

int IABase::GetIDFromPosTile(const IVector2& tileID, const engine::Vector2& squareID, int size) {
    const engine::Vector2 centre = Board::CentreInSquares(Board::Tile(tileID), squareID);
    // Cell size / 2 matches the centred spread in SetOccupation: for size 2 it is cell 1,
    // spreading over -1 to 0, and for size 3 cell 1, spreading over -1 to 1.
    return Board::NodeOf(FootprintCellSquare(size, size, centre, size / 2, size / 2)).value;
}

bool IABase::CheckAnimation(const std::vector<IARandomAnimation>& animations, const Connection& pos, int index,
                            engine::Vector3& obj) const {
    // Here obj is left untouched, so a caller may use it only for a special animation.
    if (index < 0 || !animations[static_cast<std::size_t>(index)].special) return true;
    const CheckRule rule{1, animations[static_cast<std::size_t>(index)].nextTo};
    for (int i = 0; i < pos.count(); ++i) {
        if (pos[i]->CheckRules(&rule)) {
            obj = pos[i]->position();
            return true;
        }
    }
    return false;
}

void IABase::RotateInDirection(const engine::Vector3& to) {
    const engine::Vector3 from = transform().position();
    // Aiming at its own height keeps the animal from tilting.
    transform().LookAt({to.x, from.y, to.z});
}

void IABase::SetOccupation(int id, int size, bool occupation, bool centered) const {
    Map& map = NavMap();
    const int low = centered ? -(size / 2) : 0;
    const int high = centered ? size / 2 + size % 2 : size;
    const GlobalSquare at{id / Board::SquaresPerSide(), id % Board::SquaresPerSide()};
    for (int i = low; i < high; ++i) {
        for (int j = low; j < high; ++j) {
            const GlobalSquare g{at.x + j, at.y + i};
            if (!Board::OnBoard(g)) continue;
            Connection* node = map.node(Board::NodeOf(g).value);
            if (!node) continue;
            // The flag is a plain bool, not a count: freeing a block also clears squares it shares
            // with another one. Callers therefore free first and mark last.
            node->rule().occupied = occupation;
            map.UpdateClearance(node->id(), occupation);
        }
    }
}

// --- The loop ---

int IABase::Size() const { return agent->checkRule().clearance; }
Map& IABase::NavMap() const { return *MapGenerator::instance()->map; }
Connection& IABase::Pos() const { return *NavMap().node(id_); }

float IABase::StateLength(const engine::Animator* animator) {
    return animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
}

void IABase::Play(const DataEnum_Animation& animation) {
    a = animation.item ? animation.item->GetComponent<engine::Animator>() : nullptr;
    GameActions::PlayAnimations(animation);
    lastTrigger = animation.trigger;
}

int IABase::NearestNodeId() const { return NavMap().GetNearest(agent->AgentPos(), nullptr)->id(); }

engine::Routine IABase::StartIA(IABase* self) {
    // Keeps a second enable from running two loops on one animal.
    if (self->started) co_return;
    if (!self->agent || !self->deco) {
        engine::Log::Error("an animal needs a BaseAgent and a Decoration to walk");
        co_return;
    }
    self->started = true;
    co_await engine::EndOfFrame{};
    const int c = self->Size();
    self->id_ = GetIDFromPosTile(self->deco->tileID ? *self->deco->tileID : IVector2{}, self->deco->squareID, c);
    AnimalPlacement::TakeOff(*self->deco);
    co_await engine::EndOfFrame{};
    // At this point id_ is the block's centre square, hence the centred spread. From Enter on it
    // is the smallest-X, smallest-Y corner, and blocks are marked uncentred.
    self->SetOccupation(self->id_, c, false, true);
    co_await engine::FixedStep{};
    self->Enter();
    while (true) {
        if (self->abort) {
            self->abort = false;
            self->agent->Cancel();
            self->agent->SetActorTo(self->id_);
            self->SetOccupation(self->id_, c, false, false);
            const Connection& pos = self->Pos();
            // The block being walked to was marked by TakeStep and must be freed too. nextID_ is
            // -1 after a step that found no neighbour.
            if (self->nextID_ >= 0 && self->nextID_ < pos.count())
                self->SetOccupation(pos[self->nextID_]->id(), c, false, false);
            co_await engine::NextFrame{};
            break;
        }
        if (!self->HoldForTouch()) {
            co_await engine::NextFrame{};
            continue;
        }
        self->Decide();
        co_await engine::EndOfFrame{};
        // Play has only just fired the trigger, so the state length is read after the frame's end
        // and not inside Decide.
        if (self->waitTime_ == -1.0f) self->waitTime_ = StateLength(self->a.get());
    }
    self->Stop();
}

void IABase::Enter() {
    const int c = Size();
    nextID_ = 0;
    actual_ = D::NONE;
    iaState = previousState = States::WAIT;
    time_ = waitTime_ = 0.0f;
    SetOccupation(id_, c, false, true);
    agent->LoadLevel(MapGenerator::instance()->map);
    id_ = NearestNodeId();
    SetOccupation(id_, c, true, false);
}

bool IABase::HoldForTouch() {
    // The length is measured again on each held pass, so it follows the state now playing. A touch
    // at 10 s with a length of 1.5 s holds the loop until the time passes 11.5 s.
    if (timeWaitTouch == -1.0f || (touch && Now() - timeTouch <= timeWaitTouch)) {
        timeWaitTouch = StateLength(a.get());
        return false;
    }
    if (touch) EndTouch();
    return true;
}

void IABase::EndTouch() {
    touch = false;
    // The pause does not count against the running timer: a 3 s animation interrupted for 1.5 s
    // gets a waitTime_ of 4.5 s.
    waitTime_ += Now() - timeTouch;
    if (iaState == States::MOVE) agent->Resume();
    if (lastAnimator) GameActions::PlayAnimations(*lastAnimator, previousTrigger);
}

void IABase::Decide() {
    switch (iaState) {
    case States::MOVE: Arrive(); break;
    case States::ANIMATION:
        if (Now() - time_ >= waitTime_) {
            time_ = waitTime_ = 0.0f;
            iaState = States::WAIT;
            // Anything but MOVE here makes TakeStep choose a walking animation again.
            previousState = States::ANIMATION;
        }
        break;
    case States::WAIT:
        // waitTime_ still holds the walk time drawn in TakeStep. A walk begun at 10 s with 4 s
        // drawn goes on step after step until 14 s, whatever the chance says.
        if (chancesOnWait > static_cast<float>(engine::Random::Range(0, 100)) && Now() - time_ >= waitTime_)
            TryIdleAnimation();
        else
            TakeStep();
        break;
    case States::TOUCH: break;
    }
}

void IABase::Arrive() {
    const Tools::PathState state = agent->State();
    if (state != Tools::PathState::CANCEL && state != Tools::PathState::STANDBY) return;
    const int c = Size();
    iaState = States::WAIT;
    previousState = States::MOVE;
    SetOccupation(id_, c, false, false);
    // nextID_ indexes the neighbours of the old node, so it is resolved before id_ changes.
    id_ = Pos()[nextID_]->id();
    SetOccupation(id_, c, true, false);
}

void IABase::TryIdleAnimation() {
    actual_ = D::NONE;
    engine::Vector3 target{0, 0, 0};
    int index = -1;
    bool found = false;
    // Repeats are possible here as well; if each draw is a special animation without its ground
    // nearby, the animal stays in WAIT and decides again next pass.
    for (std::size_t tries = 0; tries < randoms.size() + 1 && !randoms.empty(); ++tries) {
        index = SelectAnimation(randoms);
        if ((found = CheckAnimation(randoms, Pos(), index, target))) break;
    }
    if (!found) return;
    const IARandomAnimation& chosen = randoms[static_cast<std::size_t>(index)];
    if (chosen.special) RotateInDirection(target);
    // The same trigger is not fired twice running; the state stays WAIT and the timer is
    // unchanged.
    if (chosen.trigger == lastTrigger) return;
    Play(chosen);
    time_ = Now();
    // Sorting the bounds lets the data give them in either order; -1 asks the loop to use the
    // state's own length.
    waitTime_ = chosen.useTimer ? engine::Random::Range(std::min(chosen.timeMin, chosen.timeMax),
                                                        std::max(chosen.timeMax, chosen.timeMin))
                                : -1.0f;
    iaState = States::ANIMATION;
}

void IABase::TakeStep() {
    const int c = Size();
    // Its own block is freed during the search so that it does not stand in its own way; the last
    // line marks it again on both branches.
    SetOccupation(id_, c, false, false);
    const Connection& pos = Pos();
    nextID_ = SelectNextID(actual_, pos);
    if (nextID_ >= 0) {
        const Tools::IConnection* next = pos[nextID_];
        agent->InitiateMove(next->position(), true);
        SetOccupation(next->id(), c, true, false);
        // Arrive leaves MOVE here, so a walk of several squares keeps its animation, speed and
        // timer.
        if (previousState != States::MOVE) {
            const int walk = SelectAnimation(marches);
            if (walk >= 0 && marches[static_cast<std::size_t>(walk)].trigger != lastTrigger) {
                const auto& march = marches[static_cast<std::size_t>(walk)];
                Play(march);
                time_ = Now();
                waitTime_ = engine::Random::Range(minWalkTime, maxWalkTime);
                agent->setSpeed(march.maxDelay);
            }
        }
        iaState = States::MOVE;
    } else {
        actual_ = D::NONE;
    }
    SetOccupation(id_, c, true, false);
}

void IABase::Stop() {
    const int c = Size();
    id_ = NearestNodeId();
    agent->SetActorTo(id_);
    SetOccupation(id_, c, true, false);
    GameActions::PlayAnimations(dragTrigger);
    iaState = previousState = States::WAIT;
    // Otherwise the first animation of the next play mode would be skipped if it had the same
    // trigger.
    lastTrigger.clear();
    AnimalPlacement::PutBack(*deco, {id_ / Board::SquaresPerSide(), id_ % Board::SquaresPerSide()}, c);
    // Cleared last, so no new loop can start before the animal is back on the board.
    started = false;
}

} // namespace Marrowick::Wildmere
