#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace quillet::Platform {

// A list value whose elements are immutable and shared by every copy: copying the list copies a pointer, so a
// document read once can be handed to every reader and view without copying its rows. It reads like a const
// std::vector; to change elements take a copy() and assign the changed vector back.
template <typename T>
class SharedList {
public:
    using value_type = T;
    using size_type = std::size_t;
    using const_reference = const T&;
    using reference = const T&;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    SharedList() = default;
    SharedList(std::vector<T> items)  // NOLINT(google-explicit-constructor): a vector is a list
        : items_(items.empty() ? nullptr : std::make_shared<std::vector<T>>(std::move(items))) {}
    SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}

    const std::vector<T>& vector() const { return items_ ? *items_ : none(); }
    operator const std::vector<T>&() const { return vector(); }  // NOLINT(google-explicit-constructor)

    // The elements as a vector of their own, to edit.
    std::vector<T> copy() const { return vector(); }
    // The same, moved out when no other list shares them (a freshly decoded document), else copied.
    std::vector<T> takeElements() && {
        auto items = std::exchange(items_, nullptr);
        if (!items) return {};
        if (items.use_count() == 1) return std::move(*items);
        return *items;
    }

    const_iterator begin() const { return vector().begin(); }
    const_iterator end() const { return vector().end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    size_type size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](size_type index) const { return (*items_)[index]; }
    const T& at(size_type index) const { return vector().at(index); }
    const T& front() const { return items_->front(); }
    const T& back() const { return items_->back(); }

    // Whether both lists hold the very same elements (not equal ones): what sharing promises.
    bool sharesElementsWith(const SharedList& other) const { return items_ && items_ == other.items_; }

    friend bool operator==(const SharedList& a, const SharedList& b) {
        return a.items_ == b.items_ || a.vector() == b.vector();
    }

private:
    static const std::vector<T>& none() {
        static const std::vector<T> none;
        return none;
    }

    // Never changed after construction; only takeElements moves from it, when nothing else shares it.
    std::shared_ptr<std::vector<T>> items_;
};

}  // namespace quillet::Platform
