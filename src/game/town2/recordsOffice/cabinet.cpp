#include "game/town2/recordsOffice/cabinet.h"

#include "adventure/callbacks.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

const char* const kHoldingFile = "HoldingFile";
const std::string kFileSuffix = "File";

// The person whose file is out; "" when none is (a flag that holds no name names nobody).
std::string heldFilePerson() {
    const json held = getFlag(kHoldingFile);
    return held.is_string() ? held.get<std::string>() : "";
}

std::string filePerson(const adventure::Element& element) {
    const json& person = element.field("person");
    return person.is_string() ? person.get<std::string>() : "";
}

}  // namespace

RecordsCabinetScript::RecordsCabinetScript() { Callbacks::Game_SetPreviousSceneName("town2RecordsOffice"); }

void RecordsCabinetScript::onLoad() {
    Callbacks::Audio_PlaySound("bankCabinet");
    if (isSet(kHoldingFile)) hideFile();
}

std::shared_ptr<adventure::Element> RecordsCabinetScript::getFile() const {
    const std::string person = heldFilePerson();
    if (person.empty()) return nullptr;
    for (auto& file : scene->getElements("file"))
        if (filePerson(*file) == person) return file;
    return nullptr;
}

void RecordsCabinetScript::hideFile() {
    if (auto file = getFile()) file->hide();
}

void RecordsCabinetScript::showFile() {
    if (auto file = getFile()) file->show();
}

void RecordsCabinetScript::pickUpFile(const std::string& person) {
    setFlag(kHoldingFile, person);
    hideFile();
    Callbacks::Inventory_AddItem(person + kFileSuffix);
}

void RecordsCabinetScript::putDownFile() {
    const std::string person = heldFilePerson();
    showFile();
    // A file already handed on (the sharp file, to the prisoner) is no longer held: removing it
    // changes nothing, and the cabinet has it back all the same.
    if (!person.empty()) Callbacks::Inventory_RemoveItem(person + kFileSuffix);
    setFlag(kHoldingFile, json());
}

bool RecordsCabinetScript::isOwnFile(const std::string& itemId) const {
    for (auto& file : scene->getElements("file")) {
        const std::string person = filePerson(*file);
        if (!person.empty() && itemId == person + kFileSuffix) return true;
    }
    return false;
}

adventure::PressResult RecordsCabinetScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "fileHotspot") return {};
    if (isSet(kHoldingFile)) {
        Callbacks::Dialogue_StartConversationBlock(
            "111", [this, alive = std::weak_ptr<int>(alive_)](const std::string& block, int answer) {
                if (!alive.expired() && block == "111" && answer == 1) putDownFile();
            });
        return handled();
    }
    const std::string person = filePerson(element);
    if (!person.empty()) pickUpFile(person);
    return handled();
}

std::optional<adventure::ItemUseAnswer> RecordsCabinetScript::onItemUse(adventure::Element&,
                                                                        const adventure::HeldItem& item) {
    if (!isOwnFile(item.id)) return adventure::ItemUseAnswer::nothing();
    // With no file recorded as out (a file that came some other way), the dropped one goes back.
    if (!isSet(kHoldingFile)) setFlag(kHoldingFile, item.id.substr(0, item.id.size() - kFileSuffix.size()));
    putDownFile();
    return adventure::ItemUseAnswer::used();
}

}  // namespace game
