/*
 * Posts the tap notification with this scroll view as sender, but stays silent while the
 * double-tap flag is set.
 */
#include "core/ui/widgets/CustomScrollView.h"

#include "platform/foundation/NotificationCenter.h"

namespace core {

void CustomScrollView::postTapNotif() {
    if (doubelClicked())
        return;
    platform::NotificationCenter::defaultCenter().postWithSender(kTapClickedNotification, this);
}

}  // namespace core
