/*
 * Puts a parental check component through its public fields and button calls, on a small scene of
 * one panel, one question text and four answer texts. NewControl takes a callback and shows the
 * panel. ButtonAnswer then either draws another question or, on the right index, calls back and
 * hides the panel. The tests read idGoodAnswers right before each press, because a wrong press can
 * move it. Callback results are gathered in the fixture's passes counter.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/services/ParentalCheckManager.h"
#include "tests/support/TestWorld.h"

using Marrowick::Wildmere::ParentalCheckManager;
using engine::SceneObject;

namespace {
struct ParentalGateTest : ::testing::Test {
    void SetUp() override {
        panel = SceneObject::Create("Panel");
        panel->SetActive(false);
        gate = SceneObject::Create("Gate")->AddComponent<ParentalCheckManager>();
        gate->panel = panel;
        gate->question = SceneObject::Create("Question")->AddComponent<engine::Text>();
        for (int i = 0; i < 4; ++i) {
            gate->answer.emplace_back(SceneObject::Create("Answer")->AddComponent<engine::Text>());
        }
    }
    std::vector<int> Shown() const {
        std::vector<int> values;
        for (const auto& text : gate->answer) values.push_back(std::stoi(text->text));
        return values;
    }
    // Steps to the next button and wraps round, so a good index of 3 gives 0. The result stays
    // within 0 to 3 and differs from the good index, but it holds for one press only, as a wrong
    // press draws again.
    int WrongButton() const { return (gate->idGoodAnswers + 1) % 4; }

    engine::testing::TestWorld world;
    SceneObject* panel = nullptr;
    ParentalCheckManager* gate = nullptr;
    int passes = 0;
    ParentalCheckManager::ControlCheck Count() {
        // A true adds 1 and a false adds 100, so a total of 1 proves exactly one call, made with
        // true.
        return [this](bool pass) { passes += pass ? 1 : 100; };
    }
};
} // namespace

TEST_F(ParentalGateTest, QuestionsFollowTheRulesOverManyDraws) {
    for (int draw = 0; draw < 2000; ++draw) {
        gate->CreateAnswers();
        std::istringstream q(gate->question->text);
        int a = 0, b = 0;
        std::string op, mark;
        // The parts must be separated by spaces: "5 x 3 ?" reads as 5, x, 3 and ?, giving 15. If a
        // read fails, mark stays empty and the next assertion ends the test.
        q >> a >> op >> b >> mark;
        ASSERT_EQ(mark, "?");
        ASSERT_TRUE(a >= 1 && a <= 8 && b >= 1 && b <= 8) << gate->question->text;
        const int expected = op == "+" ? a + b : op == "-" ? a - b : a * b;
        if (op == "-") {
            EXPECT_GT(a, b);
        }
        if (op == "x") {
            EXPECT_TRUE(a == 2 || a == 5 || b == 2 || b == 5) << gate->question->text;
        }
        ASSERT_EQ(gate->goodAnswer, expected);
        // The top is 5 x 8 = 40, since a product needs a factor of 2 or 5; the bottom is 1, as in
        // 2 - 1.
        EXPECT_TRUE(expected >= 1 && expected <= 40);

        const std::vector<int> values = Shown();
        EXPECT_EQ(values[static_cast<std::size_t>(gate->idGoodAnswers)], expected);
        // A set drops duplicates, so equal sizes mean that the shown answers all differ.
        EXPECT_EQ(std::set<int>(values.begin(), values.end()).size(), values.size());
        for (int v : values) EXPECT_TRUE(v >= 1 && v <= 44);
    }
}

TEST_F(ParentalGateTest, WrongAnswerDrawsANewQuestionAndNeverCallsBack) {
    gate->NewControl(Count());
    EXPECT_TRUE(panel->activeSelf());
    int changes = 0;
    for (int press = 0; press < 50; ++press) {
        const std::string before = gate->question->text + "|" + gate->answer[0]->text + gate->answer[1]->text;
        gate->ButtonAnswer(WrongButton());
        changes += (gate->question->text + "|" + gate->answer[0]->text + gate->answer[1]->text) != before;
    }
    EXPECT_EQ(passes, 0);
    EXPECT_GT(changes, 40); // an unchanged redraw is rare but possible
    EXPECT_TRUE(gate->asking());
}

TEST_F(ParentalGateTest, TappingEveryButtonInTurnRarelyPasses) {
    int passedRounds = 0;
    for (int round = 0; round < 200; ++round) {
        passes = 0;
        gate->NewControl(Count());
        // Stops at the first pass, because the request is then closed. A round without a pass
        // leaves its request open, and the next NewControl replaces it.
        for (int button = 0; button < 4 && passes == 0; ++button) gate->ButtonAnswer(button);
        passedRounds += passes > 0;
    }
    // Each press is a fresh guess (1 in 4), so a sweep of four passes about
    // two rounds in three, never every round as with a fixed question.
    EXPECT_LT(passedRounds, 180);
    // The expected count is 200 x (1 - 0.75^4), about 137, so both bounds leave wide room for
    // chance.
    EXPECT_GT(passedRounds, 80);
}

TEST_F(ParentalGateTest, RightAnswerCallsBackOnceAndClearsTheRequest) {
    gate->NewControl(Count());
    gate->ButtonAnswer(gate->idGoodAnswers);
    // This press finds no open request. Were it to call back again, passes would be 2 or 101.
    gate->ButtonAnswer(gate->idGoodAnswers);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(gate->asking());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ParentalGateTest, SecondRequestReplacesTheFirst) {
    int first = 0;
    gate->NewControl([&first](bool) { ++first; });
    gate->NewControl(Count());
    gate->ButtonAnswer(gate->idGoodAnswers);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(passes, 1);
}

TEST_F(ParentalGateTest, WorksWithoutQuestionTextAndWithoutRequest) {
    gate->question = nullptr;
    gate->ButtonAnswer(0); // no request: nothing
    gate->NewControl(Count());
    // The answer texts are still filled in when there is no question text to write to.
    EXPECT_EQ(Shown()[static_cast<std::size_t>(gate->idGoodAnswers)], gate->goodAnswer);
    gate->ButtonAnswer(gate->idGoodAnswers);
    EXPECT_EQ(passes, 1);
}
