/*
 * Makes random UUID texts with libuuid.
 */
#include "Platform/Foundation/UUID.h"

#include <uuid/uuid.h>

namespace quillet::Platform::UUID {

std::string randomString() {
    uuid_t uuid;
    uuid_generate_random(uuid);
    // 36 characters and the closing NUL.
    char text[37];
    uuid_unparse_upper(uuid, text);
    return text;
}

}  // namespace quillet::Platform::UUID
