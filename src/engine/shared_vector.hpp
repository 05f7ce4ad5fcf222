#pragma once
// An immutable list shared by every copy of the record that holds it: a copy costs a reference
// count, so a shape on screen through thousands of segments keeps one set of points. Reading
// looks like a const std::vector; changing goes through mutate(), which copies the elements
// first when another holder still shares them.
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace korvel {

template <class T>
class SharedVector {
public:
    using value_type = T;
    using size_type = std::size_t;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    SharedVector() = default;
    SharedVector(std::vector<T> items)  // NOLINT: implicit, records are built from plain vectors
        : items_(items.empty() ? nullptr : std::make_shared<std::vector<T>>(std::move(items))) {}
    SharedVector(std::initializer_list<T> items) : SharedVector(std::vector<T>(items)) {}
    template <std::input_iterator It>
    SharedVector(It first, It last) : SharedVector(std::vector<T>(first, last)) {}

    const std::vector<T>& vector() const { return items_ ? *items_ : no_items(); }
    operator const std::vector<T>&() const { return vector(); }  // NOLINT: reads as a const vector

    const_iterator begin() const { return vector().begin(); }
    const_iterator end() const { return vector().end(); }
    size_type size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T* data() const { return vector().data(); }
    const T& operator[](size_type i) const { return (*items_)[i]; }
    // Writing one element: a mutate() in disguise, so it also copies a shared list first.
    T& operator[](size_type i) { return mutate()[i]; }
    const T& front() const { return items_->front(); }
    const T& back() const { return items_->back(); }

    // The elements for changing in place; copied first while another holder shares them.
    std::vector<T>& mutate() {
        if (!items_) {
            items_ = std::make_shared<std::vector<T>>();
        } else if (items_.use_count() > 1) {
            items_ = std::make_shared<std::vector<T>>(*items_);
        }
        return *items_;
    }

    friend bool operator==(const SharedVector& a, const SharedVector& b) {
        return a.items_ == b.items_ || a.vector() == b.vector();
    }

private:
    static const std::vector<T>& no_items() {
        static const std::vector<T> none;
        return none;
    }

    std::shared_ptr<std::vector<T>> items_;
};

}  // namespace korvel
