/*
 * Delegates to URL::percentEncode, naming only the punctuation to keep; letters and digits stay
 * without being listed.
 */
#include "Platform/ShareKit/URLQueryEncoding.h"

#include "Platform/Foundation/URL.h"

namespace quillet::Platform::ShareKit {

std::string percentEncodingForURLQuery(std::string_view text) {
    return URL::percentEncode(text, "-._~!$&'()*+,;=:@/?");
}

}  // namespace quillet::Platform::ShareKit
