#pragma once

#include <stdexcept>
#include <string>

namespace plat {

// Failure of an archive: the hosts catch it and report its message.
class ArchiveError : public std::runtime_error {
  public:
    enum class Kind { EndOfFile, InputOutput, BadData };

    ArchiveError(Kind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

}  // namespace plat
