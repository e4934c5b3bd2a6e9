#include "game/town2/outside/reservedPlot.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "platform/app/runtime.h"
#include "platform/core/files.h"
#include "platform/display/shapes.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kPlotOpenAfterMs = 500;
constexpr float kPlotHighlightShare = 0.9f, kPlotHighlightAlpha = 0.5f;
constexpr const char* kPlotStartFlag = "ReservedPlotBlocksStart";

// A shuffle of the places 1..n that is not already the solution, so the door never opens by
// itself on a first visit.
json drawPlotStart(const std::vector<int>& solution) {
    std::vector<int> places(solution.size());
    std::iota(places.begin(), places.end(), 1);
    do {
        for (size_t i = places.size(); i > 1; --i)
            std::swap(places[i - 1], places[static_cast<size_t>(randomInt(0, static_cast<int>(i) - 1))]);
    } while (places.size() > 1 && places == solution);
    return json(places);
}

// The kept start as places, one per block; empty when the flag does not hold a reordering of
// 1..n (a save from elsewhere), and the layout's own arrangement stands.
std::vector<int> plotStartPlaces(const json& kept, size_t blocks) {
    std::vector<int> places;
    if (!kept.is_array() || kept.size() != blocks) return {};
    for (const auto& entry : kept) {
        if (!entry.is_number_integer()) return {};
        places.push_back(entry.get<int>());
    }
    std::vector<int> sorted = places;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i) + 1) return {};
    return places;
}

}  // namespace

Town2ReservedPlotScript::Town2ReservedPlotScript() : requiredSequence_{4, 1, 5, 3, 2, 6} {
    Callbacks::Game_SetPreviousSceneName("town2OutsideChurchSteps");
}

void Town2ReservedPlotScript::onLoad() { placeBlocksAtTheirStart(); }

// Each place of the door is where the layout puts the block numbered with it; the kept draw says
// which block stands on which place.
void Town2ReservedPlotScript::placeBlocksAtTheirStart() {
    const auto blocks = scene->getElements("block");
    std::map<int, platform::Point> placeAt;
    for (const auto& block : blocks)
        if (block->getVisual())
            placeAt[elementIndex(*block)] = {block->getVisual()->x(), block->getVisual()->y()};
    const std::vector<int> places = plotStartPlaces(
        keptRandom(kPlotStartFlag, [this] { return drawPlotStart(requiredSequence_); }), blocks.size());
    if (places.empty() || placeAt.size() != blocks.size()) {
        platform::debugLog("town2ChurchOutsideReversedPlot: the blocks keep the layout's arrangement");
        return;
    }
    for (size_t k = 0; k < blocks.size(); ++k) {
        const int place = places[k];
        blocks[k]->setField("index", place);
        if (auto visual = blocks[k]->getVisual()) visual->setPosition(placeAt[place].x, placeAt[place].y);
    }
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
    if (blocks.size() != requiredSequence_.size()) return false;
    for (size_t k = 0; k < blocks.size(); ++k)
        if (elementIndex(*blocks[k]) != requiredSequence_[k]) return false;
    return true;
}

void Town2ReservedPlotScript::onCorrectSequence() {
    setFlag("BearRoomUnlocked", true);
    Callbacks::Scene_NewTimer(kPlotOpenAfterMs,
                              [] { Callbacks::Game_ChangeScene("town2ChurchOutsideReversedPlotInside"); });
}

}  // namespace game
