// A bookmark names a row, not a position: the row's identity in the open dataset and the
// values of its key fields (all non-blob fields unless the dataset names its key fields).
// It finds the same row again after the dataset is closed and reopened, as long as the row
// still exists. A bookmark is a value; it frees itself.
#pragma once

#include "platform/common/Export.h"

#include <memory>

namespace korvo::db {

struct BookmarkData;

class KORVO_API Bookmark {
public:
    Bookmark() = default;
    bool empty() const { return !data_; }

private:
    friend class Query;
    explicit Bookmark(std::shared_ptr<const BookmarkData> data) : data_(std::move(data)) {}
    std::shared_ptr<const BookmarkData> data_;
};

} // namespace korvo::db
