// UTF-8 decoding that rejects overlong forms, surrogates and truncated sequences instead of guessing.
#include "engine/text/Utf8Decode.h"

namespace engine::utf8 {

namespace {
// Reads the bytes from left to right: a lead byte gives the sequence length and the first payload
// bits, and each continuation byte adds six more. A sequence is accepted only when its length, its
// continuation bytes and its final value all pass. Otherwise one replacement is written and the
// scan moves on a single byte.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
} // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t n = 0;
        char32_t cp = 0;
        // Leads C0 and C1 could only begin overlong two-byte forms, so the range starts at C2.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            cp = c & 0x07;
        }
        // n is still 0 for a stray continuation byte or an impossible lead; the length test keeps
        // the loop inside the text.
        bool ok = n != 0 && i + n <= text.size();
        for (std::size_t k = 1; ok && k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            ok = isContinuation(b);
            // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong three- and four-byte forms, surrogates and values past U+10FFFF.
        if (ok && ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                   (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
            ok = false;
        if (ok) {
            out.push_back(cp);
            i += n;
        } else {
            out.push_back(kReplacementCharacter);
            // Stepping one byte, not n, keeps a good character that follows a broken lead; a
            // trailing E2 82 gives two replacements.
            ++i;
        }
    }
    return out;
}

} // namespace engine::utf8
