// Reference counting for every engine object: retain, release, autorelease, and the pool that the
// director drains at the end of each frame. Objects are made with a count of one and autoreleased by
// their create functions, so a caller that keeps one must retain it (or hold it in a RefPtr).
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted();

    void retain();
    void release();
    RefCounted* autorelease();
    unsigned referenceCount() const { return _references; }

protected:
    RefCounted() = default;

private:
    unsigned _references = 1;
};

// Objects handed to the pool lose one reference when the pool is drained.
class AutoreleasePool {
public:
    static void add(RefCounted* object);
    static void drain();
    static std::size_t size();
};

// An owning pointer: holds one reference for as long as it points at the object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) {
        if (_object) _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() {
        if (_object) _object->release();
    }

    RefPtr& operator=(const RefPtr& other) {
        reset(other._object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(_object, std::exchange(other._object, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(_object, object);
        if (old) old->release();
    }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const RefPtr& other) const { return _object == other._object; }

private:
    T* _object = nullptr;
};

// new T, T::init(args...), autorelease; nullptr (and the object deleted) when init fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
