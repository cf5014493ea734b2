// Raw keyboard, mouse and window input into messages, the way the framework expects them:
// key-downs repeat while held, Alt combinations are system keys, typed text arrives as one
// character message per Shift-JIS byte as the input method composes it, the keys the input
// method takes while it composes are no messages, a button press first commits the letters
// still pending, and the async key state follows every key.
#include <cstring>

#include "platform/backend.h"

namespace plat {

namespace {
// Side-specific modifier codes are folded into the generic ones for messages and queries.
int Generic(int key) {
    switch (key) {
        case vk::LShift: case vk::RShift: return vk::Shift;
        case vk::LControl: case vk::RControl: return vk::Control;
        case vk::LMenu: case vk::RMenu: return vk::Menu;
        default: return key & 0xFF;
    }
}

int LeftSide(int generic) {
    switch (generic) {
        case vk::Shift: return vk::LShift;
        case vk::Control: return vk::LControl;
        case vk::Menu: return vk::LMenu;
        default: return generic;
    }
}
}  // namespace

void InputTranslator::Reset() {
    std::memset(down_, 0, sizeof down_);
    inside_ = false;
    x_ = y_ = -1;
}

void InputTranslator::Post(uint32_t message, uint64_t wParam, int64_t lParam, uint32_t time) {
    WindowHandle w = MainWindow();
    if (!w) return;
    State().queue.push_back(Message{w, message, wParam, lParam, time});
}

void InputTranslator::PostText(const std::string& sjis, uint32_t time) {
    for (unsigned char c : sjis) Post(msg::Char, c, 1, time);
}

void InputTranslator::SetKey(int key, bool down) {
    // A generic modifier from a script stands for its left key.
    int side = LeftSide(key);
    down_[side & 0xFF] = down;
    int generic = Generic(side);
    if (generic == vk::Shift)
        down_[vk::Shift] = down_[vk::LShift] || down_[vk::RShift];
    else if (generic == vk::Control)
        down_[vk::Control] = down_[vk::LControl] || down_[vk::RControl];
    else if (generic == vk::Menu)
        down_[vk::Menu] = down_[vk::LMenu] || down_[vk::RMenu];
}

int16_t InputTranslator::KeyState(int key) const {
    if (key < 0 || key > 255) return 0;
    return down_[key] ? static_cast<int16_t>(0x8000) : 0;
}

uint64_t InputTranslator::MouseFlags() const {
    uint64_t f = 0;
    if (down_[vk::LButton]) f |= kMouseFlagLeft;
    if (down_[vk::RButton]) f |= kMouseFlagRight;
    if (down_[vk::Shift]) f |= kMouseFlagShift;
    if (down_[vk::Control]) f |= kMouseFlagControl;
    return f;
}

void InputTranslator::Feed(const RawInput& in, uint32_t time) {
    switch (in.kind) {
        case RawInput::Kind::KeyDown: {
            if (in.key <= 0 || in.key > 255) return;
            bool wasDown = down_[LeftSide(in.key) & 0xFF];
            SetKey(in.key, true);
            int key = Generic(in.key);
            std::string committed;
            if (!down_[vk::Menu] && State().ime.TakeKey(key, committed)) {
                PostText(committed, time);
                break;
            }
            bool alt = down_[vk::Menu];
            int64_t lParam = 1 | (alt ? kKeyFlagAltDown : 0) | ((in.repeat || wasDown) ? kKeyFlagWasDown : 0);
            Post(alt || key == vk::F10 ? msg::SysKeyDown : msg::KeyDown, static_cast<uint64_t>(key), lParam, time);
            break;
        }
        case RawInput::Kind::KeyUp: {
            if (in.key <= 0 || in.key > 255) return;
            int key = Generic(in.key);
            bool alt = down_[vk::Menu];
            SetKey(in.key, false);
            int64_t lParam = 1 | (alt ? kKeyFlagAltDown : 0) | kKeyFlagWasDown | kKeyFlagRelease;
            Post(alt || key == vk::F10 ? msg::SysKeyUp : msg::KeyUp, static_cast<uint64_t>(key), lParam, time);
            break;
        }
        case RawInput::Kind::Text:
            PostText(State().ime.Commit(in.text), time);
            break;
        case RawInput::Kind::PreEdit:
            State().ime.SetSystemPreEdit(in.text, in.cursor);
            break;
        case RawInput::Kind::MouseMove:
            inside_ = true;
            x_ = in.x;
            y_ = in.y;
            Post(msg::MouseMove, MouseFlags(), PackPoint(x_, y_), time);
            break;
        case RawInput::Kind::ButtonDown:
        case RawInput::Kind::ButtonUp: {
            bool down = in.kind == RawInput::Kind::ButtonDown;
            inside_ = true;
            x_ = in.x;
            y_ = in.y;
            uint32_t message;
            if (in.button == 1) {
                down_[vk::LButton] = down;
                message = down ? msg::LButtonDown : msg::LButtonUp;
            } else if (in.button == 2) {
                down_[vk::RButton] = down;
                message = down ? msg::RButtonDown : msg::RButtonUp;
            } else {
                return;
            }
            // A click ends a composition as a system input method ends its own: the letters
            // still pending are committed first, so a click on a dialog's OK keeps them.
            if (down) PostText(State().ime.CommitPending(), time);
            Post(message, MouseFlags() | (down ? MouseClicksBits(in.clicks) : 0), PackPoint(x_, y_), time);
            break;
        }
        case RawInput::Kind::Wheel: {
            uint64_t wParam = (static_cast<uint64_t>(static_cast<uint16_t>(in.delta)) << 16) | MouseFlags();
            Post(msg::MouseWheel, wParam, PackPoint(x_, y_), time);
            break;
        }
        case RawInput::Kind::MouseLeave:
            inside_ = false;
            break;
        case RawInput::Kind::FocusGained:
            Post(msg::ActivateApp, 1, 0, time);
            Post(msg::SetFocus, 0, 0, time);
            break;
        case RawInput::Kind::FocusLost:
            // Keys released while another program has the focus are never reported.
            std::memset(down_, 0, sizeof down_);
            Post(msg::KillFocus, 0, 0, time);
            Post(msg::ActivateApp, 0, 0, time);
            break;
        case RawInput::Kind::Minimized:
            Post(msg::Size, kSizeMinimized, 0, time);
            break;
        case RawInput::Kind::Restored:
            Post(msg::Size, kSizeRestored, 0, time);
            break;
        case RawInput::Kind::Exposed:
            for (const Message& m : State().queue)
                if (m.message == msg::Paint) return;
            Post(msg::Paint, 0, 0, time);
            break;
        case RawInput::Kind::CloseRequest:
            Post(msg::Close, 0, 0, time);
            break;
        case RawInput::Kind::EndRequest:
            Post(msg::Close, kCloseEndsAtOnce, 0, time);
            break;
    }
}

}  // namespace plat
