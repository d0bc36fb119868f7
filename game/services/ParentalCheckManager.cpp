/*
 * Holds one pending callback behind an arithmetic question. NewControl stores the callback and
 * shows the panel, CreateAnswers draws the question and picks the right button, and ButtonAnswer
 * compares the pressed index with that button, never the number shown on it. A wrong index leads
 * back to CreateAnswers with the callback still pending.
 */
#include "game/services/ParentalCheckManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "engine/ui/Text.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(ParentalCheckManager, engine::Behaviour, t.Field("panel", &ParentalCheckManager::panel);
                     t.Field("question", &ParentalCheckManager::question);
                     t.Field("answer", &ParentalCheckManager::answer);
                     t.Message("CreateAnswers", &ParentalCheckManager::CreateAnswers);
                     t.Message("ButtonAnswer", &ParentalCheckManager::ButtonAnswer););

namespace {
struct Operation {
    const char* symbol;
    int result;
};

// Draws among "+", "-" and "x" until one is allowed for a and b.
Operation DrawOperation(int a, int b) {
    // The loop ends because "+" is accepted for every pair. For 3 and 4, "-" fails (3 is not above
    // 4) and "x" fails (no 2 or 5), so the draw repeats until "+" gives 7. The largest result is 5
    // x 8 = 40.
    for (;;) {
        switch (engine::Random::Range(0, 3)) {
        case 0: return {"+", a + b};
        case 1:
            if (a > b) return {"-", a - b};
            break;
        default:
            if (a == 2 || a == 5 || b == 2 || b == 5) return {"x", a * b};
            break;
        }
    }
}
} // namespace

void ParentalCheckManager::NewControl(ControlCheck check) {
    cb_ = std::move(check);
    if (engine::SceneObject* p = panel.get()) p->SetActive(true);
    CreateAnswers();
}

// Reads idGoodAnswers and goodAnswer, so CreateAnswers must set both before calling it.
std::vector<int> ParentalCheckManager::DrawValues() const {
    const int count = std::min(static_cast<int>(answer.size()), kMaxAnswers);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        if (i == idGoodAnswers) {
            values.push_back(goodAnswer);
            continue;
        }
        int wrong = 0;
        // Redraws until the value is neither the right answer nor already used. With the full 44
        // buttons, the 43 wrong ones use up exactly the 43 values left, so a free value always
        // exists.
        do {
            wrong = engine::Random::Range(1, 45);
        } while (wrong == goodAnswer || std::find(values.begin(), values.end(), wrong) != values.end());
        values.push_back(wrong);
    }
    return values;
}

void ParentalCheckManager::CreateAnswers() {
    const int a = engine::Random::Range(1, 9);
    const int b = engine::Random::Range(1, 9);
    // Uses the same cap as DrawValues, so the right button is one of those that receive a value.
    idGoodAnswers = engine::Random::Range(0, std::min(static_cast<int>(answer.size()), kMaxAnswers));
    const Operation op = DrawOperation(a, b);
    goodAnswer = op.result;
    const std::vector<int> values = DrawValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (engine::Text* t = answer[i].get()) t->text = std::to_string(values[i]);
    }
    if (engine::Text* q = question.get()) {
        q->text = std::to_string(a) + " " + op.symbol + " " + std::to_string(b) + " ?";
    }
}

void ParentalCheckManager::ButtonAnswer(int id) {
    if (!cb_) return;
    if (id != idGoodAnswers) {
        CreateAnswers();
        return;
    }
    // The callback is moved out and cb_ cleared before the call, and the panel is hidden first. A
    // callback that starts a new request therefore keeps its own pending callback and visible
    // panel.
    ControlCheck done = std::move(cb_);
    cb_ = nullptr;
    if (engine::SceneObject* p = panel.get()) p->SetActive(false);
    done(true);
}

} // namespace Marrowick::Wildmere
