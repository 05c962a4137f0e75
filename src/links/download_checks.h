// What each download must be before it replaces its file: the country file
// converted from cty.csv, the IOTA reference file from the IOTA list, the node
// directory from the node list, each converted file read back as the program
// will read it and holding a plausible number of entities or nodes; the LoTW
// user list read as the LoTW check reads it; a LoTW report with an ADIF
// header.  Each has a size limit well above its real size, so a server that
// sends without end is cut short.
// Pure functions; the worker thread runs the conversions.
#pragma once

#include <cstddef>

#include "links/download_queue.h"
#include "links/download_transfer.h"

namespace brilox {

// The public country file has held some 340 entities for decades; a file that
// gives far fewer would leave most calls without a country.
inline constexpr int kMinimumCountryEntities = 300;

// The published node list has held several hundred nodes (675 in 2022); a
// list that gives far fewer would leave the operator a directory of strays.
inline constexpr std::size_t kMinimumClusterNodes = 50;

DownloadChecks DownloadChecksFor(DownloadKind kind);

Result<std::string> ConvertCountryDownload(std::string body);
Result<std::string> ConvertIotaDownload(std::string body);
Result<std::string> ConvertNodeDownload(std::string body);
Result<std::string> CheckLotwUsersDownload(std::string body);
Result<std::string> CheckLotwReportDownload(std::string body);

}  // namespace brilox
