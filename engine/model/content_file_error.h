#pragma once
// A content file (model, animation, palette) that does not say what its reader expects: the file,
// the JSON pointer of the offending value and what was expected there.
#include <exception>
#include <string>

namespace quarn {

class ContentFileError : public std::exception {
public:
    ContentFileError(std::string file, std::string pointer, std::string message);
    const char* what() const noexcept override { return line_.c_str(); }
    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& message() const { return message_; }

private:
    std::string file_, pointer_, message_, line_;
};

}  // namespace quarn
