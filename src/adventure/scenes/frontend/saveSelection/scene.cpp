/*
 * Draws the player's slots and carries out what is pressed on them. onLoad settles the mode, the
 * selected slot and the highlight, then showSlot draws each slot's picture and texts; a confirmed
 * reset or delete draws that one slot again. The actions share selected_, which falls back to slot
 * 1 when empty; in pick mode an empty selected_ also means that no slot has been pressed yet.
 * Upload replies and confirmed questions hold a weak reference to alive_, which onDestroy drops,
 * so that late ones leave the screen's members alone.
 */
#include "adventure/scenes/frontend/saveSelection/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/label.h"
#include "adventure/game.h"
#include "adventure/saveSlot.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/saveSelection/slotFiles.h"
#include "adventure/scenes/frontend/saveSelection/slotTexts.h"
#include "adventure/utils.h"
#include "platform/display/display.h"
#include "platform/display/group.h"
#include "platform/display/shapes.h"

namespace adventure {

using nlohmann::json;

namespace {

constexpr float kTouchableAlpha = 0.01f;
constexpr float kStrokeWidth = 6;
constexpr float kShadeAlpha = 0.5f;

// JSON may hold a whole number as a double: 2.0 gives slot 2, while 2.5 is cut to 2, differs from
// the value and gives none. Index 0 and anything above kPlayerSlots give none too.
std::optional<int> playerSlotIndex(const json& value) {
    if (!value.is_number()) return std::nullopt;
    double v = value.get<double>();
    int i = static_cast<int>(v);
    if (i != v || i < 1 || i > SaveSlot::kPlayerSlots) return std::nullopt;
    return i;
}

platform::Color black() {
    json c = Callbacks::Colour_GetColourFromName("Black", true);
    if (!c.is_array() || c.size() < 3) return platform::Color::rgb(0, 0, 0);
    // The colour may come as 0 to 1 or as 0 to 255: one component above 1 makes the divisor 255
    // for all, so {0, 0, 0, 255} ends as opaque black. A missing component takes its fallback
    // undivided.
    float scale = 1;
    for (const auto& v : c)
        if (v.is_number() && v.get<double>() > 1) scale = 255;
    auto at = [&](size_t i, float fallback) {
        return i < c.size() && c[i].is_number() ? c[i].get<float>() / scale : fallback;
    };
    return platform::Color::rgb(at(0, 0), at(1, 0), at(2, 0), at(3, 1));
}

void showNotice(const std::string& title, const std::string& caption) {
    Callbacks::System_ShowAlert(title, caption, json::array({"FrontEnd_Alert_Ok"}), [](const json&) {});
}

void setLabel(Scene& scene, const std::string& name, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(scene.getElement(name).get())) label->setText(text);
}

bool connected() { return Utils::truthy(Callbacks::Network_CheckForConnection()); }

}  // namespace

SaveSelectionScript::SaveSelectionScript() : Screen("saveSelection") {}

void SaveSelectionScript::onLoad() {
    resumeGameOnSelection_ =
        Utils::truthy(Utils::member(Callbacks::Config_GetValue("game"), "resumeGameOnSaveSlotSelection"));
    if (auto highlight = scene->getElement("highlight")) highlight_ = highlight->getVisual();

    // The mode is decided once: the flag that chose it is cleared at once.
    if (Utils::truthy(Callbacks::Game_GetFlag("Global_JustLeftTapToContinueScene"))) {
        // Left set, the flag would put the next visit into pick mode as well.
        Callbacks::Game_SetFlag("Global_JustLeftTapToContinueScene", false);
        pickMode_ = true;
        for (const char* name :
             {"previous", "import", "importSeperator", "export", "load", "reset", "delete"})
            scene->hideElements(name);
    } else {
        // The slot in play starts selected; an index outside the player slots, such as 0, selects
        // slot 1.
        selected_ = playerSlotIndex(Callbacks::Game_GetSaveSlotIndex()).value_or(1);
    }
    updateSlotHighlight(selected_.value_or(1));

    for (const auto& slot : scene->getElements("slot")) {
        if (auto index = playerSlotIndex(slot->field("index"))) showSlot(*slot, *index);
    }
    lineUpTransferEntries();
}

