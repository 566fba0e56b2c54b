#pragma once

// Fields that tell their owner when they are written, so what depends on them (the physics
// world, caches of poses) looks only at what changed instead of comparing everything every
// frame. Reading is as for the plain value. Every write goes through the whole value: the
// components of a vector read as they always did but cannot be assigned one by one
// (`p.x = 1` does not compile; write `p.set_x(1)`), so no write goes unheard.
// A copy carries the value only, never the owner.

#include <type_traits>
#include <utility>

#include "engine/math/math.h"

namespace hh {

template <class Owner, void (Owner::*Changed)()>
class WatchedVec3 : public Vec3 {
  public:
    WatchedVec3(Owner* owner, const Vec3& v) : Vec3(v), owner_(owner) {}
    WatchedVec3(const WatchedVec3& other) : Vec3(other) {}
    WatchedVec3& operator=(const WatchedVec3& v) { return *this = v.value(); }
    WatchedVec3& operator=(const Vec3& v) {
        static_cast<Vec3&>(*this) = v;
        if (owner_) (owner_->*Changed)();
        return *this;
    }
    WatchedVec3& operator+=(const Vec3& v) { return *this = value() + v; }
    WatchedVec3& operator-=(const Vec3& v) { return *this = value() - v; }
    WatchedVec3& operator*=(const Vec3& v) { return *this = value() * v; }
    WatchedVec3& operator*=(float k) { return *this = value() * k; }
    WatchedVec3& operator/=(float k) { return *this = value() / k; }
    const Vec3& value() const { return *this; }
    const float& operator[](int i) const { return Vec3::operator[](i); }
    // One component, heard like any other write.
    void set(int i, float v) {
        Vec3 w = value();
        w[i] = v;
        *this = w;
    }
    void set_x(float v) { set(0, v); }
    void set_y(float v) { set(1, v); }
    void set_z(float v) { set(2, v); }

    const float& x = Vec3::x;
    const float& y = Vec3::y;
    const float& z = Vec3::z;

  private:
    Owner* owner_ = nullptr;
};

template <class Owner, void (Owner::*Changed)()>
class WatchedQuat : public Quat {
  public:
    WatchedQuat(Owner* owner, const Quat& q) : Quat(q), owner_(owner) {}
    WatchedQuat(const WatchedQuat& other) : Quat(other) {}
    WatchedQuat& operator=(const WatchedQuat& q) { return *this = q.value(); }
    WatchedQuat& operator=(const Quat& q) {
        static_cast<Quat&>(*this) = q;
        if (owner_) (owner_->*Changed)();
        return *this;
    }
    WatchedQuat& operator*=(const Quat& q) { return *this = value() * q; }
    const Quat& value() const { return *this; }
    const float& operator[](int i) const { return Quat::operator[](i); }

    const float& w = Quat::w;
    const float& x = Quat::x;
    const float& y = Quat::y;
    const float& z = Quat::z;

  private:
    Owner* owner_ = nullptr;
};

// A scalar or a small handle (a number, a flag, a shared pointer).
template <class T, class Owner, void (Owner::*Changed)()>
class Watched {
  public:
    Watched(Owner* owner, T v) : value_(std::move(v)), owner_(owner) {}
    Watched(const Watched& other) : value_(other.value_) {}
    // A bare value that tells nobody. Being implicit, it also turns `c ? w : 2` from a silent
    // conversion of a float field to int into an ambiguity the compiler reports: write
    // `c ? w.value() : 2.0f`.
    Watched(T v) : value_(std::move(v)) {}
    Watched& operator=(const Watched& v) { return *this = v.value_; }
    Watched& operator=(T v) {
        value_ = std::move(v);
        if (owner_) (owner_->*Changed)();
        return *this;
    }
    operator const T&() const { return value_; }
    const T& value() const { return value_; }
    friend bool operator==(const Watched& a, const T& b) { return a.value_ == b; }
    // For handles: c.material->friction, c.material.get(), if (c.material).
    const T& operator->() const requires(!std::is_arithmetic_v<T>) { return value_; }
    const auto& operator*() const requires(!std::is_arithmetic_v<T>) { return *value_; }
    auto get() const requires(!std::is_arithmetic_v<T>) { return value_.get(); }
    explicit operator bool() const requires(!std::is_arithmetic_v<T>) {
        return static_cast<bool>(value_);
    }

  private:
    T value_;
    Owner* owner_ = nullptr;
};

}  // namespace hh
