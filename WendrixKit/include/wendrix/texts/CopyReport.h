#pragma once

#include "wendrix/identity/Product.h"

#include <string>
#include <string_view>

// The support report's texts where no support address is configured: the report is read, copied
// and saved to a file, and the user sends it where they choose.
namespace wendrix::Copy::Report {

// The About tab's line under the report's button.
std::string caption(const Product& product);
// The sheet's button that saves the report to a file, and what it says after.
std::string save();
std::string saved(std::string_view path);
std::string notSaved(std::string_view path);
// The proposed file name: "<name> report.txt".
std::string fileName(std::string_view name);

} // namespace wendrix::Copy::Report
