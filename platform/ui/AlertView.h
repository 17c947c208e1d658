#pragma once
// A modal alert box, as the platform's alert view: a title, a message and buttons (an
// optional cancel button and others), with a weakly held delegate told which button was
// tapped.
//
// show() returns at once. One alert is on screen at a time: an alert shown while another is
// up waits, and appears when the ones before it have been dismissed, in the order shown. The
// alert on screen sits centred in a window of the alert level (above every other window and
// the status bar) that dims the screen behind it and becomes the key window while alerts
// show. Two buttons stand side by side (the cancel button left), one or more than two are
// stacked (the cancel button last).
//
// A tap on a button (through the button's own touch handling, or tapButtonAtIndex for the
// host and scripts) tells the delegate alertViewClickedButtonAtIndex, then dismisses the
// alert: willDismiss at once, didDismiss when the alert has faded out (at once when not
// animated). dismissWithClickedButtonIndex dismisses without a click. Every alert shown in
// the process is recorded (shownAlerts) with its texts and how it ended, for tests and the
// script runner's dumps. Create alerts with std::make_shared; the alert system keeps an alert
// alive from show() until it has been dismissed. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/View.h"

namespace platform {

class Button;
class Label;

enum class AlertState { Queued, Visible, Dismissed };

// One shown alert as recorded at show(). `serial` counts alerts in show order from 1.
struct AlertRecord {
    std::uint64_t serial = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttonTitles;  // by button index
    int cancelButtonIndex = -1;
    AlertState state = AlertState::Queued;
    std::optional<int> dismissedButtonIndex;  // set once dismissed
};

class AlertView : public View {
  public:
    static constexpr double kWidth = 284;
    static constexpr double kFadeSeconds = 0.2;

    AlertView();
    // An empty title or message is left out of the box.
    AlertView(std::string title, std::string message,
              std::weak_ptr<AlertViewDelegate> delegate = {},
              std::optional<std::string> cancelButtonTitle = std::nullopt,
              std::vector<std::string> otherButtonTitles = {});
    ~AlertView() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& message() const { return message_; }
    void setMessage(std::string message);
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Answers the new button's index.
    int addButtonWithTitle(std::string title);
    int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
    // Empty for an index out of range.
    std::string buttonTitleAtIndex(int index) const;
    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    // -1 without a cancel button.
    int cancelButtonIndex() const { return cancelButtonIndex_; }
    void setCancelButtonIndex(int index);
    // The first button that is not the cancel button; -1 when there is none.
    int firstOtherButtonIndex() const;

    // On screen now (not while waiting, nor once dismissed).
    bool isVisible() const;
    void show();
    // Dismisses without telling alertViewClickedButtonAtIndex; an alert still waiting leaves
    // the queue. Nothing happens for an alert that is neither waiting nor shown.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    // As a user's tap on button `index` of the alert on screen: the delegate's click, then
    // the animated dismissal. Answers false (and does nothing) when the alert is not on
    // screen, is already going, or the index is out of range.
    bool tapButtonAtIndex(int index);

    // The button views in index order (made when the alert appears; empty before).
    std::vector<std::shared_ptr<Button>> buttonViews() const { return buttons_; }

    // --- the process's alerts ------------------------------------------------------------
    // The alert on screen, if any.
    static std::shared_ptr<AlertView> visibleAlert();
    // The alert on screen followed by those waiting, in the order they will show.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    static std::vector<AlertRecord> shownAlerts();
    // Forgets every alert, waiting or shown, and the records, without telling any delegate
    // (between tests).
    static void resetAlerts();

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;

  private:
    friend class AlertPresenter;
    // Builds the labels and buttons and sizes the box for `screen` (its centre there).
    void prepareForPresentation(const Rect& screen);
    void buttonTapped(int index);

    std::string title_;
    std::string message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::vector<std::string> buttonTitles_;
    int cancelButtonIndex_ = -1;
    std::uint64_t serial_ = 0;  // the record's, once shown
    bool dismissing_ = false;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace platform
