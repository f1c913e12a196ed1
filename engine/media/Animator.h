#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A state machine reduced to what the game drives: named bool parameters. The shells (or
// the interface) read the controller's name, the parameters and the time since the last
// change to pick and pose the animation. Becoming active and enabled starts it afresh:
// every parameter false, time in state 0.
//
// Scene bindings cannot pass two arguments, so they call "SetTrue" / "SetFalse" with the
// parameter's name.
class Animator : public Component {
public:
    ENGINE_TYPE(Animator)
    std::string controller;
    std::vector<std::string> parameters;  // the bool parameters it declares

    // An undeclared name is logged once and ignored (reads false).
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setTrue(const std::string& name) { setBool(name, true); }
    void setFalse(const std::string& name) { setBool(name, false); }
    // Game time since it was enabled or a parameter last changed.
    double secondsInState() const;

    void onEnable() override;
    static void describe(Describe<Animator>& d);

private:
    bool declared(const std::string& name) const;
    std::map<std::string, bool> values_;
    double stateSince_ = 0.0;
};

}  // namespace engine
