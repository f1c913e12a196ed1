/*
 * Plays the small games that open during a level: the hose, quiz, keypad, fingerprint pad, eye
 * scan, homework and apple catching. In each step play() finds the open screens and offers them to
 * one handler after another until one claims the step. A handler returns true even when it only
 * waits, which tells the caller that a mini game is on. What must last between steps, such as the
 * question answered or the time a press began, is kept in the pilot.
 */
#include "bot/MiniGames.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>

#include "bot/Pilot.h"
#include "bot/Screen.h"
#include "engine/host/Host.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/minigames/AppleCollisionDetection.h"
#include "game/minigames/CompareHomeWorkOptions.h"
#include "game/minigames/EyeScanner_Handler.h"
#include "game/minigames/FingerPrint_Handler.h"
#include "game/minigames/HomeWorkHandler.h"
#include "game/minigames/KeyCodePress.h"
#include "game/minigames/QuizScreenHandler.h"
#include "game/mission/Gameplay_Script_Handler.h"

namespace bot {

using engine::GameObject;

namespace {

// Keeps the first live component met and ignores later ones, so the order of the surveyed screens
// decides between two of a kind.
template <class T>
void keepFirst(const GameObject& o, T*& found) {
    if (!found) found = liveComponent<T>(o);
}

bool usable(const engine::Button* b) { return b && b->interactable && b->gameObject().activeInHierarchy(); }

// The text a button shows: the first text element at or below it.
std::string label(const GameObject& o) {
    // An object's own text wins even when it is empty; only empty results from children are passed
    // over in favour of the next child.
    if (auto* t = o.getComponent<engine::Text>()) return t->text;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (std::string s = label(*o.child(i)); !s.empty()) return s;
    return {};
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\n");
    if (a == std::string::npos) return {};
    // For " 42 " the first kept index is 1 and the last is 2, so two characters are taken.
    return s.substr(a, s.find_last_not_of(" \t\n") - a + 1);
}

// The event trigger whose press calls `method`, among the shown ones.
GameObject* pressCalling(engine::World& world, const std::string& method) {
    GameObject* found = nullptr;
    world.forEachObject([&](GameObject& o) {
        // The walk cannot be broken off, so once one is found the remaining objects are skipped.
        if (found || !o.activeInHierarchy()) return;
        if (auto* t = o.getComponent<engine::EventTrigger>(); t && t->isActiveAndEnabled())
            for (const engine::Binding& b : t->pointerDown)
                if (b.member == method) found = &o;
    });
    return found;
}

}  // namespace

// Reads a number, a sign and a number, and ignores what follows: "12 x 3 = ?" gives 36. With any
// other sign it returns false and leaves `answer` as it was.
bool MiniGames::solveEquation(const std::string& text, int& answer) {
    std::istringstream in(text);
    int a = 0, b = 0;
    char op = 0;
    if (!(in >> a >> op >> b)) return false;
    switch (op) {
        case '+': answer = a + b; return true;
        case '-': answer = a - b; return true;
        case 'x': case '*': answer = a * b; return true;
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

// Whichever screens are open now.
MiniGames::Screens MiniGames::look() const {
    Screens s;
    for (const auto& ref : pilot_.survey_.screens()) {
        // The survey holds references, and an object may be gone or hidden by now.
        const GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        keepFirst(*o, s.quiz);
        keepFirst(*o, s.keypad);
        keepFirst(*o, s.fingerprint);
        keepFirst(*o, s.eyeScanner);
        keepFirst(*o, s.homework);
        keepFirst(*o, s.compare);
        keepFirst(*o, s.apples);
    }
    return s;
}

bool MiniGames::play(game::Gameplay_Script_Handler&) {
    const Screens s = look();
    // The first handler to return true stops the chain, so the order sets which game wins when
    // several are open.
    const bool playing = spray() || quiz(s.quiz) || keypad(s.keypad) || fingerprint(s.fingerprint) ||
                         eyeScanner(s.eyeScanner) || homework(s.homework, s.compare) || apples(s.apples);
    // The spray and fingerprint handlers set a `doing_` that begins with "holding", and this test
    // relies on it. A Hold press that goes with any other activity is left alone. Rewording those
    // texts would leave the finger down after the game closes.
    if (!playing && pilot_.fingers_.down(Fingers::Hold) && pilot_.doing_.rfind("holding", 0) == 0)
        pilot_.fingers_.release(Fingers::Hold);
    if (!playing) pilot_.fingers_.release(Fingers::Drag);
    return playing;
}

// The hose: the spray button held while the fire meter shows.
bool MiniGames::spray() {
    auto* c = game::Gameplay_Script_Handler::gsh.get();
    if (!c || !c->fireSlider || !c->fireSlider->gameObject().activeInHierarchy()) return false;
    GameObject* button = pressCalling(pilot_.host_.world(), "sprayingWater");
    if (!button) return false;
    pilot_.letGoOfEverything(Fingers::Hold);
    pilot_.doing_ = "holding the spray button";
    pilot_.fingers_.hold(Fingers::Hold, *button);
    return true;
}

bool MiniGames::quiz(game::QuizScreenHandler* q) {
    if (!q || !q->EquationText) return false;
    pilot_.letGoOfEverything();
    pilot_.doing_ = "answering the quiz";
    int answer = 0;
    // TotalQuestions serves as the mark of the question on show: once an option is tapped, nothing
    // more is tapped until the number changes. Returning true keeps the step claimed during that
    // wait.
    if (q->TotalQuestions == pilot_.quizQuestion_ || !solveEquation(q->EquationText->text, answer) ||
        !pilot_.mayTap())
        return true;
    for (const auto* option : {&q->Option1, &q->Option2})
        if (usable(option->get()) && trimmed(label((*option)->gameObject())) == std::to_string(answer)) {
            pilot_.tap((*option)->gameObject());
            // Set only after a tap. If neither option was usable with the right number, the
            // question is tried again in the next step.
            pilot_.quizQuestion_ = q->TotalQuestions;
            break;
        }
    return true;
}

bool MiniGames::keypad(game::KeyCodePress* k) {
    if (!k) return false;
    pilot_.letGoOfEverything();
    pilot_.doing_ = "typing the vault code";
    const int64_t hint = k->RandomHintNumber;
    // The hint number is an index into the hints; until it points at an existing one there is no
    // code to type, but the panel still claims the step.
    if (hint < 0 || hint >= int64_t(k->keyCodeHint.size()) || !k->keyCodeHint[size_t(hint)]) return true;
    const std::string code = trailingDigits(k->keyCodeHint[size_t(hint)]->text);
    if (code.empty() || !pilot_.mayTap()) return true;
    // arrayIndex counts the digits already entered. With code "0472" and index 2 the digit is 7,
    // so keys[7] is tapped; this needs the keys to be in digit order. At index 4 the confirm
    // button is next.
    if (size_t(k->arrayIndex) < code.size()) {
        const size_t digit = size_t(code[size_t(k->arrayIndex)] - '0');
        if (digit < k->keys.size() && usable(k->keys[digit].get())) pilot_.tap(k->keys[digit]->gameObject());
    } else if (usable(k->confirmButton_Scene.get())) {
        pilot_.tap(k->confirmButton_Scene->gameObject());
    }
    return true;
}

// Held until the panel closes on a grant; a denial leaves the panel up, so a finger held
// well past the scan lifts and tries again.
bool MiniGames::fingerprint(game::FingerPrint_Handler* f) {
    if (!f) return false;
    GameObject* pad = pressCalling(pilot_.host_.world(), "fingerPrintScanner_State");
    if (!pad) return false;
    pilot_.letGoOfEverything(Fingers::Hold);
    pilot_.doing_ = "holding the fingerprint pad";
    const uint64_t now = pilot_.host_.frames();
    // With maxFingerDetectors at 5 this is (5 + 2) * 0.2 + 1, or 2.4 s.
    const double scan = (f->maxFingerDetectors + 2) * 0.2 + 1.0;
    if (pilot_.fingers_.down(Fingers::Hold) && double(now - pilot_.heldSince_) * pilot_.host_.fixedStep() > scan) {
        // Only lifts in this step; the next one finds the finger up, restarts the clock and
        // presses again.
        pilot_.fingers_.release(Fingers::Hold);
        return true;
    }
    // Set only while the finger is up, because restarting the clock on each step would keep the
    // limit above from being reached.
    if (!pilot_.fingers_.down(Fingers::Hold)) pilot_.heldSince_ = now;
    pilot_.fingers_.hold(Fingers::Hold, *pad);
    return true;
}

bool MiniGames::eyeScanner(game::EyeScanner_Handler* e) {
    if (!e) return false;
    pilot_.letGoOfEverything();
    pilot_.doing_ = "running the eye scan";
    const GameObject* button = e->scannerButton.get();
    // The tap is repeated whenever the button shows and the pilot may tap.
    if (button && button->activeInHierarchy() && pilot_.mayTap()) pilot_.tap(*button);
    return true;
}

// A right answer not yet pressed: the sheet's own list first, then any per-button right answer.
GameObject* MiniGames::rightAnswer(const game::HomeWorkHandler* h) const {
    // Buttons in answered_ are left out, so a right answer that stays usable after its tap is not
    // chosen again.
    auto fresh = [&](GameObject& o) { return usable(o.getComponent<engine::Button>()) && !pilot_.answered_.count(&o); };
    if (h)
        for (const auto& right : h->RightButtons)
            if (right && fresh(right->gameObject())) return &right->gameObject();
    GameObject* found = nullptr;
    pilot_.host_.world().forEachObject([&](GameObject& o) {
        auto* option = o.getComponent<game::CompareHomeWorkOptions>();
        // An option is right when its own value equals its selectedValue. It must also be active
        // and its button not yet tapped.
        if (!found && option && option->isActiveAndEnabled() && option->value == option->selectedValue && fresh(o))
            found = &o;
    });
    return found;
}

// Both forms may share one sheet, so the finishing button is whichever of theirs is usable.
bool MiniGames::homework(game::HomeWorkHandler* h, game::CompareHomeWorkOptions* compare) {
    if (!h && !compare) return false;
    pilot_.letGoOfEverything();
    pilot_.doing_ = "answering the homework";
    if (!pilot_.mayTap()) return true;
    if (GameObject* right = rightAnswer(h)) {
        // Noted together with the tap, so the next step moves on to another answer.
        pilot_.answered_.insert(right);
        pilot_.tap(*right);
        return true;
    }
    // Reached only when no right answer is left to press. The homework sheet's button is tried
    // before the compare form's, and at most one is tapped.
    for (const GameObject* finish : {h ? h->Ok_Button.get() : nullptr, compare ? compare->ok_button.get() : nullptr})
        if (finish && usable(finish->getComponent<engine::Button>())) return pilot_.tap(*finish), true;
    return true;
}

// Under the lowest apple still falling, by dragging the basket along the screen.
bool MiniGames::apples(game::AppleCollisionDetection* game) {
    if (!game || !game->miniGameCamera) return false;
    pilot_.letGoOfEverything(Fingers::Drag);
    pilot_.doing_ = "catching apples";
    const engine::Camera& camera = *game->miniGameCamera;
    const GameObject& basket = game->gameObject();
    // The screen maps to the world along x in a straight line on the orthographic camera.
    const float x0 = camera.screenToWorldPoint({0.0f, 0.0f, 0.0f}).x;
    const float x1 = camera.screenToWorldPoint({1280.0f, 0.0f, 0.0f}).x;
    // With no width between the two edges the mapping below would divide by almost zero, so the
    // basket is left alone.
    if (std::abs(x1 - x0) < 1e-4f) return true;
    // If the edges lie at -8 and 8, a world x of 4 is 12/16 of the way across, which is 960 on the
    // 1280-wide screen.
    const auto screenX = [&](float worldX) { return (worldX - x0) / (x1 - x0) * 1280.0f; };
    const engine::ParticleSystem* part = game->part ? game->part.get() : basket.getComponent<engine::ParticleSystem>();
    // With nothing to catch, the target is the basket's own place.
    float targetX = basket.position().x;
    if (part) {
        // Starts at infinity so that the first particle that counts is taken. Those more than half
        // a unit below the basket are past catching and do not count.
        float lowest = std::numeric_limits<float>::infinity();
        for (const auto& p : part->particles())
            if (p.position.y > basket.position().y - 0.5f && p.position.y < lowest) {
                lowest = p.position.y;
                targetX = p.position.x;
            }
    }
    // A basket without a RectTransform is grabbed at its mapped x and mid-screen height.
    const glm::vec2 grab = basket.getComponent<engine::RectTransform>()
                               ? engine::UiSystem::centerOf(basket)
                               : glm::vec2(screenX(basket.position().x), 360.0f);
    // The grab point matters only when the finger first goes down; while it stays down, press()
    // just moves it. Height comes from the grab point, so the drag runs along x.
    pilot_.fingers_.press(Fingers::Drag, grab, glm::vec2(screenX(targetX), grab.y));
    return true;
}

}  // namespace bot
