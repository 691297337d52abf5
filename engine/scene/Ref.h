#pragma once
// Handles to objects and components that know whether their target still lives.
// A target's life token is cleared when its destruction takes effect (at the end of the frame).
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {
    bool alive = true;
};
using Life = std::shared_ptr<LifeToken>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.life_ : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Ref(); }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    Life life_;
};

class GameObject;
class Transform;
using ObjectRef = Ref<GameObject>;

}  // namespace engine
