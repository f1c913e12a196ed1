#pragma once
#include <string>

namespace bot {

class Pilot;

// The screens a level opens inside itself, solved from what they show, as a player would:
// the quiz from its equation, the keypad by trying the codes written on the wall, the
// scanners by finger and button, the homework from its questions and the apple basket from
// where the apples fall. play() is true while one of them has the screen.
class MiniGames {
public:
    explicit MiniGames(Pilot& pilot) : pilot_(pilot) {}
    bool play();

    // The result of " a + b = ?" (also - and x); false when the text is not a sum.
    static bool solveEquation(const std::string& text, int& answer);
    // The digits at the end of a hint, where the keypad writes its code.
    static std::string trailingDigits(const std::string& text);
    // The answer to a homework question as a pupil knows it; empty when the bot does not.
    static std::string answerTo(const std::string& question);

private:
    bool spray();
    bool quiz();
    bool keypad();
    bool fingerprint();
    bool eyeScanner();
    bool homework();
    bool apples();

    Pilot& pilot_;
};

}  // namespace bot
