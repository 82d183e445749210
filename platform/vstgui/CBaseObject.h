#pragma once

#include <utility>

/// An object that several owners share. It starts with one reference, which is its maker's, and
/// deletes itself when the last one is given up. One that lives on the stack or as a member simply
/// never gives up the first, and must outlive all other references. UI thread.
class CBaseObject {
public:
    CBaseObject() = default;
    virtual ~CBaseObject() = default;

    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    void remember() { ++referenceCount; }
    void forget();

    int getReferenceCount() const { return referenceCount; }

private:
    int referenceCount = 1;
};

/// Holds one reference to a CBaseObject, or nothing.
template <typename T>
class Ref {
public:
    Ref() = default;

    /// Takes a reference of its own.
    explicit Ref(T* object) : object(object) {
        if (object) object->remember();
    }

    /// Takes over the reference that the caller holds.
    static Ref adopt(T* object) {
        Ref result;
        result.object = object;
        return result;
    }

    Ref(const Ref& other) : Ref(other.object) {}
    Ref(Ref&& other) noexcept : object(std::exchange(other.object, nullptr)) {}

    Ref& operator=(Ref other) noexcept {
        std::swap(object, other.object);
        return *this;
    }

    ~Ref() {
        if (object) object->forget();
    }

    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }

private:
    T* object = nullptr;
};

template <typename T, typename... Arguments>
Ref<T> makeRef(Arguments&&... arguments) {
    return Ref<T>::adopt(new T(std::forward<Arguments>(arguments)...));
}
