#pragma once
// The system clipboard's text. Owned by the runtime (`Runtime::clipboard()`).
#include <memory>
#include <string>

namespace platform {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // The clipboard's text; "" when it holds none.
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

// A clipboard of this process alone, for systems that offer none.
class MemoryClipboard : public Clipboard {
  public:
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }

  private:
    std::string text_;
};

}  // namespace platform
