// Building the numbered saved-progress keys.
#include "content/SaveKeys.h"

namespace SaveKeys {

std::string numbered(std::string_view prefix, int n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

} // namespace SaveKeys
