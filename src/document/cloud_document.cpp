/*
 * Moves text in and out of the fixed, space-padded fields and exposes the document as raw bytes.
 */
#include "document/cloud_document.h"

#include <algorithm>
#include <cstring>

#include "platform/trace.h"

const int32_t kDefaultCustomColors[10] = {0x0000CC, 0x0B94FB, 0x00FFFF, 0x00CC00, 0xC60003,
                                          0xFF0000, 0xA72C76, 0xBF98FF, 0x999999, 0x000000};

void StoreText(TextField& field, std::string_view text) {
    // Text beyond 260 bytes is cut off; shorter text is padded so that nothing of the old content
    // remains.
    size_t n = std::min(text.size(), field.size());
    std::copy_n(text.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
}

std::string ReadText(const TextField& field) {
    // A field of spaces only ends with first equal to last and gives an empty string.
    size_t first = 0, last = field.size();
    while (first < last && field[first] == ' ') ++first;
    while (last > first && field[last - 1] == ' ') --last;
    return std::string(field.data() + first, last - first);
}

std::span<const std::byte, kCloudDocumentSize> DocumentBytes(const CloudDocument& doc) {
    return std::span<const std::byte, kCloudDocumentSize>(reinterpret_cast<const std::byte*>(&doc),
                                                          kCloudDocumentSize);
}

// A view, not a copy: bytes written through it change the document at once, and it must not
// outlive the document.
std::span<std::byte, kCloudDocumentSize> DocumentBytes(CloudDocument& doc) {
    return std::span<std::byte, kCloudDocumentSize>(reinterpret_cast<std::byte*>(&doc),
                                                    kCloudDocumentSize);
}
