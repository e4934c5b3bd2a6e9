#pragma once
// The script of the "photoDeck" overlay: a blurred picture of the room behind the deck of
// polaroids, and the layout's "close" element.
#include <memory>
#include <vector>

#include "adventure/sceneScript.h"
#include "adventure/scenes/photoDeck/deck.h"
#include "platform/display/object.h"

namespace adventure {

class SceneScriptRegistry;

class PhotoDeckScene : public SceneScript {
  public:
    static constexpr const char* kScript = "adventure/scenes/photoDeck/scene";
    static constexpr double kBackdropFade = 250;  // ms

    PhotoDeckScene();
    void onLoad() override;
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    void onUpdate(const platform::Event& frame) override;
    void onPreDestroy() override;
    void onDestroy() override;

    void hide();
    void show();
    bool isVisible() const { return visible_; }
    PhotoDeck& deck() { return *deck_; }
    const platform::ObjectPtr& backdrop() const { return backdrop_; }

  private:
    void fadeBackdrop(double alpha, bool removeAfter);

    std::shared_ptr<PhotoDeck> deck_;
    platform::ObjectPtr backdrop_;
    std::vector<uint64_t> backdropListeners_;  // taken off when the deck goes
    bool visible_ = true;
};

// Registers the overlay's script under its module name.
void registerPhotoDeckScene(SceneScriptRegistry& registry);

}  // namespace adventure
