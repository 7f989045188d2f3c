#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace pz {

// Base of everything that lives in a scene. Each object owns a small token that
// weak references read; the token is cleared when the object is freed, so a
// reference to a destroyed object reads as none.
class Object {
public:
    Object() : token_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *token_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Object*>& token() const { return token_; }
    // Destroy() was called; the object goes away at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class ObjectLifecycle;
    std::shared_ptr<Object*> token_;
    bool destroyPending_ = false;
};

// Weak handle to an Object of kind T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : token_(p ? static_cast<const Object*>(p)->token() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const {
        if (!token_ || !*token_) return nullptr;
        return static_cast<T*>(*token_);
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    std::shared_ptr<Object*> token_;
};

}  // namespace pz
