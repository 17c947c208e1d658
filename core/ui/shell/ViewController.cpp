/*
 * Builds the home grid from the feature table, opens the feature picked there or named by a
 * notification, and shows a line of weather data above the grid. Both ways in meet in openFeature,
 * which turns a table index into a pushed screen. Button tags, the two image lists and the table
 * share one index, so their order must agree. A notification merely records the page, and the next
 * viewDidAppear opens it. The weather answer is gathered chunk by chunk and becomes labels once
 * the connection finishes.
 */
#include "core/ui/shell/ViewController.h"

#include "core/net/WeatherRequest.h"
#include "core/ui/kit/ControlFactories.h"
#include "core/ui/shell/MeunViewController.h"
#include "core/ui/shell/RQMenuController.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace core {

using platform::Rect;

namespace {

// viewDidLoad registers and the destructor unregisters under this one name; if the two differed,
// the observer would stay registered.
constexpr const char* kPopToFirst = "popToFirst";

std::shared_ptr<platform::ImageView> imageViewWith(const Rect& frame, const char* imageName) {
    auto view = std::make_shared<platform::ImageView>(frame);
    view->setImage(platform::Image::imageNamed(imageName));
    return view;
}

// A weather value as a label shows it: a text as it is, nothing for an absent value.
std::string labelText(const platform::Value& value) {
    // Text is returned before description() is considered, and nil or null gives an empty label;
    // other kinds, such as numbers, fall through to description().
    if (value.isText())
        return value.text();
    if (value.isNil() || value.isNull())
        return {};
    return value.description();
}

}  // namespace

ViewController::ViewController(FeatureTable features)
    : platform::ViewController(kLayoutName), features_(std::move(features)) {}

// The finish and failure handlers reset weatherConnection_, so a pointer still set here means a
// request that has not ended, and it is cancelled.
ViewController::~ViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this, kPopToFirst);
    if (weatherConnection_)
        weatherConnection_->cancel();
}

// Needs a shared_ptr to own this object already, so it cannot be called from the constructor;
// registrations therefore wait for viewDidLoad.
std::shared_ptr<ViewController> ViewController::self() {
    return std::static_pointer_cast<ViewController>(shared_from_this());
}

// Registers the root view under the name the constructor passes to the base class, so the two must
// keep using the same constant.
void ViewController::registerLayout() {
    platform::LayoutRegistry::shared().registerLayout(
        kLayoutName, [](platform::LayoutContext& context) {
            auto view =
                std::make_shared<platform::View>(platform::Screen::main().applicationFrame());
            view->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                      platform::AutoresizingMask::FlexibleHeight);
            context.connect("view", view);
            return std::vector<std::shared_ptr<platform::View>>{view};
        });
}

void ViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const auto& root = view();
    const double height = root->frame().height();

    platform::NotificationCenter::defaultCenter().addObserver(
        self(), &ViewController::popToFirstPage, kPopToFirst);

    background_ = imageViewWith({0, 0, 320, height}, "homebg.png");
    // On a 640 by 1136 screen the background gets a fixed height of 548 instead of the height of
    // the root view.
    if (platform::Screen::main().currentMode() == platform::ScreenMode{{640, 1136}})
        background_->setFrame({0, 0, 320, 548});
    root->addSubview(background_);

    // The lists are emptied first because viewDidLoad appends; a second load would otherwise
    // double the entries and shift the grid's cut-off.
    arr_menuImg.clear();
    arr_menuClickImg.clear();
    for (std::size_t i = 0; i < features_.count(); ++i) {
        arr_menuImg.push_back(features_.entry(i).gridImage);
        arr_menuClickImg.push_back(features_.entry(i).pressedImage);
    }

    imgview_menubg = std::make_shared<platform::ImageView>(Rect{15, 80, 290, height - 150});
    imgview_menubg->setBackgroundColor(platform::Color::clear());
    imgview_menubg->setUserInteractionEnabled(true);
    root->addSubview(imgview_menubg);
    loadMenu();

    root->addSubview(imageViewWith({25, 18, 160, 35}, "bt_logo.png"));
    root->addSubview(imageViewWith({220, 30, 24, 17}, "Weather-Icon.png"));

    // The request gets a weak pointer to its delegate, and the returned connection is kept so that
    // the destructor can cancel it.
    weatherConnection_ = requestWeatherInfo(std::weak_ptr<platform::UrlConnectionDelegate>(self()));
}

void ViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(true, false);
    // Undoes the pressed image left by btnclicked whenever the grid comes back into view.
    whenLoadFirstPageMenubtnInUnselectedState();
}

void ViewController::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    // Opens the page recorded by popToFirstPage once the grid is on screen. Clearing the flag
    // keeps a later return to the grid from opening the feature again.
    if (first) {
        leftMenuGotoSpecificViewContoller();
        first = false;
    }
}

void ViewController::whenLoadFirstPageMenubtnInUnselectedState() {
    for (std::size_t i = 0; i < arr_menuImg.size(); ++i) {
        auto button = std::dynamic_pointer_cast<platform::Button>(
            view()->viewWithTag(kFirstButtonTag + static_cast<int>(i)));
        // Entries left off the grid have an image but no button, so the lookup can come back
        // empty.
        if (button)
            button->setImage(platform::Image::imageNamed(arr_menuImg[i]),
                             platform::ControlState::Normal);
    }
}

