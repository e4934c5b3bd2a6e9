#pragma once
// Flattening the display tree into a draw list. An object with a mask or an effect breaks the
// batch: its subtree is drawn into a pooled offscreen target, run through the effect's passes, and
// drawn back as one quad (through the mask). Everything else batches as it always has.
#include <functional>
#include <string>

#include "platform/display/effects.h"
#include "platform/display/object.h"
#include "platform/graphics/target_pool.h"

namespace platform {

class FontCache;

struct TreeEnv {
    FontCache& fonts;
    TargetPool& targets;
    const EffectLibrary& effects;
    float pixelScale;  // target pixels per content unit
    Rect view;         // what the list covers; offscreen work beyond it is left out
    std::function<void(const std::string&)> report;
};

void collectTree(const DisplayObject& o, const Transform& parent, float alpha, DrawList& out,
                 const TreeEnv& env);
// Content bounds of what the object puts on screen: an effect's reach added, a mask's outside cut.
Rect drawnBounds(const DisplayObject& o, const EffectLibrary& effects);

}  // namespace platform
