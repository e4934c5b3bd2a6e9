/*
 * Runs a swap puzzle from two entry points: onActivate tests the arrangement the scene comes up
 * with, and onElementPress selects, releases or swaps blocks and tests again after each swap.
 * highlightedElement_ carries the selection from one press to the next, and highlight_ is the mark
 * drawn for it. A match sets the unlock flag and starts the timer that changes the scene.
 */
#include "game/town2/outside/reservedPlot.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "platform/app/runtime.h"
#include "platform/display/shapes.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kPlotOpenAfterMs = 500;
constexpr float kPlotHighlightShare = 0.9f, kPlotHighlightAlpha = 0.5f;
}  // namespace

// Entry k is the index that the k-th "block" element must carry, so the first block must end up
// with 4 and the second with 1.
Town2ReservedPlotScript::Town2ReservedPlotScript() : requiredSequence_{4, 1, 5, 3, 2, 6} {
    Callbacks::Game_SetPreviousSceneName("town2OutsideChurchSteps");
}

void Town2ReservedPlotScript::onActivate() {
    if (checkSequence()) onCorrectSequence();
}

adventure::PressResult Town2ReservedPlotScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "block") return {};
    if (!highlightedElement_) {
        highlightElement(element);
    } else if (highlightedElement_ == &element) {
        unhighlightElement();
    } else {
        // The swap comes before the unhighlight, which clears the very pointer the swap reads.
        swapElements(*highlightedElement_, element);
        unhighlightElement();
        if (checkSequence()) onCorrectSequence();
    }
    return handled();
}

void Town2ReservedPlotScript::highlightElement(adventure::Element& block) {
    auto* g = adventure::Game::instance();
    auto group = scene->getVisual();
    const auto& visual = block.getVisual();
    // Leaving early selects nothing, since highlightedElement_ is set only once the mark exists;
    // the next press then counts as a first press again.
    if (!g || !group || !visual) return;
    auto mark = g->runtime().display().newRect(group.get(), visual->x(), visual->y(),
                                               kPlotHighlightShare * visual->width() * visual->xScale(),
                                               kPlotHighlightShare * visual->height() * visual->yScale());
    if (!mark) return;
    mark->setFillColor({0.5f, 0.5f, 0.5f, 1});
    mark->setAlpha(kPlotHighlightAlpha);
    highlight_ = mark;
    highlightedElement_ = &block;
}

void Town2ReservedPlotScript::unhighlightElement() {
    if (highlight_) highlight_->removeSelf();
    highlight_.reset();
    highlightedElement_ = nullptr;
}

// The pictures trade places and the places keep their numbers.
void Town2ReservedPlotScript::swapElements(adventure::Element& a, adventure::Element& b) {
    const auto& va = a.getVisual();
    const auto& vb = b.getVisual();
    if (va && vb) {
        // The first position is saved before it is overwritten, and the index below likewise:
        // blocks with 4 and 1 come out with 1 and 4.
        const float ax = va->x(), ay = va->y();
        va->setPosition(vb->x(), vb->y());
        vb->setPosition(ax, ay);
    }
    const int indexA = elementIndex(a);
    a.setField("index", elementIndex(b));
    b.setField("index", indexA);
}

bool Town2ReservedPlotScript::checkSequence() const {
    const auto blocks = scene->getElements("block");
    // A layout with more or fewer than six blocks never counts as solved, and the loop below stays
    // within both lists.
    if (blocks.size() != requiredSequence_.size()) return false;
    for (size_t k = 0; k < blocks.size(); ++k)
        if (elementIndex(*blocks[k]) != requiredSequence_[k]) return false;
    return true;
}

void Town2ReservedPlotScript::onCorrectSequence() {
    // The flag is set at once, ahead of the half-second wait for the scene change.
    setFlag("BearRoomUnlocked", true);
    Callbacks::Scene_NewTimer(kPlotOpenAfterMs,
                              [] { Callbacks::Game_ChangeScene("town2ChurchOutsideReversedPlotInside"); });
}

}  // namespace game
