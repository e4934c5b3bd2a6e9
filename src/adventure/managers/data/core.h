#pragma once
// Hands out data boxes by name; each call reads the box file afresh.
#include <map>
#include <memory>
#include <string>

#include "adventure/dataBox.h"
#include "adventure/managers/manager.h"
#include "platform/core/files.h"

namespace adventure {

class Data : public Manager {
  public:
    explicit Data(const platform::Files& files) : Manager("data"), files_(files) {}

    // A new box of that name, read from its file; kept as the latest box of the name.
    std::shared_ptr<DataBox> loadBox(const std::string& name);
    void destroy() { boxes_.clear(); }

  private:
    const platform::Files& files_;
    std::map<std::string, std::shared_ptr<DataBox>> boxes_;
};

}  // namespace adventure