void ViewController::loadMenu() {
    // The last three entries stay off the grid.
    const std::size_t n = arr_menuImg.size();
    // Written as i + 3 < n because n - 3 would wrap around for fewer than three entries; such a
    // table gives an empty grid.
    for (std::size_t i = 0; i + 3 < n; ++i) {
        auto button = std::make_shared<platform::Button>(platform::ButtonType::Custom);
        // Three columns, 100 points apart, in rows 110 points apart: entry 4 has column 1 and row
        // 1, so it stands at x 105, y 120.
        button->setFrame({5 + 100.0 * static_cast<double>(i % 3),
                          10 + 110.0 * static_cast<double>(i / 3), 80, 80});
        button->setImage(platform::Image::imageNamed(arr_menuImg[i]),
                         platform::ControlState::Normal);
        button->setTag(kFirstButtonTag + static_cast<int>(i));
        button->addTarget(self(), &ViewController::btnclicked,
                          platform::ControlEvents::TouchUpInside);
        imgview_menubg->addSubview(button);
    }
}

void ViewController::btnclicked(platform::Button& sender) {
    // Until the first tap formerBtntag names no tapped button, so there is nothing to restore.
    // Restoring comes before the new pressed image is set, so tapping the same button twice leaves
    // it pressed.
    if (loaded) {
        auto former =
            std::dynamic_pointer_cast<platform::Button>(view()->viewWithTag(formerBtntag));
        const std::size_t index = static_cast<std::size_t>(formerBtntag - kFirstButtonTag);
        if (former && index < arr_menuImg.size())
            former->setImage(platform::Image::imageNamed(arr_menuImg[index]),
                             platform::ControlState::Normal);
    }
    loaded = true;
    const std::size_t index = static_cast<std::size_t>(sender.tag() - kFirstButtonTag);
    if (index < arr_menuClickImg.size())
        sender.setImage(platform::Image::imageNamed(arr_menuClickImg[index]),
                        platform::ControlState::Normal);
    formerBtntag = sender.tag();
    loadSpecificViewController(sender);
}

void ViewController::loadSpecificViewController(platform::Button& sender) {
    openFeature(sender.tag() - kFirstButtonTag, Opener::Grid);
}

// Pages count from 1 and table entries from 0: page 3 opens entry 2, while page 0 gives -1, which
// openFeature rejects.
void ViewController::leftMenuGotoSpecificViewContoller() {
    openFeature(static_cast<long>(page) - 1, Opener::SideMenu);
}

void ViewController::openFeature(long index, Opener opener) {
    // The cast turns a negative index into a huge number, so one comparison rejects both ends of
    // the range.
    if (static_cast<unsigned long>(index) >= features_.count())
        return;
    auto nav = navigationController();
    const FeatureEntry& entry = features_.entry(static_cast<std::size_t>(index));
    if (!nav || !entry.makeScreen)
        return;
    auto screen = entry.makeScreen();
    if (!screen)
        return;
    if (entry.inContainer) {
        // The feature gets its own navigation controller as the container's root, so its screens
        // stack inside the container while the container itself sits on the home navigation
        // controller. The side menu gets the same feature table.
        auto featureNav = std::make_shared<platform::NavigationController>(screen);
        auto container = std::make_shared<RQMenuController>(featureNav);
        container->setLeftViewController(std::make_shared<MeunViewController>(features_));
        nav->pushViewController(container, true);
    } else {
        // Outside a container the push is animated for a grid tap but not for a side-menu choice;
        // a container is pushed with animation either way.
        nav->pushViewController(screen, opener == Opener::Grid);
    }
}

void ViewController::popToFirstPage(const platform::Notification& notification) {
    page = notification.userInfo["pageInfo"].intValue();
    platform::console("page = " + std::to_string(page));
    // Nothing is pushed here; the flag leaves that to viewDidAppear. A second notification before
    // then replaces the page.
    first = true;
}

// --- weather ----------------------------------------------------------------------------

void ViewController::connectionDidReceiveData(platform::UrlConnection&,
                                              const platform::Bytes& data) {
    // The whole buffer is decoded again for each chunk, so a character split between two chunks
    // becomes valid when its remaining bytes arrive.
    weatherBytes_.insert(weatherBytes_.end(), data.begin(), data.end());
    std::string text(weatherBytes_.begin(), weatherBytes_.end());
    // A chunk may end inside a character; the text stands once the whole answer is in.
    outString = platform::isValidUtf8(text) ? std::move(text) : std::string();
    platform::console(outString);
}

void ViewController::connectionDidFailWithError(platform::UrlConnection&,
                                                const platform::HttpError& error) {
    weatherConnection_.reset();
    auto alert = std::make_shared<platform::AlertView>(
        error.localizedDescription(), error.localizedFailureReason(),
        std::weak_ptr<platform::AlertViewDelegate>{}, std::string("OK"));
    alert->show();
}

void ViewController::connectionDidFinishLoading(platform::UrlConnection&) {
    weatherConnection_.reset();
    // Parses the text left by the last chunk, which by now covers the whole answer.
    const platform::Value answer = platform::parseJson(outString).value;
    platform::console(answer.description());
    addWeatherLabels(answer["weatherinfo"]);
}

// Stacks three lines, each 10 points high: weather at y 24, the temperature range at 34 and the
// city at 44. The city goes through labelText, so a missing one shows as blank.
void ViewController::addWeatherLabels(const platform::Value& weatherinfo) {
    const platform::Color white = platform::Color::whiteColor();
    view()->addSubview(createLabel({250, 44, 100, 10}, labelText(weatherinfo["city"]), 8, white));
    view()->addSubview(createLabel(
        {250, 34, 100, 10},
        weatherinfo["temp1"].description() + "-" + weatherinfo["temp2"].description(), 8, white));
    weathLabel = createLabel({250, 24, 100, 10}, weatherinfo["weather"].description(), 8, white);
    view()->addSubview(weathLabel);
}

}  // namespace core
