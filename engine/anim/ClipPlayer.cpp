/*
 * Plays named clips on a scene object without a state machine. Play marks an entry of states_ as
 * playing and records its name; each Step looks that name up, advances the entry's time, writes
 * the sampled values and rewinds a clip that has run out without looping. The record is a name
 * rather than a pointer, so it survives changes to the vector.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

float ClipPlayer::ClipState::normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }

int ClipPlayer::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Adding a name again overwrites its entry in place, so a clip playing under that name stops and
// loses its time and speed.
void ClipPlayer::AddClip(std::shared_ptr<const Clip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name();
    ClipState state{name, clip, 1.0f, 0.0f, clip->loop(), false};
    if (int i = IndexOf(name); i >= 0) {
        states_[i] = std::move(state);
    } else {
        states_.push_back(std::move(state));
    }
}

// An entry that already has this name is kept, with its time and speed. Playback is not started.
void ClipPlayer::setClip(std::shared_ptr<const Clip> clip) {
    clip_ = std::move(clip);
    if (clip_ && IndexOf(clip_->name()) < 0) AddClip(clip_);
}

bool ClipPlayer::Play() { return clip_ && Play(clip_->name()); }

bool ClipPlayer::Play(std::string_view name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Warning("Clip '" + std::string(name) + "' does not exist.");
        return false;
    }
    // Rewinds the other clips that are playing. The chosen one keeps its time, so calling Play
    // again while it runs does not restart it.
    for (int i = 0; i < clipCount(); ++i) {
        if (i != index && states_[i].playing) Rewind(states_[i]);
    }
    states_[index].playing = true;
    currentName_ = states_[index].name;
    return true;
}

void ClipPlayer::Rewind(ClipState& state) {
    state.playing = false;
    state.time = 0.0f;
}

void ClipPlayer::Stop() {
    for (ClipState& state : states_) Rewind(state);
}

void ClipPlayer::Stop(std::string_view name) {
    if (ClipState* state = GetState(name)) Rewind(*state);
}

bool ClipPlayer::isPlaying() const {
    for (const ClipState& state : states_) {
        if (state.playing) return true;
    }
    return false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const ClipState* state = GetState(name);
    return state && state->playing;
}

// The pointer leads into states_, so it may dangle once AddClip makes the vector grow.
ClipPlayer::ClipState* ClipPlayer::GetState(std::string_view name) {
    int i = IndexOf(name);
    return i >= 0 ? &states_[i] : nullptr;
}

const ClipPlayer::ClipState* ClipPlayer::GetState(std::string_view name) const {
    int i = IndexOf(name);
    return i >= 0 ? &states_[i] : nullptr;
}

void ClipPlayer::Step(float seconds) {
    ClipState* state = GetState(currentName_);
    if (!state || !state->playing) return;
    state->time += seconds * state->speed;
    // Binding is cached per clip, so this only allocates the first time.
    int clipId = bindings_.BindClip(sceneObject(), state->clip);
    float length = state->length();
    // The test below 0 ends a clip that runs backwards through a negative speed.
    bool ended = !state->loop && (state->time >= length || state->time < 0.0f);
    // A zero-length clip counts as complete, which avoids a division by zero.
    double normalized = length > 0.0f ? static_cast<double>(state->time) / length : 1.0;
    float clipTime = state->clip->TimeAtNormalized(normalized, state->loop);
    bindings_.WriteSample(clipId, clipTime);
    // Rewinding comes after the write, so the end pose stays on the object: at 1.1 s of a 1 s clip
    // the sample is taken at 1.0, then time returns to 0.
    if (ended) {
        Rewind(*state);
    } else if (state->loop) {
        state->time = clipTime; // kept within one cycle so it never loses precision
    }
}

void ClipPlayer::OnEnable() {
    if (playAutomatically) Play();
}

void ClipPlayer::LateUpdate() { Step(Time::deltaTime()); }

std::vector<std::shared_ptr<const Clip>> ClipPlayer::clips() const {
    std::vector<std::shared_ptr<const Clip>> out;
    for (const ClipState& state : states_) out.push_back(state.clip);
    return out;
}

// AddClip skips null entries and replaces those of the same name; entries with other names stay.
void ClipPlayer::setClips(std::vector<std::shared_ptr<const Clip>> clips) {
    for (auto& clip : clips) AddClip(std::move(clip));
}

} // namespace engine
