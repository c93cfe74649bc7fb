#pragma once
// Secrets typed by the user (a bookmaker login and password): kept in memory only, for one
// download, and overwritten before their memory is given back.

#include <string>
#include <string_view>

namespace net {

// Overwrites the characters of the text (its whole capacity) and empties it.
void WipeText(std::string& text);

// A text that wipes itself when it is replaced or destroyed. It is never copied (moves only),
// so that no second copy is left behind.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string_view text) { Assign(text); }
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) { other.Wipe(); }
    SecretText& operator=(SecretText&& other) noexcept
    {
        if (this != &other) {
            Wipe();
            text_ = std::move(other.text_);
            other.Wipe();
        }
        return *this;
    }
    ~SecretText() { Wipe(); }

    void Assign(std::string_view text);
    void Wipe() { WipeText(text_); }
    std::string_view View() const { return text_; }
    bool Empty() const { return text_.empty(); }

private:
    std::string text_;
};

}  // namespace net
