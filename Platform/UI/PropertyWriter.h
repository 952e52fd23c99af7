#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/Color.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Shape.h"

namespace quillet::Platform::UI {

class View;

// Where a modifier or a kind's properties print their named values, in order. The JSON printer implements it, so
// that modifiers and properties say how they print without the view headers depending on a JSON library.
class PropertyWriter {
public:
    virtual ~PropertyWriter() = default;
    // A number; an infinite one prints as "infinity" or "-infinity", none as null.
    virtual void number(std::string_view key, std::optional<double> value) = 0;
    // A whole number; none prints as null.
    virtual void integer(std::string_view key, std::optional<int64_t> value) = 0;
    virtual void boolean(std::string_view key, bool value) = 0;
    virtual void text(std::string_view key, std::string_view value) = 0;
    virtual void null(std::string_view key) = 0;
    // A colour as {"red", "green", "blue", "alpha"}; none prints as null.
    virtual void color(std::string_view key, std::optional<Color> value) = 0;
    // A font as {"size", "name", "textStyle", "weight", "design"}, leaving out what it does not set.
    virtual void font(std::string_view key, const Font& value) = 0;
    // A shape's parameters in place: those of its kind ("cornerRadius", "style", "elements").
    virtual void shapeParameters(const Shape& value) = 0;
    // A shape in place: "shape" and the parameters of its kind.
    void shape(const Shape& value) {
        text("shape", name(value.kind));
        shapeParameters(value);
    }
    // A printed view tree.
    virtual void view(std::string_view key, const View& value) = 0;
    // A nested object whose values `fields` writes.
    virtual void object(std::string_view key, const std::function<void(PropertyWriter&)>& fields) = 0;
    // A list of texts.
    virtual void texts(std::string_view key, const std::vector<std::string>& values) = 0;
    // A list of `count` nested objects; `fields` writes the values of the one at each index.
    virtual void objects(std::string_view key, size_t count,
                         const std::function<void(size_t, PropertyWriter&)>& fields) = 0;
};

}  // namespace quillet::Platform::UI
