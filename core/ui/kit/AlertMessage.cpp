/*
 * Builds a one-button alert with an empty delegate, so its tap is reported to no one; installed,
 * it also receives request errors.
 */
#include "core/ui/kit/AlertMessage.h"

#include <memory>

#include "core/net/ErrorSink.h"
#include "platform/ui/AlertView.h"

namespace core {

void showAlertMessage(const std::string& message) {
    auto alert = std::make_shared<platform::AlertView>(
        "", message, std::weak_ptr<platform::AlertViewDelegate>{}, std::string("确定"));
    alert->show();
}

void installAlertErrorSink() { setErrorSink(showAlertMessage); }

}  // namespace core
