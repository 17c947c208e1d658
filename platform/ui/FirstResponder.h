#pragma once
// Where the app's one first responder is kept: the view that keyboard input goes to
// (Application's keyboard entries). Views change it through becomeFirstResponder and
// resignFirstResponder (ViewResponder.cpp); the rest of the program only reads it.
// Main thread only.

#include <memory>

namespace platform {

class View;

namespace first_responder {

// Null when no view is first responder (or it has gone).
std::shared_ptr<View> current();
View* currentPointer();
// Forgets the first responder without telling it (between tests).
void reset();

}  // namespace first_responder
}  // namespace platform
