#pragma once
// A placeholder row in a post list: the gap of posts not loaded yet after `statusId`. The cell
// that shows it is not owned.

#include <cstdint>
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace microblog {

class DummyGapStatus final {
  public:
    DummyGapStatus() = default;
    explicit DummyGapStatus(std::int64_t statusId) : statusId_(statusId) {}

    std::shared_ptr<platform::TableViewCell> cell() const { return cell_.lock(); }
    void setCell(const std::shared_ptr<platform::TableViewCell>& cell) { cell_ = cell; }
    std::int64_t statusId() const { return statusId_; }
    void setStatusId(std::int64_t id) { statusId_ = id; }

  private:
    std::weak_ptr<platform::TableViewCell> cell_;
    std::int64_t statusId_ = 0;
};

}  // namespace microblog
