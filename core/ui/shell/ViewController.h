#pragma once
// The home screen: the district's background and logo, the weather line in the top right
// corner, and the grid of nine feature buttons (tags 1000 to 1008) that open the features of
// the feature table. Features 0 to 8 open inside a new side-menu container with a new side
// menu as its left panel; 9 to 11 are pushed bare. A side-menu row reaches it as "popToFirst"
// with "pageInfo" = feature number (index + 1): the container has already popped itself, and
// the next viewDidAppear opens that feature.
//
// The weather line comes from the weather service's city-information document: its chunks are
// gathered, parsed once the answer is complete, and shown as three small labels (city, the
// temperature range, the weather); a transport failure shows an alert instead. The request is
// cancelled when the screen goes. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ui/shell/FeatureTable.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/net/UrlConnection.h"
#include "platform/net/UrlConnectionDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

namespace core {

class RQMenuController;

class ViewController : public platform::ViewController, public platform::UrlConnectionDelegate {
  public:
    static constexpr int kFirstButtonTag = 1000;
    // The layout the screen is made from.
    static constexpr const char* kLayoutName = "ViewController";

    explicit ViewController(FeatureTable features = FeatureTable::standard());
    ~ViewController() override;

    // Registers the "ViewController" layout: a plain view of the application frame.
    static void registerLayout();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void whenLoadFirstPageMenubtnInUnselectedState();
    void loadMenu();
    void btnclicked(platform::Button& sender);
    void loadSpecificViewController(platform::Button& sender);
    void leftMenuGotoSpecificViewContoller();
    void popToFirstPage(const platform::Notification& notification);

    // Weather answer.
    void connectionDidReceiveData(platform::UrlConnection& connection,
                                  const platform::Bytes& data) override;
    void connectionDidFailWithError(platform::UrlConnection& connection,
                                    const platform::HttpError& error) override;
    void connectionDidFinishLoading(platform::UrlConnection& connection) override;

    const FeatureTable& features() const { return features_; }
    const std::shared_ptr<platform::ImageView>& menuBackground() const { return imgview_menubg; }
    const std::shared_ptr<platform::ImageView>& background() const { return background_; }
    const std::shared_ptr<platform::Label>& weatherLabel() const { return weathLabel; }
    const std::string& weatherText() const { return outString; }
    int pendingPage() const { return page; }
    bool hasPendingPage() const { return first; }

  private:
    enum class Opener { Grid, SideMenu };
    void openFeature(long index, Opener opener);
    void addWeatherLabels(const platform::Value& weatherinfo);
    std::shared_ptr<ViewController> self();

    FeatureTable features_;
    std::vector<std::string> arr_menuImg;
    std::vector<std::string> arr_menuClickImg;
    std::shared_ptr<platform::ImageView> imgview_menubg;
    std::shared_ptr<platform::ImageView> background_;
    int formerBtntag = 0;
    bool loaded = false;
    platform::Bytes weatherBytes_;
    std::string outString;
    std::shared_ptr<platform::Label> weathLabel;
    bool first = false;
    int page = 0;
    std::shared_ptr<platform::UrlConnection> weatherConnection_;
};

}  // namespace core
