#include "bot/MiniGames.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "bot/Pilot.h"
#include "engine/host/Host.h"

namespace bot {

namespace {

constexpr const char* kFireMeter = "/HUD/FireMeter";
constexpr const char* kQuiz = "/Levels/Level11/Level11UI/QuizCanvas/QuizScreen";
constexpr const char* kKeypad = "/Levels/Level10/Level10UI/VaultScreens/Keypad";
constexpr const char* kFingerprint = "/Levels/Level10/Level10UI/VaultScreens/FingerprintScanner/Panel";
constexpr const char* kEyeScanner = "/Levels/Level10/Level10UI/VaultScreens/EyeScanner";
constexpr const char* kHomework = "/Levels/Level12/Level12UI/HomeworkSheet";
constexpr const char* kAppleGame = "/Levels/Level13/Level13UI/ToyGame";
// A scan that has not decided by then has denied: the finger lifts and tries again.
constexpr double kFingerPatience = 3.4;

using Widget = engine::Snapshot::Widget;

// The vault's three screens lie on top of each other: the one on top is the one to play.
bool onTop(const Look& look, const char* screen) {
    for (const char* s : {kKeypad, kFingerprint, kEyeScanner}) {
        if (s == screen) return look.shows(s);
        if (look.shows(s)) return false;
    }
    return false;
}

// The screen x of a world point on an orthographic camera that looks straight ahead.
float screenX(const engine::Snapshot::View& camera, float worldX) {
    const float halfWidth = camera.orthographicSize * 1280.0f / 720.0f;
    return 640.0f + (worldX - camera.position.x) / halfWidth * 640.0f;
}

}  // namespace

bool MiniGames::solveEquation(const std::string& text, int& answer) {
    std::istringstream in(text);
    int a = 0, b = 0;
    char op = 0;
    if (!(in >> a >> op >> b)) return false;
    switch (op) {
        case '+': answer = a + b; return true;
        case '-': answer = a - b; return true;
        case 'x':
        case '*': answer = a * b; return true;
        default: return false;
    }
}

// Returned as text so that leading zeros survive: "Code 0472 " gives "0472". Text that does not
// end in a digit gives an empty string.
std::string MiniGames::trailingDigits(const std::string& text) {
    const std::string t = trimmed(text);
    size_t start = t.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(t[start - 1]))) --start;
    return t.substr(start);
}

std::string MiniGames::answerTo(const std::string& question) {
    if (int sum = 0; solveEquation(question, sum)) return std::to_string(sum);
    static const std::map<std::string, std::string> known = {{"Capital of France?", "Paris"},
                                                             {"Plural of mouse?", "mice"}};
    const auto it = known.find(trimmed(question));
    return it == known.end() ? std::string() : it->second;
}

bool MiniGames::play() {
    const bool playing = spray() || quiz() || keypad() || fingerprint() || eyeScanner() || homework() || apples();
    if (!playing && pilot_.fingers_.down(Fingers::Hold) && pilot_.doing_.rfind("holding", 0) == 0)
        pilot_.fingers_.release(Fingers::Hold);
    if (!playing) pilot_.fingers_.release(Fingers::Drag);
    return playing;
}

// The hose: the spray button held while the fire meter shows.
bool MiniGames::spray() {
    if (!pilot_.look_.shows(kFireMeter)) return false;
    const std::string button = pilot_.look_.button("HOLD TO SPRAY");
    if (button.empty()) return false;
    pilot_.letGoOfEverything(Fingers::Hold);
    pilot_.doing_ = "holding the spray button";
    pilot_.fingers_.hold(Fingers::Hold, pilot_.look_.centre(button));
    return true;
}

// Each question once: the equation and the score beside it tell a new question.
bool MiniGames::quiz() {
    const Look& look = pilot_.look_;
    const std::string equation = look.text(std::string(kQuiz) + "/QuestionPanel/Equation");
    if (equation.empty()) return false;
    pilot_.letGoOfEverything();
    pilot_.doing_ = "answering the quiz";
    const std::string seen =
        equation + look.text(std::string(kQuiz) + "/Right") + look.text(std::string(kQuiz) + "/Wrong");
    int answer = 0;
    if (seen == pilot_.quizSeen_ || !solveEquation(equation, answer) || !pilot_.mayTap()) return true;
    const std::string option = look.button(std::to_string(answer), kQuiz);
    if (!option.empty() && look.reachable(option)) {
        pilot_.tap(option);
        pilot_.quizSeen_ = seen;
    }
    return true;
}

