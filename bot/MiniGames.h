#pragma once
#include <string>

namespace game {
class AppleCollisionDetection;
class CompareHomeWorkOptions;
class EyeScanner_Handler;
class FingerPrint_Handler;
class Gameplay_Script_Handler;
class HomeWorkHandler;
class KeyCodePress;
class QuizScreenHandler;
}  // namespace game

namespace engine {
class GameObject;
}

namespace bot {

class Pilot;

// The screens a level opens inside itself, solved the way a player would: the quiz from its
// equation, the keypad from the hint on the wall, the scanners by finger and button, the
// homework sheet and the apple basket. play() is true while one of them has the screen.
class MiniGames {
public:
    explicit MiniGames(Pilot& pilot) : pilot_(pilot) {}
    bool play(game::Gameplay_Script_Handler& c);

    // The result of " a + b = ?" (also - and x); false when the text is not a sum.
    static bool solveEquation(const std::string& text, int& answer);
    // The digits at the end of a hint, where the keypad writes its code.
    static std::string trailingDigits(const std::string& text);

private:
    struct Screens {
        game::QuizScreenHandler* quiz = nullptr;
        game::KeyCodePress* keypad = nullptr;
        game::FingerPrint_Handler* fingerprint = nullptr;
        game::EyeScanner_Handler* eyeScanner = nullptr;
        game::HomeWorkHandler* homework = nullptr;
        game::CompareHomeWorkOptions* compare = nullptr;
        game::AppleCollisionDetection* apples = nullptr;
    };
    Screens look() const;
    bool spray();
    bool quiz(game::QuizScreenHandler* q);
    bool keypad(game::KeyCodePress* k);
    bool fingerprint(game::FingerPrint_Handler* f);
    bool eyeScanner(game::EyeScanner_Handler* e);
    bool homework(game::HomeWorkHandler* h, game::CompareHomeWorkOptions* compare);
    engine::GameObject* rightAnswer(const game::HomeWorkHandler* h) const;
    bool apples(game::AppleCollisionDetection* game);

    Pilot& pilot_;
};

}  // namespace bot
