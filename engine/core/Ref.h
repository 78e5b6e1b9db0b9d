// Handles that know whether their object is still alive, so that code holding one sees "none" once it is
// gone.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

struct LifeToken {
    bool alive = true;
};

// Base of everything a handle can point to. A copy is a new object with a life of its own.
class Trackable {
  public:
    Trackable() : token_(std::make_shared<LifeToken>()) {}
    Trackable(const Trackable&) : token_(std::make_shared<LifeToken>()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool isAlive() const { return token_->alive; }

  protected:
    void markDead() { token_->alive = false; }

  private:
    std::shared_ptr<LifeToken> token_;
};

// Thrown when code reaches through a handle whose object is gone; the frame loop logs it and carries on.
class DeadReferenceError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), token_(object ? object->lifeToken() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The object, or nullptr when there is none or it was destroyed.
    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

  private:
    T& require() const {
        T* p = get();
        if (!p) throw DeadReferenceError(ptr_ ? "reference to a destroyed object" : "reference to no object");
        return *p;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

// Downcast of a handle; empty when the object is not a U.
template <class U, class T> Ref<U> refCast(const Ref<T>& ref) { return Ref<U>(dynamic_cast<U*>(ref.get())); }

} // namespace engine