void SaveSelectionScript::updateSlotHighlight(std::optional<int> index) {
    if (!highlight_ || !scene) return;
    int i = index.value_or(selected_.value_or(1));
    for (const auto& slot : scene->getElements("slot")) {
        // The first slot with this index and a visual decides the place; with no match the
        // highlight stays where it was.
        if (slot->field("index") != i || !slot->getVisual()) continue;
        highlight_->setPosition(slot->getVisual()->x(), slot->getVisual()->y());
        break;
    }
    highlight_->setAlpha(i == 0 ? 0.f : 1.f);
    if (auto* parent = highlight_->parent()) parent->toFront(highlight_.get());
}

void SaveSelectionScript::showSlot(int index) {
    for (const auto& slot : scene->getElements("slot")) {
        if (playerSlotIndex(slot->field("index")) == index) showSlot(*slot, index);
    }
}

void SaveSelectionScript::showSlot(Element& slot, int index) {
    // A redraw would otherwise stack a second picture, stroke and shade on the first. This runs
    // before the checks below, so a slot that cannot be drawn ends with no picture.
    for (const auto& old : pictures_[index]) old->removeSelf();
    pictures_[index].clear();
    Game* game = Game::instance();
    const auto& visual = slot.getVisual();
    auto* parent = visual ? visual->parent() : nullptr;
    auto bounds = slot.getBounds();
    if (!game || !parent || !bounds) return;

    slot.toFront();
    // Nearly transparent, the slot lets the picture beneath show through and still takes the
    // press.
    visual->setAlpha(kTouchableAlpha);
    auto saveSlot = Callbacks::Game_GetSaveSlot(index);
    if (saveSlot) saveSlot->load();

    // The picture, and the stroke and shade over it, lie below the slot, which stays touchable.
    auto& display = game->runtime().display();
    const float w = bounds->xMax - bounds->xMin, h = bounds->yMax - bounds->yMin;
    const float cx = visual->x(), cy = visual->y();
    const std::string path = Utils::text(Callbacks::Game_GetSaveImagePath(index));
    platform::ObjectPtr picture;
    if (game->files().exists(path, platform::BaseDir::Documents))
        picture = display.newImageRect(parent, path, w, h, platform::BaseDir::Documents);
    // Reached both when there is no save image and when the image could not be made; either way a
    // black rectangle of the same size stands in.
    if (!picture) {
        auto& content = game->runtime().content();
        auto rect = display.newRect(parent, 0, 0, content.contentWidth(), content.contentHeight());
        rect->setFillColor(platform::Color::rgb(0, 0, 0));
        rect->setSize(w, h);
        picture = rect;
    }
    picture->setPosition(cx, cy);
    auto frame = display.newRect(parent, cx, cy, w, h);
    frame->setFill(platform::Paint::none());
    frame->setStroke(black(), kStrokeWidth);
    auto shade = display.newRect(parent, cx, cy, w, h);
    shade->setFillColor(platform::Color::rgb(0, 0, 0));
    shade->setAlpha(kShadeAlpha);
    // slotPicture returns the first entry, so the picture has to stay at the head of this list.
    pictures_[index] = {picture, frame, shade};

    bool empty = true;
    const std::string dateName = "slotDate" + std::to_string(index);
    const std::string infoName = "slotInfo" + std::to_string(index);
    if (scene->getElement(dateName)) {
        json modified = saveSlot ? saveSlot->getModifiedTime() : json();
        // The just-reset flag is tested before the time, because a reset slot that still has a
        // modified time must read as empty.
        if (saveSlot && Utils::truthy(saveSlot->getFlag("saveSlot-justReset"))) {
            setLabel(*scene, dateName, "FrontEnd_EmptySlot");
        } else if (modified.is_number()) {
            setLabel(*scene, dateName, frontend::slotDateText(modified.get<long long>()));
            empty = false;
        } else {
            setLabel(*scene, dateName, "FrontEnd_EmptySlot");
        }
    }
    if (!empty && scene->getElement(infoName)) {
        // saveSlot needs no test here: empty turns false only where a time was read from it. A
        // slot without a date label therefore gets no play time either.
        double frames = Utils::number(saveSlot->getFlag("game-activeFrames"), 0);
        setLabel(*scene, infoName,
                 frontend::playTimeText(frames, Utils::number(Callbacks::Game_GetFPS(), 60)));
    }
    for (const auto& name : {dateName, infoName}) {
        if (auto e = scene->getElement(name)) e->toFront();
    }
    // The picture, its overlays and the labels were placed after the first toFront, so the slot is
    // raised once more to lie above them.
    slot.toFront();
}

