#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace quillet::Platform::UI {

// A two-way value: a view reads and writes a value that someone else owns (the platform's Binding).
template <typename T>
class Binding {
public:
    Binding(std::function<T()> get, std::function<void(T)> set) : get_(std::move(get)), set_(std::move(set)) {}

    // A binding to a value of its own, which writes change.
    static Binding constant(T value) {
        auto box = std::make_shared<T>(std::move(value));
        return Binding([box] { return *box; }, [box](T v) { *box = std::move(v); });
    }

    T get() const { return get_(); }
    void set(T value) const { set_(std::move(value)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
};

}  // namespace quillet::Platform::UI
