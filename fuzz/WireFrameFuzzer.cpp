// The watch link's frames as the socket hands them over (the bytes after the length) and the dictionaries the
// transfer queue keeps on disk: decoded within their limits, refused with a fault in words, and what decodes
// encodes to bytes that decode to the same again. The seeds are frames of the link carrying samples/watch.
#include "Platform/Connectivity/WireFrame.h"
#include "fuzz/support/FuzzEnvironment.h"

using namespace quillet;
using namespace quillet::Platform::Connectivity;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string fault;
    if (auto frame = decodeFrameBody(bytes, &fault)) {
        auto encoded = encodeFrame(*frame);
        auto length = frameLength(encoded);
        if (!length || *length != encoded.size() - 4) fuzzing::fail("an encoded frame announces another length");
        auto again = decodeFrameBody(std::string_view(encoded).substr(4));
        if (!again) fuzzing::fail("a frame that decoded does not decode once encoded");
        if (encodeFrame(*again) != encoded) fuzzing::fail("a frame changes when it is encoded again");
        // Decoding bytes it may give up as it reads them makes the same frame.
        auto taken = decodeFrameBody(std::string(bytes), std::shared_ptr<DecodedShare>());
        if (!taken || encodeFrame(*taken) != encoded) fuzzing::fail("a frame decodes otherwise from bytes it gives up");
    } else if (fault.empty()) {
        fuzzing::fail("a refused frame names no fault");
    }

    fault.clear();
    if (auto dictionary = decodeDictionary(bytes, &fault)) {
        auto encoded = encodeDictionary(*dictionary);
        auto again = decodeDictionary(encoded);
        if (!again || encodeDictionary(*again) != encoded) fuzzing::fail("a dictionary changes when written back");
    } else if (fault.empty()) {
        fuzzing::fail("a refused dictionary names no fault");
    }
    return 0;
}
