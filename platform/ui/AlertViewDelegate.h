#pragma once
// What an alert tells its delegate; every operation is optional. Button indexes count the
// cancel button first (index 0) when there is one, then the other buttons in order.

namespace platform {

class AlertView;

class AlertViewDelegate {
  public:
    virtual ~AlertViewDelegate() = default;
    // A button was tapped; the alert is dismissed right after this returns.
    virtual void alertViewClickedButtonAtIndex(AlertView& alertView, int buttonIndex);
    virtual void willPresentAlertView(AlertView& alertView);
    virtual void didPresentAlertView(AlertView& alertView);
    virtual void alertViewWillDismissWithButtonIndex(AlertView& alertView, int buttonIndex);
    virtual void alertViewDidDismissWithButtonIndex(AlertView& alertView, int buttonIndex);
};

}  // namespace platform
