#pragma once

#include <stdexcept>

#include "FileError.h"

namespace fenwix::app {

/// A mistake in the command line that only shows once the program is under way: a control or a
/// value that does not exist, a type that does not suit the input, a file name that cannot serve.
/// It ends the program as a mistake in the options does.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    /// "cannot write out.txt: its name must end in ..."
    explicit UsageError(const FileError& error) : std::runtime_error(error.what()) {}
};

}  // namespace fenwix::app
