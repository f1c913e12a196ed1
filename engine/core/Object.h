#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Every scene object and component has a small shared handle; weak references hold the
// handle, so they read empty as soon as their target is destroyed instead of dangling.
struct Handle {
    class Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id_; }
    const std::shared_ptr<Handle>& handle() const { return handle_; }

private:
    std::shared_ptr<Handle> handle_;
    uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->handle() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : handle_(other.get() ? other.get()->handle() : nullptr) {}

    T* get() const { return handle_ && handle_->target ? static_cast<T*>(handle_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::shared_ptr<Handle> handle_;
};

}  // namespace engine
