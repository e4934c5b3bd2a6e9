/*
 * Loads a still picture, from a file or from an image sheet, and gives the element its display
 * object. create picks the folder and calls attempt up to twice, first with the language suffix
 * and then without. attempt also writes the resulting size into the visual record, so it has to
 * run before postInit for that step to find the size there. The object is filtered and then set as
 * the visual.
 */
#include "adventure/elements/image.h"

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/kindHelpers.h"
#include "adventure/elements/services.h"
#include "platform/app/runtime.h"

namespace adventure {

using fields::Json;

Image::Image(Json record, const ElementContext& context)
    : Element(ElementType::Image, std::move(record), context) {}

std::shared_ptr<Image> Image::create(Json record, const ElementContext& context) {
    std::shared_ptr<Image> e(new Image(std::move(record), context));
    e->preInit();
    if (e->runtime()) {
        std::string folder = e->folder();
        if (fields::truthy(fields::member(e->visualRecord(), "isAbsolutePath"))) {
            folder = e->services().contentDirectory();
            // attempt joins folder and file name with a slash, so a trailing one is dropped here.
            if (!folder.empty() && folder.back() == '/') folder.pop_back();
        }
        platform::ObjectPtr object = e->attempt(folder, "-" + e->services().languageCode().value_or(""));
        if (!object) object = e->attempt(folder, "");
        // Reported only after both tries fail, as a picture without a language variant is an
        // ordinary case.
        if (!object)
            platform::debugLog("image: " + e->getName() + ": no picture for " +
                               fields::member(e->visualRecord(), "path").dump() + " in " + folder);
        if (object) e->services().applyGlobalFilter(object);
        e->setVisual(object);
    }
    e->postInit();
    return e;
}

platform::ObjectPtr Image::attempt(const std::string& folder, const std::string& suffix) {
    Json* v = visualRecordPtr();
    auto* rt = runtime();
    if (!v || !rt) return nullptr;
    auto& display = rt->display();
    double forcedScale = services().forcedScale();
    // Undoes the forced image scale: at a scale of 2 the multiplier is 0.5, so a picture 200 wide
    // is laid out 100 wide. Zero or less means no scaling.
    double multiplier = forcedScale > 0 ? 1 / forcedScale : 1;

    if (auto sheetName = fields::optString(fields::member(*v, "imageSheet"))) {
        auto sheet = services().imageSheet(*sheetName);
        if (!sheet) return nullptr;
        int frame = static_cast<int>(fields::asNumber(fields::member(*v, "frame"), 1));
        // The record counts frames from 1 and the sheet call takes an index from 0: frame 3
        // becomes 2, and 0 or a negative number becomes 0.
        auto object = display.newImageFromSheet(nullptr, sheet, std::max(frame, 1) - 1);
        if (!object) return nullptr;
        float w = static_cast<float>(sheet->frameWidth * multiplier);
        float h = static_cast<float>(sheet->frameHeight * multiplier);
        object->setSize(w, h);
        (*v)["width"] = w, (*v)["height"] = h;
        return object;
    }

    auto path = fields::optString(fields::member(*v, "path"));
    if (!path) return nullptr;
    std::string file = folder + "/" + kinds::variantName(*path, suffix, services().forcedSuffix());
    if (!display.resolveImage(file, baseDir())) return nullptr;  // quietly: the plain name is tried next
    auto object = display.newImage(nullptr, file, baseDir());
    if (!object) return nullptr;
    // The cache holds the size before the multiplier is applied, keyed by folder and variant name.
    // Storing the scaled size instead would shrink or enlarge the picture again on its next load.
    std::optional<platform::Point> size = services().cachedSize(file);
    if (!size) {
        size = platform::Point{object->width(), object->height()};
        services().setCachedSize(file, size);
    }
    float w = static_cast<float>(size->x * multiplier), h = static_cast<float>(size->y * multiplier);
    // Replaces any width and height the record gave.
    object->setSize(w, h);
    (*v)["width"] = w, (*v)["height"] = h;
    return object;
}

}  // namespace adventure
