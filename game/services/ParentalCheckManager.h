#pragma once
// ParentalCheckManager: the parents' gate in front of every way out of the
// game. A request (NewControl) shows `panel` with a small sum and a row of
// answer buttons; button i calls ButtonAnswer(i).
//
// - The right button calls the request's callback once, with true, and
//   clears the request (later presses do nothing) and hides `panel`.
// - A wrong button draws a new question, so trying every button in turn
//   does not pass the gate.
// - A new request drops a waiting one without calling it.
//
// Questions: a and b in 1..8; "+" always, "-" only when a > b, "x" only when
// a or b is 2 or 5; the right answer lies in 1..40, the other buttons show
// distinct wrong values in 1..44 (so at most 44 answer texts).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Marrowick::Wildmere {

class ParentalCheckManager : public engine::Behaviour {
public:
    using ControlCheck = std::function<void(bool pass)>;

    static constexpr int kMaxAnswers = 44;

    /// Optional, set in the scene.
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Text> question;
    /// One text per answer button, in button order; entries may be absent.
    std::vector<engine::Ref<engine::Text>> answer;

    /// Index of the button with the right answer.
    int idGoodAnswers = 0;
    /// The right answer of the question on screen.
    int goodAnswer = 0;

    void NewControl(ControlCheck check);
    /// Draws a question and fills the texts.
    void CreateAnswers();
    void ButtonAnswer(int id);
    /// True while a request waits for its answer.
    bool asking() const { return static_cast<bool>(cb_); }

private:
    /// The values on the answer buttons, in button order.
    std::vector<int> DrawValues() const;

    ControlCheck cb_;
};

} // namespace Marrowick::Wildmere
