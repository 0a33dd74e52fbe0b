#pragma once

#include <stdexcept>
#include <string>

namespace cablesel {

// The one kind of error the design library raises for a file: what() is the
// Russian text the user sees.
class DesignFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cablesel
