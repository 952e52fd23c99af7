#pragma once

// WebP files of every kind for the tests and benchmarks of the skin decoding (header only): encoded pictures,
// animations, and tiny files that declare huge sizes.
#include <webp/encode.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillet::testing {

inline std::string littleEndian(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A RIFF chunk: tag, length, payload and the pad byte of an odd length.
inline std::string webpChunk(const std::string& tag, const std::string& payload) {
    return tag + littleEndian(static_cast<uint32_t>(payload.size()), 4) + payload +
           std::string(payload.size() % 2, '\0');
}

inline std::string webpFile(const std::string& chunks) {
    return "RIFF" + littleEndian(static_cast<uint32_t>(4 + chunks.size()), 4) + "WEBP" + chunks;
}

// The chunks of a WebP file (everything after "RIFF", its length and "WEBP").
inline std::string webpChunks(const std::string& file) {
    return file.substr(12);
}

// A WebP picture of w x h pixels in one opaque colour 0xRRGGBB, lossless or lossy.
inline std::string webpPicture(int w, int h, uint32_t rgb, bool lossless = true) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(rgb >> 16);
        rgba[i + 1] = static_cast<uint8_t>(rgb >> 8);
        rgba[i + 2] = static_cast<uint8_t>(rgb);
        rgba[i + 3] = 255;
    }
    uint8_t* out = nullptr;
    size_t size = lossless ? WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out)
                           : WebPEncodeRGBA(rgba.data(), w, h, w * 4, 90, &out);
    std::string bytes(reinterpret_cast<char*>(out), size);
    WebPFree(out);
    return bytes;
}

// A lossless picture of w x h pixels in one opaque colour 0xRRGGBB, whatever its size, in a few dozen bytes:
// every prefix code has a single symbol, so its pixels take no bits at all.
inline std::string losslessWebPDeclaring(uint32_t w, uint32_t h, uint32_t rgb = 0x336699) {
    std::string bits;
    uint64_t pending = 0;
    int count = 0;
    auto put = [&](uint32_t value, int width) {
        pending |= static_cast<uint64_t>(value) << count;
        count += width;
        while (count >= 8) {
            bits += static_cast<char>(pending & 0xFF);
            pending >>= 8;
            count -= 8;
        }
    };
    put(0x2f, 8);                            // signature
    put(w - 1, 14);                          // width - 1
    put(h - 1, 14);                          // height - 1
    put(0, 1);                               // no alpha
    put(0, 3);                               // version
    put(0, 1);                               // no transform
    put(0, 1);                               // no colour cache
    put(0, 1);                               // no meta prefix codes
    auto oneSymbol = [&](uint32_t symbol) {  // a simple code of one 8-bit symbol
        put(1, 1);
        put(0, 1);
        put(1, 1);
        put(symbol, 8);
    };
    oneSymbol((rgb >> 8) & 0xFF);   // green
    oneSymbol((rgb >> 16) & 0xFF);  // red
    oneSymbol(rgb & 0xFF);          // blue
    oneSymbol(0xFF);                // alpha
    oneSymbol(0);                   // distance
    if (count > 0) put(0, 8 - count);
    return webpFile(webpChunk("VP8L", bits));
}

// A lossy picture whose frame header declares w x h pixels (at most 16383 a side) over the data of a small one.
inline std::string lossyWebPDeclaring(uint32_t w, uint32_t h) {
    std::string file = webpPicture(16, 16, 0x336699, false);
    // "RIFF" size "WEBP" "VP8 " size, then the frame tag (3 bytes), the start code (3 bytes), width and height.
    size_t at = 12 + 8 + 6;
    file.replace(at, 4, littleEndian(w, 2) + littleEndian(h, 2));
    return file;
}

// An animation on a canvas of w x h pixels: its frames (still WebP files, each at its offset) in order.
struct AnimationFrame {
    std::string picture;
    uint32_t x = 0, y = 0, width = 0, height = 0;
};
inline std::string animatedWebP(uint32_t w, uint32_t h, const std::vector<AnimationFrame>& frames) {
    std::string vp8x = std::string("\x12\0\0\0", 4) + littleEndian(w - 1, 3) + littleEndian(h - 1, 3);  // alpha, anim
    std::string chunks = webpChunk("VP8X", vp8x) + webpChunk("ANIM", std::string(4, '\0') + littleEndian(0, 2));
    for (const auto& frame : frames) {
        std::string header = littleEndian(frame.x / 2, 3) + littleEndian(frame.y / 2, 3) +
                             littleEndian(frame.width - 1, 3) + littleEndian(frame.height - 1, 3) +
                             littleEndian(100, 3) + std::string(1, '\0');
        chunks += webpChunk("ANMF", header + webpChunks(frame.picture));
    }
    return webpFile(chunks);
}

}  // namespace quillet::testing
