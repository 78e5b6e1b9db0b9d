/*
 * Resolves a component's transform through its owner and gives its run-time class name in readable
 * form.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/scene/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

std::string Component::typeName() const {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : typeid(*this).name();
    // The demangled buffer is malloc'd and belongs to this function; freeing null is harmless.
    std::free(name);
    return result;
}

} // namespace engine
