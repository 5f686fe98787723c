#pragma once
// A one-line text entry (the player's name): tapped to focus, fed typed text, submitted by name.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Widget.h"

namespace gs {

class Text;

// Shows its text (or the placeholder) in the Text on its object or a child named "Text".
class InputField : public Widget {
    GS_COMPONENT(InputField, Widget)
  public:
    InputField() { raycastTarget = true; }
    std::string text;
    std::string placeholder;
    size_t characterLimit = 0;  // 0: no limit, counted in characters, not bytes
    Ref<GameObject> target;
    Name onEndEdit;  // receives the text when editing ends

    bool focused() const { return focused_; }
    void setFocused(bool on);
    // Typed text (UTF-8) while focused; characters past the limit are dropped.
    void appendText(const std::string& utf8);
    void backspace();
    void submit();
    void setText(std::string t);

    void onPointerUp(const PointerEvent& e) override;

  protected:
    void lateUpdate() override;

  private:
    bool focused_ = false;
};

}  // namespace gs
