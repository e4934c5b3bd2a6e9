#pragma once
// One frame of a sprite sheet, from a sprite definition of the registry (or the record's own
// `imageSheet` and `sequenceData`); scripts change the frame with `setFrame`.
#include "adventure/elements/element.h"
#include "platform/display/image.h"

namespace adventure {

class Sprite : public Element {
  public:
    static std::shared_ptr<Sprite> create(nlohmann::json record, const ElementContext& context);
    // The frame of the first sequence, counted from 1; nothing without a sprite or a frame.
    void setFrame(const nlohmann::json& frame);

  protected:
    Sprite(nlohmann::json record, const ElementContext& context);

  private:
    std::shared_ptr<platform::ImageSheet> sheet_;
    nlohmann::json sequences_;
};

}  // namespace adventure
