#pragma once
// A picture from a file of the scene folder (or of the content directory with `isAbsolutePath`),
// preferring the current language's variant, or a frame of an image sheet. A missing file leaves
// the element without a display object.
#include "adventure/elements/element.h"

namespace adventure {

class Image : public Element {
  public:
    static std::shared_ptr<Image> create(nlohmann::json record, const ElementContext& context);

  protected:
    Image(nlohmann::json record, const ElementContext& context);

  private:
    platform::ObjectPtr attempt(const std::string& folder, const std::string& suffix);
};

}  // namespace adventure
