#pragma once
// A PDF document read with poppler-glib: its pages' sizes and each page drawn into a bitmap.
// Poppler stays behind this header. Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace platform {

class PdfDocument final {
  public:
    // A failure says why the document does not read (not a PDF, damaged, encrypted).
    static Result<std::shared_ptr<PdfDocument>> documentWithData(const Bytes& data);
    static Result<std::shared_ptr<PdfDocument>> documentWithFile(const std::string& path);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    int pageCount() const;
    // In points (1/72 inch), as the page declares it; zero for an index out of range.
    Size pageSize(int index) const;
    // The page drawn on white, `width` points wide at `scale` pixels per point, its height
    // following the page's proportions; null for an index out of range.
    ImagePtr renderPage(int index, double width, double scale) const;

    struct Native;
    explicit PdfDocument(std::unique_ptr<Native> native);

  private:
    std::unique_ptr<Native> native_;
};

}  // namespace platform
