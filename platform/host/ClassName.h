#pragma once
// The class name of an object as the view-tree dump shows it: the dynamic type's name,
// demangled, without its namespaces ("platform::Label" -> "Label").

#include <string>
#include <typeinfo>

namespace platform {

std::string unqualifiedClassName(const std::type_info& type);

template <class T>
std::string classNameOf(const T& object) {
    return unqualifiedClassName(typeid(object));
}

}  // namespace platform