// Sets import and separator to the left of export from their measured widths. With export centred
// at 300 and 80 wide, its left edge is 260; a separator 20 wide is centred at 240, and an import
// 100 wide at 240 - 10 - 50 = 180. Import then ends at 230, where the separator begins, and a gap
// of 10 remains before export. If one of the three is absent or has no bounds, nothing moves.
void SaveSelectionScript::lineUpTransferEntries() {
    auto import = scene->getElement("import");
    auto separator = scene->getElement("importSeperator");
    auto exportEntry = scene->getElement("export");
    if (!import || !separator || !exportEntry) return;
    auto iv = import->getVisual(), sv = separator->getVisual(), ev = exportEntry->getVisual();
    auto ib = import->getBounds(), sb = separator->getBounds(), eb = exportEntry->getBounds();
    if (!iv || !sv || !ev || !ib || !sb || !eb) return;
    const float separatorWidth = sb->xMax - sb->xMin, importWidth = ib->xMax - ib->xMin;
    const float exportLeft = ev->x() - (eb->xMax - eb->xMin) / 2;
    const float separatorX = exportLeft - separatorWidth;
    sv->setPosition(separatorX, ev->y());
    iv->setPosition(separatorX - separatorWidth / 2 - importWidth / 2, ev->y());
}

PressResult SaveSelectionScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    // Slots are tested before the mode, since they are the one thing that answers in pick mode;
    // any other press there is reported as not handled.
    if (name == "slot") {
        if (auto index = playerSlotIndex(element.field("index"))) pressSlot(*index);
    } else if (pickMode_) {
        return {};
    } else if (name == "load") {
        loadSelected();
    } else if (name == "previous") {
        if (scene->isOverlay()) closeSelf();
        go("options");
    } else if (name == "export") {
        exportSelected();
    } else if (name == "import") {
        importSelected();
    } else if (name == "reset") {
        askThenReset(selected_.value_or(1));
    } else if (name == "delete") {
        askThenDelete(selected_.value_or(1));
    } else {
        return {};
    }
    return {true, std::nullopt};
}

void SaveSelectionScript::pressSlot(int index) {
    if (!pickMode_) {
        selected_ = index;
        updateSlotHighlight(index);
        return;
    }
    // One press leaves: a second one while the screen fades out would load again.
    if (selected_) return;
    selected_ = index;
    Callbacks::Game_Load(index);
    if (resumeGameOnSelection_) {
        scene->fadeOut(frontend::transitionTime());
        Callbacks::Game_ShowFirstGameScene();
    } else {
        go("mainMenu");
    }
}

void SaveSelectionScript::loadSelected() {
    Callbacks::Game_Load(selected_.value_or(1));
    if (scene->isOverlay()) closeSelf();
    go("mainMenu");
}

void SaveSelectionScript::exportSelected() {
    if (!connected()) {
        showNotice("FrontEnd_SaveExportPopup_NoInternet_Title",
                   "FrontEnd_SaveExportPopup_NoInternet_Caption");
        return;
    }
    // A second press while the upload runs would upload the slot again under a second code.
    if (exporting_) return;
    int index = selected_.value_or(1);
    // What is held in memory of the slot in play goes up too.
    if (Callbacks::Game_GetSaveSlotIndex() == index) {
        Callbacks::Game_Save(true);
        if (auto slot = Callbacks::Game_GetSaveSlot(index)) slot->load();
    }
    // Set before the call, so that a reply arriving during it still finds the flag to clear.
    exporting_ = true;
    std::weak_ptr<bool> alive = alive_;
    Callbacks::Game_ExportSaveSlot(index, [this, alive](const json& reply) {
        auto here = alive.lock();
        // Cleared for success and failure alike, so a failed upload can be tried again.
        if (here) exporting_ = false;
        if (!reply.is_string() || reply.get<std::string>().empty()) {
            // No caption is made from a missing code: the player hears that the upload failed.
            if (here)
                showNotice("FrontEnd_SaveExportPopup_Failed_Title",
                           "FrontEnd_SaveExportPopup_Failed_Caption");
            return;
        }
        const std::string code = reply.get<std::string>();
        std::string caption = Utils::text(Callbacks::Language_GetString("FrontEnd_SaveExportPopup_Caption"));
        // Each ~ in the caption becomes the code. The search resumes behind the inserted text, so
        // a ~ inside the code is not replaced again: in "Code ~." with "AB12" the mark is at 5 and
        // the search goes on at 9.
        for (size_t at = caption.find('~'); at != std::string::npos;
             at = caption.find('~', at + code.size())) {
            caption.replace(at, 1, code);
        }
        Callbacks::Pasteboard_Copy("string", code);
        // Set ahead of the popup load below, which passes no caption itself.
        Callbacks::Game_SetFlag("FrontEnd_ExportedSaveSlotCaption", caption);
        if (!here) return;  // the player has left the screen: the code waits on the clipboard
        Callbacks::Game_CloseAllOverlayScenes(1);
        Callbacks::Game_LoadFrontEndScene("mainMenu");
        Callbacks::Game_LoadFrontEndScene("saveExportPopup", std::nullopt, true);
    });
}

