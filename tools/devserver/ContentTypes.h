#pragma once
// Content types of the files the devserver serves, by file extension.

#include <string>
#include <string_view>

namespace devserver {

// "application/pdf" for "a/b.pdf"; "application/octet-stream" for an unknown extension.
std::string contentTypeForPath(std::string_view path);

}  // namespace devserver
