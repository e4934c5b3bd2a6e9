#pragma once
// The construction record of a polaroid, filled by the deck that shows it, and what a polaroid asks
// of that deck.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/types.h"

namespace adventure {

class Polaroid;

// Held weakly by its polaroids: a popped-out polaroid lives on over the rooms after its deck.
class PolaroidDeck {
  public:
    virtual ~PolaroidDeck() = default;
    virtual void enable() = 0;         // when a popup answers, and when a polaroid goes
    virtual void disable() = 0;        // while a popup is open
    virtual float stripX() const = 0;  // x of the group that holds the strip's polaroids
};

struct PolaroidParams {
    std::weak_ptr<PolaroidDeck> deck;
    std::string path;           // folder of the full photos, "photos/<slot>/full/"
    std::string filename;       // "<t>-<t>.jpg"
    std::string thumbnailPath;  // the thumbnails folder followed by the file name
    // Notes-layer names of the listing, shared by every polaroid built from it, so that a layer
    // one of them removes is gone for all.
    std::shared_ptr<std::vector<std::string>> notePaths = std::make_shared<std::vector<std::string>>();
    std::string notesPath;  // "photos/<slot>/notes/"
    int photoIndex = 1;     // in the listing, from 1
    struct ScaleRange {
        double min = 0.2, max = 0.7;
    } scaleRange;
    int photosOnScreen = 7;
    double deletionDelay = 10, deletionSpeed = 250;  // ms
    double brushWidth = 2.5;
    std::vector<platform::Color> brushColours = defaultBrushColours();
    std::vector<double> brushScales = {0.75, 1, 2, 3, 4, 5};
    double overlayAlpha = 0.3;
    nlohmann::json filter;  // {name, further keys as the effect's parameters}, or null
    bool isLocked = false;
    std::optional<int> polaroidIndex;  // the frame image's number from "polaroidIndexes.dat"

    std::function<void(Polaroid&)> onMaximise;
    std::function<void(int photoIndex)> onMinimise;
    std::function<void(Polaroid&)> onNotesClear;
    std::function<void(int photoIndex, std::optional<double> scale, std::optional<float> x,
                       std::optional<float> y)>
        onPopout;
    std::function<void(int photoIndex)> onDelete;
    std::function<void(Polaroid&)> onExport;
    // The footer's "delete", lock and "export" buttons hand their release here: the confirmation
    // popups and the photo library belong to the deck. "export" then calls onExport.
    std::function<void(Polaroid&)> onDeletePress, onLockedPress, onExportPress;

    static std::vector<platform::Color> defaultBrushColours() {
        return {{1, 0, 0, 1},
                {0.18f, 0.8f, 0.44f, 1},
                {0.16f, 0.5f, 0.73f, 1},
                {0.95f, 0.77f, 0.06f, 1},
                {0.61f, 0.35f, 0.71f, 1}};
    }
};

}  // namespace adventure
