#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Behaviour;
class World;

struct SequenceRecord {
    Sequence::Handle handle;
    Scheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    std::string name;
    SequenceRecord* prevOwned = nullptr;
    SequenceRecord* nextOwned = nullptr;
    uint32_t generation = 0;  // bumped when the record is released, so stale waits are skipped
    bool running = false;
    bool cancelled = false;
};

// Runs timed sequences and delayed calls in game time.
class Scheduler {
public:
    explicit Scheduler(World& world);
    ~Scheduler();

    void start(Behaviour& owner, std::string_view name, Sequence sequence);
    void stop(Behaviour& owner, std::string_view name);
    void stopAll(Behaviour& owner);

    void invoke(Behaviour& owner, std::string_view method, float delay);
    void cancelInvoke(Behaviour& owner, std::string_view method);
    bool isInvoking(const Behaviour& owner, std::string_view method) const;
    void dropInvokes(Behaviour& owner);

    // Frame steps 5, 6 and 8.
    void resumeTimed();
    void runDelayedCalls();
    void resumeEndOfFrame();

    // Called by the awaitables.
    void waitSeconds(SequenceRecord& r, float seconds);
    void waitNextFrame(SequenceRecord& r);
    void waitEndOfFrame(SequenceRecord& r);

    size_t liveSequences() const { return live_; }
    size_t waitingCount() const { return timed_.size() + endOfFrame_.size(); }

private:
    struct Wait {
        SequenceRecord* record;
        uint32_t generation;
        double since;    // game time when the wait began
        float seconds;   // < 0: until the next frame
        uint64_t frame;  // frame when the wait began
    };
    struct Delayed {
        Behaviour* owner;
        uint64_t ownerId;
        std::string method;
        double due;
        uint64_t order;
    };

    void resume(SequenceRecord& r);
    void release(SequenceRecord& r);
    void cancel(SequenceRecord& r);
    void unlink(SequenceRecord& r);
    SequenceRecord& acquire();

    World& world_;
    std::vector<std::unique_ptr<SequenceRecord>> pool_;
    std::vector<SequenceRecord*> free_;
    std::vector<Wait> timed_;
    std::vector<Wait> endOfFrame_;
    std::vector<Delayed> delayed_;
    uint64_t delayedOrder_ = 0;
    size_t live_ = 0;
};

}  // namespace engine
