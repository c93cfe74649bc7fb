#include "net/SecretText.h"

namespace net {

void WipeText(std::string& text)
{
    // Through a volatile pointer, so that the stores are not dropped as dead.
    text.resize(text.capacity());
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) p[i] = '\0';
    text.clear();
}

void SecretText::Assign(std::string_view text)
{
    Wipe();
    // Room for the whole text at once: no reallocation leaves a partial copy behind.
    text_.reserve(text.size());
    text_.assign(text);
}

}  // namespace net
