#pragma once
// One downloaded newspaper page: the page's title in the title bar (20 points) with a back
// button, and the page's PDF file read whole and shown by the PDF page view, each sheet fitted
// to the width. A file that cannot be read as a PDF leaves an empty white page and a console
// line. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform {
class Label;
class PdfView;
}  // namespace platform

namespace features {

class QKnewspaperDetailViewController final : public platform::ViewController {
  public:
    QKnewspaperDetailViewController(std::string filePath, std::string title);

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    // The back button's action: pops the viewer, animated.
    void backToRoot();

    const std::string& filePath() const { return filePath_; }
    const std::string& titleStr() const { return titleStr_; }
    // The page view; null when the file was no readable PDF.
    const std::shared_ptr<platform::PdfView>& pageView() const { return pageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  private:
    std::string filePath_;
    std::string titleStr_;
    std::shared_ptr<platform::PdfView> pageView_;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
