/*
 * Turns a visual record into one vector shape. The create method runs preInit, reads the measures
 * from the record, lets the first complete set of them choose the display call, and passes the
 * result to setVisual before postInit. A record with no usable geometry is logged, and the element
 * still goes through its whole set-up.
 */
#include "adventure/elements/shape.h"

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/services.h"
#include "platform/app/runtime.h"

namespace adventure {

using fields::Json;

Shape::Shape(Json record, const ElementContext& context)
    : Element(ElementType::Shape, std::move(record), context) {}

std::shared_ptr<Shape> Shape::create(Json record, const ElementContext& context) {
    std::shared_ptr<Shape> e(new Shape(std::move(record), context));
    e->preInit();
    const Json& v = e->visualRecord();
    if (auto* rt = e->runtime(); rt && v.is_object()) {
        auto& display = rt->display();
        auto w = fields::optNumber(fields::member(v, "width"));
        auto h = fields::optNumber(fields::member(v, "height"));
        auto radius = fields::optNumber(fields::member(v, "radius"));
        const Json& vertices = fields::member(v, "vertices");
        platform::ObjectPtr object;
        // Both sides are needed: a record with a width and a radius but no height becomes a
        // circle.
        if (w && h) {
            auto corner = fields::optNumber(fields::member(v, "cornerRadius"));
            if (corner)
                object = display.newRoundedRect(nullptr, 0, 0, float(*w), float(*h), float(*corner));
            else
                object = display.newRect(nullptr, 0, 0, float(*w), float(*h));
        } else if (radius) {
            // Six numbers make three points, the fewest that enclose an area.
            object = display.newCircle(nullptr, 0, 0, float(*radius));
        } else if (vertices.is_array() && vertices.size() >= 6) {
            std::vector<platform::Point> points;
            // The i + 1 bound drops an unpaired last number: seven numbers give three points, from
            // i = 0, 2 and 4.
            for (size_t i = 0; i + 1 < vertices.size(); i += 2)
                points.push_back(
                    {float(fields::asNumber(vertices[i])), float(fields::asNumber(vertices[i + 1]))});
            object = display.newPolygon(nullptr, 0, 0, std::move(points));
        } else {
            platform::debugLog("shape: " + e->getName() + " has no size, radius or vertices");
        }
        // The object is still null here when no geometry was found.
        e->setVisual(object);
    }
    e->postInit();
    return e;
}

}  // namespace adventure