void SaveSelectionScript::importSelected() {
    if (!connected()) {
        showNotice("FontEnd_SaveSlot_ImportAlert_NoInternet_Title",
                   "FontEnd_SaveSlot_ImportAlert_NoInternet_Caption");
        return;
    }
    // The import popup takes its slot from this flag and does nothing without it, so it is set
    // before the popup loads.
    Callbacks::Game_SetFlag("FrontEnd_CurrentSaveSlotIndex", selected_.value_or(1));
    Callbacks::Game_LoadFrontEndScene("saveImportPopup", std::nullopt, true);
}

void SaveSelectionScript::askThenReset(int index) {
    std::weak_ptr<bool> alive = alive_;
    // The reset itself needs only the index; the redraw alone needs the screen.
    auto onYes = [this, alive, index] {
        frontend::resetPlayerSlot(index);
        if (alive.lock()) showSlot(index);
    };
    if (Callbacks::Game_DoesFrontEndSceneExist("resetGamePopup"))
        askByPopup("resetGamePopup", "resetGameConfirmed", "resetGameCancelled", onYes);
    else
        frontend::askQuestion("SaveSlot_Reset", onYes);
}

void SaveSelectionScript::askThenDelete(int index) {
    std::weak_ptr<bool> alive = alive_;
    frontend::askQuestion("SaveSlot_Delete", [this, alive, index] {
        frontend::deletePlayerSlot(index);
        if (alive.lock()) showSlot(index);
    });
}

void SaveSelectionScript::askByPopup(const std::string& popup, const std::string& yesEvent,
                                     const std::string& noEvent, std::function<void()> onYes) {
    Game* game = Game::instance();
    // Listeners still registered mean that a question is open, so a second press opens no other.
    if (!game || !answerListeners_.empty()) return;
    Callbacks::Game_LoadFrontEndScene(popup, std::nullopt, true);
    // A popup that did not open could not answer; leaving without listeners keeps the next press
    // free to ask again.
    if (!Callbacks::Game_IsOverlaySceneLoaded(popup)) return;
    answerPopup_ = popup;
    auto answer = [this, popup, onYes = std::move(onYes)](bool yes) {
        stopListeningForAnswers();
        Callbacks::Game_CloseOverlayScene(popup);
        if (yes && onYes) onYes();
    };
    answerListeners_.push_back(game->events().addListener(yesEvent, [answer](const platform::Event&) {
        answer(true);
        return false;
    }));
    answerListeners_.push_back(game->events().addListener(noEvent, [answer](const platform::Event&) {
        answer(false);
        return false;
    }));
}

// Emptying the list is also what marks the question as answered for askByPopup and onDestroy, so
// it happens even without a game.
void SaveSelectionScript::stopListeningForAnswers() {
    if (Game* game = Game::instance()) {
        for (auto id : answerListeners_) game->events().removeListener(id);
    }
    answerListeners_.clear();
}

bool SaveSelectionScript::onBackButtonPress() {
    // Only the full screen in normal mode goes back to the options; as an overlay or in pick mode
    // the key changes nothing here.
    if (!pickMode_ && scene && !scene->isOverlay()) go("options");
    return false;
}

void SaveSelectionScript::onDestroy() {
    *alive_ = false;
    alive_.reset();
    // answerPopup_ keeps its name after an answer, so the listeners tell whether the popup is
    // still waiting; if it is, it closes with the screen.
    if (!answerPopup_.empty() && !answerListeners_.empty()) {
        stopListeningForAnswers();
        Callbacks::Game_CloseOverlayScene(answerPopup_);
    }
    for (auto& [index, objects] : pictures_)
        for (const auto& object : objects) object->removeSelf();
    pictures_.clear();
}

}  // namespace adventure
