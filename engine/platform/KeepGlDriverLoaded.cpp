// On Linux the driver is a handful of shared objects found by name; pinning them is an RTLD_NODELETE reopen.
#include "engine/platform/KeepGlDriverLoaded.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>
#endif

namespace engine {

#if defined(__linux__)
namespace {
bool isGlDriverLibrary(std::string_view path) {
    const std::string_view file = path.substr(path.find_last_of('/') + 1);
    constexpr std::array<std::string_view, 7> kPrefixes{"libEGL",   "libGLX", "libGL.", "libGLdispatch",
                                                        "libglapi", "libgbm", "libLLVM"};
    for (std::string_view p : kPrefixes)
        if (file.starts_with(p)) return true;
    return file.find("_dri.so") != std::string_view::npos;
}

int collect(dl_phdr_info* info, size_t, void* out) {
    if (info->dlpi_name && isGlDriverLibrary(info->dlpi_name))
        static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
    return 0;
}
} // namespace

void keepGlDriverLoaded() {
    std::vector<std::string> loaded;
    dl_iterate_phdr(collect, &loaded);
    // RTLD_NOLOAD: only what is already in memory; the handle is kept on purpose.
    for (const std::string& path : loaded) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void keepGlDriverLoaded() {}
#endif

} // namespace engine