// The notes on the wall: those that end in a code are typed and confirmed in turn, and a box
// gone red says to clear it and try the next.
bool MiniGames::keypad() {
    const Look& look = pilot_.look_;
    if (!onTop(look, kKeypad)) return false;
    pilot_.letGoOfEverything();
    pilot_.doing_ = "typing the vault code";
    if (!pilot_.mayTap()) return true;
    const std::string keypad = kKeypad;
    const Widget* box = look.widget(keypad + "/CodeBox");
    if (box && box->colour.r > 0.9f && box->colour.g < 0.1f) {
        if (const std::string clear = look.button("C", keypad); !clear.empty() && look.reachable(clear)) {
            pilot_.tap(clear);
            ++pilot_.keypadTry_;
        }
        return true;
    }
    std::vector<std::string> codes;  // the notes that carry a code
    for (int k = 0; k < 3; ++k)
        if (std::string c = trailingDigits(look.text(keypad + "/Hint" + std::to_string(k))); !c.empty())
            codes.push_back(std::move(c));
    if (codes.empty()) return true;
    const std::string& code = codes[pilot_.keypadTry_ % codes.size()];
    const Widget* entry = look.widget(keypad + "/CodeBox/Entered");
    const size_t typed = entry ? trimmed(entry->text).size() : 0;
    const std::string next =
        typed < code.size() ? look.button(std::string(1, code[typed]), keypad) : look.button("OK", keypad);
    if (!next.empty() && look.reachable(next)) pilot_.tap(next);
    return true;
}

// Held until the panel closes on a grant; a denial leaves the panel up, so a finger held
// well past the scan lifts and tries again.
bool MiniGames::fingerprint() {
    const Look& look = pilot_.look_;
    if (!onTop(look, kFingerprint)) return false;
    const std::string pad = std::string(kFingerprint) + "/Pad";
    if (!look.widget(pad)) return false;
    pilot_.letGoOfEverything(Fingers::Hold);
    pilot_.doing_ = "holding the fingerprint pad";
    const uint64_t now = pilot_.host_.frames();
    if (pilot_.fingers_.down(Fingers::Hold) &&
        double(now - pilot_.heldSince_) * pilot_.host_.fixedStep() > kFingerPatience) {
        pilot_.fingers_.release(Fingers::Hold);
        return true;
    }
    if (!pilot_.fingers_.down(Fingers::Hold)) pilot_.heldSince_ = now;
    pilot_.fingers_.hold(Fingers::Hold, look.centre(pad));
    return true;
}

bool MiniGames::eyeScanner() {
    const Look& look = pilot_.look_;
    if (!onTop(look, kEyeScanner)) return false;
    pilot_.letGoOfEverything();
    pilot_.doing_ = "running the eye scan";
    const std::string scan = look.button("SCAN", kEyeScanner);
    if (!scan.empty() && look.reachable(scan) && pilot_.mayTap()) pilot_.tap(scan);
    return true;
}

// Each question is answered on its own row: the option beside it that reads the answer.
// Then whichever OK a press reaches finishes the sheet.
bool MiniGames::homework() {
    const Look& look = pilot_.look_;
    if (!look.shows(kHomework)) return false;
    pilot_.letGoOfEverything();
    pilot_.doing_ = "answering the homework";
    if (!pilot_.mayTap()) return true;
    const std::vector<std::string> options = look.buttons(kHomework);
    for (const Widget& question : pilot_.host_.snapshot().widgets) {
        if (question.kind != engine::WidgetView::Kind::Text || !within(question.path, kHomework)) continue;
        const std::string answer = answerTo(question.text);
        if (answer.empty()) continue;
        for (const std::string& option : options) {
            const glm::vec2 at = look.centre(option);
            const bool sameRow = at.y >= question.rect.min.y && at.y < question.rect.max.y;
            if (!sameRow || look.text(option + "/Label") != answer || pilot_.answered_.count(option) ||
                !look.reachable(option))
                continue;
            pilot_.answered_.insert(option);
            pilot_.tap(option);
            return true;
        }
    }
    for (const std::string& option : options)
        if (look.text(option + "/Label") == "OK" && look.reachable(option)) return pilot_.tap(option), true;
    return true;
}

// Under the lowest apple still falling, by dragging the basket along the screen.
bool MiniGames::apples() {
    const Look& look = pilot_.look_;
    const engine::Snapshot& s = pilot_.host_.snapshot();
    if (!look.shows(kAppleGame) || !s.camera.orthographic) return false;
    const auto basket = pilot_.host_.object(std::string(kAppleGame) + "/Basket");
    if (!basket || !basket->active) return false;
    pilot_.letGoOfEverything(Fingers::Drag);
    pilot_.doing_ = "catching apples";
    float targetX = basket->position.x;
    float lowest = std::numeric_limits<float>::infinity();
    for (const auto& system : s.particles) {
        if (!within(system.path, kAppleGame)) continue;
        for (const glm::vec3& p : system.points)
            if (p.y > basket->position.y - 0.5f && p.y < lowest) {
                lowest = p.y;
                targetX = p.x;
            }
    }
    const glm::vec2 grab(screenX(s.camera, basket->position.x), 360.0f);
    pilot_.fingers_.press(Fingers::Drag, grab, glm::vec2(screenX(s.camera, targetX), grab.y));
    return true;
}

}  // namespace bot
