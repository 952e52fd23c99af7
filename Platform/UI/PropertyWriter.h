#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/Shape.h"

namespace quillet::Platform::UI {

class View;

// Where a modifier prints its named values, in order. The JSON printer implements it, so that the modifiers
// say how they print without the view headers depending on a JSON library.
class PropertyWriter {
public:
    virtual ~PropertyWriter() = default;
    // A number; an infinite one prints as "infinity" or "-infinity", none as null.
    virtual void number(std::string_view key, std::optional<double> value) = 0;
    // A whole number; none prints as null.
    virtual void integer(std::string_view key, std::optional<int64_t> value) = 0;
    virtual void boolean(std::string_view key, bool value) = 0;
    virtual void text(std::string_view key, std::string_view value) = 0;
    // A colour as {"red", "green", "blue", "alpha"}; none prints as null.
    virtual void color(std::string_view key, std::optional<Color> value) = 0;
    // A shape's fields in place: "shape" and the parameters of its kind.
    virtual void shape(const Shape& value) = 0;
    // A printed view tree.
    virtual void view(std::string_view key, const View& value) = 0;
    // A nested object whose values `fields` writes.
    virtual void object(std::string_view key, const std::function<void(PropertyWriter&)>& fields) = 0;
};

}  // namespace quillet::Platform::UI
