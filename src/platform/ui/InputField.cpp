/*
 * Edits a line of UTF-8 text while focused and mirrors it into a Text label. A pointer up inside
 * gives focus, lateUpdate() feeds in typed text and editing keys, and submit() ends focus and
 * sends the text. The label is refreshed last, so it shows this frame's edits.
 */
#include "platform/ui/InputField.h"

#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/ui/Text.h"

namespace gs {

GS_METHODS(InputField, GS_METHOD(setText), GS_METHOD(submit))

namespace {
size_t characters(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) nextCodepoint(s, i), ++n;
    return n;
}
}  // namespace

void InputField::setFocused(bool on) {
    focused_ = on;
}

void InputField::setText(std::string t) {
    text = std::move(t);
}

void InputField::appendText(const std::string& utf8) {
    if (!focused_) return;
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        nextCodepoint(utf8, i);
        // Counted again for each character because text grows in the loop; stopping here never
        // splits a character.
        if (characterLimit && characters(text) >= characterLimit) break;
        text.append(utf8, start, i - start);
    }
}

void InputField::backspace() {
    if (!focused_ || text.empty()) return;
    // For a final two-byte character, the cut starts on its second byte and steps back to the
    // first, so both go.
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
    text.erase(cut);
}

void InputField::submit() {
    // Focus ends before the message, so a receiver that sets it again keeps it.
    focused_ = false;
    if (target && !onEndEdit.empty()) target->sendMessage(onEndEdit, text);
}

void InputField::onPointerUp(const PointerEvent& e) {
    if (containsScreenPoint(e.position)) focused_ = true;
}

void InputField::lateUpdate() {
    if (focused_) {  // what was typed this frame, in order: text first, then the editing keys
        appendText(Input::typedText());
        for (EditKey k : Input::editKeys()) {
            // submit() drops focus, so keys after it in the same frame are ignored.
            if (!focused_) break;
            if (k == EditKey::Backspace)
                backspace();
            else
                submit();
        }
    }
    Text* label = gameObject()->getComponent<Text>();
    if (!label)
        if (Transform* t = transform().find("Text")) label = t->gameObject().getComponent<Text>();
    // The bar is a caret added only to the label, never to the stored text.
    if (label) label->text = text.empty() && !focused_ ? placeholder : text + (focused_ ? "|" : "");
}

}  // namespace gs
