/*
 * Builds the whole error line once, from the stored members, because the parameters have been
 * moved from.
 */
#include "engine/model/content_file_error.h"

namespace quarn {

ContentFileError::ContentFileError(std::string file, std::string pointer, std::string message)
    : file_(std::move(file)), pointer_(std::move(pointer)), message_(std::move(message)) {
    line_ = file_ + (pointer_.empty() ? "" : " at " + pointer_) + ": " + message_;
}

}  // namespace quarn
